// The save path every file of the program takes (workbooks, project and configuration files,
// the PDF): the copy being written is private from its first byte, a stopped save leaves
// nothing that the next save does not remove, every name the target can have saves, and a
// batch that fails at a rename puts back what it had already replaced.
#include "common/testsupport.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/stagedfile.h"
#include "platform/xlsxbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList StagedEntries(const QString& dir)
{
    QStringList staged;
    for (const QString& name : Entries(dir))
        if (IsStagedFileName(name))
            staged << name;
    return staged;
}

mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// Writes `bytes` through a staged file and puts it in place.
bool StageAndCommit(const QString& target, const QByteArray& bytes)
{
    StagedFile f;
    return f.open(target) && f.device()->write(bytes) == bytes.size() && f.close() && f.commit();
}

// A workbook large enough that its save takes a while (about 1 MB of cells).
void FillBook(Book& book)
{
    QVERIFY(book.addSheet(QStringLiteral("S")));
    Sheet* sheet = book.getSheet(0);
    for (int r = 0; r < 4000; ++r)
        for (int c = 0; c < 10; ++c)
            sheet->writeStr(r, c, QStringLiteral("row %1 column %2 of a large schedule").arg(r).arg(c));
}

struct ObserverReset
{
    ~ObserverReset()
    {
        StagedFile::setObserver({});
        StagedFile::setUnnamedAllowed(true);
    }
};

}  // namespace

class TestStagedFile : public QObject
{
    Q_OBJECT

private slots:
    void privateFromTheFirstByte_data();
    void privateFromTheFirstByte();
    void stoppedSaveLeavesNothingTheNextSaveKeeps_data();
    void stoppedSaveLeavesNothingTheNextSaveKeeps();
    void longNamesSaveEveryTime();
    void foreseeableRenameRefusals();
    void failedRenamePutsBackTheBatch_data();
    void failedRenamePutsBackTheBatch();
};

void TestStagedFile::privateFromTheFirstByte_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("kind");
    for (const bool unnamed : {true, false})
        for (const char* kind : {"workbook", "profile"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(unnamed ? "unnamed" : "named", kind)))
                << unnamed << QString::fromLatin1(kind);
}

// A group-shared folder where the workbook itself grants its group read only (640), saved
// under a umask that would give a new file 664: at no moment may the copy grant more than
// the target, and once in place it has the target's mode.
void TestStagedFile::privateFromTheFirstByte()
{
    QFETCH(bool, unnamed);
    QFETCH(QString, kind);
    ObserverReset reset;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 02775) == 0);
    const QString target = dir.filePath(kind == QLatin1String("workbook") ? QStringLiteral("P1_10.xlsx")
                                                                          : QStringLiteral("P1.pro"));
    QVERIFY(WriteFile(target, "[SYSTEM]\nPrint=1\n"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    const mode_t oldMask = ::umask(002);

    struct Seen
    {
        StagedFile::Event event;
        mode_t mode;
        QString name;
        QStringList entries;
        qint64 size;
    };
    std::vector<Seen> seen;
    StagedFile::setUnnamedAllowed(unnamed);
    StagedFile::setObserver([&](StagedFile::Event event, int fd, const QString& name) {
        struct stat st {};
        ::fstat(fd, &st);
        seen.push_back({event, st.st_mode & 07777, name, Entries(dir.path()), qint64(st.st_size)});
    });

    bool saved = false;
    qint64 finalSize = 0;
    if (kind == QLatin1String("workbook")) {
        Book book;
        FillBook(book);
        saved = book.save(target);
    } else {
        saved = WriteProfileString(target, QStringLiteral("SYSTEM"), QStringLiteral("Print"), QStringLiteral("2"));
    }
    ::umask(oldMask);
    QVERIFY(saved);
    finalSize = QFileInfo(target).size();

    QVERIFY(!seen.empty());
    const Seen& created = seen.front();
    QCOMPARE(created.event, StagedFile::Event::Created);
    QCOMPARE(created.size, qint64(0));
    // Before its first byte it grants nobody but its owner anything.
    QCOMPARE(created.mode & 077, mode_t(0));
    if (unnamed) {
        // No name at all while it is written: nothing new in the folder to open.
        QVERIFY(created.name.isEmpty());
        QCOMPARE(created.entries, QStringList{QFileInfo(target).fileName()});
        // It is named only when whole, with the target's permissions already.
        QCOMPARE(seen.size(), std::size_t(2));
        QCOMPARE(seen[1].event, StagedFile::Event::Named);
        QVERIFY(IsStagedFileName(QFileInfo(seen[1].name).fileName()));
        QCOMPARE(seen[1].mode, mode_t(0640));
        QCOMPARE(seen[1].size, finalSize);
    } else {
        QVERIFY(IsStagedFileName(QFileInfo(created.name).fileName()));
        QCOMPARE(created.mode, mode_t(0600));
    }
    QCOMPARE(ModeOf(target), mode_t(0640));
    QCOMPARE(Entries(dir.path()), QStringList{QFileInfo(target).fileName()});
}

void TestStagedFile::stoppedSaveLeavesNothingTheNextSaveKeeps_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<int>("killAt");  // 0 while writing, 1 once named, before the rename
    QTest::addColumn<bool>("leavesCopy");
    // A copy that has no name yet dies with its writer.
    QTest::newRow("unnamed, killed while writing") << true << 0 << false;
    QTest::newRow("unnamed, killed before the rename") << true << 1 << true;
    QTest::newRow("named, killed while writing") << false << 0 << true;
}

