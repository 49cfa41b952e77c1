#include "batchrecovery.h"

#include "savenotice.h"
#include "saveobserver.h"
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
    // Whether nothing at all is under `name`.
    bool isGone(const QByteArray& name) const
    {
        struct stat st;
        return !name.isEmpty() && ::fstatat(m_dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    }
    // Whether `name` is this user's second name of the file now under `target`: removing it
    // takes nothing away.
    bool isSecondNameOf(const QByteArray& name, const QByteArray& target) const
    {
        struct stat st, of;
        return !name.isEmpty() && ::fstatat(m_dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
               st.st_uid == ::geteuid() && ::fstatat(m_dfd, target.constData(), &of, AT_SYMLINK_NOFOLLOW) == 0 &&
               st.st_dev == of.st_dev && st.st_ino == of.st_ino;
    }

private:
    int m_dfd;
    Identity m_how;
};

// Puts one stopped batch of the folder `dfd` back: every target that already holds its new
// copy takes its backup again (a target the batch made is removed), or, where a replaced
// target has no backup left, the batch is finished instead. Either is done only when every
// target is proven to hold its new copy, to be as it was, or to be one the batch never
// replaced (its copy is still under the copy's name): such a target holds none of the batch
// whatever happened to it since, and a put-back leaves it as it is; finishing puts a copy
// only over a target as it was. A target that is none of these (changed, removed or saved
// since the stop after the batch replaced it, or of a copy that kept no times) leaves the
// batch mixed. Each step can be done again: a run stopped in the middle of it leaves what the
// next one completes. True when the batch is whole again (its journal may go); false leaves
// every file it names as it is.
bool RecoverBatch(int dfd, const QString& folder, const QString& journal, const std::vector<JournalEntry>& entries, Identity how,
                  BatchRecovery& r)
{
    auto pathOf = [&](const QByteArray& name) { return folder + QLatin1Char('/') + QFile::decodeName(name); };
    const BatchFiles files(dfd, how);
    std::vector<bool> replaced(entries.size());
    std::vector<TargetState> states(entries.size(), TargetState::Replaced);
    std::vector<bool> changedSince(entries.size());
    bool proven = true;
    bool canPutBack = true;
    bool canFinish = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        replaced[i] = files.isBatchFile(e.target, e.stagedId);
        if (replaced[i]) {
            if (e.targetExisted && !files.isBatchFile(e.backup, e.backupId))
                canPutBack = false;
            continue;
        }
        // Known by the copy itself, still under its name: the batch never renamed it.
        const bool neverReplaced = files.isBatchFile(e.staged, e.stagedId);
        // As it was, or holding what it held again: its backup, put back by a put-back stopped
        // in turn (a copied backup is a new file).
        const bool asItWas = files.isAsItWas(e);
        const bool held = asItWas || (e.targetExisted && files.isBatchFile(e.target, e.backupId));
        if (!held && !neverReplaced)
            proven = false;
        if (!neverReplaced || !asItWas)
            canFinish = false;
        changedSince[i] = neverReplaced && !held;
        if (neverReplaced)
            states[i] = TargetState::NeverReplaced;
        else if (held && files.isGone(e.staged))
            states[i] = TargetState::AsBefore;  // taken back by a put-back stopped in turn, unsaid
        else if (!held && !files.isGone(e.target))
            states[i] = TargetState::Changed;  // what it holds now may be a save made since the stop
    }
    bool whole = proven && (canPutBack || canFinish);
    for (std::size_t i = 0; whole && i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        if (canPutBack && states[i] == TargetState::AsBefore) {
            r.putBack << pathOf(e.target);
            continue;
        }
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
        MixedBatch mixed{journal, {}};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const JournalEntry& e = entries[i];
            if (r.putBack.contains(pathOf(e.target)) || r.finished.contains(pathOf(e.target)))
                continue;
            r.mixed << pathOf(e.target);
            MixedFile f{pathOf(e.target), e.targetExisted, states[i], QString(), QString()};
            if (files.isThere(e.backup))
                f.backup = QFile::decodeName(e.backup);
            if (files.isThere(e.staged))
                f.copy = QFile::decodeName(e.staged);
            mixed.files.push_back(f);
        }
        r.mixedBatches.push_back(mixed);
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (changedSince[i])
            r.changedSince << pathOf(entries[i].target);
    // The batch is whole: what is left of it beside its targets goes (a backup of a target the
    // batch never replaced is a second name of that target, touched or not; other names stay
    // where they are).
    for (const JournalEntry& e : entries) {
        if (files.isBatchFile(e.backup, e.backupId) || files.isSecondNameOf(e.backup, e.target))
            ::unlinkat(dfd, e.backup.constData(), 0);
        if (files.isBatchFile(e.staged, e.stagedId))
            ::unlinkat(dfd, e.staged.constData(), 0);
    }
    static_cast<void>(::fsync(dfd));
    return true;
}

