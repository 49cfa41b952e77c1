// Every test runs through tests/ownhome.sh: a home, XDG folders and a temporary folder of its
// own, below the caller's temporary folder, gone when the test ends; the test's exit code is
// its result. Nothing a test or the tools it starts keep may land in the user's home or at a
// fixed name in /tmp.
#include "common/testpaths.h"
#include "common/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kPrivateVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                         "XDG_DATA_HOME",  "XDG_STATE_HOME",  "XDG_RUNTIME_DIR",
                                         "TMPDIR"};

QString Launcher()
{
    return TestDataDir() + QStringLiteral("/ownhome.sh");
}

// The launcher started with `script` for sh, with `tmp` as the caller's temporary folder.
void StartLauncher(QProcess& p, const QString& tmp, const QString& script)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {Launcher(), QStringLiteral("/bin/sh"), QStringLiteral("-c"), script});
}

int Mode(const QString& path)
{
    struct stat sb {};
    return ::stat(QFile::encodeName(path).constData(), &sb) == 0 ? int(sb.st_mode & 07777) : -1;
}

bool Below(const QString& path, const QString& folder)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

}  // namespace

class TestOwnHome : public QObject
{
    Q_OBJECT

private slots:
    void thisTestHasItsOwnFolders();
    void foldersAreMadeAndRemoved_data();
    void foldersAreMadeAndRemoved();
    void aStoppedTestIsStoppedAndCleanedUp();
    void aTestStartedByHandGetsItsOwnFolders();
};

void TestOwnHome::thisTestHasItsOwnFolders()
{
    // Registered as every test is: the folders this process sees are the launcher's.
    const QString home = qEnvironmentVariable("HOME");
    const QString base = QFileInfo(home).absolutePath();
    QVERIFY2(QFileInfo(base).fileName().startsWith(QStringLiteral("sevrin-test-")), qPrintable(home));
    if (const passwd* pw = ::getpwuid(::getuid()))
        QVERIFY(QDir::cleanPath(home) != QDir::cleanPath(QFile::decodeName(pw->pw_dir)));
    for (const char* name : kPrivateVariables)
        QVERIFY2(Below(qEnvironmentVariable(name), base), name);
    // Where Qt keeps what a test leaves (the file dialog's history, caches, the runtime
    // folder) and where temporary files go.
    for (const auto location : {QStandardPaths::ConfigLocation, QStandardPaths::GenericCacheLocation,
                                QStandardPaths::AppDataLocation, QStandardPaths::RuntimeLocation,
                                QStandardPaths::TempLocation})
        QVERIFY2(Below(QStandardPaths::writableLocation(location), base),
                 qPrintable(QStandardPaths::writableLocation(location)));
    QCOMPARE(Mode(qEnvironmentVariable("XDG_RUNTIME_DIR")), 0700);
}

void TestOwnHome::foldersAreMadeAndRemoved_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("passes") << "exit 0" << 0;
    QTest::newRow("fails") << "exit 7" << 7;
    // A crash is still a failure the runner sees (128 + the signal, as a shell says it).
    QTest::newRow("crashes") << "kill -SEGV $$" << 128 + SIGSEGV;
}

void TestOwnHome::foldersAreMadeAndRemoved()
{
    QFETCH(QString, ending);
    QFETCH(int, exitCode);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The child says where its folders are and what modes they have, and leaves a file in each.
    QString script;
    for (const char* name : kPrivateVariables)
        script += QStringLiteral("echo \"$%1\" $(stat -c %a \"$%1\"); touch \"$%1/left\"; ").arg(QLatin1String(name));
    QProcess p;
    StartLauncher(p, tmp.path(), script + ending);
    QVERIFY(p.waitForFinished(kPatienceMs));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);

    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(std::size(kPrivateVariables)));
    QStringList folders;
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = QLatin1String(kPrivateVariables[i]);
        const QString folder = lines[i].section(QLatin1Char(' '), 0, -2);
        const QString mode = lines[i].section(QLatin1Char(' '), -1);
        QVERIFY2(Below(folder, tmp.path()), qPrintable(lines[i]));
        // The temporary folder is shared as /tmp is; the others are the user's alone.
        QCOMPARE(mode, name == QLatin1String("TMPDIR") ? QStringLiteral("1777") : QStringLiteral("700"));
        QVERIFY2(!folders.contains(folder), qPrintable(folder));
        folders << folder;
    }
    // All of them in one folder, and that one gone with everything in it.
    const QString base = QFileInfo(folders.first()).absolutePath();
    for (const QString& f : folders)
        QCOMPARE(QFileInfo(f).absolutePath(), base);
    QVERIFY2(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             qPrintable(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ")));
}

void TestOwnHome::aStoppedTestIsStoppedAndCleanedUp()
{
    // A run stopped by a signal (Ctrl+C, a runner giving up politely): the test goes with it and
    // its folders are removed.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QProcess p;
    StartLauncher(p, tmp.path(), QStringLiteral("echo $$; exec sleep 600"));
    QVERIFY(p.waitForReadyRead(kPatienceMs));
    const pid_t child = pid_t(p.readLine().trimmed().toInt());
    QVERIFY(child > 0);
    QVERIFY(!QDir(tmp.path()).isEmpty());
    p.terminate();
    QVERIFY(p.waitForFinished(kPatienceMs));
    QCOMPARE(p.exitCode(), 128 + SIGTERM);
    QVERIFY(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    // The child was killed with the launcher; until whoever inherits it reaps it, it lingers as
    // a zombie that kill(0) still finds, longer on a loaded machine.
    QElapsedTimer waited;
    waited.start();
    bool gone = false;
    while (!gone && waited.elapsed() < kPatienceMs) {
        errno = 0;
        gone = ::kill(child, 0) != 0 && errno == ESRCH;
        if (!gone)
            QTest::qWait(20);
    }
    QVERIFY2(gone, "the test's child outlived it");
}

// A test program started by hand, without the launcher (build/tests/tst_x), with a home, XDG
// folders and a temporary folder the caller can see: it runs itself through the launcher,
// passes the check of its own folders, and leaves nothing in any of the caller's.
void TestOwnHome::aTestStartedByHandGetsItsOwnFolders()
{
    QTemporaryDir caller;
    QVERIFY(caller.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("SEVRIN_TEST_FOLDERS"));
    QStringList folders;
    for (const char* name : kPrivateVariables) {
        const QString folder = caller.filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        env.insert(QString::fromLatin1(name), folder);
        folders << folder;
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("thisTestHasItsOwnFolders")});
    QVERIFY(p.waitForFinished(kPatienceMs));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(out + QString::fromLocal8Bit(p.readAllStandardError())));
    // It ran the one test asked for, and that test passed.
    QVERIFY2(out.contains(QStringLiteral("PASS   : TestOwnHome::thisTestHasItsOwnFolders()")) &&
                 out.contains(QStringLiteral("Totals: 3 passed")),
             qPrintable(out));
    for (const QString& folder : folders)
        QVERIFY2(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 qPrintable(folder + QStringLiteral(": ") +
                            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ")));
}

QTEST_GUILESS_MAIN(TestOwnHome)
#include "tst_ownhome.moc"
