#include "savejournal.h"

#include "stagedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kJournalPrefix[] = "batch-";
constexpr char kUnfinishedPrefix[] = "new-";  // a journal being written, under its private name
constexpr char kJournalHead[] = "sevrin batch 2";
constexpr char kJournalEnd[] = "end";
constexpr qint64 kJournalCap = 1 << 20;

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What tells a file the batch made from one that took its name or its inode number later:
// none of it changes when the file is renamed or linked.
struct FileId
{
    quint64 dev = 0;
    quint64 ino = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
};

FileId IdOf(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool operator==(const FileId& a, const FileId& b)
{
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

struct JournalEntry
{
    QByteArray target;  // names in the journal's folder
    QByteArray staged;
    QByteArray backup;  // empty: none
    FileId stagedId;
    FileId backupId;
    bool targetExisted = false;
};

// A journal as far as it could be read.
struct JournalText
{
    bool folderKnown = false;
    quint64 folderDev = 0;
    quint64 folderIno = 0;
    bool whole = false;
    std::vector<JournalEntry> entries;
    QStringList targets;  // every target name that could be read
    QSet<QString> names;  // every staged or backup name that could be read
};

QByteArray Field(const QByteArray& name)
{
    return name.isEmpty() ? QByteArray("-") : name.toPercentEncoding();
}

QByteArray IdFields(const FileId& id)
{
    return QByteArray::number(id.dev) + ' ' + QByteArray::number(id.ino) + ' ' + QByteArray::number(id.size) + ' ' +
           QByteArray::number(id.mtimeNs);
}

QByteArray WriteJournalText(const FileId& folder, const QString& folderPath, const std::vector<JournalEntry>& entries)
{
    QByteArray text = QByteArray(kJournalHead) + '\n';
    text += "F " + QByteArray::number(folder.dev) + ' ' + QByteArray::number(folder.ino) + ' ' +
            Field(Encoded(folderPath)) + '\n';
    for (const JournalEntry& e : entries)
        text += "T " + Field(e.target) + ' ' + Field(e.staged) + ' ' + IdFields(e.stagedId) + ' ' + Field(e.backup) + ' ' +
                IdFields(e.backupId) + ' ' + (e.targetExisted ? '1' : '0') + '\n';
    return text + kJournalEnd + '\n';
}

bool PlainName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

bool ReadId(const QList<QByteArray>& f, qsizetype at, FileId& id)
{
    bool ok[4] = {};
    id.dev = f[at].toULongLong(&ok[0]);
    id.ino = f[at + 1].toULongLong(&ok[1]);
    id.size = f[at + 2].toLongLong(&ok[2]);
    id.mtimeNs = f[at + 3].toLongLong(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3] && id.size >= 0;
}

// One target's line; false when any field is not as WriteJournalText writes it. The names it
// could read go into `j` all the same, so that a damaged line holds what it names.
bool ReadJournalLine(const QByteArray& line, JournalEntry& e, JournalText& j)
{
    const QList<QByteArray> f = line.split(' ');
    if (f.isEmpty() || f[0] != "T")
        return false;
    auto name = [&](qsizetype at) { return f.size() > at && f[at] != "-" ? QByteArray::fromPercentEncoding(f[at]) : QByteArray(); };
    e.target = name(1);
    e.staged = name(2);
    e.backup = name(7);
    if (PlainName(e.target))
        j.targets << QFile::decodeName(e.target);
    for (const QByteArray& held : {e.staged, e.backup})
        if (SavePath::IsStagedName(held))
            j.names.insert(QFile::decodeName(held));
    if (f.size() != 13 || (f[12] != "0" && f[12] != "1"))
        return false;
    e.targetExisted = f[12] == "1";
    // Names in the folder only, and the batch's own of the staged form: a target elsewhere is
    // none of a batch's.
    return ReadId(f, 3, e.stagedId) && ReadId(f, 8, e.backupId) && PlainName(e.target) &&
           SavePath::IsStagedName(e.staged) && (e.backup.isEmpty() || SavePath::IsStagedName(e.backup));
}

JournalText ReadJournalText(const QByteArray& text)
{
    JournalText j;
    const QList<QByteArray> lines = text.split('\n');
    bool linesWhole = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (i == 0 || line == kJournalEnd || (line.isEmpty() && i == lines.size() - 1))
            continue;
        if (line.startsWith("F ")) {
            const QList<QByteArray> f = line.split(' ');
            bool devOk = false, inoOk = false;
            if (f.size() == 4) {
                j.folderDev = f[1].toULongLong(&devOk);
                j.folderIno = f[2].toULongLong(&inoOk);
            }
            j.folderKnown = devOk && inoOk && i == 1;
            linesWhole = linesWhole && j.folderKnown;
            continue;
        }
        JournalEntry e;
        if (ReadJournalLine(line, e, j))
            j.entries.push_back(e);
        else
            linesWhole = false;
    }
    j.whole = linesWhole && j.folderKnown && lines.size() >= 4 && lines.front() == kJournalHead && lines.back().isEmpty() &&
              lines[lines.size() - 2] == kJournalEnd && qsizetype(j.entries.size()) == lines.size() - 4;
    return j;
}

// Reads the journal open at `fd` whole (a journal is small; a larger file is none of ours).
bool ReadWhole(int fd, QByteArray& text)
{
    struct stat st;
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
        if (text.size() > kJournalCap)
            return false;
    }
}

