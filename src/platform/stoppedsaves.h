#pragma once
// What every open, copy, delete and save does about the stopped saves of a folder: puts back
// their batches first (what it did and found, in one text for the user), then removes their
// leftover copies.
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// Where a target of a stopped batch stands: replaced by it (or gone since); never replaced
// (the batch's copy is still under the copy's name), whatever happened to it since; its copy
// gone, holding what it held before the batch again; or holding a file that is neither the
// batch's copy nor what it held before: changed since the stop (saved by another program,
// touched, copied without its times), which putting its backup back would throw away.
enum class TargetState { Replaced, NeverReplaced, AsBefore, Changed };

// A target of a batch that could be neither put back nor finished, with what of it is left
// beside it (names in the target's folder; empty: none there).
struct MixedFile
{
    QString target;  // absolute
    bool targetExisted = true;
    TargetState state = TargetState::Replaced;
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
    QStringList cutShort;   // those of them that end before their end line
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
