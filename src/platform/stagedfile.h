#pragma once
// A file written beside the one it replaces and put in place later, so that several files can
// be replaced together: all are written first, and only when every one is on the disk does any
// of them take its target's place (a rename in the target's own folder, which is atomic).
//
// Nobody but the writer sees the bytes before they are complete. The copy is made without a
// name where the file system allows it (and gets one only when it is whole, just before the
// rename); elsewhere it is made under a name with the owner's permissions alone. Either way it
// takes the target's permissions only once it is written: its group, ACL and mode, the ACL
// while the copy is still private, so that the copy never grants, at any moment, what the
// finished file does not, and the finished file grants what the target granted. A new file
// ends with what a plain create in its folder gives (the folder's default ACL, or 0666 less
// the umask, read once before main). Where the copy cannot carry an ACL, its mode grants the
// owner, the owning group (its entry limited by the mask) and others what the ACL granted
// them and no more; the entries the mode cannot hold are lost, and the user is told which
// file lost its ACL.
// The staged name is short and of one fixed form (".~sevrin-" and 16 hex digits), so that
// every name the target itself can have saves, and so that a copy left by a stopped run is
// known by its form: every successful save removes those of the folder it saved into whose
// writer is gone (the writer holds a lock on its copy as long as it lives) and that are the
// saver's own.
//
// A batch keeps a journal of its targets' copies and backups before its first rename
// (savejournal.h): a run stopped between the renames is put back from its backups by the next
// open of the project, copy, delete or save into that folder.
//
// Nothing is written through a link: a target whose own name is a link takes no save.
#include "savefailure.h"
#include "saveobserver.h"
#include "savepath.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class StagedFile
{
public:
    StagedFile();
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Makes the staged file for `target`. False when nothing can be made in its folder, or the
    // target is a link.
    [[nodiscard]] bool open(const QString& target);
    // Where the bytes go, between open() and close().
    QIODevice* device();
    // Writes what the device holds through to the disk and gives the file the target's
    // permissions; false, and the staged file removed, when any write failed (a full disk, a
    // file-size limit).
    [[nodiscard]] bool close();
    // Puts the closed file in its target's place; false (the staged file removed, the target
    // as it was) when the rename fails.
    [[nodiscard]] bool commit();
    // Gives the closed file its target's name only while nothing has that name, a link to
    // nothing included: a new file never goes over what took its name meanwhile. An unnamed
    // file is linked to it; a hidden one takes it by a hard link (its hidden name removed
    // after) or, where the file system has none, by a rename that replaces nothing; where it
    // has neither, nothing is named and the user is told why. False (the staged file removed,
    // whatever has the name as it was) when it could not be named.
    [[nodiscard]] bool commitNew();
    // Removes the staged file; the target stays as it was.
    void discard();
    // The same, after a write to device() failed: notes its cause for the refused save's
    // message (the one the disk gave, or that none is known).
    void discardFailed();

    QString target() const { return m_target; }
    QString errorString() const { return m_error; }

    // Where a staged copy is on the disk, for tests: called once it exists (before its first
    // byte) with its descriptor and its name (empty while it has none), and again when an
    // unnamed copy is given its name. In a batch, also once the backup of each target is made
    // (its descriptor and name), before the first rename; a backup that is a copy of the
    // target (not a second name of it) is also Created, as it is made, before its lock.
    // RightsChanged follows every step that changes what a copy (staged or backup) grants, with
    // its descriptor. Renaming comes before each rename that puts a copy in its target's place
    // (the target's name), in a batch, when a stopped batch is put back, and before a new
    // file takes its name (commitNew). Removing comes
    // when the clean-up holds a stopped save's copy locked, just before it removes it (its
    // path). JournalRemoved follows the removal of each journal of a batch, once its lock is
    // let go (the journal's name).
    using Event = SavePath::Event;
    using Observer = SavePath::Observer;
    static void setObserver(Observer observer);
    // Tests only: false makes every copy a named one, as on a file system without unnamed files.
    static void setUnnamedAllowed(bool allowed);
    // Tests only: true makes every ACL set on a copy fail, as on a file system with no room
    // left for it or one that refuses ACLs.
    static void setAclRefused(bool refused);
    // Tests only: asked before each rename of a batch and of its undo with the rename's target;
    // an answer other than 0 makes that rename fail with that error number, as a disk that
    // fails part-way does. An empty function lets every rename through.
    static void setRenameRefusal(std::function<int(const QString& target)> refusal);
    // Tests only: reads the process's umask again, as it is read once before main (umask()
    // sets the mask as it reads it: no other thread may run).
    static void readUmaskAgain();

private:
    friend struct StagedCommit CommitStagedFiles(const std::vector<StagedFile*>&);
    bool giveName();
    bool renameIntoPlace();
    void keepCopy();
    // Lets go of the copy's descriptor and forgets its name, removing nothing: the error
    // close() gave (a write-back refused late), 0 when none.
    int release();
    void noteRefusal(SaveStep step, int error);

    QString m_target;  // absolute; never a link
    QString m_staged;  // the copy's name, empty while it has none
    int m_fd = -1;     // held until the copy is in place: its lock tells it is not left over
    bool m_madeAsNew = false;  // created as a plain create would, for a target not there yet
    std::unique_ptr<class StagedDevice> m_file;  // keeps the cause of a write the disk refuses
    bool m_closed = false;
    bool m_aclLost = false;  // the copy could not carry the ACL it was to have
    QString m_error;
};

// Puts every closed staged file in its target's place, all or none: a rename that fails after
// others succeeded puts back what those replaced (a file the run made new is removed again).
// Where that undo fails too, the batch keeps its journal, its backups and its copies for the
// next open's put-back, and the user is told at once that the batch is mixed.
struct StagedCommit
{
    bool ok = true;
    int failed = -1;     // the index in `files` of the one that failed
    QString error;       // its target and the reason
    // Targets that hold the new bytes all the same: what they held could not be put back (a
    // file system without hard links, and a rename back that failed too). The next open of
    // their folder puts back those with a backup.
    QStringList stored;
};
[[nodiscard]] StagedCommit CommitStagedFiles(const std::vector<StagedFile*>& files);

// Whether `name` (a file name, no folder) is of the staged form.
bool IsStagedFileName(const QString& name);
