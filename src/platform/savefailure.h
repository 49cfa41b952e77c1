#pragma once
// Why a save was refused, said to the user in one form everywhere: what was not saved, the
// cause the system gave and the file or folder it concerns, and whether anything of the save
// reached the disk.
//
// The save path notes the cause where a step fails (the copy that cannot be made in its folder,
// a write the disk refuses, a rename); a save that ends without storing anything leaves the
// note of this thread for whoever says the refusal. A save that stores clears it.
#include <QString>
#include <QStringList>

// Makes a write past the file-size limit (a shell's "ulimit -f") fail with EFBIG, said as any
// refused write, instead of ending the process mid-save. Called once at start-up by each program.
void RefuseWritesPastTheSizeLimit();

// The cause of a failed write, for the user; `ofFile` when the file itself (not its folder)
// refused it.
QString WriteErrorText(int error, bool ofFile = false);

struct SaveCause
{
    QString target;    // the file the save was writing
    QString concerns;  // the file or folder the cause is about
    int error = 0;     // the system's error number; 0 when it gave none
    bool ofFile = false;  // `concerns` is the file, not its folder
    QString detail;    // said instead when `error` is 0
    QStringList stored;  // files that hold the new bytes all the same (a failed undo)
};

// The step of a save that the system refused; it decides what the cause concerns.
enum class SaveStep {
    Read,     // the target's own bytes, read to keep them aside before it is replaced
    Write,    // the file's bytes: written, flushed, synced, given their rights
    Create,   // a new entry made in the folder (the copy, a backup)
    Replace,  // an entry of the folder renamed or linked (the copy into place, its name)
};

// The cause of a refused step of the save of `target` (absolute), with what it concerns: the
// folder where its rights or its file system refused the step, else the file. `error` 0 with
// no `detail`: the system said no cause, and the text says that it is not known. A read that
// the file's rights refuse is said as such.
SaveCause CauseOfRefusedStep(SaveStep step, const QString& target, int error, const QString& detail = QString());

// Said where a file that is no regular file (a link, a folder, a device, a FIFO) has the name
// of the file to save.
QString NotRegularFileText();

// Where the old contents of a batch that was left mixed are.
QString OldContentsKeptText();
// The cause of a batch that stored nothing since a target's old contents could not be kept
// aside (`c` the cause of the backup that failed).
QString KeptNoBackupText(const SaveCause& c);

// The cause of `c` and where: "디스크에 남은 공간이 없습니다: /폴더/파일".
QString SaveCauseText(const SaveCause& c);

// The save path's note of a refusal on this thread (the latest wins), and its end.
void NoteSaveRefusal(const SaveCause& cause);
void ClearSaveRefusal();
// The note, when there is one for one of `paths` (the files a refused save wanted to store, or
// their folders).
bool LastSaveRefusal(const QStringList& paths, SaveCause& cause);

// The cause the save path noted for one of `paths`, said once: "원인: 디스크에 남은 공간이 없습니다:
// /폴더/파일", or empty when none was noted. For a message that says in its own words what
// was stored.
QString RefusedSaveCauseLine(const QStringList& paths);

// What a refused save says: `head` (the screen's own first words, "프로젝트 파일을 저장하지
// 못했습니다."), the files it wanted to store, the cause and where, when the save path noted
// one for them, and then whether anything of that save was stored (the save path knows it
// only where it noted the cause).
// The note is said once: it goes with this text. `after` are lines of the screen's own said
// after the files, before the cause ("원본: …").
QString RefusedSaveText(const QString& head, const QStringList& paths, const QStringList& after = {});