// A save killed half-way (SIGKILL from inside the child, at a fixed point, so the case is the
// same every run): the target keeps its bytes, and the next save removes the copy the dead
// writer left. A copy whose writer still lives, and files that merely look alike, stay.
void TestStagedFile::stoppedSaveLeavesNothingTheNextSaveKeeps()
{
    QFETCH(bool, unnamed);
    QFETCH(int, killAt);
    QFETCH(bool, leavesCopy);
    ObserverReset reset;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("P1_10.xlsx"));
    QVERIFY(WriteFile(target, "the stored workbook"));
    // Not ours to remove: an old-style name, a near miss of the form, and a live save's copy.
    const QString lookalike = dir.filePath(QStringLiteral(".P1_10.xlsx.k3j9a"));
    const QString nearMiss = dir.filePath(QStringLiteral(".~sevrin-0123456789ABCDEF"));
    const QString live = dir.filePath(QStringLiteral(".~sevrin-00000000000000aa"));
    QVERIFY(WriteFile(lookalike, "x") && WriteFile(nearMiss, "x") && WriteFile(live, "x"));
    const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(liveFd >= 0);
    QCOMPARE(::flock(liveFd, LOCK_EX), 0);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        StagedFile::setUnnamedAllowed(unnamed);
        StagedFile f;
        if (!f.open(target))
            ::_exit(2);
        const QByteArray chunk(1 << 20, 'w');
        for (int i = 0; i < 2; ++i)
            f.device()->write(chunk);
        if (killAt == 0) {
            static_cast<QFile*>(f.device())->flush();
            ::raise(SIGKILL);
        }
        StagedFile::setObserver([](StagedFile::Event event, int, const QString&) {
            if (event == StagedFile::Event::Named)
                ::raise(SIGKILL);
        });
        if (f.close())
            static_cast<void>(f.commit());
        ::_exit(3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the child was to die by SIGKILL");

    QCOMPARE(ReadFile(target), QByteArray("the stored workbook"));
    const QStringList before = StagedEntries(dir.path());
    QCOMPARE(before.size(), leavesCopy ? 2 : 1);  // with the live copy

    QVERIFY(StageAndCommit(target, "the next save"));
    QCOMPARE(ReadFile(target), QByteArray("the next save"));
    QCOMPARE(Entries(dir.path()),
             (QStringList{QStringLiteral(".P1_10.xlsx.k3j9a"), QStringLiteral(".~sevrin-00000000000000aa"),
                          QStringLiteral(".~sevrin-0123456789ABCDEF"), QStringLiteral("P1_10.xlsx")}));
    ::close(liveFd);
}

// 80 Hangul syllables and "_10.xlsx" make a 248-byte name, 247 ASCII letters and "_10.xlsx"
// the longest one (255 bytes): every save of them lands, each time.
void TestStagedFile::longNamesSaveEveryTime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names{QString(80, QChar(0xAC00)) + QStringLiteral("_10.xlsx"),
                            QString(247, QLatin1Char('p')) + QStringLiteral("_10.xlsx")};
    QCOMPARE(names[0].toUtf8().size(), 248);
    QCOMPARE(names[1].toUtf8().size(), 255);
    for (const bool unnamed : {true, false}) {
        ObserverReset reset;
        StagedFile::setUnnamedAllowed(unnamed);
        for (const QString& name : names) {
            const QString target = dir.filePath(name);
            for (int run = 0; run < 20; ++run) {
                Book book;
                QVERIFY(book.addSheet(QStringLiteral("S")));
                QVERIFY(book.getSheet(0)->writeStr(0, 0, QString::number(run)));
                QVERIFY2(book.save(target), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(book.errorMessage())));
            }
            Book back;
            QVERIFY(back.load(target));
            QCOMPARE(back.getSheet(0)->readText(0, 0).value_or(QString()), QStringLiteral("19"));
        }
    }
    QCOMPARE(Entries(dir.path()).size(), 2);
}

