// The one reader of whole files: only a regular file (links followed) below its cap is read;
// a device behind a link, a FIFO or a folder is refused without being opened for a wait or
// read without end, and the workbook, profile and picture readers built on it refuse such a
// name, keep it as it was, and never save into it or over it. A link that leads to no file is
// such a name too, not a file yet to be made: no save creates a file where it points.
#include "common/notafile.h"
#include "common/testsupport.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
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
    void newFileStoppedMidWriteLeavesNoName();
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

// A new file's write stopped part-way (the run killed by its file-size limit, as `ulimit -f 2`
// kills a program that does not ignore the signal): no cut file is left under its name, which
// would later open as a project or a picture of half its bytes.
void TestRegularFile::newFileStoppedMidWriteLeavesNoName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("NP3.pro"));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{2048, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(10);
        static_cast<void>(WriteNewFile(path, QByteArray(8192, 'k')));
        ::_exit(11);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, qPrintable(QString::number(status)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
