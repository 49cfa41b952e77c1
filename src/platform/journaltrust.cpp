#include "journaltrust.h"

#include "batchrecovery.h"
#include "journaltext.h"
#include "savepath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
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

}  // namespace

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

}  // namespace SavePath

QString BatchJournalFolder()
{
    const QString home = SavePath::StateHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/sevrin/batches");
}
