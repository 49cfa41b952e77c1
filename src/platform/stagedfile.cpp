#include "stagedfile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kStagedPrefix[] = ".~sevrin-";
constexpr int kStagedPrefixLength = int(sizeof(kStagedPrefix)) - 1;
constexpr int kStagedDigits = 16;

StagedFile::Observer& TheObserver()
{
    static StagedFile::Observer observer;
    return observer;
}

bool& UnnamedAllowed()
{
    static bool allowed = true;
    return allowed;
}

void Notify(StagedFile::Event event, int fd, const QString& name)
{
    if (TheObserver())
        TheObserver()(event, fd, name);
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString NewStagedName(const QString& folder)
{
    const quint64 r = QRandomGenerator::system()->generate64();
    return folder + QLatin1Char('/') + QLatin1String(kStagedPrefix) +
           QStringLiteral("%1").arg(r, kStagedDigits, 16, QLatin1Char('0'));
}

QString FolderOf(const QString& absolutePath)
{
    return QFileInfo(absolutePath).absolutePath();
}

// The process's umask. umask() sets the mask as it reads it, so that another thread creating a
// file meanwhile would get the wrong one: it is read once, before main, while the process has
// a single thread (no file of /proc is needed, which may not be there).
mode_t ReadUmask()
{
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

mode_t& Umask()
{
    static mode_t mask = ReadUmask();
    return mask;
}

[[maybe_unused]] const mode_t kUmaskAtStart = Umask();

// POSIX ACLs, kept by the kernel in extended attributes: a version word and 8-byte entries
// (tag, permissions, id), little-endian, in the kernel's order. Copied as they are, nothing
// of them is lost or reordered, and no ACL library is needed.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

enum class AclState {
    Some,
    None,    // the file has only its mode
    NotKept  // the file system keeps no ACLs, or the ACL could not be read
};

struct Acl
{
    AclState state = AclState::NotKept;
    QByteArray bytes;
};

// `get(buffer, size)` is one of the getxattr calls for the attribute wanted.
template<typename Get>
Acl ReadAcl(Get get)
{
    Acl acl;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            break;
        acl.bytes.resize(qsizetype(size));
        const ssize_t got = get(acl.bytes.data(), size_t(size));
        if (got >= 0) {
            acl.bytes.resize(qsizetype(got));
            acl.state = AclState::Some;
            return acl;
        }
        if (errno != ERANGE)  // ERANGE: it grew in between
            break;
    }
    acl.bytes.clear();
    acl.state = errno == ENODATA ? AclState::None : AclState::NotKept;
    return acl;
}

// Calls `change(tag, perm)` for every entry, `perm` changeable; false when `acl` is not one.
template<typename Change>
bool ChangeAclEntries(QByteArray& acl, Change change)
{
    if (acl.size() < 4 || (acl.size() - 4) % 8 != 0 ||
        qFromLittleEndian<quint32>(acl.constData()) != POSIX_ACL_XATTR_VERSION)
        return false;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        quint16 perm = qFromLittleEndian<quint16>(acl.constData() + at + 2);
        change(qFromLittleEndian<quint16>(acl.constData() + at), perm);
        qToLittleEndian<quint16>(perm, acl.data() + at + 2);
    }
    return true;
}

// The rights an ACL gives the file's group itself (its group entry, not the mask), -1 when none.
int GroupOwnRights(QByteArray acl)
{
    int rights = -1;
    ChangeAclEntries(acl, [&](quint16 tag, quint16& perm) {
        if (tag == ACL_GROUP_OBJ)
            rights = perm & 7;
    });
    return rights;
}

// The access ACL a file created with `mode` gets from its folder's default ACL `acl`, as the
// kernel makes it: the owner's entry, the mask's (the group's where there is no mask) and the
// others' limited by the mode; the umask plays no part.
bool AccessAclOfNewFile(QByteArray& acl, mode_t mode)
{
    bool hasMask = false;
    if (!ChangeAclEntries(acl, [&](quint16 tag, quint16&) { hasMask = hasMask || tag == ACL_MASK; }))
        return false;
    return ChangeAclEntries(acl, [&](quint16 tag, quint16& perm) {
        if (tag == ACL_USER_OBJ)
            perm &= (mode >> 6) & 7;
        else if (tag == ACL_MASK || (tag == ACL_GROUP_OBJ && !hasMask))
            perm &= (mode >> 3) & 7;
        else if (tag == ACL_OTHER)
            perm &= mode & 7;
    });
}