// One line of a mixed batch's target: what holds what it held, for a user who puts it right
// by hand.
QString MixedFileLine(const MixedFile& f)
{
    const QString head = f.target + QStringLiteral(": ");
    // Neither holds anything of the batch: no hidden file is its old contents to put back.
    if (f.state == TargetState::NeverReplaced)
        return head + QStringLiteral("멈춘 저장이 바꾸지 않은 파일이어서 그 저장의 내용은 들어 있지 않습니다.");
    if (f.state == TargetState::AsBefore && f.targetExisted)
        return head + QStringLiteral("저장하기 전의 내용 그대로입니다.");
    // Neither the batch's copy nor what it held: whatever it holds was put there after the
    // stop, and the hidden backup put back over it would throw that away.
    if (f.state == TargetState::Changed) {
        QString line = head + QStringLiteral("저장이 멈춘 뒤에 바뀐 파일입니다.");
        if (!f.backup.isEmpty())
            line += QStringLiteral(" 저장하기 전의 내용은 같은 폴더의 숨은 파일 %1에 있지만, 그 파일을 원래 이름으로 옮기면 멈춘 "
                                   "뒤에 바뀐 지금 내용을 잃습니다.")
                        .arg(f.backup);
        else if (f.targetExisted)
            line += QStringLiteral(" 저장하기 전의 내용을 담은 숨은 파일이 남아 있지 않습니다.");
        else
            return line + QStringLiteral(" 저장하기 전에는 없던 파일입니다.");
        return line + QStringLiteral(" 되돌리기 전에 지금 파일을 다른 이름으로 복사해 두십시오.");
    }
    if (f.state == TargetState::Replaced && !f.backup.isEmpty())
        return head + QStringLiteral("저장하기 전의 내용은 같은 폴더의 숨은 파일 %1에 있습니다.").arg(f.backup);
    if (!f.targetExisted)
        return head + QStringLiteral("저장하기 전에는 없던 파일입니다.");
    QString line = head + QStringLiteral("저장하기 전의 내용을 담은 숨은 파일이 남아 있지 않습니다.");
    if (!f.copy.isEmpty())
        line += QStringLiteral(" 새 내용은 같은 폴더의 숨은 파일 %1에 있습니다.").arg(f.copy);
    return line;
}

// A batch that could be neither put back nor finished: each target beside the hidden file
// that holds its old contents, and a way out that loses none of them.
QString MixedBatchText(const MixedBatch& batch)
{
    QStringList lines{QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다. ") + TwoRunsText()};
    bool kept = false;
    bool gone = false;
    bool changed = false;
    for (const MixedFile& f : batch.files) {
        lines << MixedFileLine(f);
        changed = changed || f.state == TargetState::Changed;
        if (f.state != TargetState::Replaced && f.state != TargetState::Changed)
            continue;
        kept = kept || !f.backup.isEmpty();
        // A changed file's own line says what a backup kept elsewhere would throw away.
        gone = gone || (f.state == TargetState::Replaced && f.backup.isEmpty() && f.targetExisted);
    }
    // The way back, taken for every file at once, keeps what was saved after the stop.
    if (kept)
        lines << QStringLiteral("숨은 파일(.~sevrin-…)은 그대로 두었습니다. 저장하기 전의 내용으로 되돌리려면 그 숨은 파일을 원래 "
                                "이름으로 옮기면 됩니다.") +
                     (changed ? QStringLiteral(" 저장이 멈춘 뒤에 바뀐 파일은 먼저 지금 파일을 다른 이름으로 복사해 두십시오.")
                              : QString());
    if (gone)
        lines << QStringLiteral("남아 있지 않은 내용이 필요하면 따로 둔 백업에서 되살려야 합니다.");
    lines << QStringLiteral("파일을 바로잡은 뒤 저장 기록 %1을(를) 지우면 이 알림이 그칩니다. 기록을 지우면 다음 저장 때 숨은 "
                            "파일도 지워지니, 필요한 내용을 먼저 옮겨 두십시오.")
                 .arg(batch.journal);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString PutBackMessage(const BatchRecovery& r)
{
    QStringList parts;
    if (!r.putBack.isEmpty())
        parts << QStringLiteral("저장이 중간에 멈춘 파일을 저장하기 전의 내용으로 되돌렸습니다.\n") + r.putBack.join(QLatin1Char('\n'));
    if (!r.changedSince.isEmpty())
        parts << QStringLiteral("다음 파일은 멈춘 저장이 아직 바꾸지 않은 파일이어서, 그 뒤에 바뀐 지금 상태 그대로 두었습니다.\n") +
                     r.changedSince.join(QLatin1Char('\n'));
    if (!r.finished.isEmpty())
        parts << QStringLiteral("저장이 중간에 멈춘 파일의 저장을 마쳤습니다.\n") + r.finished.join(QLatin1Char('\n'));
    for (const MixedBatch& batch : r.mixedBatches)
        parts << MixedBatchText(batch);
    for (const QString& journal : r.damaged)
        parts << QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다. 저장 기록 %1%2 기록과 그것이 가리키는 파일을 "
                                "그대로 두었습니다.")
                     .arg(journal, r.cutShort.contains(journal) ? QStringLiteral("은(는) 중간에 끊겨 있어")
                                                                : QStringLiteral("을(를) 끝까지 읽을 수 없어"));
    if (!r.damagedTargets.isEmpty())
        parts << r.damagedTargets.join(QLatin1Char('\n'));
    return parts.join(QLatin1Char('\n'));
}

void KeepDamaged(const QString& path, const JournalText& j, const QString& folder, BatchRecovery& r)
{
    r.damaged << path;
    if (j.cutShort)
        r.cutShort << path;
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
    } else if (!SavePath::StillNamed(jfd, name.constData(), st)) {
        // Its writer stored the batch and removed the journal between this run's read and lock
        // (a writer removes its journal's name before it lets its lock go, once its batch is
        // whole).
    } else if (!j.whole) {
        // A damaged line may have named any copy or backup of the folder.
        KeepDamaged(path, j, folder, r);
    } else if (RecoverBatch(dfd, folder, path, j.entries, how, r)) {
        SavePath::RemoveIfStillNamed(jfd, name.constData(), st);
        static_cast<void>(::fsync(jfd));
    } else {
        r.held += j.names;
    }
}

}  // namespace SavePath
