#pragma once
// A run stopped between the renames of a batch, as a kill leaves it: for the tests of what the
// next open of the files' folder makes of it.
#include "platform/stagedfile.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// In a child process: runs `run` and dies by SIGKILL just before the save path's rename number
// `killAt` (1 the first). The child's wait status (-1 when it could not be started).
int KilledAtRename(const std::function<void()>& run, int killAt);

// In a child process: stores "<file name> new" into every one of `targets` as one batch and
// dies by SIGKILL just before its rename number `killAt`. The child's wait status.
int BatchKilledAtRename(const QStringList& targets, int killAt);

// Two pages in `dir`: P1_851.xlsx another account's (uid and gid 65534, mode 0664) holding
// "851 before", and P1_852.xlsx holding "852 before", listed in `pages`; stored in a child as
// one batch of "851 after" and "852 after" with `observer` watching. The child's wait status
// (exit 3 when the batch returned; -1 when the pages could not be made or no child started).
// Run as root.
int BatchOverAnotherAccountsPage(const QString& dir, const StagedFile::Observer& observer, QStringList& pages);

// Every name of `dir` (hidden ones included), sorted.
QStringList Entries(const QString& dir);

// Writes `bytes` through a staged file and puts it in place.
bool StageAndCommit(const QString& target, const QByteArray& bytes);

// Runs `body` in a child process as uid and gid 65534 with no other groups; its exit code (-1
// when it could not be run or did not exit).
int AsAnotherUser(const std::function<int()>& body);

// Sets (or with a null value unsets) an environment variable for a test, and puts back the one
// it had.
struct EnvFor
{
    EnvFor(const char* name, const QByteArray& value);
    ~EnvFor();
    EnvFor(const EnvFor&) = delete;
    EnvFor& operator=(const EnvFor&) = delete;

    const char* name;
    bool had;
    QByteArray old;
};

// The journals batches keep in `dir`, the folder of their targets, by path; the one a stopped
// batch left there (empty unless there is exactly one).
QStringList JournalPaths(const QString& dir);
QString TheJournal(const QString& dir);

// The five bus pages of one fault-current run in `dir`, P1_851 to P1_855.
QStringList BusPages(const QString& dir);
// The first three of them holding "<name> old"; none when one cannot be written.
QStringList OldPages(const QString& dir);
// Three old pages and a batch storing "<name> new" into them killed at its 3rd rename: the
// first two hold the new run, the third the old one.
bool ThreePagesStoppedAtTheThirdRename(const QString& dir, QStringList& pages);
// Whether every page of `pages` holds "<name> old" again.
bool HoldTheOldRun(const QStringList& pages);