bool SetAccessAcl(int fd, const QByteArray& acl)
{
    return ::fsetxattr(fd, kAccessAcl, acl.constData(), size_t(acl.size()), 0) == 0;
}

// The copy is created under its folder's default ACL, if any: entries the target does not have
// must not stay on it.
void DropAccessAcl(int fd)
{
    static_cast<void>(::fremovexattr(fd, kAccessAcl));
}

// What a plain create of a file (mode 0666) in `folder` gives: the access ACL the folder's
// default ACL makes, or 0666 less the umask where there is none.
void TakeNewFilePermissions(int fd, const QString& folder)
{
    const QByteArray path = Encoded(folder);
    Acl defaults = ReadAcl([&](void* buffer, size_t size) { return ::getxattr(path.constData(), kDefaultAcl, buffer, size); });
    if (defaults.state == AclState::Some && AccessAclOfNewFile(defaults.bytes, 0666) && SetAccessAcl(fd, defaults.bytes))
        return;  // the kernel sets the mode from it
    DropAccessAcl(fd);
    static_cast<void>(::fchmod(fd, 0666 & ~Umask()));
}

// Unnamed files are given their name through /proc: without it, every copy is a named one.
bool CanMakeUnnamed()
{
    return UnnamedAllowed() && ::access("/proc/self/fd", X_OK) == 0;
}

// The copy takes what the target `st` at `target` grants, and only that: its group, its mode
// (setgid and sticky bits included), then its ACL, every entry as it is. Where the copy cannot
// have the target's group, the group's rights are left out rather than given to another group.
void GiveTargetPermissions(int fd, const QByteArray& target, const struct stat& st)
{
    mode_t mode = st.st_mode & 07777;
    bool group = true;
    struct stat own;
    if (::fstat(fd, &own) == 0 && own.st_gid != st.st_gid) {
        static_cast<void>(::fchown(fd, uid_t(-1), st.st_gid));
        group = ::fstat(fd, &own) == 0 && own.st_gid == st.st_gid;
        if (!group)
            mode &= ~mode_t(S_IRWXG | S_ISGID);
    }
    static_cast<void>(::fchmod(fd, mode));

    Acl acl = ReadAcl([&](void* buffer, size_t size) { return ::lgetxattr(target.constData(), kAccessAcl, buffer, size); });
    if (acl.state == AclState::Some) {
        if (!group)
            ChangeAclEntries(acl.bytes, [](quint16 tag, quint16& perm) {
                if (tag == ACL_GROUP_OBJ)
                    perm = 0;
            });
        if (SetAccessAcl(fd, acl.bytes))
            return;
        // Kept by the mode alone, the group bits are the group's own rights, not the mask.
        const int rights = GroupOwnRights(acl.bytes);
        if (rights >= 0)
            mode = (mode & ~mode_t(S_IRWXG)) | mode_t(rights << 3);
    }
    DropAccessAcl(fd);
    if (acl.state == AclState::Some)
        static_cast<void>(::fchmod(fd, mode));
}

