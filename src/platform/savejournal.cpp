#include "savejournal.h"

#include "journaltext.h"
#include "savefailure.h"
#include "savepath.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using SavePath::FileId;
using SavePath::Identity;
using SavePath::JournalEntry;
using SavePath::JournalText;
using SavePath::kJournalPrefix;
using SavePath::kStateJournalPrefix;
using SavePath::Matches;
using SavePath::ReadJournalText;
using SavePath::ReadWhole;

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Opens `name` of `dfd` and locks it if it is a leftover: a regular file of this user's that
// nobody holds the lock of (a writer holds it as long as it lives). The locked descriptor, or
// -1 (with `st` the file's status when it is open).
int LockIfLeftOver(int dfd, const char* name, struct stat& st)
{
    const int fd = ::openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Removes `name` from `dfd` (`folder`) if it is a leftover, only while this call holds its
// lock and the name is still that file.
bool RemoveIfLeftOver(int dfd, const QString& folder, const char* name)
{
    struct stat st;
    const int fd = LockIfLeftOver(dfd, name, st);
    if (fd < 0)
        return false;
    SavePath::NotifyRemoving(folder + QLatin1Char('/') + QFile::decodeName(name));
    const bool removed = SavePath::RemoveIfStillNamed(dfd, name, st);
    ::close(fd);
    return removed;
}

using SavePath::ForEachName;

// The batch files of one journal's folder, as that journal knows them.
class BatchFiles
{
public:
    BatchFiles(int dfd, Identity how) : m_dfd(dfd), m_how(how) {}

    // The batch's own file of that name: this user's regular file of the recorded identity. Its
    // other names (a snapshot's, a colleague's link) do not make it another file.
    bool isBatchFile(const QByteArray& name, const FileId& id) const
    {
        struct stat st;
        return !name.isEmpty() && ::fstatat(m_dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
               st.st_uid == ::geteuid() && Matches(st, id, m_how);
    }
    // Whether the target still is what it was when the batch began (whoever owns it): the file
    // recorded as the target, or, for a target the batch was to make, none. An earlier format
    // recorded the target only through its backup, a second name of it.
    bool isAsItWas(const JournalEntry& e) const
    {
        struct stat st;
        const bool there = ::fstatat(m_dfd, e.target.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!e.targetExisted)
            return !there && errno == ENOENT;
        if (!there || !S_ISREG(st.st_mode))
            return false;
        return e.targetKnown ? Matches(st, e.targetId, m_how) : !e.backup.isEmpty() && Matches(st, e.backupId, m_how);
    }
    // Whether a regular file is there under `name` (whatever it holds now).
    bool isThere(const QByteArray& name) const
    {
        struct stat st;
        return !name.isEmpty() && ::fstatat(m_dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    }

private:
    int m_dfd;
    Identity m_how;
};

// Puts one stopped batch of the folder `dfd` back: every target that already holds its new
// copy takes its backup again (a target the batch made is removed), or, where a replaced
// target has no backup left, the batch is finished instead. Either is done only when every
// target is proven to hold its new copy or to be as it was: one that is neither (changed,
// removed or saved since the stop, or of a copy that kept no times) leaves the batch mixed.
// Each step can be done again: a run stopped in the middle of it leaves what the next one
// completes. True when the batch is whole again (its journal may go); false leaves every file
// it names as it is.
bool RecoverBatch(int dfd, const QString& folder, const std::vector<JournalEntry>& entries, Identity how, BatchRecovery& r)
{
    auto pathOf = [&](const QByteArray& name) { return folder + QLatin1Char('/') + QFile::decodeName(name); };
    const BatchFiles files(dfd, how);
    std::vector<bool> replaced(entries.size());
    bool proven = true;
    bool canPutBack = true;
    bool canFinish = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        replaced[i] = files.isBatchFile(e.target, e.stagedId);
        // As it was, or holding what it held again: its backup, put back by a put-back stopped
        // in turn (a copied backup is a new file).
        if (!replaced[i] && !files.isAsItWas(e) && !(e.targetExisted && files.isBatchFile(e.target, e.backupId)))
            proven = false;
        if (replaced[i] && e.targetExisted && !files.isBatchFile(e.backup, e.backupId))
            canPutBack = false;
        if (!replaced[i] && !files.isBatchFile(e.staged, e.stagedId))
            canFinish = false;
    }
    bool whole = proven && (canPutBack || canFinish);
    for (std::size_t i = 0; whole && i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        if (replaced[i] != canPutBack)
            continue;
        SavePath::NotifyRenaming(pathOf(e.target));
        // Each file is proven the batch's again just before it is used.
        bool done = false;
        if (!canPutBack)
            done = files.isBatchFile(e.staged, e.stagedId) && files.isAsItWas(e) &&
                   ::renameat(dfd, e.staged.constData(), dfd, e.target.constData()) == 0;
        else if (e.targetExisted)
            done = files.isBatchFile(e.backup, e.backupId) && files.isBatchFile(e.target, e.stagedId) &&
                   ::renameat(dfd, e.backup.constData(), dfd, e.target.constData()) == 0;
        else
            done = files.isBatchFile(e.target, e.stagedId) && ::unlinkat(dfd, e.target.constData(), 0) == 0;
        if (done)
            (canPutBack ? r.putBack : r.finished) << pathOf(e.target);
        else
            whole = false;
    }
    if (!whole) {
        // Kept, every one: what is said names only those still there.
        for (const JournalEntry& e : entries) {
            r.mixed << pathOf(e.target);
            if (files.isThere(e.backup))
                r.mixedBackups << pathOf(e.backup);
            else if (files.isThere(e.staged))
                r.mixedCopiesLeft = true;
        }
        return false;
    }
    // The batch is whole: what is left of it beside its targets goes (a backup of a target the
    // batch never replaced is a second name of that target; other names stay where they are).
    for (const JournalEntry& e : entries) {
        if (files.isBatchFile(e.backup, e.backupId))
            ::unlinkat(dfd, e.backup.constData(), 0);
        if (files.isBatchFile(e.staged, e.stagedId))
            ::unlinkat(dfd, e.staged.constData(), 0);
    }
    static_cast<void>(::fsync(dfd));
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
    if (!r.mixedBackups.isEmpty())
        parts << QStringLiteral("저장하기 전의 내용은 같은 폴더의 숨은 파일(.~sevrin-…)에 그대로 두었습니다.\n") +
                     r.mixedBackups.join(QLatin1Char('\n'));
    else if (!r.mixedJournals.isEmpty())
        parts << QStringLiteral("저장하기 전의 내용을 담은 숨은 파일(.~sevrin-…)은 남아 있지 않습니다. 남은 것은 %1입니다. "
                                "저장하기 전의 내용이 필요하면 따로 둔 백업에서 되살려야 합니다.")
                     .arg(r.mixedCopiesLeft ? QStringLiteral("새 내용을 담은 숨은 파일과 저장 기록") : QStringLiteral("저장 기록뿐"));
    for (const QString& journal : r.mixedJournals)
        parts << QStringLiteral("파일을 확인해 바로잡은 뒤 저장 기록 %1을(를) 지우면 이 알림이 그칩니다.").arg(journal);
    for (const QString& journal : r.damaged)
        parts << QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다. 저장 기록 %1을(를) 끝까지 읽을 수 없어 기록과 "
                                "그것이 가리키는 파일을 그대로 두었습니다.")
                     .arg(journal);
    if (!r.damagedTargets.isEmpty())
        parts << r.damagedTargets.join(QLatin1Char('\n'));
    for (const QString& journal : r.openToOthers)
        parts << QStringLiteral("저장 기록 %1은(는) 이 계정의 것이지만 다른 계정에도 권한이 열려 있어 따르지 않았습니다. 그것이 "
                                "가리키는 파일은 지우지 않고 두었습니다. 파일을 확인한 뒤 기록을 지우면 이 알림이 그칩니다.")
                     .arg(journal);
    for (const QString& journal : r.ofOthers)
        parts << QStringLiteral("저장 기록 %1은(는) 다른 계정의 저장이 중간에 멈추며 남긴 것이어서 따르지 않았습니다. 아래 "
                                "파일에는 두 번의 실행 내용이 섞여 있을 수 있습니다. 그 계정으로 프로젝트를 먼저 열면 "
                                "되돌립니다.")
                     .arg(journal);
    if (!r.ofOthersTargets.isEmpty())
        parts << r.ofOthersTargets.join(QLatin1Char('\n'));
    for (const QString& journal : r.ofRoot)
        parts << QStringLiteral("저장 기록 %1은(는) 관리자(root)의 저장이 중간에 멈추며 남긴 것이어서 이 계정으로는 되돌릴 수 "
                                "없습니다. 관리자 계정으로 프로젝트를 열면 되돌립니다.")
                     .arg(journal);
    for (const QString& journal : r.untrusted)
        parts << QStringLiteral("저장 기록 %1은(는) 다른 계정의 파일이어서 따르지 않고 그대로 두었습니다.").arg(journal);
    if (!r.untrustedFolder.isEmpty())
        parts << QStringLiteral("저장 기록 폴더 %1은(는) %2 그 안의 저장 기록을 따르지 않았습니다. 그 기록이 가리킬 수 있는 "
                                "프로젝트 폴더의 숨은 파일(.~sevrin-…)은 지우지 않고 둡니다. 폴더를 링크가 아닌, 이 계정만 쓸 "
                                "수 있는 폴더로 바로잡으면 다음에 열 때 그 기록을 따릅니다.")
                     .arg(r.untrustedFolder, r.untrustedFolderWhy);
    return parts.join(QLatin1Char('\n'));
}

// Records a journal that could not be read whole: kept, and nothing of the folder `folder`
// removed while it may name it.
void KeepDamaged(const QString& path, const JournalText& j, const QString& folder, BatchRecovery& r)
{
    r.damaged << path;
    r.holdsAll = true;
    for (const QString& target : j.targets)
        r.damagedTargets << folder + QLatin1Char('/') + target;
    r.held += j.names;
}

// Whether the journal open at `fd` (of the status `st`) still has its name `name` in `jfd`: a
// writer removes its journal's name before it lets its lock go, once its batch is whole.
bool StillNamed(int fd, const struct stat& st, int jfd, const QByteArray& name)
{
    struct stat self;
    return SavePath::StillNamed(jfd, name.constData(), st) && ::fstat(fd, &self) == 0 && self.st_nlink > 0;
}

// Obeys the trusted journal `name` of the folder `jfd`, open at `fd` (of the status `st`) and
// read as `j`, for the batch's folder `dfd`: a live batch's (its lock held) holds its names; one
// whose name went before its lock was had is a finished batch's and holds nothing; a journal
// not whole is kept; a batch put back or finished loses its journal (while the name still is
// that file); one that can be neither keeps it and every name it holds.
void ObeyJournal(int fd, const struct stat& st, int jfd, const QByteArray& name, const QString& path, const JournalText& j,
                 int dfd, const QString& folder, Identity how, BatchRecovery& r)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        r.held += j.names;
    } else if (!StillNamed(fd, st, jfd, name)) {
        // Its writer stored the batch and removed the journal between this run's read and lock.
    } else if (!j.whole) {
        // A damaged line may have named any copy or backup of the folder.
        KeepDamaged(path, j, folder, r);
    } else if (RecoverBatch(dfd, folder, j.entries, how, r)) {
        struct stat self;
        if (::fstat(fd, &self) == 0 && self.st_nlink > 0)
            SavePath::RemoveIfStillNamed(jfd, name.constData(), st);
        static_cast<void>(::fsync(jfd));
    } else {
        r.mixedJournals << path;
        r.held += j.names;
    }
}

