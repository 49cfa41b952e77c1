// The one reader of whole files: only a regular file (links followed) below its cap is read;
// a device behind a link, a FIFO or a folder is refused without being opened for a wait or
// read without end, and the workbook, profile and picture readers built on it refuse such a
// name, keep it as it was, and never save into it or over it. A link that leads to no file is
// such a name too, not a file yet to be made: no save creates a file where it points.
#include "common/notafile.h"
#include "common/testsupport.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/savefailure.h"
#include "platform/stagedfile.h"
#include "platform/stoppedsaves.h"
#include "platform/xlsxbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileReadStatus)
Q_DECLARE_METATYPE(NotAFile)

namespace {

// A small cap, so that the cases at and past it are files of a few bytes.
constexpr qint64 kCap = 10;

// Makes the case named `what` at `path` in `dir`; false when it cannot be made.
bool MakeCase(const QTemporaryDir& dir, const QString& what, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    auto link = [&](const QString& target) {
        return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0;
    };
    const QString regular = dir.filePath(QStringLiteral("regular"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    if (!WriteFile(regular, "abc") || (!QFile::exists(fifo) && ::mkfifo(QFile::encodeName(fifo).constData(), 0644) != 0))
        return false;
    if (what == QLatin1String("regular"))
        return WriteFile(path, "abc");
    if (what == QLatin1String("empty"))
        return WriteFile(path, QByteArray());
    if (what == QLatin1String("at the cap"))
        return WriteFile(path, QByteArray(int(kCap), 'x'));
    if (what == QLatin1String("over the cap"))
        return WriteFile(path, QByteArray(int(kCap) + 1, 'x'));
    if (what == QLatin1String("link to regular"))
        return link(regular);
    if (what == QLatin1String("link to /dev/zero"))
        return link(QStringLiteral("/dev/zero"));
    if (what == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0644) == 0;
    if (what == QLatin1String("link to fifo"))
        return link(fifo);
    if (what == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (what == QLatin1String("missing"))
        return true;
    if (what == QLatin1String("link to nothing"))
        return link(dir.filePath(QStringLiteral("nothing")));
    if (what == QLatin1String("link loop"))
        return link(path);
    if (what == QLatin1String("link into a missing folder"))
        return link(dir.filePath(QStringLiteral("nofolder/nothing")));
    return false;
}

}  // namespace

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void checkAndRead_data();
    void checkAndRead();
    void readersRefuseAndKeep_data();
    void readersRefuseAndKeep();
    void savesNeverReplaceWhatIsNoFile_data();
    void savesNeverReplaceWhatIsNoFile();
    void saveThroughLinkIsRefused();
    void newFileStoppedMidWriteLeavesNoName_data();
    void newFileStoppedMidWriteLeavesNoName();
    void newFileNeverGoesOverWhatTookItsName_data();
    void newFileNeverGoesOverWhatTookItsName();
};

void TestRegularFile::checkAndRead_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<FileReadStatus>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("savable");  // a save may put a workbook there
    QTest::addColumn<bool>("nothingNamed");
    QTest::newRow("regular") << "regular" << FileReadStatus::Ok << QByteArray("abc") << true << false;
    QTest::newRow("empty") << "empty" << FileReadStatus::Ok << QByteArray() << true << false;
    QTest::newRow("at the cap") << "at the cap" << FileReadStatus::Ok << QByteArray(int(kCap), 'x') << true << false;
    QTest::newRow("over the cap") << "over the cap" << FileReadStatus::TooLarge << QByteArray() << true << false;
    // Read through, never written through.
    QTest::newRow("link to regular") << "link to regular" << FileReadStatus::Ok << QByteArray("abc") << false << false;
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << FileReadStatus::NotRegular << QByteArray() << false
                                       << false;
    // No writer ever comes: a reader that opened it as usual would wait for ever.
    QTest::newRow("fifo") << "fifo" << FileReadStatus::NotRegular << QByteArray() << false << false;
    QTest::newRow("link to fifo") << "link to fifo" << FileReadStatus::NotRegular << QByteArray() << false << false;
    QTest::newRow("folder") << "folder" << FileReadStatus::NotRegular << QByteArray() << false << false;
    QTest::newRow("missing") << "missing" << FileReadStatus::Missing << QByteArray() << true << true;
    // A link that leads nowhere is a name that is there, and no regular file: a save would make
    // a file where it points (or replace the link), so it takes none.
    QTest::newRow("link to nothing") << "link to nothing" << FileReadStatus::NotRegular << QByteArray() << false
                                     << false;
    QTest::newRow("link into a missing folder") << "link into a missing folder" << FileReadStatus::NotRegular
                                                << QByteArray() << false << false;
    QTest::newRow("link loop") << "link loop" << FileReadStatus::NotRegular << QByteArray() << false << false;
}

void TestRegularFile::checkAndRead()
{
    QFETCH(QString, what);
    QFETCH(FileReadStatus, status);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, savable);
    QFETCH(bool, nothingNamed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("case"));
    QVERIFY(MakeCase(dir, what, path));

