// Saves the disk refuses (full, over quota): a workbook or a profile file keeps its bytes, a
// new one is not created, no temporary file stays behind, and the call returns false. A
// refused write that waited in the device's buffer while the commit went through would
// replace a small file by a short one.
#include "app/core/clientlogo.h"
#include "common/testsupport.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/savefailure.h"
#include "platform/stagedfile.h"
#include "platform/xlsxbook.h"
#include "report/reportfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child makes the system refuse the save, as the cause named would.
enum class Refusal {
    Write,     // every write to a file (not stdin, stdout, stderr) fails with the error
    Create,    // every file created (O_CREAT, O_TMPFILE) fails with the error
    Sync,      // every fsync fails with the error
    Close,     // every close of a file (not stdin, stdout, stderr) fails with the error
    SizeLimit, // a file-size limit of `room` KB, SIGXFSZ ignored: the first writes go through
    SmallDisk, // the folder a tmpfs of its own with `room` KB left
    ReadOnly,  // the folder mounted again read-only
    NoRight,   // run as uid 65534 in a folder of root's
    Link,      // every hard link fails with the error
    LinkAndRename  // so does every hard link, and a rename that may replace nothing is not known
};

// What is saved: a workbook, a project file (one profile file), the report's copy of its
// template, or a client's logo copied into the logo folder.
enum class Saved { Workbook, Profile, ReportTemplate, ClientLogo };

// The message's first words and the files it names before the cause.
QString Head(Saved saved)
{
    switch (saved) {
    case Saved::ReportTemplate:
        return QStringLiteral("보고서 양식을 출력 폴더에 복사하지 못했습니다.");
    case Saved::ClientLogo:
        return QStringLiteral("발주처 CI 파일을 CI 폴더에 복사하지 못했습니다.");
    default:
        return QStringLiteral("분전반 파일을 저장하지 못했습니다.");
    }
}