// What the rename would be refused for, although file and folder take writes, is refused
// before anything is written: an append-only or immutable file (root only), and another
// user's file in another user's sticky folder (tried as another user in a child process).
void TestStagedFile::foreseeableRenameRefusals()
{
    if (::geteuid() != 0)
        QSKIP("needs root: setting file attributes and trying as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("P1_852.xlsx"));
    QVERIFY(WriteFile(file, "bus"));
    QVERIFY(SaveTargetWritable(file));

    bool triedFlags = false;
    for (const int flag : {int(FS_APPEND_FL), int(FS_IMMUTABLE_FL)}) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        int flags = 0;
        const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= flag, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (set) {
            triedFlags = true;
            QVERIFY2(!SaveTargetWritable(file), flag == FS_APPEND_FL ? "append-only" : "immutable");
            StagedFile f;
            QVERIFY(f.open(file) && f.close());
            QVERIFY(!f.commit());
            flags &= ~flag;
            QCOMPARE(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
        }
        ::close(fd);
    }
    if (!triedFlags)
        qWarning("the file system of %s keeps no append-only flag: that case was not tried", qPrintable(dir.path()));
    QCOMPARE(ReadFile(file), QByteArray("bus"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("P1_852.xlsx")});

    // A shared sticky folder of root's, as /tmp is (the test's own temporary folder may not
    // be open to another user); the file writable by all, but root's.
    QTemporaryDir shared(QStringLiteral("/tmp/sevrin-shared-XXXXXX"));
    QVERIFY(shared.isValid());
    const QString sticky = shared.path();
    QVERIFY(::chmod(QFile::encodeName(sticky).constData(), 01777) == 0);
    const QString foreign = sticky + QStringLiteral("/P1_852.xlsx");
    QVERIFY(WriteFile(foreign, "root's"));
    QVERIFY(::chmod(QFile::encodeName(foreign).constData(), 0666) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        const QString own = sticky + QStringLiteral("/own.xlsx");
        if (!StageAndCommit(own, "mine") || !SaveTargetWritable(own))
            ::_exit(11);  // the user's own file in the same folder saves
        if (SaveTargetWritable(foreign))
            ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(ReadFile(foreign), QByteArray("root's"));
}

void TestStagedFile::failedRenamePutsBackTheBatch_data()
{
    QTest::addColumn<bool>("firstExisted");
    QTest::newRow("the first target replaced") << true;
    QTest::newRow("the first target new") << false;
}

// A rename nothing could foresee fails after the first file took its place (here the second
// target has become a folder since it was checked): the first is put back, as it was or gone
// again, and nothing is left beside them.
void TestStagedFile::failedRenamePutsBackTheBatch()
{
    QFETCH(bool, firstExisted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("P1_851.xlsx"));
    const QString second = dir.filePath(QStringLiteral("P1_852.xlsx"));
    if (firstExisted) {
        QVERIFY(WriteFile(first, "851 before"));
        QVERIFY(::chmod(QFile::encodeName(first).constData(), 0604) == 0);
    }
    QVERIFY(WriteFile(second, "852 before"));

    StagedFile a, b;
    QVERIFY(a.open(first) && a.device()->write("851 after") == 9 && a.close());
    QVERIFY(b.open(second) && b.device()->write("852 after") == 9 && b.close());
    QVERIFY(QFile::remove(second));
    QVERIFY(QDir().mkpath(second + QStringLiteral("/inside")));

    const StagedCommit failed = CommitStagedFiles({&a, &b});
    QVERIFY(!failed.ok);
    QCOMPARE(failed.failed, 1);
    QVERIFY2(failed.error.startsWith(second + QLatin1Char(':')), qPrintable(failed.error));
    QVERIFY(failed.stored.isEmpty());
    if (firstExisted) {
        QCOMPARE(ReadFile(first), QByteArray("851 before"));
        QCOMPARE(ModeOf(first), mode_t(0604));
    } else {
        QVERIFY(!QFileInfo::exists(first));
    }
    QCOMPARE(Entries(dir.path()), firstExisted ? (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx")})
                                               : QStringList{QStringLiteral("P1_852.xlsx")});

    // The same batch with nothing in the way stores both.
    QVERIFY(QDir(second).removeRecursively());
    StagedFile c, d;
    QVERIFY(c.open(first) && c.device()->write("851 after") == 9 && c.close());
    QVERIFY(d.open(second) && d.device()->write("852 after") == 9 && d.close());
    QVERIFY(CommitStagedFiles({&c, &d}).ok);
    QCOMPARE(ReadFile(first), QByteArray("851 after"));
    QCOMPARE(ReadFile(second), QByteArray("852 after"));
    QCOMPARE(Entries(dir.path()).size(), 2);
}

QTEST_GUILESS_MAIN(TestStagedFile)
#include "tst_stagedfile.moc"
