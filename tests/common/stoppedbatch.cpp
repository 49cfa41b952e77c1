/*
 * Forks child processes that stage and commit batches of files through StagedFile, stopping or
 * watching them at chosen renames, and reads the folder back so tests can check what a stopped
 * batch leaves behind. KilledAtRename and BatchOverAnotherAccountsPage each run the batch in a
 * child and return the raw waitpid status. StagedFile's observer is set only inside the child, so
 * the test process's own StagedFile is never watched. ThreePagesStoppedAtTheThirdRename combines
 * OldPages and BatchKilledAtRename to leave a half-stored run. JournalPaths and TheJournal find
 * the journals left beside the targets.
 */
#include "stoppedbatch.h"

#include "platform/stagedfile.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int KilledAtRename(const std::function<void()>& run, int killAt)
{
    // The work runs in a fork, so the SIGKILL ends only the child and the test process survives to
    // read the status.
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int renames = 0;
        // The observer counts Renaming events and ignores all others. With killAt 3, the first two
        // renames complete and the child dies as the third one starts.
        StagedFile::setObserver([&](StagedFile::Event event, int, const QString&) {
            if (event == StagedFile::Event::Renaming && ++renames == killAt)
                ::raise(SIGKILL);
        });
        // Reaching the `_exit(3)` means `run` returned without being killed, for example when
        // killAt exceeds the number of renames. `_exit` skips the forked copy's destructors and
        // atexit handlers.
        run();
        ::_exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    // The status is returned raw, so callers test it with WIFSIGNALED and WTERMSIG.
    return status;
}

int BatchKilledAtRename(const QStringList& targets, int killAt)
{
    return KilledAtRename(
        [&targets] {
            // `files` owns the staged files for the whole batch, and `batch` holds the raw
            // pointers that CommitStagedFiles takes.
            std::vector<std::unique_ptr<StagedFile>> files;
            std::vector<StagedFile*> batch;
            for (const QString& target : targets) {
                files.push_back(std::make_unique<StagedFile>());
                // Each page gets its own text, such as "P1_851.xlsx new", so a check can tell
                // which page holds which run.
                const QByteArray bytes = QFileInfo(target).fileName().toUtf8() + " new";
                // A staging failure exits with 2 before any rename, which keeps it apart from a
                // kill.
                if (!files.back()->open(target) || files.back()->device()->write(bytes) != bytes.size() ||
                    !files.back()->close())
                    ::_exit(2);
                batch.push_back(files.back().get());
            }
            // The result is dropped because the outcome is read from how the child ended.
            static_cast<void>(CommitStagedFiles(batch));
        },
        killAt);
}

int BatchOverAnotherAccountsPage(const QString& dir, const StagedFile::Observer& observer, QStringList& pages)
{
    pages = {dir + QStringLiteral("/P1_851.xlsx"), dir + QStringLiteral("/P1_852.xlsx")};
    const QByteArray foreign = QFile::encodeName(pages[0]);
    // Only the first page is handed to the foreign owner, and chown needs root. Any failure here
    // returns -1 before a child is forked.
    if (!WriteFile(pages[0], "851 before") || !WriteFile(pages[1], "852 before") || ::chmod(foreign.constData(), 0664) != 0 ||
        ::chown(foreign.constData(), 65534, 65534) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        StagedFile a, b;
        // The length 9 is the byte count of "851 after" and of "852 after".
        if (!a.open(pages[0]) || a.device()->write("851 after") != 9 || !a.close() || !b.open(pages[1]) ||
            b.device()->write("852 after") != 9 || !b.close())
            ::_exit(2);
        // The observer is installed after both files are staged, so it sees only the commit's
        // events.
        StagedFile::setObserver(observer);
        static_cast<void>(CommitStagedFiles({&a, &b}));
        ::_exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

QStringList Entries(const QString& dir)
{
    // Hidden and System include dot-names and dangling links. Sorting by name makes two listings
    // directly comparable.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

bool StageAndCommit(const QString& target, const QByteArray& bytes)
{
    StagedFile f;
    // The `&&` chain commits only after a full write and a successful close.
    return f.open(target) && f.device()->write(bytes) == bytes.size() && f.close() && f.commit();
}

int AsAnotherUser(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Groups are dropped before setgid and setuid, because after setuid the process may no
        // longer change them. Exit code 100 means the switch failed before `body` ran.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    // A child ended by a signal gives -1, not an exit code.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The initializers capture `had` and `old` before the variable changes, so the destructor can
// restore it. Only a null value unsets the variable; an empty non-null value sets it to empty.
EnvFor::EnvFor(const char* name, const QByteArray& value)
    : name(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name))
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

EnvFor::~EnvFor()
{
    if (had)
        qputenv(name, old);
    else
        qunsetenv(name);
}

QStringList JournalPaths(const QString& dir)
{
    const QDir folder(dir);
    QStringList paths;
    for (const QString& name :
         folder.entryList({QStringLiteral(".~sevrin-batch-*")}, QDir::Files | QDir::Hidden | QDir::System))
        paths << folder.filePath(name);
    return paths;
}

QString TheJournal(const QString& dir)
{
    const QStringList paths = JournalPaths(dir);
    // Both no journal and several journals give an empty string, so a test fails in either case.
    return paths.size() == 1 ? paths[0] : QString();
}

QStringList BusPages(const QString& dir)
{
    QStringList pages;
    for (int n = 851; n <= 855; ++n)
        pages << dir + QStringLiteral("/P1_%1.xlsx").arg(n);
    return pages;
}

QStringList OldPages(const QString& dir)
{
    const QStringList pages = BusPages(dir).mid(0, 3);
    for (const QString& page : pages)
        if (!WriteFile(page, QFileInfo(page).fileName().toUtf8() + " old"))
            return {};
    return pages;
}

bool ThreePagesStoppedAtTheThirdRename(const QString& dir, QStringList& pages)
{
    pages = OldPages(dir);
    if (pages.isEmpty())
        return false;
    // Killed at rename 3, the first two pages are already renamed into place and the third is not.
    // Only the first and third pages are checked.
    const int status = BatchKilledAtRename(pages, 3);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL &&
           ReadFile(pages[0]) == QFileInfo(pages[0]).fileName().toUtf8() + " new" &&
           ReadFile(pages[2]) == QFileInfo(pages[2]).fileName().toUtf8() + " old";
}

bool HoldTheOldRun(const QStringList& pages)
{
    for (const QString& page : pages)
        if (ReadFile(page) != QFileInfo(page).fileName().toUtf8() + " old")
            return false;
    return true;
}
