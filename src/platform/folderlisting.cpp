/*
 * Lists a folder's journals and its unheld staged copies, and keeps each listing an open makes for
 * one later clean-up. FolderListing either lists anew and stores the result (an open) or takes the
 * stored one out (a sweep). The store is one map guarded by one mutex, keyed by the folder's path
 * and identity.
 */
#include "folderlisting.h"

#include "journaltext.h"
#include "savenames.h"
#include "savepath.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace SavePath {

namespace {

// The lock is taken only to learn that no writer holds it; closing the descriptor releases it at
// once, so the answer holds only for that moment.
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

// The key is the absolute path, a NUL, then device major:minor and inode, and birth
// seconds.nanoseconds where the file system reports a birth time; a failed statx leaves the path
// alone as the key.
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

}  // namespace

int LockIfLeftOver(int dfd, const char* name, struct stat& st)
{
    const int fd = ::openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    // A failed fstat, a file that is not regular, another user's file, or one whose lock is held
    // all close the descriptor and give -1.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

int OpenFolder(const QString& folder, QString& absolute)
{
    absolute = QFileInfo(folder).absoluteFilePath();
    return ::open(Encoded(absolute).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderList FolderListing(int dfd, const QString& absolute, bool forSweep)
{
    const QByteArray key = FolderKey(dfd, absolute);
    FolderList names;
    bool listed = false;
    // A sweep takes the stored listing out, so a second sweep of the same folder lists it again;
    // an open always lists anew and replaces any stored one.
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
    return names;
}

}  // namespace SavePath
