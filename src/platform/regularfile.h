#pragma once
// Reading the files a user's folders hold. A name may stand for anything: a link to a device
// (/dev/zero never ends, and reports a size of 0), a FIFO (opening one waits for a writer), a
// folder, or a file far larger than any the program writes. Every file the program reads whole
// - workbooks, profile files, pictures, templates - is read through here: only a regular file
// (links followed) below a size cap, and the read never waits and never aborts for want of
// memory. A link that leads to no file (to itself, to a missing name, into a missing folder) is
// a name that is there and no regular file, refused as a FIFO is: never "no file yet", and
// never a name a save creates a file through.
#include <QByteArray>
#include <QString>

// The caps lie far above any real file and far below what a machine cannot hold. The largest
// workbooks the program writes (a report, a 1000-row list of 112 columns) are a few megabytes;
// the workbook layer inflates at most 512 MB of parts per load, so a larger package could not
// be loaded anyway.
constexpr qint64 kMaxWorkbookBytes = 256LL * 1024 * 1024;
// A project file is some tens of kilobytes of keys at most, the configuration less. Kept low:
// every line of a profile becomes a string of its own.
constexpr qint64 kMaxProfileBytes = 4LL * 1024 * 1024;
// A logo picture: a photograph at full camera resolution stays below it.
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

enum class FileReadStatus {
    Ok,
    Missing,     // nothing of that name, not even a link
    NotRegular,  // a folder, device, FIFO or socket, links followed; a link that leads nowhere
    TooLarge,    // above the cap
    Unreadable,  // no permission, a loop of links in the folders above, a read error
    NoMemory     // the memory for the bytes could not be had
};

// True when nothing at all is named `path`: no file, folder, device and no link, also none that
// leads nowhere. The one test of "not there yet" for a file that is read or created.
bool NothingNamed(const QString& path);

// What `path` names now, links followed, without opening it.
FileReadStatus CheckRegularFile(const QString& path, qint64 maxBytes);

// Reads the regular file at `path` whole into *out (empty unless Ok). The type is looked at
// before the file is opened, and again on the open file, so a name that turns into a FIFO or a
// device in between is not waited on or read.
FileReadStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* out);

// Writes `bytes` to a new file at `path`, never over anything of that name (a link to nothing
// included, also one that takes the name while the file is written): written as a save's
// copy (stagedfile.h), it takes the name only when whole. Nothing stays behind when the write
// fails; a run stopped meanwhile leaves at most a hidden copy, which the next save into the
// folder removes. A refusal notes the cause of the step that failed (the create, a write, the
// name, the close) for the message that says it (savefailure.h).
bool WriteNewFile(const QString& path, const QByteArray& bytes);

// Copies the regular file `from`, read as ReadRegularFile reads it, to a new file `to`
// (WriteNewFile): a copy never reads without end from a device or waits on a FIFO.
bool CopyRegularFile(const QString& from, const QString& to, qint64 maxBytes);

// One line naming the file and the reason ("not a regular file: PATH"); empty for Ok.
QString FileReadProblem(FileReadStatus status, const QString& path);

// Whether a save may put a file at `path`: nothing is named so yet (NothingNamed), or what is
// there is a regular file itself. A save never replaces a folder, device or FIFO with a file,
// never writes through a link (whatever it leads to) and never replaces a link with a file.
bool SaveTargetUsable(const QString& path);

// Whether a save to `path` would land now: the target is one a save may use (SaveTargetUsable),
// the file takes writes when it exists, and so does its folder, where the save writes its copy
// first. The check every save runs before the first
// file of a run is written, so that a run that cannot store all of its files stores none.
// A refusal's cause and the file or folder it concerns are noted for the message that says it
// (NoteSaveRefusal).
bool SaveTargetWritable(const QString& path);
