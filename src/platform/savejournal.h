#pragma once
// The journal of a batch of staged files, the put-back of a batch that a stopped run left
// between its renames, and the clean-up of what stopped saves left in a folder.
//
// A batch that replaces several files writes, before its first rename, one journal into each
// folder of its targets (a hidden file ".~sevrin-batch-" and 16 hex digits): the journal's own
// file, and for every target there its staged copy, the backup of what it held and the target
// as it was, each by name, inode, size and modification time (a rename or a second link
// changes none of them). The journal travels with the folder: every run of its user that opens
// the folder finds it, whatever its home or computer, and a copy of the folder carries it. It
// is made without a name (or under a private staged name), written whole, synced and locked,
// and only then given its journal name; it stays locked while its batch lives. A journal that
// cannot be written stops the batch before its first rename, and says why.
//
// The put-back obeys only a journal that is this user's regular file with no permission for
// anyone else, opened without following a link; it renames or removes only files proven to be
// the batch's own (this user's regular files of the recorded inode, size and time; in a copy
// of the folder, where every inode is new, of the recorded size and time), and puts nothing
// over a target but that target's own backup or, to finish a batch whose backup is gone, its
// own staged copy over the target as it was. It does either only when every target is proven
// to hold its new copy or to be the file recorded as it was (one the batch was to make: still
// absent), and proves each file again just before its rename. Until a batch is whole again
// every copy and backup its journal names is kept, and the batch is said at every open. A
// journal of another account that this run can read is never obeyed: it holds its names and
// a stopped one is said.
//
// Journals that an earlier build kept in the project folder (format 1) or in this user's state
// folder (format 2) are read by the same rules; nothing is ever made in a home folder.
#include <QSet>
#include <QString>
#include <QStringList>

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
    // whole, synced and locked. False, with `error` (for the user: the folder and the cause)
    // and no journal left, when any cannot be.
    [[nodiscard]] bool write(const std::vector<BatchMember>& members, QString& error);
    // The batch is whole (stored, or put back by itself): its journals go.
    void remove();
    // The batch could not be made whole: its journals stay for the next open's put-back, their
    // locks let go by closing.
    void keep();

private:
    struct Written
    {
        int dfd = -1;  // its folder
        QByteArray name;
        int fd = -1;  // locked while the batch lives
    };
    // `lines`: the targets' lines; the journal's own line is added once its file exists.
    bool writeOne(int dfd, const QByteArray& lines, QString& error);

    std::vector<Written> m_files;
};

// A target of a batch that could be neither put back nor finished, with what of it is left
// beside it (names in the target's folder; empty: none there).
struct MixedFile
{
    QString target;  // absolute
    bool targetExisted = true;
    QString backup;  // what the target held before the batch
    QString copy;    // the new contents, not in place
};

// A batch that could be neither put back nor finished: its journal, kept, and its targets.
struct MixedBatch
{
    QString journal;
    std::vector<MixedFile> files;
};

// A journal of this user's that others may read or write: not obeyed, kept with what it names.
struct OpenJournal
{
    QString journal;
    QStringList targets;          // its targets in the folder put back, as far as they are known
    bool obeyedWhenPrivate = false;  // whole and of this folder: made private, it is obeyed
    bool othersMayWrite = false;
};

// What the put-back of a folder did and found. `message` is one text for the user, empty when
// there is nothing to say.
struct BatchRecovery
{
    QStringList putBack;    // targets that hold what they held before the batch again
    QStringList changedSince;  // targets the put-back batch never replaced, changed since: left as they are
    QStringList finished;   // targets the batch was finished for
    QStringList mixed;      // targets of a batch that could be neither put back nor finished
    std::vector<MixedBatch> mixedBatches;  // those batches, each target with what is left of it
    QStringList damaged;    // journals that could not be read whole: kept, nothing they name touched
    QStringList damagedTargets;  // what could be read of those journals' targets
    std::vector<OpenJournal> openToOthers;
    QStringList ofRoot;     // journals of a batch root stopped here: only root can put it back
    QStringList ofOthers;   // readable journals of another account's stopped batch: never obeyed
    QStringList ofOthersTargets;  // their targets
    QStringList untrusted;  // journals of the state folder (format 2) another account made: left alone
    QString untrustedFolder;     // the state folder holding journals, not followed (a link, another
                                 // account's, or others may write into it): every leftover held
    QString untrustedFolderWhy;  // why, for the user
    QString message;
    // For the clean-up: names the journals still hold (a live batch's, or one not made whole),
    // and whether a journal that could not be read may hold any name of the folder.
    QSet<QString> held;
    bool holdsAll = false;
};

// Puts back the batches that a stopped run of this user left between their renames in
// `folder`, before anything there is read: each from its backups (or, where a replaced
// target's backup is gone, finished with its copies), so that no batch stays half stored.
// Only this user's private journals whose writer is gone are obeyed. The folder is listed
// once a run (a later save's clean-up uses that listing). Each step can be done again, so that
// a put-back that is itself stopped is completed by the next.
BatchRecovery RecoverStoppedBatches(const QString& folder);

// The same, and says what it did or found (one message), as every open, copy and delete does
// before it touches the folder's files.
BatchRecovery PutBackStoppedBatches(const QString& folder);

// Puts back what is to be put back (and says what changed, or what this run has not said
// yet), then removes the staged copies of stopped runs in `folder`: names of the staged form,
// regular files of this user, whose writer no longer holds them and that no journal holds.
// Any other file stays. Returns how many.
int RemoveLeftoverStagedFiles(const QString& folder);

// The folder where an earlier build kept this user's journals (it may not exist; nothing
// makes it now).
QString BatchJournalFolder();
