#pragma once
// Helpers shared by the test executables.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// How long a test waits for an event (a child process, a worker thread, a dialog closing)
// before it fails: a guard against a hang, far beyond what any step takes on a busy machine. A
// wait on an event ends when the event comes, so the limit costs nothing. Qt Test's limit on
// one test function lies above it (kTestFunctionLimitMs), ctest's on a test program above both.
constexpr int kPatienceMs = 10 * 60 * 1000;
// Qt Test's limit on one test function (QTEST_FUNCTION_TIMEOUT, set for every test program by
// tests/ownfolders.cpp; Qt's own 5 minutes lie below kPatienceMs): a wait that gives up says
// first what it waited for, and a function of several slow steps on a loaded machine has room.
constexpr int kTestFunctionLimitMs = 2 * kPatienceMs;

struct PythonResult
{
    int exitCode = -1;
    QString out;  // stdout, UTF-8
    QString err;  // stderr, UTF-8
};

// Runs python3 with the script text and arguments (an independent reader such as openpyxl
// checks what our code wrote). Gives up after kPatienceMs.
PythonResult RunPython(const QString& script, const QStringList& args = {});

// The folder for pictures a test keeps for a look by eye: $SEVRIN_SHOTS_DIR when set, else
// "shots" in the build's tests folder (a test's temporary folder goes away with the test, and
// pictures never go to a fixed name in the shared /tmp). Made when missing.
QString ShotsDir();

// Whole-file reads and writes for fixtures; ReadFile gives an empty array when the file
// cannot be read.
QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

// Every entry below `dir` by its path relative to it: a file with its bytes, a folder as
// "<folder>", a link by its target and anything else that is no regular file (a FIFO) as
// "<not a file>", neither opened. Two snapshots are equal only when nothing changed, appeared
// or went away.
QMap<QString, QByteArray> FolderSnapshot(const QString& dir);
// The entries that differ between two snapshots (changed, added or gone), sorted.
QStringList ChangedEntries(const QMap<QString, QByteArray>& before,
                           const QMap<QString, QByteArray>& after);

// In a child process: gives it mounts of its own (a mount namespace, in a user namespace
// where the process may not make one alone) and mounts at `at` a tmpfs of `options`
// ("size=64k", "nr_inodes=8"), or, with `options` "ro", `at` again read-only. False where the
// system refuses any step: the caller skips, saying why.
bool MountInChild(const QString& at, const QByteArray& options);

// Fills the file system of `filler` with that file but for `roomKb` KB; false when it cannot.
bool FillDiskBut(const QString& filler, int roomKb);

// Runs `run` in a forked child and returns the text it returns, or "!the child did not end".
// The child ends once `run` returns (or calls `said`, given to it, to end at once).
QString SaidInChild(const std::function<QString(const std::function<void(const QString&)>& said)>& run);

// While it lives, the system refuses every write to a file of this process, as a full disk
// does (a file-size limit of zero), also when the tests run as root, who writes through
// read-only files. Pipes and terminals are not touched. Keep it around the call under test.
// With `bytes`, only what would take a file past that size is refused: a disk that fills
// part-way through a run, after its smaller files.
class FileWritesRefused
{
public:
    explicit FileWritesRefused(qint64 bytes = 0);
    ~FileWritesRefused();
    FileWritesRefused(const FileWritesRefused&) = delete;
    FileWritesRefused& operator=(const FileWritesRefused&) = delete;

private:
    unsigned long long m_limit = 0;
    void (*m_handler)(int) = nullptr;
};

// While it lives, the stores may open the workbook at `path` to change it `allowed` times; every
// later open fails as one of a damaged workbook does. A later step of one action fails so.
class WorkbookWritesRefusedAfter
{
public:
    WorkbookWritesRefusedAfter(const QString& path, int allowed);
    ~WorkbookWritesRefusedAfter();
    WorkbookWritesRefusedAfter(const WorkbookWritesRefusedAfter&) = delete;
    WorkbookWritesRefusedAfter& operator=(const WorkbookWritesRefusedAfter&) = delete;
    // How many opens were refused.
    int refused() const { return *m_refused; }

private:
    std::shared_ptr<int> m_refused = std::make_shared<int>(0);
};