    QCOMPARE(CheckRegularFile(path, kCap), status);
    QByteArray read("left over");
    QCOMPARE(ReadRegularFile(path, kCap, &read), status);
    QCOMPARE(read, bytes);
    QCOMPARE(SaveTargetUsable(path), savable);
    QCOMPARE(NothingNamed(path), nothingNamed);
    const QString problem = FileReadProblem(status, path);
    QCOMPARE(problem.isEmpty(), status == FileReadStatus::Ok);
    if (!problem.isEmpty())
        QVERIFY2(problem.endsWith(path) && !problem.contains(QLatin1Char('\n')), qPrintable(problem));
}

// Each reader on each kind, at the reader's own cap: refused, and the name as it was. A book
// whose load failed is not saved over the name either.
void TestRegularFile::readersRefuseAndKeep_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<NotAFile>("kind");
    for (const char* reader : {"workbook", "profile", "picture"})
        for (const auto& [name, kind] : NotAFileKinds())
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(reader), QLatin1String(name))))
                << QString::fromLatin1(reader) << kind;
}

void TestRegularFile::readersRefuseAndKeep()
{
    QFETCH(QString, reader);
    QFETCH(NotAFile, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("case"));
    const qint64 cap = reader == QLatin1String("workbook")  ? kMaxWorkbookBytes
                       : reader == QLatin1String("profile") ? kMaxProfileBytes
                                                            : kMaxPictureBytes;
    QVERIFY(MakeNotAFile(path, kind, cap));

    if (reader == QLatin1String("workbook")) {
        Book book;
        QVERIFY(!book.load(path));
        QCOMPARE(book.lastLoadResult(), Book::LoadResult::Corrupt);
        QVERIFY2(book.errorMessage().contains(path), qPrintable(book.errorMessage()));
        QVERIFY(book.addSheet(QStringLiteral("S")));
        QVERIFY(!book.save(path));
    } else if (reader == QLatin1String("profile")) {
        ProfileDocument doc;
        QVERIFY(!doc.load(path));
        QVERIFY(doc.exists());
        QCOMPARE(GetProfileString(path, QStringLiteral("SYSTEM"), QStringLiteral("Path"), QStringLiteral("default")),
                 QStringLiteral("default"));
        QVERIFY(!WriteProfileString(path, QStringLiteral("SYSTEM"), QStringLiteral("lastPro"), QStringLiteral("x")));
    } else {
        QCOMPARE(Book().addPicture(path), -1);
    }
    const QString change = NotAFileChange(path, kind, cap);
    QVERIFY2(change.isEmpty(), qPrintable(change));
}

// A save to a name that stands for no file - itself, or through a link - is refused and
// leaves it: a FIFO or folder is not replaced by a workbook or profile, nothing is written
// into what a link leads to, and no file (nor folder) is made where a link to nothing points.
// (A link into /dev itself is not tried: a save that went through would, as root, replace a
// device of the machine.)
void TestRegularFile::savesNeverReplaceWhatIsNoFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to fifo") << "link to fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to nothing") << "link to nothing";
    QTest::newRow("link into a missing folder") << "link into a missing folder";
    QTest::newRow("link loop") << "link loop";
}

