#pragma once
// The journal of a batch of staged files, written by the batch and removed once it is whole;
// how it is put back when a run stops between the renames (stoppedsaves.h).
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
#include <QByteArray>
#include <QString>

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
