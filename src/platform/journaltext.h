#pragma once
// The journal of a batch as the file system holds it: the identity of each file it names, its
// entries, and its text, written and read.
//
// Format 3 (written now): the head, "J" and the journal's own device and inode as it was made,
// one "T" line for each target, "end". Format 1 (an earlier build's, in the project folder)
// recorded inodes alone; format 2 (in this user's state folder) the folder it belongs to.
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <vector>

namespace SavePath {

inline constexpr char kJournalPrefix[] = ".~sevrin-batch-";  // in the folder of its targets
inline constexpr char kStateJournalPrefix[] = "batch-";      // format 2, in the state folder

// What tells a file the batch made from one that took its name or its inode number later:
// none of it changes when the file is renamed or linked.
struct FileId
{
    quint64 dev = 0;
    quint64 ino = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
};

FileId IdOf(const struct stat& st);

// How a journal's files are known. A journal of format 1 recorded inodes alone; one read in a
// copy of its folder (its own inode is not the one it recorded) finds copies, whose inodes are
// new but whose sizes and times the copy kept.
enum class Identity { Inode, Exact, Copy };

bool Matches(const struct stat& st, const FileId& id, Identity how);

struct JournalEntry
{
    QByteArray target;  // names in the journal's folder
    QByteArray staged;
    QByteArray backup;  // empty: none
    FileId stagedId;
    FileId backupId;
    bool targetExisted = false;
    bool targetKnown = false;  // format 3: the target as it was is recorded
    FileId targetId;
};

// A journal as far as it could be read.
struct JournalText
{
    int format = 0;
    bool whole = false;
    bool cutShort = false;  // of a known form, it ends before its end line
    // The line after the head: in format 2 the folder the journal belongs to, in format 3 the
    // journal's own file as it was made.
    bool ownKnown = false;
    quint64 ownDev = 0;
    quint64 ownIno = 0;
    std::vector<JournalEntry> entries;
    QStringList targets;  // every target name that could be read (of whole lines only)
    QSet<QString> names;  // every staged or backup name that could be read
};

// The target lines of `entries`.
QByteArray TargetLines(const std::vector<JournalEntry>& entries);
// The whole text of the journal whose file is `own`, of the target lines `lines` (format 3).
QByteArray JournalFileText(const struct stat& own, const QByteArray& lines);
JournalText ReadJournalText(const QByteArray& text);
// Reads the journal open at `fd` whole (a journal is small; a larger file is none of ours).
bool ReadWhole(int fd, QByteArray& text);

}  // namespace SavePath