void TestRegularFile::savesNeverReplaceWhatIsNoFile()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("case"));
    QVERIFY(MakeCase(dir, what, path));
    struct stat before;
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);

    Book book;
    QVERIFY(book.addSheet(QStringLiteral("S")));
    QVERIFY(!book.save(path));
    QVERIFY2(book.errorMessage().contains(path), qPrintable(book.errorMessage()));
    ProfileDocument doc;
    QVERIFY(doc.setValues(QStringLiteral("SYSTEM"), {{QStringLiteral("Print"), QStringLiteral("1")}}));
    QVERIFY(!doc.save(path));
    QVERIFY(!WriteProfileString(path, QStringLiteral("SYSTEM"), QStringLiteral("lastPro"), QStringLiteral("x")));
    QVERIFY(!WriteNewFile(path, "abc"));

    struct stat after;
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    struct stat linked;
    QCOMPARE(::stat(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), &linked), 0);
    QVERIFY(S_ISFIFO(linked.st_mode));
    // Nothing of a half-done save stays beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                        QDir::Name),
             (QStringList{QStringLiteral("case"), QStringLiteral("fifo"), QStringLiteral("regular")}));
}

// A link to a regular file is still a workbook or profile the user keeps elsewhere: a save
// replaces the content of the file it leads to and leaves the link a link.
void TestRegularFile::saveThroughLinkIsRefused()
{
    // A workbook or project file whose name is a link to a file: read through, but a save
    // writes nothing through it and leaves the link a link.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("case"));
    const QString regular = dir.filePath(QStringLiteral("regular"));
    QVERIFY(MakeCase(dir, QStringLiteral("link to regular"), path));

    Book book;
    QVERIFY(book.addSheet(QStringLiteral("S")));
    QVERIFY(!book.save(path));
    QVERIFY2(book.errorMessage().contains(path), qPrintable(book.errorMessage()));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(ReadFile(regular), QByteArray("abc"));

    QVERIFY(WriteFile(regular, "[SYSTEM]\nPrint=1\n"));
    QCOMPARE(GetProfileString(path, QStringLiteral("SYSTEM"), QStringLiteral("Print"), QString()),
             QStringLiteral("1"));
    QVERIFY(!WriteProfileString(path, QStringLiteral("SYSTEM"), QStringLiteral("Print"), QStringLiteral("2")));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(ReadFile(regular), QByteArray("[SYSTEM]\nPrint=1\n"));
    QVERIFY(!SaveTargetWritable(path));
    // No copy of either save is left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);  // case, regular, fifo
}

void TestRegularFile::newFileStoppedMidWriteLeavesNoName_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<int>("limit");  // the file-size limit in bytes: 0 stops the first write
    for (const bool unnamed : {true, false})
        for (const int limit : {0, 2048})
            QTest::addRow("%s, stopped at %s", unnamed ? "unnamed" : "without unnamed files",
                          limit == 0 ? "its first write" : "a write part-way")
                << unnamed << limit;
}

// A new file's write stopped (the run killed by its file-size limit, as `ulimit -f` kills a
// program that does not ignore the signal): no cut file is left under its name, which would
// later open as a project or a picture of part of its bytes, and refuse the name to the next
// new project. Where the file system has no unnamed files, at most the hidden copy is left,
// which the next save into the folder removes; the name then takes a whole file.
void TestRegularFile::newFileStoppedMidWriteLeavesNoName()
{
    QFETCH(bool, unnamed);
    QFETCH(int, limit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("NP3.pro"));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        StagedFile::setUnnamedAllowed(unnamed);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit fileSize{rlim_t(limit), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            ::_exit(10);
        static_cast<void>(WriteNewFile(path, QByteArray(8192, 'k')));
        ::_exit(11);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, qPrintable(QString::number(status)));
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QVERIFY2(NothingNamed(path), qPrintable(left.join(QLatin1Char(' '))));
    QVERIFY2(left.size() <= (unnamed ? 0 : 1), qPrintable(left.join(QLatin1Char(' '))));
    for (const QString& name : left)
        QVERIFY2(IsStagedFileName(name), qPrintable(name));

    // The next save into the folder (another new file) takes the copy away; the name is free.
    const QString other = dir.filePath(QStringLiteral("NP3_10.xlsx"));
    QVERIFY(WriteNewFile(other, "PK"));
    QVERIFY(WriteNewFile(path, QByteArray(8192, 'k')));
    QCOMPARE(ReadFile(path), QByteArray(8192, 'k'));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("NP3.pro"), QStringLiteral("NP3_10.xlsx")}));
}