// Installs a seccomp filter that makes the calls of `refusal` fail with `error`; false when
// the kernel refuses the filter.
bool RefuseCalls(Refusal refusal, int error)
{
    constexpr unsigned kTmpFile = O_TMPFILE & ~O_DIRECTORY;
    sock_filter write[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_filter create[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unsigned(O_CREAT) | kTmpFile, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_filter sync[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_filter close[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // Every hard link fails with the error, as on a file system without them; with LinkAndRename
    // renameat2 fails too, with EINVAL, as where the file system takes none of its flags
    // (RENAME_NOREPLACE: a rename that replaces nothing).
    const bool renameOld = refusal == Refusal::LinkAndRename;
    sock_filter link[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(renameOld ? __NR_renameat2 : __NR_link), 1, 2),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | unsigned(EINVAL)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = refusal == Refusal::Write   ? sock_fprog{sizeof write / sizeof write[0], write}
                         : refusal == Refusal::Sync  ? sock_fprog{sizeof sync / sizeof sync[0], sync}
                         : refusal == Refusal::Close ? sock_fprog{sizeof close / sizeof close[0], close}
                         : refusal == Refusal::Link || refusal == Refusal::LinkAndRename
                             ? sock_fprog{sizeof link / sizeof link[0], link}
                             : sock_fprog{sizeof create / sizeof create[0], create};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// Saves the new contents to `path`: more than any limit of the table, most of it of no pattern
// that deflates (the report copies its template, the logo copy `source`). False with what the
// refusal says in `said`.
bool WriteNew(Saved saved, const QString& path, const QString& source, QString* said)
{
    bool stored = false;
    if (saved == Saved::ReportTemplate) {
        stored = CopyReportTemplate(source, path);
        *said = stored ? QString() : TemplateNotCopiedText(source, path);
        return stored;
    }
    if (saved == Saved::ClientLogo) {
        const ClientLogoPick pick = TakeClientLogo(source, QFileInfo(path).absolutePath());
        *said = pick.message;
        return pick.ok;
    }
    if (saved == Saved::Profile) {
        QList<QPair<QString, QString>> keys;
        for (int i = 0; i < 3000; ++i)
            keys.append({QStringLiteral("IDC_PRO_8_%1").arg(i), QString::number((i * 7919) % 100003)});
        stored = WriteProfileStrings(path, QStringLiteral("Fault_Current"), keys);
    } else {
        Book book;
        Sheet* sheet = book.addSheet(QStringLiteral("S"));
        for (int i = 0; sheet && i < 40000; ++i)
            sheet->writeStr(i / 20, i % 20, QString::number((i * 7919) % 100003));
        // Checked first, as every store checks its target before it writes.
        stored = sheet && SaveTargetWritable(path) && book.save(path);
    }
    if (!stored)
        *said = RefusedSaveText(Head(saved), {path});
    return stored;
}

// The old contents, small.
bool WriteOld(Saved saved, const QString& path)
{
    if (saved == Saved::Profile)
        return WriteProfileString(path, QStringLiteral("Fault_Current"), QStringLiteral("IDC_PRO_8_1"),
                                  QStringLiteral("old"));
    Book old;
    return old.addSheet(QStringLiteral("S")) && old.save(path);
}

// In a child refused as `refusal` makes it: saves new contents to `path` and returns what the
// refused save says, or why it could not be had ("!..."; "!!..." where this system cannot make
// the refusal). The child checks that the file kept its bytes and that nothing was left beside
// it: its folder may be a file system of the child's own.
QString RefusedSaveSaid(Saved saved, const QString& path, const QString& source, bool existing, Refusal refusal,
                        int error, int room)
{
    return SaidInChild([&](const std::function<void(const QString&)>& answer) {
        const QString folder = QFileInfo(path).absolutePath();
        const QString filler = folder + QStringLiteral("/filler");
        if (refusal == Refusal::SmallDisk && !MountInChild(folder, "size=512k"))
            answer(QStringLiteral("!!no tmpfs of the test's own"));
        if (existing && !WriteOld(saved, path))
            answer(QStringLiteral("!the old file could not be written"));
        if (existing)
            ::chmod(QFile::encodeName(path).constData(), 0666);
        const QByteArray before = ReadFile(path);
        const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        bool ready = true;
        if (refusal == Refusal::SizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(room) * 1024, RLIM_INFINITY};
            ready = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        } else if (refusal == Refusal::SmallDisk) {
            ready = FillDiskBut(filler, room);
        } else if (refusal == Refusal::ReadOnly) {
            if (!MountInChild(folder, "ro"))
                answer(QStringLiteral("!!no mount of the test's own"));
        } else if (refusal == Refusal::NoRight) {
            ready = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        } else {
            ready = RefuseCalls(refusal, error);
        }
        if (!ready)
            answer(QStringLiteral("!the refusal could not be set"));
        QString said;
        if (WriteNew(saved, path, source, &said))
            answer(QStringLiteral("!saved"));
        if (ReadFile(path) != before)
            answer(QStringLiteral("!the file changed"));
        QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        after.removeAll(QStringLiteral("filler"));
        if (after != entries)
            answer(QStringLiteral("!left beside it: ") + after.join(QLatin1Char(' ')));
        return said;
    });
}

}  // namespace

class TestRefusedWrites : public QObject
{
    Q_OBJECT

private slots:
    void workbookSave_data();
    void workbookSave();
    void profileWrite_data();
    void profileWrite();
    void refusalNamesItsCause_data();
    void refusalNamesItsCause();
    void causeIsSaidOnce_data();
    void causeIsSaidOnce();
    void writerGivingUpWithoutACauseSaysSo();
    void refusedStepSaysWhatItConcerns_data();
    void refusedStepSaysWhatItConcerns();
    void newFileWithoutHardLinks_data();
    void newFileWithoutHardLinks();
};

void TestRefusedWrites::workbookSave_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("cells");
    QTest::newRow("small workbook") << true << 1;
    // More than the device buffers: the refused write fails at once.
    QTest::newRow("large workbook") << true << 20000;
    QTest::newRow("new workbook") << false << 1;
}

void TestRefusedWrites::workbookSave()
{
    QFETCH(bool, existing);
    QFETCH(int, cells);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("b.xlsx"));
    Book b;
    Sheet* s = b.addSheet(QStringLiteral("S"));
    QVERIFY(s);
    for (int i = 0; i < cells; ++i)
        QVERIFY(s->writeStr(i / 20, i % 20, QString::number((i * 7919) % 100003)));
    if (existing) {
        QVERIFY(b.save(path));
        if (cells > 1)
            QVERIFY(QFileInfo(path).size() > 16384);
        QVERIFY(s->writeStr(0, 0, QStringLiteral("changed")));
    }
    const QByteArray before = ReadFile(path);

    bool saved = true;
    {
        FileWritesRefused refused;
        saved = b.save(path);
    }
    QVERIFY(!saved);
    QVERIFY(!b.errorMessage().isEmpty());
    QCOMPARE(QFile::exists(path), existing);
    QCOMPARE(ReadFile(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             existing ? QStringList{QStringLiteral("b.xlsx")} : QStringList());

    // The same save goes through once the disk takes writes again.
    QVERIFY(b.save(path));
    Book reread;
    QVERIFY(reread.load(path));
    QCOMPARE(reread.getSheet(0)->readStr(0, 0), std::optional<QString>(existing ? QStringLiteral("changed") : QStringLiteral("0")));
}

void TestRefusedWrites::profileWrite_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("existing file") << true;
    QTest::newRow("new file") << false;
}

void TestRefusedWrites::profileWrite()
{
    QFETCH(bool, existing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("P1.pro"));
    const QString section = QStringLiteral("Fault_Current");
    const QString key = QStringLiteral("IDC_PRO_8_1_EDIT1");
    if (existing)
        QVERIFY(WriteProfileString(path, section, key, QStringLiteral("old")));
    const QByteArray before = ReadFile(path);

    bool written = true;
    {
        FileWritesRefused refused;
        written = WriteProfileString(path, section, key, QStringLiteral("new"));
    }
    QVERIFY(!written);
    QCOMPARE(QFile::exists(path), existing);
    QCOMPARE(ReadFile(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             existing ? QStringList{QStringLiteral("P1.pro")} : QStringList());
    QVERIFY(WriteProfileString(path, section, key, QStringLiteral("new")));
    QCOMPARE(GetProfileString(path, section, key, QString()), QStringLiteral("new"));
}

void TestRefusedWrites::refusalNamesItsCause_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("room");  // KB: the size limit, or what the disk has left
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("ofFolder");  // the cause is the folder's, not the file's
    QTest::addColumn<QString>("cause");
    const int book = int(Saved::Workbook);
    const int profile = int(Saved::Profile);
    const QString noSpace = QStringLiteral("디스크에 남은 공간이 없습니다");
    const QString sizeLimit = QStringLiteral("파일 크기 제한에 걸렸습니다");
    QTest::newRow("no space left") << book << int(Refusal::Write) << ENOSPC << 0 << true << false << noSpace;
    QTest::newRow("over quota") << book << int(Refusal::Write) << EDQUOT << 0 << false << false
                                << QStringLiteral("디스크 할당량을 모두 썼습니다");
    QTest::newRow("I/O error") << book << int(Refusal::Write) << EIO << 0 << true << false
                               << QStringLiteral("디스크 입출력 오류가 났습니다");
    QTest::newRow("sync refused") << book << int(Refusal::Sync) << EIO << 0 << true << false
                                  << QStringLiteral("디스크 입출력 오류가 났습니다");
    QTest::newRow("file-size limit") << book << int(Refusal::SizeLimit) << 0 << 0 << true << false << sizeLimit;
    // Real limits let the first writes through; the one that fails part-way gives the cause.
    for (const int kb : {4, 10, 40, 45, 46})
        QTest::addRow("file-size limit of %d KB", kb) << book << int(Refusal::SizeLimit) << 0 << kb << true << false
                                                      << sizeLimit;
    QTest::newRow("project file, file-size limit of 4 KB")
        << profile << int(Refusal::SizeLimit) << 0 << 4 << true << false << sizeLimit;
    for (const int kb : {8, 40})
        QTest::addRow("disk with %d KB left", kb) << book << int(Refusal::SmallDisk) << 0 << kb << true << false
                                                  << noSpace;
    QTest::newRow("new workbook, disk with 8 KB left")
        << book << int(Refusal::SmallDisk) << 0 << 8 << false << false << noSpace;
    QTest::newRow("project file, disk with 8 KB left")
        << profile << int(Refusal::SmallDisk) << 0 << 8 << true << false << noSpace;
    // The copies made as new files: the report's template and a client's logo, refused part-way.
    const int report = int(Saved::ReportTemplate);
    const int logo = int(Saved::ClientLogo);
    for (const int kb : {4, 40}) {
        QTest::addRow("report's template, file-size limit of %d KB", kb)
            << report << int(Refusal::SizeLimit) << 0 << kb << false << false << sizeLimit;
        QTest::addRow("client logo, file-size limit of %d KB", kb)
            << logo << int(Refusal::SizeLimit) << 0 << kb << false << false << sizeLimit;
    }
    QTest::newRow("report's template, disk with 8 KB left")
        << report << int(Refusal::SmallDisk) << 0 << 8 << false << false << noSpace;
    QTest::newRow("client logo, disk with 8 KB left")
        << logo << int(Refusal::SmallDisk) << 0 << 8 << false << false << noSpace;
    QTest::newRow("report's template, folder mounted read-only")
        << report << int(Refusal::ReadOnly) << 0 << 0 << false << true << QStringLiteral("읽기 전용 파일 시스템입니다");
    QTest::newRow("client logo, folder mounted read-only")
        << logo << int(Refusal::ReadOnly) << 0 << 0 << false << true << QStringLiteral("읽기 전용 파일 시스템입니다");
    QTest::newRow("a system error without a text of ours") << book << int(Refusal::Write) << ENOLINK << 0 << true
                                                           << false << QStringLiteral("시스템이 쓰기를 거부했습니다(오류 번호 %1)").arg(ENOLINK);
    QTest::newRow("read-only file system") << book << int(Refusal::Create) << EROFS << 0 << true << true
                                           << QStringLiteral("읽기 전용 파일 시스템입니다");
    QTest::newRow("folder mounted read-only") << book << int(Refusal::ReadOnly) << 0 << 0 << true << true
                                              << QStringLiteral("읽기 전용 파일 시스템입니다");
    QTest::newRow("no right to write the folder") << book << int(Refusal::NoRight) << 0 << 0 << true << true
                                                  << QStringLiteral("폴더에 쓸 권한이 없습니다");
    QTest::newRow("a folder of too many links") << book << int(Refusal::Create) << EMLINK << 0 << true << true
                                                << QStringLiteral("폴더에 더 만들 수 있는 링크가 없습니다");
    // A new file written whole, its name refused (a folder whose disk has no room for one more
    // entry): the cause is the folder's.
    QTest::newRow("report's template, its name refused")
        << report << int(Refusal::Link) << ENOSPC << 0 << false << true << noSpace;
    QTest::newRow("client logo, its name refused")
        << logo << int(Refusal::Link) << EDQUOT << 0 << false << true << QStringLiteral("디스크 할당량을 모두 썼습니다");
    // A new file written whole, its close refused (a network file system reports a failed
    // write-back there): not stored.
    QTest::newRow("report's template, its close refused")
        << report << int(Refusal::Close) << EIO << 0 << false << false << QStringLiteral("디스크 입출력 오류가 났습니다");
}

// Each cause the system gives a refused save is named in Korean, with the file or folder it
// concerns, and the message says that the save changed no file; the file keeps its bytes.
void TestRefusedWrites::refusalNamesItsCause()
{
    QFETCH(int, saved);
    QFETCH(int, refusal);
    QFETCH(int, error);
    QFETCH(int, room);
    QFETCH(bool, existing);
    QFETCH(bool, ofFolder);
    QFETCH(QString, cause);
    if (Refusal(refusal) == Refusal::NoRight && ::geteuid() != 0)
        QSKIP("needs root: the save is tried as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);  // open to read, not to write
    const QString name = Saved(saved) == Saved::Profile           ? QStringLiteral("P1.pro")
                         : Saved(saved) == Saved::ClientLogo     ? QStringLiteral("logo.png")
                                                                 : QStringLiteral("P1_40.xlsx");
    const QString path = dir.filePath(name);
    // The logo is picked elsewhere: a picture of noise, larger than any limit of the table.
    QTemporaryDir picked;
    QVERIFY(picked.isValid());
    QString source;
    if (Saved(saved) == Saved::ReportTemplate)
        source = ReportTemplatePath();
    if (Saved(saved) == Saved::ClientLogo) {
        QImage noise(160, 160, QImage::Format_RGB32);
        QRandomGenerator random(82);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xff000000u);
        source = picked.filePath(name);
        QVERIFY(noise.save(source, "PNG"));
        QVERIFY(QFileInfo(source).size() > 50 * 1024);
    }

    const QString said = RefusedSaveSaid(Saved(saved), path, source, existing, Refusal(refusal), error, room);
    if (said.startsWith(QStringLiteral("!!")))
        QSKIP(qPrintable(said.mid(2)));
    QVERIFY2(!said.startsWith(QLatin1Char('!')), qPrintable(said));
    const QString where = ofFolder ? dir.path() : path;
    const QString named = Saved(saved) == Saved::ReportTemplate ? source + QLatin1Char('\n') + path : path;
    QCOMPARE(said, QStringLiteral("%1\n%2\n원인: %3: %4\n이번 저장으로 바뀐 파일은 없습니다.")
                       .arg(Head(Saved(saved)), named, cause, where));
}

void TestRefusedWrites::causeIsSaidOnce_data()
{
    QTest::addColumn<QString>("then");  // what comes after the workbook's save refused for a FIFO in its place
    QTest::addColumn<bool>("said");     // whether the next message says that cause
    QTest::newRow("said the first time") << QString() << true;
    QTest::newRow("said already") << QStringLiteral("said") << false;
    QTest::newRow("a save since that stored") << QStringLiteral("stored") << false;
    QTest::newRow("a new file written since") << QStringLiteral("written") << false;
}

// A FIFO in a workbook's place refuses its save (a save would wait on it or replace it), and
// the message says why, once: a message said again later, or after a save that stored, has no
// cause of the refusal before.
void TestRefusedWrites::causeIsSaidOnce()
{
    QFETCH(QString, then);
    QFETCH(bool, said);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("P1_40.xlsx"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Book book;
    QVERIFY(book.addSheet(QStringLiteral("S")));
    QVERIFY(!book.save(path));
    const QString head = QStringLiteral("분전반 파일을 저장하지 못했습니다.");
    if (then == QLatin1String("said"))
        static_cast<void>(RefusedSaveText(head, {path}));
    if (then == QLatin1String("stored")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(book.save(path));
    }
    if (then == QLatin1String("written")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(WriteNewFile(path, "PK"));
    }
    QCOMPARE(RefusedSaveText(head, {path}),
             said ? QStringLiteral("%1\n%2\n원인: 일반 파일이 아닌 것(링크, 폴더, 장치)이 그 이름으로 있습니다: %2\n"
                                   "이번 저장으로 바뀐 파일은 없습니다.")
                        .arg(head, path)
                  : head + QLatin1Char('\n') + path);
}

// A writer that gives up on its copy for a reason of its own (the disk refused nothing): the
// message says that the cause is not known, in the program's words, and nothing was stored.
void TestRefusedWrites::writerGivingUpWithoutACauseSaysSo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("P1.pdf"));
    StagedFile out;
    QVERIFY(out.open(path));
    out.discardFailed();
    const QString head = QStringLiteral("PDF 파일을 저장하지 못했습니다.");
    QCOMPARE(RefusedSaveText(head, {path}),
             QStringLiteral("%1\n%2\n원인: 원인을 알 수 없습니다: %2\n이번 저장으로 바뀐 파일은 없습니다.").arg(head, path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestRefusedWrites::refusedStepSaysWhatItConcerns_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("cause");  // %1 the file, %2 its folder
    const QString folderRefuses = QStringLiteral("폴더에 쓸 권한이 없습니다: %2");
    QTest::newRow("the file's name a link") << "link" << QStringLiteral("그 이름이 링크여서 링크를 거쳐 쓰지 않았습니다: %1");
    // As a normal user, whom the folder's rights stop (root is never stopped by them): the
    // check before a save, and the copy made without it.
    QTest::newRow("the check, a folder of no right to write") << "check" << folderRefuses;
    QTest::newRow("the copy, a folder of no right to write") << "copy" << folderRefuses;
}

// Each step of a save refused says the cause for what it concerns: the file where its own name
// refuses it, the folder where the folder's rights do; not the one for the other.
void TestRefusedWrites::refusedStepSaysWhatItConcerns()
{
    QFETCH(QString, step);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("PRO"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/P1_40.xlsx");
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.xlsx"));
    QVERIFY(WriteFile(path, "old"));
    QVERIFY(WriteFile(elsewhere, "the user's own"));
    if (step == QLatin1String("link")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(elsewhere, path));
    }
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());
    const QString head = QStringLiteral("분전반 파일을 저장하지 못했습니다.");
    const QString said = SaidInChild([&](const std::function<void(const QString&)>& answer) {
        if (step != QLatin1String("link")) {
            // Root runs it as another account; a normal user takes the right from the folder.
            const bool ready = ::geteuid() == 0 ? ::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0 &&
                                                      ::chmod(QFile::encodeName(folder).constData(), 0755) == 0 &&
                                                      ::chmod(QFile::encodeName(path).constData(), 0666) == 0 &&
                                                      ::setgid(65534) == 0 && ::setuid(65534) == 0
                                                : ::chmod(QFile::encodeName(folder).constData(), 0555) == 0;
            if (!ready)
                answer(QStringLiteral("!not a normal user"));
        }
        bool stored = true;
        if (step == QLatin1String("check")) {
            stored = SaveTargetWritable(path);
        } else {
            StagedFile out;
            stored = out.open(path);
        }
        if (stored)
            answer(QStringLiteral("!stored"));
        return RefusedSaveText(head, {path});
    });
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QCOMPARE(said, QStringLiteral("%1\n%2\n원인: %3\n이번 저장으로 바뀐 파일은 없습니다.")
                       .arg(head, path, QString(cause).replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), folder)));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(dir.path())), QStringList());
}

