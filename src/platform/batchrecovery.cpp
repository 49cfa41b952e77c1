#include "batchrecovery.h"

#include "savefailure.h"
#include "savepath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace SavePath {

namespace {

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
        // Kept, every one: what is said names only those still there, and a file this put-back
        // already took back is said as such alone.
        for (const JournalEntry& e : entries) {
            if (r.putBack.contains(pathOf(e.target)) || r.finished.contains(pathOf(e.target)))
                continue;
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

// Whether the journal open at `fd` (of the status `st`) still has its name `name` in `jfd`: a
// writer removes its journal's name before it lets its lock go, once its batch is whole.
bool StillNamed(int fd, const struct stat& st, int jfd, const QByteArray& name)
{
    struct stat self;
    return SavePath::StillNamed(jfd, name.constData(), st) && ::fstat(fd, &self) == 0 && self.st_nlink > 0;
}

}  // namespace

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
        parts << OldContentsKeptText() + QLatin1Char('\n') +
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

void KeepDamaged(const QString& path, const JournalText& j, const QString& folder, BatchRecovery& r)
{
    r.damaged << path;
    r.holdsAll = true;
    for (const QString& target : j.targets)
        r.damagedTargets << folder + QLatin1Char('/') + target;
    r.held += j.names;
}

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

}  // namespace SavePath
