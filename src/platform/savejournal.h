#pragma once
// The journal of a batch of staged files, the put-back of a batch that a stopped run left
// between its renames, and the clean-up of what stopped saves left in a folder.
//
// A batch that replaces several files writes, before its first rename, one journal per folder
// of its targets: the folder (by device and inode, its path for messages) and, for every
// target there, its staged copy and the backup of what it held, each by name, inode, size and
// modification time (a rename changes neither). The journals are kept out of the project
// folder, which colleagues may share, in a folder of this user's alone ($XDG_STATE_HOME, else
// ~/.local/state, then sevrin/batches: made 0700 and used only while it is this user's, no
// link, and writable by nobody else). A journal is written under a private name, synced and
// locked, and only then renamed to its journal name: under that name it is always whole, and
// locked while its batch lives. A journal that cannot be written stops the batch before its
// first rename.
//
// The put-back obeys only a journal of that folder that is this user's, private and of one
// link; it renames or removes only files proven to be the batch's own (this user's, one link,
// of the recorded inode, size and time), and puts nothing over a target but that target's own
// backup or, to finish a batch whose backup is gone, its own staged copy.
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One target of a batch, as its journal records it.
struct BatchMember
{
    QString target;  // absolute
    QString staged;  // the staged copy, named by now
    int stagedFd = -1;
    QString backup;  // what the target held, linked or copied; empty: none
    bool targetExisted = false;
};

// A batch's journals, one per folder of its targets, held locked while the batch lives.
class BatchJournal
{
public:
    BatchJournal() = default;
    ~BatchJournal();
    BatchJournal(const BatchJournal&) = delete;
    BatchJournal& operator=(const BatchJournal&) = delete;

    // Writes the journal of every folder of `members`, each under its name only once it is
    // whole, synced and locked. False, with `error` and no journal left, when any cannot be.
    [[nodiscard]] bool write(const std::vector<BatchMember>& members, QString& error);
    // The batch is whole (stored, or put back by itself): its journals go.
    void remove();

private:
    bool writeOne(const QByteArray& text, QString& error);

    int m_dfd = -1;  // the journals' folder
    std::vector<std::pair<QByteArray, int>> m_files;  // name, locked descriptor
};

// What the put-back of a folder did and found. `message` is one text for the user, empty when
// there is nothing to say.
struct BatchRecovery
{
    QStringList putBack;    // targets that hold what they held before the batch again
    QStringList finished;   // targets the batch was finished for
    QStringList mixed;      // targets of a batch that could be neither put back nor finished
    QStringList damaged;    // journals that could not be read whole: kept, nothing they name touched
    QStringList damagedTargets;  // what could be read of those journals' targets
    QStringList untrusted;  // journals (or their folder) another account could have written: left alone
    QString message;
    // For the clean-up: names the journals still hold (a live batch's, or one not made whole),
    // and whether a journal that could not be read may hold any name at all.
    QSet<QString> held;
    bool holdsAll = false;
};

// Puts back the batches that a stopped run of this user left between their renames in
// `folder`, before anything there is read: each from its backups (or, where a replaced
// target's backup is gone, finished with its copies), so that no batch stays half stored.
// Only this user's journals naming that folder whose writer is gone are taken, and the folder
// is not read unless one names it. Each step can be done again, so that a put-back that is
// itself stopped is completed by the next.
BatchRecovery RecoverStoppedBatches(const QString& folder);

// The same, and says what it did (one message), as every open, copy, delete and save does
// before it touches the folder's files.
BatchRecovery PutBackStoppedBatches(const QString& folder);

// Puts back what is to be put back (and says so), then removes the staged copies of stopped
// runs in `folder`: names of the staged form, regular files of this user, whose writer no
// longer holds them and that no journal holds. Any other file stays. Returns how many.
int RemoveLeftoverStagedFiles(const QString& folder);

// The folder of this user's journals (it may not exist yet).
QString BatchJournalFolder();

// The save path's own, shared by its two files (stagedfile.cpp defines them).
namespace SavePath {
// A hidden name of the save path: `prefix` and 16 random lower-case hex digits.
QByteArray RandomName(const char* prefix);
bool IsRandomName(QByteArrayView name, QByteArrayView prefix);
// IsStagedFileName of a name as the file system has it.
bool IsStagedName(QByteArrayView name);
// Tells the test observer that `target` is about to be renamed over.
void NotifyRenaming(const QString& target);
// Says `text` to the user: once the action has returned where an event loop runs, else at once.
void Say(const QString& text);
}  // namespace SavePath