void TestRegularFile::newFileNeverGoesOverWhatTookItsName_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("what");  // what comes while the file is written
    for (const bool unnamed : {true, false}) {
        const char* way = unnamed ? "unnamed" : "without unnamed files";
        for (const char* what : {"another program's file", "link to nothing", "folder", "another save's clean-up"})
            QTest::addRow("%s, %s", way, what) << unnamed << QString::fromLatin1(what);
    }
}

// A new file is private while it is written (no name at all, or a hidden one of its owner's
// alone) and takes its name only when whole, never over anything that took the name in the
// meantime (another program's file, a link to nothing, a folder): that stays as it is, the
// copy goes and the message says why. Another save's clean-up of the folder meanwhile does not
// take the copy for a stopped run's.
void TestRegularFile::newFileNeverGoesOverWhatTookItsName()
{
    QFETCH(bool, unnamed);
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("CI.png"));
    const QByteArray name = QFile::encodeName(path);
    struct Reset
    {
        ~Reset()
        {
            StagedFile::setObserver({});
            StagedFile::setUnnamedAllowed(true);
        }
    } reset;
    StagedFile::setUnnamedAllowed(unnamed);
    QStringList created;  // the copy's name as it is made ("" without one), and its rights
    bool taken = false;
    StagedFile::setObserver([&](StagedFile::Event event, int fd, const QString& copy) {
        struct stat st {};
        if (event == StagedFile::Event::Created && ::fstat(fd, &st) == 0)
            created << QFileInfo(copy).fileName() << QString::number(st.st_mode & 0777, 8);
        if (event == StagedFile::Event::Created && what == QLatin1String("another save's clean-up"))
            static_cast<void>(RemoveLeftoverStagedFiles(dir.path()));
        if (event != StagedFile::Event::Renaming || taken)
            return;
        taken = true;
        if (what == QLatin1String("another program's file"))
            QVERIFY(WriteFile(path, "another program's"));
        if (what == QLatin1String("link to nothing"))
            QCOMPARE(::symlink("nothing", name.constData()), 0);
        if (what == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
    });
    const bool stored = WriteNewFile(path, "the client's logo");
    StagedFile::setObserver({});
    QCOMPARE(created.size(), 2);
    if (unnamed) {
        QCOMPARE(created[0], QString());
    } else {
        QVERIFY2(IsStagedFileName(created[0]), qPrintable(created[0]));
        QCOMPARE(created[1], QStringLiteral("600"));
    }
    const QString head = QStringLiteral("발주처 CI 파일을 CI 폴더에 복사하지 못했습니다.");
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QCOMPARE(left, QStringList{QStringLiteral("CI.png")});
    if (what == QLatin1String("another save's clean-up")) {
        QVERIFY(stored);
        QCOMPARE(ReadFile(path), QByteArray("the client's logo"));
        return;
    }
    QVERIFY(!stored);
    QCOMPARE(RefusedSaveText(head, {path}),
             QStringLiteral("%1\n%2\n원인: 그 이름으로 이미 다른 파일이나 폴더, 링크가 있어 그 위에 쓰지 않았습니다: "
                            "%2\n이번 저장으로 바뀐 파일은 없습니다.")
                 .arg(head, path));
    if (what == QLatin1String("another program's file"))
        QCOMPARE(ReadFile(path), QByteArray("another program's"));
    if (what == QLatin1String("link to nothing"))
        QCOMPARE(QFile::symLinkTarget(path), dir.filePath(QStringLiteral("nothing")));
    if (what == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink());
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