// The copy's permissions once it is complete: the target's where there is one; else those of a
// plain create in its folder, which a copy `madeAsNew` was given by the kernel already.
void TakeTargetPermissions(int fd, const QString& target, bool madeAsNew)
{
    struct stat st;
    if (::lstat(Encoded(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        GiveTargetPermissions(fd, Encoded(target), st);
    else if (!madeAsNew)
        TakeNewFilePermissions(fd, FolderOf(target));
}

struct Backup
{
    QString name;  // a hard link to what the target held, empty when none could be made
    int lockFd = -1;
    bool targetExisted = false;
};

// Links what `target` holds now under a staged name, locked so that no other save takes it
// for a leftover while this one may still need it. A link to another user's file would be that
// user's, which no later save of this user's removes were the run stopped: such a file, as one
// on a file system without hard links, is backed up by a copy of this user's.
Backup BackUp(const QString& target)
{
    Backup b;
    struct stat st;
    if (::lstat(Encoded(target).constData(), &st) != 0)
        return b;
    b.targetExisted = true;
    b.lockFd = ::open(Encoded(target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (b.lockFd >= 0)
        static_cast<void>(::flock(b.lockFd, LOCK_EX | LOCK_NB));
    for (int attempt = 0; st.st_uid == ::geteuid() && attempt < 100; ++attempt) {
        const QString name = NewStagedName(FolderOf(target));
        if (::link(Encoded(target).constData(), Encoded(name).constData()) == 0) {
            b.name = name;
            return b;
        }
        if (errno != EEXIST)
            break;
    }
    // A private copy of the bytes serves instead, given the target's permissions once whole.
    if (b.lockFd < 0 || !S_ISREG(st.st_mode))
        return b;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewStagedName(FolderOf(target));
        const int out = ::open(Encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            if (errno == EEXIST)
                continue;
            return b;
        }
        static_cast<void>(::flock(out, LOCK_EX | LOCK_NB));
        bool ok = ::lseek(b.lockFd, 0, SEEK_SET) == 0;
        char buffer[1 << 16];
        while (ok) {
            const ssize_t n = ::read(b.lockFd, buffer, sizeof buffer);
            if (n == 0)
                break;
            ok = n > 0 && ::write(out, buffer, size_t(n)) == n;
        }
        if (ok)
            GiveTargetPermissions(out, Encoded(target), st);
        ok = ok && ::fsync(out) == 0;
        if (ok) {
            b.name = name;
            ::close(b.lockFd);
            b.lockFd = out;  // the copy's lock keeps it from another save's sweep
        } else {
            ::unlink(Encoded(name).constData());
            ::close(out);
        }
        break;
    }
    return b;
}

void Release(Backup& b)
{
    if (!b.name.isEmpty())
        ::unlink(Encoded(b.name).constData());
    b.name.clear();
    if (b.lockFd >= 0)
        ::close(b.lockFd);
    b.lockFd = -1;
}

}  // namespace

bool IsStagedFileName(const QString& name)
{
    if (name.size() != kStagedPrefixLength + kStagedDigits || !name.startsWith(QLatin1String(kStagedPrefix)))
        return false;
    for (int i = kStagedPrefixLength; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

int RemoveLeftoverStagedFiles(const QString& folder)
{
    DIR* dir = ::opendir(Encoded(folder).constData());
    if (!dir)
        return 0;
    const int dfd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsStagedFileName(name))
            continue;
        const int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st;
        // A writer holds the lock on its copy as long as it lives; a copy nobody holds is left
        // over. It is removed only while this call holds the lock, and only if the name still
        // is that file.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat now;
            if (::fstatat(dfd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
                now.st_ino == st.st_ino && ::unlinkat(dfd, entry->d_name, 0) == 0)
                ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

void StagedFile::setObserver(Observer observer)
{
    TheObserver() = std::move(observer);
}

void StagedFile::setUnnamedAllowed(bool allowed)
{
    UnnamedAllowed() = allowed;
}

void StagedFile::readUmaskAgain()
{
    Umask() = ReadUmask();
}

StagedFile::~StagedFile()
{
    discard();
}

bool StagedFile::open(const QString& target)
{
    discard();
    m_error.clear();
    const QFileInfo info(target);
    if (info.isSymLink()) {
        m_error = QStringLiteral("%1 is a link; nothing is written through it").arg(target);
        return false;
    }
    m_target = info.absoluteFilePath();
    const QString folder = info.absolutePath();

    // Private from the first byte: without a name nobody can open it, and a named copy grants
    // its owner alone anything until it is complete. An unnamed copy of a new file is made as a
    // plain create makes one, so that the kernel gives it what such a file gets in its folder
    // (the folder's default ACL, or the umask); it is private all the same.
    struct stat existing;
    const bool targetNew = ::lstat(Encoded(m_target).constData(), &existing) != 0 && errno == ENOENT;
    m_madeAsNew = false;
    int fd = -1;
    if (CanMakeUnnamed()) {
        fd = ::open(Encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, targetNew ? 0666 : 0600);
        if (fd >= 0) {
            static_cast<void>(::flock(fd, LOCK_EX));
            m_madeAsNew = targetNew;
        }
    }
    QString name;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        name = NewStagedName(folder);
        // A new name only, and never followed if a link already sits there.
        fd = ::open(Encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // Another save's sweep may have taken the new name for a leftover before the lock:
        // with the lock held and the name still ours, no sweep takes it from now on.
        struct stat st;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        m_error = SystemError();
        return false;
    }
    m_fd = fd;
    m_staged = name;
    Notify(Event::Created, m_fd, m_staged);
    m_file = std::make_unique<QFile>();
    if (!m_file->open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        m_error = m_file->errorString();
        discard();
        return false;
    }
    return true;
}

QIODevice* StagedFile::device()
{
    return m_file && !m_closed ? m_file.get() : nullptr;
}

bool StagedFile::close()
{
    if (!m_file || m_closed)
        return false;
    // A write the disk refuses (full, over quota, past a size limit) may wait in a buffer:
    // flushed and synced, so any refusal is seen here and not after the rename.
    bool ok = m_file->error() == QFileDevice::NoError && m_file->flush();
    if (!ok)
        m_error = m_file->error() != QFileDevice::NoError ? m_file->errorString() : SystemError();
    if (ok) {
        TakeTargetPermissions(m_fd, m_target, m_madeAsNew);
        if (::fsync(m_fd) != 0) {
            m_error = SystemError();
            ok = false;
        }
    }
    m_file->close();
    m_closed = true;
    if (!ok)
        discard();
    return ok;
}

bool StagedFile::giveName()
{
    if (!m_staged.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewStagedName(FolderOf(m_target));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, Encoded(name).constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_staged = name;
            Notify(Event::Named, m_fd, m_staged);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    m_error = SystemError();
    return false;
}

bool StagedFile::renameIntoPlace()
{
    if (::rename(Encoded(m_staged).constData(), Encoded(m_target).constData()) != 0) {
        m_error = SystemError();
        return false;
    }
    m_staged.clear();
    m_file.reset();
    ::close(m_fd);
    m_fd = -1;
    m_closed = false;
    return true;
}

bool StagedFile::commit()
{
    const StagedCommit result = CommitStagedFiles({this});
    if (!result.ok)
        m_error = result.error;
    return result.ok;
}

void StagedFile::discard()
{
    if (m_file) {
        if (m_file->isOpen())
            m_file->close();
        m_file.reset();
    }
    if (!m_staged.isEmpty())
        ::unlink(Encoded(m_staged).constData());
    m_staged.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_closed = false;
}

StagedCommit CommitStagedFiles(const std::vector<StagedFile*>& files)
{
    StagedCommit result;
    auto fail = [&](std::size_t i, const QString& why) {
        result.ok = false;
        result.failed = int(i);
        const QString& target = files[i]->target();
        result.error = target.isEmpty() ? why : QStringLiteral("%1: %2").arg(target, why);
        for (StagedFile* other : files)
            other->discard();
        return result;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i]->m_closed)
            return fail(i, QStringLiteral("not written"));
    // Every copy is named before the first rename, so that nothing but renames is left to fail
    // once a target has been replaced.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i]->giveName())
            return fail(i, files[i]->errorString());

    // What the targets hold now, so that a rename that fails after others can take them back.
    std::vector<Backup> backups(files.size());
    if (files.size() > 1)
        for (std::size_t i = 0; i < files.size(); ++i) {
            backups[i] = BackUp(files[i]->target());
            if (!backups[i].name.isEmpty())
                Notify(StagedFile::Event::BackedUp, backups[i].lockFd, backups[i].name);
        }

    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->renameIntoPlace())
            continue;
        const QString why = files[i]->errorString();
        for (std::size_t j = i; j-- > 0;) {
            const QByteArray target = Encoded(files[j]->target());
            bool putBack = false;
            if (!backups[j].name.isEmpty()) {
                putBack = ::rename(Encoded(backups[j].name).constData(), target.constData()) == 0;
                if (putBack)
                    backups[j].name.clear();
            } else if (!backups[j].targetExisted) {
                putBack = ::unlink(target.constData()) == 0;
            }
            if (!putBack)
                result.stored.prepend(files[j]->target());
        }
        for (Backup& b : backups)
            Release(b);
        return fail(i, why);
    }
    QSet<QString> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Release(backups[i]);
        folders.insert(FolderOf(files[i]->target()));
    }
    // A stopped run's copies go with the next save that succeeds in their folder.
    for (const QString& folder : folders)
        RemoveLeftoverStagedFiles(folder);
    return result;
}