// How many names the file at `name` in `dfd` has, if it is the batch's file `id`: a regular
// file of this user's, of the recorded inode, size and modification time. 0 when it is not.
nlink_t LinksOfBatchFile(int dfd, const QByteArray& name, const FileId& id)
{
    struct stat st;
    if (name.isEmpty() || ::fstatat(dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || !(IdOf(st) == id))
        return 0;
    return st.st_nlink;
}

// The batch's own file, of one name: only such a file is renamed over a target or removed.
bool IsBatchFile(int dfd, const QByteArray& name, const FileId& id)
{
    return LinksOfBatchFile(dfd, name, id) == 1;
}

bool SameInode(int dfd, const QByteArray& a, const QByteArray& b)
{
    struct stat sa, sb;
    return ::fstatat(dfd, a.constData(), &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(dfd, b.constData(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Removes `name` from `dfd` if it is a leftover: a regular file of this user's that nobody
// holds the lock of (a writer holds it as long as it lives), removed only while this call
// holds the lock and the name is still that file.
bool RemoveIfLeftOver(int dfd, const char* name)
{
    const int fd = ::openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat st, now;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dfd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        removed = ::unlinkat(dfd, name, 0) == 0;
    ::close(fd);
    return removed;
}

QList<QByteArray> NamesIn(int dfd)
{
    QList<QByteArray> names;
    // A descriptor of its own: one that shared its reading position with `dfd` would move it.
    const int own = ::openat(dfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names << QByteArray(entry->d_name);
    ::closedir(dir);
    return names;
}

QString StateHome()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return QFile::decodeName(state);
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        const passwd* pw = ::getpwuid(::geteuid());
        home = pw && pw->pw_dir ? QByteArray(pw->pw_dir) : QByteArray();
    }
    return home.isEmpty() ? QString() : QFile::decodeName(home) + QStringLiteral("/.local/state");
}

enum class FolderState { Ok, Missing, Untrusted };

struct JournalFolder
{
    FolderState state = FolderState::Missing;
    int fd = -1;
    QString path;
    QString error;
    ~JournalFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens the folder of this user's journals, made (0700, as every missing folder above it) when
// `make`. It is used only when it is no link, this user's, and nobody else may write into it.
void OpenJournalFolder(JournalFolder& f, bool make)
{
    f.path = BatchJournalFolder();
    if (f.path.isEmpty()) {
        f.error = QStringLiteral("no home folder");
        return;
    }
    if (make) {
        const QStringList parts = f.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString at;
        for (const QString& part : parts) {
            at += QLatin1Char('/') + part;
            if (::mkdir(Encoded(at).constData(), 0700) != 0 && errno != EEXIST) {
                f.error = SystemError();
                return;
            }
        }
    }
    f.fd = ::open(Encoded(f.path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (f.fd < 0) {
        // A link is not obeyed; a folder this user cannot reach holds no journal of this user's.
        f.state = errno == ELOOP || errno == ENOTDIR ? FolderState::Untrusted : FolderState::Missing;
        f.error = SystemError();
        return;
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        f.state = FolderState::Untrusted;
        f.error = QStringLiteral("another account may write into it");
        return;
    }
    f.state = FolderState::Ok;
}

// Puts one stopped batch of the folder `dfd` back: every target that already holds its new
// copy takes its backup again (a target the batch made is removed), or, where a replaced
// target has no backup left, the batch is finished instead. Each step can be done again: a
// run stopped in the middle of it leaves what the next one completes. True when the batch is
// whole again (its journal may go).
bool RecoverBatch(int dfd, const QString& folder, const std::vector<JournalEntry>& entries, BatchRecovery& r)
{
    auto pathOf = [&](const QByteArray& name) { return folder + QLatin1Char('/') + QFile::decodeName(name); };
    std::vector<bool> replaced(entries.size());
    bool canPutBack = true;
    bool canFinish = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        replaced[i] = IsBatchFile(dfd, e.target, e.stagedId);
        if (replaced[i] && e.targetExisted && !IsBatchFile(dfd, e.backup, e.backupId))
            canPutBack = false;
        if (!replaced[i] && !IsBatchFile(dfd, e.staged, e.stagedId))
            canFinish = false;
    }
    bool whole = canPutBack || canFinish;
    for (std::size_t i = 0; whole && i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        if (replaced[i] != canPutBack)
            continue;
        SavePath::NotifyRenaming(pathOf(e.target));
        // Each file is proven the batch's again just before it is used.
        bool done = false;
        if (!canPutBack)
            done = IsBatchFile(dfd, e.staged, e.stagedId) &&
                   ::renameat(dfd, e.staged.constData(), dfd, e.target.constData()) == 0;
        else if (e.targetExisted)
            done = IsBatchFile(dfd, e.backup, e.backupId) && IsBatchFile(dfd, e.target, e.stagedId) &&
                   ::renameat(dfd, e.backup.constData(), dfd, e.target.constData()) == 0;
        else
            done = IsBatchFile(dfd, e.target, e.stagedId) && ::unlinkat(dfd, e.target.constData(), 0) == 0;
        if (done)
            (canPutBack ? r.putBack : r.finished) << pathOf(e.target);
        else
            whole = false;
    }
    if (!whole) {
        for (const JournalEntry& e : entries)
            r.mixed << pathOf(e.target);
        return false;
    }
    // What is left of the batch beside its targets: a backup is a second name of a target the
    // batch never replaced, or a file of one name.
    for (const JournalEntry& e : entries) {
        const nlink_t links = LinksOfBatchFile(dfd, e.backup, e.backupId);
        if (links == 1 || (links == 2 && SameInode(dfd, e.backup, e.target)))
            ::unlinkat(dfd, e.backup.constData(), 0);
        if (IsBatchFile(dfd, e.staged, e.stagedId))
            ::unlinkat(dfd, e.staged.constData(), 0);
    }
    return true;
}

QString RecoveryMessage(const BatchRecovery& r)
{
    QStringList parts;
    if (!r.putBack.isEmpty())
        parts << QStringLiteral("저장이 중간에 멈춘 파일을 저장하기 전의 내용으로 되돌렸습니다.\n") + r.putBack.join(QLatin1Char('\n'));
    if (!r.finished.isEmpty())
        parts << QStringLiteral("저장이 중간에 멈춘 파일의 저장을 마쳤습니다.\n") + r.finished.join(QLatin1Char('\n'));
    if (!r.mixed.isEmpty())
        parts << QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다. 두 번의 실행 내용이 섞여 있을 수 있습니다.\n") +
                     r.mixed.join(QLatin1Char('\n'));
    for (const QString& journal : r.damaged)
        parts << QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다. 저장 기록 %1을(를) 끝까지 읽을 수 없어 기록과 "
                                "그것이 가리키는 파일을 그대로 두었습니다.")
                     .arg(journal);
    if (!r.damagedTargets.isEmpty())
        parts << r.damagedTargets.join(QLatin1Char('\n'));
    for (const QString& journal : r.untrusted)
        parts << QStringLiteral("저장 기록 %1은(는) 다른 계정도 쓸 수 있는 것이어서 따르지 않고 그대로 두었습니다.").arg(journal);
    return parts.join(QLatin1Char('\n'));
}

// Takes the journal `name` of the journals' folder `jfd` if it is this user's, private and
// names the folder `folder` (`dfd`, of the identity `id`), and its writer is gone.
void TakeJournal(int jfd, const QString& journalFolder, const QByteArray& name, int dfd, const struct stat& id,
                 const QString& folder, BatchRecovery& r)
{
    const QString path = journalFolder + QLatin1Char('/') + QFile::decodeName(name);
    const int fd = ::openat(jfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP)
            r.untrusted << path;
        return;
    }
    struct stat st;
    QByteArray text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        (st.st_mode & 077) != 0) {
        r.untrusted << path;
    } else if (!ReadWhole(fd, text)) {
        r.damaged << path;
        r.holdsAll = true;
    } else {
        const JournalText j = ReadJournalText(text);
        if (!j.folderKnown) {
            // It may name any folder, and any file there.
            r.damaged << path;
            r.holdsAll = true;
        } else if (j.folderDev == quint64(id.st_dev) && j.folderIno == quint64(id.st_ino)) {
            // A live batch holds its lock; one whose writer is gone is taken while this run holds it.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                r.held += j.names;
            } else if (!j.whole) {
                // A damaged line may have named any copy or backup of the folder.
                r.damaged << path;
                r.holdsAll = true;
                for (const QString& target : j.targets)
                    r.damagedTargets << folder + QLatin1Char('/') + target;
                r.held += j.names;
            } else if (RecoverBatch(dfd, folder, j.entries, r)) {
                struct stat now;
                if (::fstatat(jfd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
                    now.st_dev == st.st_dev)
                    ::unlinkat(jfd, name.constData(), 0);
                static_cast<void>(::fsync(jfd));
            } else {
                r.held += j.names;
            }
        }
    }
    ::close(fd);
}

}  // namespace

QString BatchJournalFolder()
{
    const QString home = StateHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/sevrin/batches");
}

BatchJournal::~BatchJournal()
{
    remove();
}

bool BatchJournal::write(const std::vector<BatchMember>& members, QString& error)
{
    remove();
    JournalFolder f;
    OpenJournalFolder(f, true);
    if (f.state != FolderState::Ok) {
        error = QStringLiteral("the batch's journal cannot be kept in %1 (%2): nothing was stored").arg(f.path, f.error);
        return false;
    }
    m_dfd = f.fd;
    f.fd = -1;
    std::map<QString, std::vector<JournalEntry>> byFolder;
    for (const BatchMember& m : members) {
        JournalEntry e;
        const QFileInfo target(m.target);
        e.target = Encoded(target.fileName());
        e.staged = Encoded(QFileInfo(m.staged).fileName());
        e.targetExisted = m.targetExisted;
        struct stat st;
        if (::fstat(m.stagedFd, &st) == 0)
            e.stagedId = IdOf(st);
        if (!m.backup.isEmpty() && ::lstat(Encoded(m.backup).constData(), &st) == 0) {
            e.backup = Encoded(QFileInfo(m.backup).fileName());
            e.backupId = IdOf(st);
        }
        byFolder[target.absolutePath()].push_back(e);
    }
    for (const auto& [folder, entries] : byFolder) {
        struct stat st;
        if (::stat(Encoded(folder).constData(), &st) != 0) {
            error = QStringLiteral("%1: %2").arg(folder, SystemError());
            remove();
            return false;
        }
        if (!writeOne(WriteJournalText(IdOf(st), folder, entries), error)) {
            error = QStringLiteral("the batch's journal cannot be written in %1 (%2): nothing was stored").arg(f.path, error);
            remove();
            return false;
        }
    }
    if (::fsync(m_dfd) != 0) {
        error = QStringLiteral("the batch's journal cannot be written in %1 (%2): nothing was stored").arg(f.path, SystemError());
        remove();
        return false;
    }
    return true;
}

// One journal: written, synced and locked without a name (or, where the file system has no
// unnamed files, under a private name), then given its journal name.
bool BatchJournal::writeOne(const QByteArray& text, QString& error)
{
    auto written = [&](int fd) {
        errno = 0;
        const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
        if (!ok)
            error = errno != 0 ? SystemError() : QStringLiteral("short write");
        return ok;
    };
    int fd = ::access("/proc/self/fd", X_OK) == 0 ? ::openat(m_dfd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (fd >= 0) {
        static_cast<void>(::flock(fd, LOCK_EX));
        if (!written(fd)) {
            ::close(fd);
            return false;
        }
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = SavePath::RandomName(kJournalPrefix);
            if (::linkat(AT_FDCWD, self.constData(), m_dfd, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_files.emplace_back(name, fd);
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        error = SystemError();
        ::close(fd);
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray unfinished = SavePath::RandomName(kUnfinishedPrefix);
        fd = ::openat(m_dfd, unfinished.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        // A put-back may have taken the new name for a stopped writer's before the lock: with the
        // lock held and the name still there, none takes it from now on.
        struct stat st;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        const QByteArray name = SavePath::RandomName(kJournalPrefix);
        if (written(fd) && ::renameat2(m_dfd, unfinished.constData(), m_dfd, name.constData(), RENAME_NOREPLACE) == 0) {
            m_files.emplace_back(name, fd);
            return true;
        }
        if (error.isEmpty())
            error = SystemError();
        ::unlinkat(m_dfd, unfinished.constData(), 0);
        ::close(fd);
        return false;
    }
    error = SystemError();
    return false;
}

void BatchJournal::remove()
{
    for (const auto& [name, fd] : m_files) {
        ::unlinkat(m_dfd, name.constData(), 0);
        ::close(fd);
    }
    if (!m_files.empty())
        static_cast<void>(::fsync(m_dfd));
    m_files.clear();
    if (m_dfd >= 0)
        ::close(m_dfd);
    m_dfd = -1;
}

BatchRecovery RecoverStoppedBatches(const QString& folder)
{
    BatchRecovery r;
    JournalFolder f;
    OpenJournalFolder(f, false);
    if (f.state == FolderState::Untrusted) {
        // Nothing in it is obeyed, and what it may hold is kept.
        r.untrusted << f.path;
        r.holdsAll = true;
    }
    if (f.state != FolderState::Ok) {
        r.message = RecoveryMessage(r);
        return r;
    }
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const int dfd = ::open(Encoded(absolute).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat id;
    if (dfd >= 0 && ::fstat(dfd, &id) == 0) {
        for (const QByteArray& name : NamesIn(f.fd)) {
            if (SavePath::IsRandomName(name, kUnfinishedPrefix))
                RemoveIfLeftOver(f.fd, name.constData());  // its batch stopped before its first rename
            else if (SavePath::IsRandomName(name, kJournalPrefix))
                TakeJournal(f.fd, f.path, name, dfd, id, absolute, r);
        }
    }
    if (dfd >= 0)
        ::close(dfd);
    r.message = RecoveryMessage(r);
    return r;
}

BatchRecovery PutBackStoppedBatches(const QString& folder)
{
    // What changed no file (a journal left alone) is said once per run, not at every save.
    static QMutex lock;
    static QSet<QString> said;
    BatchRecovery r = RecoverStoppedBatches(folder);
    const bool changed = !r.putBack.isEmpty() || !r.finished.isEmpty();
    if (r.message.isEmpty())
        return r;
    {
        const QMutexLocker locked(&lock);
        if (!changed && said.contains(r.message))
            return r;
        said.insert(r.message);
    }
    SavePath::Say(r.message);
    return r;
}

int RemoveLeftoverStagedFiles(const QString& folder)
{
    // A stopped batch's backups are what puts it back: the batch first, then the clean-up.
    const BatchRecovery recovered = PutBackStoppedBatches(folder);
    if (recovered.holdsAll)
        return 0;
    DIR* dir = ::opendir(Encoded(folder).constData());
    if (!dir)
        return 0;
    const int dfd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir))
        if (SavePath::IsStagedName(entry->d_name) && !recovered.held.contains(QFile::decodeName(entry->d_name)) &&
            RemoveIfLeftOver(dfd, entry->d_name))
            ++removed;
    ::closedir(dir);
    return removed;
}