void TestRefusedWrites::newFileWithoutHardLinks_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("cause");  // empty: stored
    QTest::newRow("no hard links") << int(Refusal::Link) << QString();
    QTest::newRow("no hard links, no rename that replaces nothing")
        << int(Refusal::LinkAndRename)
        << QStringLiteral("파일 시스템이 하드 링크도, 덮어쓰지 않는 이름 바꾸기도 지원하지 않아 새 파일을 만들지 않았습니다");
}

// Without unnamed files a new file is written under a hidden name and takes its own by a hard
// link; where the file system has none, by a rename that replaces nothing. Where it has
// neither, the file is not made (a plain rename would go over whatever took the name
// meantime), the message says why with the folder, and nothing is left.
void TestRefusedWrites::newFileWithoutHardLinks()
{
    QFETCH(int, refusal);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("P1.pro"));
    const QByteArray bytes("[Project_Introduce]\nProjectNumber=P1\n");
    const QString head = QStringLiteral("프로젝트 파일을 만들지 못했습니다.");
    const QString said = SaidInChild([&](const std::function<void(const QString&)>& answer) {
        StagedFile::setUnnamedAllowed(false);
        if (!RefuseCalls(Refusal(refusal), EPERM))
            answer(QStringLiteral("!the refusal could not be set"));
        return WriteNewFile(path, bytes) ? QStringLiteral("stored") : RefusedSaveText(head, {path});
    });
    if (cause.isEmpty()) {
        QCOMPARE(said, QStringLiteral("stored"));
        QCOMPARE(ReadFile(path), bytes);
    } else {
        QCOMPARE(said, QStringLiteral("%1\n%2\n원인: %3: %4\n이번 저장으로 바뀐 파일은 없습니다.")
                           .arg(head, path, cause, dir.path()));
        QVERIFY(NothingNamed(path));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             cause.isEmpty() ? QStringList{QStringLiteral("P1.pro")} : QStringList());
}

QTEST_GUILESS_MAIN(TestRefusedWrites)
#include "tst_refusedwrites.moc"
