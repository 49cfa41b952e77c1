#include "journaltrust.h"

#include "batchrecovery.h"
#include "journaltext.h"
#include "savenames.h"
#include "savenotice.h"
#include "savepath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace SavePath {

namespace {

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

// Where a journal of this user's that could be read stands towards the folder being put back.
enum class Scope {
    ThisFolder,   // it names this folder's files
    OtherFolder,  // another folder's: none of this put-back's
    Unknown       // it cannot say which folder it names: it may name any file here
};

// The rules in which the project folder's journals and the state folder's differ.
struct JournalPlace
{
    int jfd = -1;  // the journals' folder
    QString path;  // the journal's path
    // A journal that could not be opened (errno says why).
    std::function<void()> unopened;
    // Takes a journal that is not this user's own, by its place's rule, and says so (true);
    // false for one of this user's, which the shared steps take.
    std::function<bool(int fd, const struct stat& st)> ofOthers;
    std::function<Scope(const JournalText& j)> scope;
    // How the files of a private journal of this folder are known; none: it is of a form
    // never written where it is, and is kept as damaged.
    std::function<std::optional<Identity>(const JournalText& j, const struct stat& st)> identity;
};

// Whether the hidden files the journal `j` of the folder `dfd` names, those still there, are
// the account `uid`'s, and one at least is there: what a stopped save of that account leaves.
bool NamesFilesOf(int dfd, const JournalText& j, uid_t uid)
{
    int there = 0;
    for (const JournalEntry& e : j.entries)
        for (const QByteArray& name : {e.staged, e.backup}) {
            struct stat st;
            if (name.isEmpty() || ::fstatat(dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (!S_ISREG(st.st_mode) || st.st_uid != uid)
                return false;
            ++there;
        }
    return there > 0;
}

// The steps both readers share: the journal `name` opened without following a link; another
// account's taken by its place's rule; one of this user's read whole (one that cannot be may
// name any file here); one that others may read or write not obeyed, holding what it names
// here (all of it when it cannot say which folder it names); a private one of this folder
// obeyed, for the batch's folder `dfd` (`folder`).
void TakeJournal(const QByteArray& name, const JournalPlace& place, int dfd, const QString& folder, BatchRecovery& r)
{
    const int fd = ::openat(place.jfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        place.unopened();
        return;
    }
    struct stat st;
    QByteArray text;
    if (::fstat(fd, &st) != 0 || place.ofOthers(fd, st)) {
        // Nothing known of it, or none of this user's.
    } else if (!ReadWhole(fd, text)) {
        r.damaged << place.path;
        r.holdsAll = true;
    } else {
        const JournalText j = ReadJournalText(text);
        const Scope scope = place.scope(j);
        if (TrustOf(st) == Trust::OpenToOthers) {
            if (scope != Scope::OtherFolder) {
                OpenJournal open{place.path, {}, j.whole && scope == Scope::ThisFolder && place.identity(j, st).has_value(),
                                 (st.st_mode & 022) != 0};
                if (scope == Scope::ThisFolder)
                    for (const QString& target : j.targets)
                        open.targets << folder + QLatin1Char('/') + target;
                r.openToOthers.push_back(open);
                r.held += j.names;
                r.holdsAll = r.holdsAll || scope == Scope::Unknown || !j.whole;
            }
        } else if (scope == Scope::ThisFolder) {
            if (const std::optional<Identity> how = place.identity(j, st))
                ObeyJournal(fd, st, place.jfd, name, place.path, j, dfd, folder, *how, r);
            else
                KeepDamaged(place.path, j, folder, r);
        } else if (scope == Scope::Unknown) {
            r.damaged << place.path;
            r.holdsAll = true;
        }
    }
    ::close(fd);
}

// A journal of this user's open to others: the targets it may have left mixed, and what puts
// them back; never a step that removes what it holds.
QString OpenJournalText(const OpenJournal& j)
{
    QString text = QStringLiteral("저장 기록 %1은(는) 이 계정의 것이지만 다른 계정에도 권한이 열려 있어 따르지 않았습니다.")
                       .arg(j.journal);
    if (!j.targets.isEmpty())
        text += QStringLiteral(" 다음 파일에는 ") + TwoRunsText() + QLatin1Char('\n') + j.targets.join(QLatin1Char('\n'));
    text += QStringLiteral("\n그 기록이 가리키는 숨은 파일(.~sevrin-…)은 지우지 않고 둡니다. ");
    if (j.obeyedWhenPrivate) {
        if (j.othersMayWrite)
            text += QStringLiteral("다른 계정도 이 기록을 고쳐 쓸 수 있었으니 아무도 고치지 않았는지 확인한 뒤 ");
        text += QStringLiteral("기록을 이 계정만 읽고 쓸 수 있게 바꾸면(chmod 600 %1) 다음에 프로젝트를 열 때 그 기록대로 "
                               "되돌립니다. 그 뒤에 바뀐 파일이 있으면 그렇다고 알립니다. ")
                    .arg(j.journal);
    }
    return text + QStringLiteral("기록을 지우지 마십시오. 지우면 다음 저장 때 저장하기 전의 내용을 담은 숨은 파일이 지워집니다.");
}

}  // namespace

QString UnobeyedJournalsMessage(const BatchRecovery& r)
{
    QStringList parts;
    for (const OpenJournal& journal : r.openToOthers)
        parts << OpenJournalText(journal);
    for (const QString& journal : r.ofOthers)
        parts << QStringLiteral("저장 기록 %1은(는) 다른 계정의 저장이 중간에 멈추며 남긴 것이어서 따르지 않았습니다. 아래 "
                                "파일에는 ")
                         .arg(journal) +
                     TwoRunsText() + QStringLiteral(" 그 계정으로 프로젝트를 먼저 열면 되돌립니다.");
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

void TakeFolderJournal(int dfd, const QString& folder, const QByteArray& name, BatchRecovery& r)
{
    JournalPlace place;
    place.jfd = dfd;
    place.path = folder + QLatin1Char('/') + QFile::decodeName(name);
    const QString& path = place.path;
    place.unopened = [&] {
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
    };
    place.ofOthers = [&](int fd, const struct stat& st) {
        const Trust trust = TrustOf(st);
        QByteArray text;
        if (trust == Trust::Stranger) {
            // Only a journal as its writer leaves it, his alone, which this run reads as root: one
            // that anyone may read is none of a stopped save's, and may have been planted.
            if (S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && ReadWhole(fd, text)) {
                const JournalText j = ReadJournalText(text);
                if (j.format != 0) {
                    r.held += j.names;
                    // Said as that account's stopped save only when it is one: a whole journal
                    // whose hidden files are that account's, its writer gone.
                    if (j.whole && NamesFilesOf(dfd, j, st.st_uid) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                        r.ofOthers << path;
                        for (const QString& target : j.targets)
                            r.ofOthersTargets << folder + QLatin1Char('/') + target;
                    }
                }
            }
        } else if (trust == Trust::Root) {
            r.ofRoot << path;
            // Its files are root's: no run of this user's may remove them. Said, with its targets.
            if (ReadWhole(fd, text))
                for (const QString& target : ReadJournalText(text).targets)
                    r.damagedTargets << folder + QLatin1Char('/') + target;
        }
        return trust == Trust::Stranger || trust == Trust::Root;
    };
    // A journal in the project folder names that folder's files.
    place.scope = [](const JournalText&) { return Scope::ThisFolder; };
    place.identity = [](const JournalText& j, const struct stat& st) -> std::optional<Identity> {
        // That form was never written into a project folder.
        if (j.format == 2)
            return std::nullopt;
        return j.format == 1                                                    ? Identity::Inode
               : j.ownDev == quint64(st.st_dev) && j.ownIno == quint64(st.st_ino) ? Identity::Exact
                                                                                 : Identity::Copy;
    };
    TakeJournal(name, place, dfd, folder, r);
}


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
    JournalPlace place;
    place.jfd = jfd;
    place.unopened = [] {};
    place.ofOthers = [&](int, const struct stat& st) {
        if (st.st_uid == ::geteuid())
            return false;
        r.untrusted << place.path;
        return true;
    };
    place.scope = [&](const JournalText& j) {
        if (!j.ownKnown)
            return Scope::Unknown;  // it may name any folder, and any file there
        return j.format == 2 && j.ownDev == quint64(id.st_dev) && j.ownIno == quint64(id.st_ino) ? Scope::ThisFolder
                                                                                                 : Scope::OtherFolder;
    };
    place.identity = [](const JournalText&, const struct stat&) -> std::optional<Identity> { return Identity::Exact; };
    for (const QByteArray& name : journals) {
        place.path = statePath + QLatin1Char('/') + QFile::decodeName(name);
        TakeJournal(name, place, dfd, folder, r);
    }
    ::close(jfd);
}

}  // namespace SavePath

QString BatchJournalFolder()
{
    const QString home = SavePath::StateHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/sevrin/batches");
}
