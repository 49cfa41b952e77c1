/*
 * Writes a batch's journal in format 3 and reads journals of formats 1 to 3 back into a
 * JournalText that says how far the text could be trusted. Names are percent-encoded so a space or
 * a newline in a name cannot split a field or a line. Each line's names are gathered even when the
 * line is damaged, so that a damaged journal still says which names it may hold. ReadWhole caps
 * the file's size before any text is parsed.
 */
#include "journaltext.h"

#include "savenames.h"

#include <QFile>

#include <unistd.h>

namespace SavePath {

namespace {

constexpr char kHead1[] = "sevrin batch 1";
constexpr char kHead2[] = "sevrin batch 2";
constexpr char kHead3[] = "sevrin batch 3";
constexpr char kJournalEnd[] = "end";
// 1 << 20 bytes: a larger file, or one that grows past this while it is read, is not read as a
// journal.
constexpr qint64 kJournalCap = 1 << 20;

// An empty name is written as "-", which the reader turns back into an empty name.
QByteArray Field(const QByteArray& name)
{
    return name.isEmpty() ? QByteArray("-") : name.toPercentEncoding();
}

QByteArray IdFields(const FileId& id)
{
    return QByteArray::number(id.dev) + ' ' + QByteArray::number(id.ino) + ' ' + QByteArray::number(id.size) + ' ' +
           QByteArray::number(id.mtimeNs);
}

// A name in the folder itself: ".", "..", a slash or a NUL make it a path or no name at all.
bool PlainName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// The four id fields start at `at`; the caller has checked the field count, and a negative size is
// refused.
bool ReadId(const QList<QByteArray>& f, qsizetype at, FileId& id)
{
    bool ok[4] = {};
    id.dev = f[at].toULongLong(&ok[0]);
    id.ino = f[at + 1].toULongLong(&ok[1]);
    id.size = f[at + 2].toLongLong(&ok[2]);
    id.mtimeNs = f[at + 3].toLongLong(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3] && id.size >= 0;
}

bool ReadInode(const QList<QByteArray>& f, qsizetype at, FileId& id)
{
    bool ok[2] = {};
    id.dev = f[at].toULongLong(&ok[0]);
    id.ino = f[at + 1].toULongLong(&ok[1]);
    return ok[0] && ok[1];
}

// One target's line of a journal of `format`; false when any field is not as that format
// writes it. The names it could read go into `j` all the same, so that a damaged line holds
// what it names.
bool ReadJournalLine(int format, const QByteArray& line, JournalEntry& e, JournalText& j)
{
    const QList<QByteArray> f = line.split(' ');
    if (f.isEmpty() || f[0] != "T")
        return false;
    // Format 1: target staged dev ino backup dev ino existed; 2 adds sizes and times to the
    // copy and the backup; 3 adds the target as it was.
    const qsizetype backupAt = format == 1 ? 5 : 7;
    // In format 1 a line has 9 fields, with the backup at 5 and "existed" at 8. In format 2 it has
    // 13: the staged name's four id fields at 3 to 6, the backup at 7, its four at 8 to 11 and
    // "existed" at 12. Format 3 adds the target's four at 13 to 16, 17 in all.
    const qsizetype existedAt = format == 1 ? 8 : 12;
    const qsizetype fields = format == 1 ? 9 : format == 2 ? 13 : 17;
    // A missing field or a "-" gives an empty name.
    auto name = [&](qsizetype at) { return f.size() > at && f[at] != "-" ? QByteArray::fromPercentEncoding(f[at]) : QByteArray(); };
    e.target = name(1);
    e.staged = name(2);
    e.backup = name(backupAt);
    if (PlainName(e.target))
        j.targets << QFile::decodeName(e.target);
    // These names are gathered before the field count is checked, so a line with too few or too
    // many fields still records what it names.
    for (const QByteArray& held : {e.staged, e.backup})
        if (SavePath::IsStagedName(held))
            j.names.insert(QFile::decodeName(held));
    if (f.size() != fields || (f[existedAt] != "0" && f[existedAt] != "1"))
        return false;
    e.targetExisted = f[existedAt] == "1";
    bool ids = false;
    if (format == 1) {
        ids = ReadInode(f, 3, e.stagedId) && ReadInode(f, 6, e.backupId);
    } else {
        ids = ReadId(f, 3, e.stagedId) && ReadId(f, 8, e.backupId);
        if (format == 3) {
            ids = ids && ReadId(f, 13, e.targetId);
            e.targetKnown = true;
        }
    }
    // Names in the folder only, and the batch's own of the staged form: a target elsewhere is
    // none of a batch's.
    return ids && PlainName(e.target) && SavePath::IsStagedName(e.staged) &&
           (e.backup.isEmpty() || SavePath::IsStagedName(e.backup));
}

}  // namespace

// The modification time in nanoseconds, as the journal writes it.
FileId IdOf(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Inode alone for a format-1 journal; inode, size and time for files in the journal's own folder;
// size and time alone for a copy of the folder, whose inodes are new.
bool Matches(const struct stat& st, const FileId& id, Identity how)
{
    const FileId now = IdOf(st);
    const bool sameInode = now.dev == id.dev && now.ino == id.ino;
    const bool sameBytes = now.size == id.size && now.mtimeNs == id.mtimeNs;
    switch (how) {
    case Identity::Inode:
        return sameInode;
    case Identity::Exact:
        return sameInode && sameBytes;
    case Identity::Copy:
        return sameBytes;
    }
    return false;
}

// Each entry is written in the format-3 layout, the target's id always included.
QByteArray TargetLines(const std::vector<JournalEntry>& entries)
{
    QByteArray text;
    for (const JournalEntry& e : entries)
        text += "T " + Field(e.target) + ' ' + Field(e.staged) + ' ' + IdFields(e.stagedId) + ' ' + Field(e.backup) + ' ' +
                IdFields(e.backupId) + ' ' + (e.targetExisted ? '1' : '0') + ' ' + IdFields(e.targetId) + '\n';
    return text;
}

QByteArray JournalFileText(const struct stat& own, const QByteArray& lines)
{
    return QByteArray(kHead3) + "\nJ " + QByteArray::number(quint64(own.st_dev)) + ' ' +
           QByteArray::number(quint64(own.st_ino)) + '\n' + lines + kJournalEnd + '\n';
}

JournalText ReadJournalText(const QByteArray& text)
{
    JournalText j;
    const QList<QByteArray> lines = text.split('\n');
    // An unknown head gives format 0: no line is then read as an entry, and the text is never
    // whole.
    j.format = lines.front() == kHead1 ? 1 : lines.front() == kHead2 ? 2 : lines.front() == kHead3 ? 3 : 0;
    bool linesWhole = j.format != 0;
    // Format 2 and 3 have one line of their own after the head.
    const qsizetype first = j.format >= 2 ? 2 : 1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // The end line and the empty piece after the last newline are skipped rather than read as
        // entries.
        if (line == kJournalEnd || (line.isEmpty() && i == lines.size() - 1))
            continue;
        // A line with no end names nothing: what it holds may be the start of a longer name.
        if (i == lines.size() - 1) {
            linesWhole = false;
            continue;
        }
        const QList<QByteArray> f = line.split(' ');
        if (i == 1 && ((j.format == 2 && f.size() == 4 && f[0] == "F") || (j.format == 3 && f.size() == 3 && f[0] == "J"))) {
            bool devOk = false, inoOk = false;
            j.ownDev = f[1].toULongLong(&devOk);
            j.ownIno = f[2].toULongLong(&inoOk);
            j.ownKnown = devOk && inoOk;
            linesWhole = linesWhole && j.ownKnown;
            continue;
        }
        JournalEntry e;
        if (j.format != 0 && ReadJournalLine(j.format, line, e, j))
            j.entries.push_back(e);
        else
            linesWhole = false;
    }
    // A text ending in "end\n" splits into [..., "end", ""], so ended needs both pieces.
    const bool ended = lines.size() >= 2 && lines.back().isEmpty() && lines[lines.size() - 2] == kJournalEnd;
    j.cutShort = j.format != 0 && !ended;
    // Whole also counts lines: a format-3 text with 2 entries splits into head, J, two T lines,
    // end and an empty piece, 6 pieces, and 6 - 2 - 2 = 2 entries; an extra end line in the middle
    // breaks the count.
    j.whole = linesWhole && (j.format == 1 || j.ownKnown) && lines.size() >= first + 2 && ended &&
              qsizetype(j.entries.size()) == lines.size() - first - 2;
    return j;
}

bool ReadWhole(int fd, QByteArray& text)
{
    struct stat st;
    // A failed status, a file that is not regular, or one over the cap is refused before anything
    // is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kJournalCap)
        return false;
    text.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, n);
        // Checked again while reading, since the file may grow after fstat.
        if (text.size() > kJournalCap)
            return false;
    }
}

}  // namespace SavePath