// Where the journal at `fd` stands: whether it may be obeyed.
enum class Trust { Obeyed, OpenToOthers, Root, Stranger };

Trust TrustOf(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return Trust::Stranger;
    if (st.st_uid == ::geteuid())
        return (st.st_mode & 077) == 0 ? Trust::Obeyed : Trust::OpenToOthers;
    return st.st_uid == 0 ? Trust::Root : Trust::Stranger;
}

// Takes the journal `name` of the folder `dfd` (`folder`): obeyed when it is this user's and
// private and its writer is gone; kept and said when it cannot be. Another account's journal
// (but root's) that this run cannot read holds nothing and is not said: anyone who may write
// into a shared folder can leave one. One it can read that is its writer's alone (root
// reading a user's) is never obeyed: it holds its names, and a stopped one is said with its
// targets, which may be mixed.
void TakeFolderJournal(int dfd, const QString& folder, const QByteArray& name, BatchRecovery& r)
{
    const QString path = folder + QLatin1Char('/') + QFile::decodeName(name);
    const int fd = ::openat(dfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        struct stat st;
        if (errno != EACCES || ::fstatat(dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (TrustOf(st) == Trust::Root) {
            r.ofRoot << path;
        } else if (TrustOf(st) != Trust::Stranger) {
            // A journal of this user's that this user cannot read may name any file here.
            r.damaged << path;
            r.holdsAll = true;
        }
        return;
    }
    struct stat st;
    QByteArray text;
    const bool known = ::fstat(fd, &st) == 0;
    const Trust trust = known ? TrustOf(st) : Trust::Stranger;
    if (trust == Trust::Stranger) {
        // Only a journal as its writer leaves it, his alone, which this run reads as root: one
        // that anyone may read is none of a stopped save's, and may have been planted.
        if (known && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && ReadWhole(fd, text)) {
            const JournalText j = ReadJournalText(text);
            if (j.format != 0) {
                r.held += j.names;
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    r.ofOthers << path;
                    for (const QString& target : j.targets)
                        r.ofOthersTargets << folder + QLatin1Char('/') + target;
                }
            }
        }
        ::close(fd);
        return;
    }
    if (!ReadWhole(fd, text)) {
        if (trust != Trust::Root) {
            r.damaged << path;
            r.holdsAll = true;
        } else {
            r.ofRoot << path;
        }
        ::close(fd);
        return;
    }
    const JournalText j = ReadJournalText(text);
    if (trust == Trust::Root) {
        // Its files are root's: no run of this user's may remove them. Said, with its targets.
        r.ofRoot << path;
        for (const QString& target : j.targets)
            r.damagedTargets << folder + QLatin1Char('/') + target;
    } else if (trust == Trust::OpenToOthers) {
        r.openToOthers << path;
        r.held += j.names;
        r.holdsAll = r.holdsAll || !j.whole;
    } else if (j.format == 2) {
        // That form was never written into a project folder.
        KeepDamaged(path, j, folder, r);
    } else {
        const Identity how = j.format == 1                                                    ? Identity::Inode
                             : j.ownDev == quint64(st.st_dev) && j.ownIno == quint64(st.st_ino) ? Identity::Exact
                                                                                               : Identity::Copy;
        ObeyJournal(fd, st, dfd, name, path, j, dfd, folder, how, r);
    }
    ::close(fd);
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

// Whether the folder `fd` holds a name of a state journal.
bool HoldsStateJournals(int fd)
{
    bool any = false;
    ForEachName(fd, [&](QByteArrayView name) { any = any || SavePath::IsRandomName(name, kStateJournalPrefix); });
    return any;
}

// Why this user's state folder at `statePath` is not followed: a link, another account's, or
// one others may write into (that build wrote into no other). Empty when it may be read, with
// `jfd` open on it; -1 when there is nothing to read.
QString OpenStateFolder(const QString& statePath, int& jfd)
{
    const QByteArray path = Encoded(statePath);
    jfd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (jfd < 0) {
        struct stat link;
        if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return QString();
        // Followed only to see whether journals are there.
        jfd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return QStringLiteral("링크여서");
    }
    struct stat st;
    if (::fstat(jfd, &st) != 0) {
        ::close(jfd);
        jfd = -1;
        return QString();
    }
    if (st.st_uid != ::geteuid())
        return QStringLiteral("이 계정의 것이 아니어서");
    if ((st.st_mode & 022) != 0)
        return QStringLiteral("다른 계정도 쓸 수 있어서");
    return QString();
}

// The journals an earlier build kept in this user's state folder (format 2), for the folder
// `dfd` of the identity `id`: read only when that folder is this user's, no link and writable
// by nobody else. A folder that is not is said when it holds journals (or cannot be listed),
// and every leftover of `folder` is kept, as those journals may name any. Nothing is made there.
void TakeStateJournals(int dfd, const struct stat& id, const QString& folder, BatchRecovery& r)
{
    const QString statePath = BatchJournalFolder();
    if (statePath.isEmpty())
        return;
    int jfd = -1;
    const QString refused = OpenStateFolder(statePath, jfd);
    if (!refused.isEmpty()) {
        const bool unreachable = jfd < 0 && errno != ENOENT && errno != ENOTDIR;
        if (unreachable || (jfd >= 0 && HoldsStateJournals(jfd))) {
            r.untrustedFolder = statePath;
            r.untrustedFolderWhy = refused;
            r.holdsAll = true;
        }
        if (jfd >= 0)
            ::close(jfd);
        return;
    }
    if (jfd < 0)
        return;
    QList<QByteArray> journals;
    ForEachName(jfd, [&](QByteArrayView name) {
        if (SavePath::IsRandomName(name, kStateJournalPrefix))
            journals << name.toByteArray();
    });
    for (const QByteArray& name : journals) {
        const QString path = statePath + QLatin1Char('/') + QFile::decodeName(name);
        const int fd = ::openat(jfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        QByteArray text;
        struct stat js;
        if (::fstat(fd, &js) != 0) {
            // Nothing known of it.
        } else if (js.st_uid != ::geteuid()) {
            r.untrusted << path;
        } else if (!ReadWhole(fd, text)) {
            // It may name this folder, and any copy or backup there.
            r.damaged << path;
            r.holdsAll = true;
        } else {
            const JournalText j = ReadJournalText(text);
            const bool ofThisFolder =
                j.format == 2 && j.ownKnown && j.ownDev == quint64(id.st_dev) && j.ownIno == quint64(id.st_ino);
            if (TrustOf(js) == Trust::OpenToOthers) {
                // Not obeyed; what it names here is kept, and all of it when it may name this
                // folder but cannot say so.
                if (ofThisFolder || !j.ownKnown) {
                    r.openToOthers << path;
                    r.held += j.names;
                    r.holdsAll = r.holdsAll || !j.ownKnown || !j.whole;
                }
            } else if (ofThisFolder) {
                ObeyJournal(fd, js, jfd, name, path, j, dfd, folder, Identity::Exact, r);
            } else if (!j.ownKnown) {
                // It may name any folder, and any file there.
                r.damaged << path;
                r.holdsAll = true;
            }
        }
        ::close(fd);
    }
    ::close(jfd);
}

// What a run found in a folder when it listed it: its journals, and the copies of the staged
// form that were this user's and that no writer held at that moment. A writer holds its copies
// and backups locked from their first moment to its last, so that a copy nobody held then can
// join no batch that writes its journal later. The listing an open makes serves the clean-up
// after the run's next save into that folder, so that a run lists a folder once.
struct FolderList
{
    QList<QByteArray> journals;
    QList<QByteArray> staged;
};

bool NobodyHolds(int dfd, const QByteArray& name)
{
    struct stat st;
    const int fd = LockIfLeftOver(dfd, name.constData(), st);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

FolderList ListFolder(int dfd)
{
    FolderList list;
    ForEachName(dfd, [&](QByteArrayView name) {
        if (SavePath::IsRandomName(name, kJournalPrefix))
            list.journals << name.toByteArray();
        else if (SavePath::IsStagedName(name) && NobodyHolds(dfd, name.toByteArray()))
            list.staged << name.toByteArray();
    });
    return list;
}

QMutex& ListsLock()
{
    static QMutex lock;
    return lock;
}

// Open's listings not used yet by a clean-up, by folder: its path, device, inode and birth
// (a folder removed and another made may get the same inode number).
QHash<QByteArray, FolderList>& Lists()
{
    static QHash<QByteArray, FolderList> lists;
    return lists;
}

QByteArray FolderKey(int dfd, const QString& absolute)
{
    struct statx sx;
    QByteArray key = Encoded(absolute);
    if (::statx(dfd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) == 0) {
        key += '\0' + QByteArray::number(quint64(sx.stx_dev_major)) + ':' + QByteArray::number(quint64(sx.stx_dev_minor)) +
               ' ' + QByteArray::number(quint64(sx.stx_ino));
        if (sx.stx_mask & STATX_BTIME)
            key += ' ' + QByteArray::number(qint64(sx.stx_btime.tv_sec)) + '.' + QByteArray::number(sx.stx_btime.tv_nsec);
    }
    return key;
}

// The put-back of the folder `dfd` (`absolute`): for an open from a new listing, kept for the
// clean-up after the next save; for that clean-up (`forSweep`) from the open's listing where
// there is one.
BatchRecovery Recover(int dfd, const QString& absolute, bool forSweep, FolderList* list)
{
    BatchRecovery r;
    struct stat id;
    if (::fstat(dfd, &id) != 0)
        return r;
    const QByteArray key = FolderKey(dfd, absolute);
    FolderList names;
    bool listed = false;
    if (forSweep) {
        const QMutexLocker locked(&ListsLock());
        listed = Lists().contains(key);
        if (listed)
            names = Lists().take(key);
    }
    if (!listed) {
        names = ListFolder(dfd);
        if (!forSweep) {
            const QMutexLocker locked(&ListsLock());
            Lists().insert(key, names);
        }
    }
    for (const QByteArray& name : names.journals)
        TakeFolderJournal(dfd, absolute, name, r);
    TakeStateJournals(dfd, id, absolute, r);
    r.message = RecoveryMessage(r);
    if (list)
        *list = names;
    return r;
}

// The folder `folder` opened for the put-back and the clean-up, with its absolute path.
int OpenFolder(const QString& folder, QString& absolute)
{
    absolute = QFileInfo(folder).absoluteFilePath();
    return ::open(Encoded(absolute).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Says what a put-back did or found: each time it changed files, or when `always` (an open),
// and else once a run.
void SayRecovery(const BatchRecovery& r, bool always)
{
    static QMutex lock;
    static QSet<QString> said;
    if (r.message.isEmpty())
        return;
    const bool changed = !r.putBack.isEmpty() || !r.finished.isEmpty();
    {
        const QMutexLocker locked(&lock);
        if (!changed && !always && said.contains(r.message))
            return;
        said.insert(r.message);
    }
    SavePath::Say(r.message);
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
    std::map<QString, std::vector<JournalEntry>> byFolder;
    for (const BatchMember& m : members) {
        JournalEntry e;
        const QFileInfo target(m.target);
        e.target = Encoded(target.fileName());
        e.staged = Encoded(QFileInfo(m.staged).fileName());
        e.targetExisted = m.targetExisted;
        struct stat st;
        if (::fstat(m.stagedFd, &st) == 0)
            e.stagedId = SavePath::IdOf(st);
        if (!m.backup.isEmpty() && ::lstat(Encoded(m.backup).constData(), &st) == 0) {
            e.backup = Encoded(QFileInfo(m.backup).fileName());
            e.backupId = SavePath::IdOf(st);
        }
        if (m.targetExisted && ::lstat(Encoded(m.target).constData(), &st) == 0)
            e.targetId = SavePath::IdOf(st);
        byFolder[target.absolutePath()].push_back(e);
    }
    for (const auto& [folder, entries] : byFolder) {
        const int dfd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QString why;
        if (dfd < 0)
            why = WriteErrorText(errno);
        else if (!writeOne(dfd, SavePath::TargetLines(entries), why))
            ::close(dfd);
        if (!why.isEmpty()) {
            error = QStringLiteral("저장 기록을 %1 폴더에 쓰지 못해 아무 파일도 저장하지 않았습니다. %2.").arg(folder, why);
            remove();
            return false;
        }
    }
    return true;
}

// One journal: made without a name (or, where the file system has no unnamed files, under a
// private staged name), locked, written whole with its own identity and synced, then given
// its journal name and its folder synced.
bool BatchJournal::writeOne(int dfd, const QByteArray& lines, QString& error)
{
    auto written = [&](int fd) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            error = WriteErrorText(errno);
            return false;
        }
        const QByteArray text = SavePath::JournalFileText(st, lines);
        errno = 0;
        const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
        if (!ok)
            error = WriteErrorText(errno != 0 ? errno : ENOSPC);
        return ok;
    };
    auto named = [&](int fd, const QByteArray& name) {
        if (::fsync(dfd) != 0) {
            error = WriteErrorText(errno);
            ::unlinkat(dfd, name.constData(), 0);
            ::close(fd);
            return false;
        }
        m_files.push_back({dfd, name, fd});
        return true;
    };
    int fd = SavePath::MakeUnnamed(dfd, ".", O_RDWR, 0600);
    if (fd >= 0) {
        if (!written(fd)) {
            ::close(fd);
            return false;
        }
        QByteArray name;
        if (SavePath::LinkUnnamed(fd, dfd, QByteArray(), kJournalPrefix, name))
            return named(fd, name);
        error = WriteErrorText(errno);
        ::close(fd);
        return false;
    }
    // A staged name: a copy that a stopped run leaves under it goes with the next save.
    QByteArray unfinished;
    fd = SavePath::CreatePrivate(dfd, QByteArray(), SavePath::kStagedPrefix, O_RDWR, LOCK_EX | LOCK_NB, unfinished);
    if (fd < 0) {
        error = WriteErrorText(errno);
        return false;
    }
    const QByteArray name = SavePath::RandomName(kJournalPrefix);
    if (written(fd) && ::renameat2(dfd, unfinished.constData(), dfd, name.constData(), RENAME_NOREPLACE) == 0)
        return named(fd, name);
    if (error.isEmpty())
        error = WriteErrorText(errno);
    ::unlinkat(dfd, unfinished.constData(), 0);
    ::close(fd);
    return false;
}

void BatchJournal::keep()
{
    for (const Written& w : m_files) {
        ::close(w.fd);
        ::close(w.dfd);
    }
    m_files.clear();
}

void BatchJournal::remove()
{
    for (const Written& w : m_files) {
        // Only while the name still is the journal: a name taken over since stays.
        struct stat mine;
        if (::fstat(w.fd, &mine) == 0)
            SavePath::RemoveIfStillNamed(w.dfd, w.name.constData(), mine);
        static_cast<void>(::fsync(w.dfd));
        ::close(w.fd);
        ::close(w.dfd);
        SavePath::NotifyJournalRemoved(QFile::decodeName(w.name));
    }
    m_files.clear();
}

BatchRecovery RecoverStoppedBatches(const QString& folder)
{
    QString absolute;
    const int dfd = OpenFolder(folder, absolute);
    if (dfd < 0)
        return {};
    BatchRecovery r = Recover(dfd, absolute, false, nullptr);
    ::close(dfd);
    return r;
}

BatchRecovery PutBackStoppedBatches(const QString& folder)
{
    BatchRecovery r = RecoverStoppedBatches(folder);
    SayRecovery(r, true);
    return r;
}

int RemoveLeftoverStagedFiles(const QString& folder)
{
    // A stopped batch's backups are what puts it back: the batch first, then the clean-up.
    QString absolute;
    const int dfd = OpenFolder(folder, absolute);
    if (dfd < 0)
        return 0;
    FolderList list;
    const BatchRecovery recovered = Recover(dfd, absolute, true, &list);
    SayRecovery(recovered, false);
    int removed = 0;
    for (const QByteArray& name : list.staged)
        if (!recovered.holdsAll && !recovered.held.contains(QFile::decodeName(name)) &&
            RemoveIfLeftOver(dfd, absolute, name.constData()))
            ++removed;
    ::close(dfd);
    return removed;
}
