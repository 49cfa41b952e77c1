#include "filerights.h"

#include "savenames.h"
#include "saveobserver.h"

#include <QtEndian>

#include <cerrno>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace SavePath {

namespace {

bool& AclRefused()
{
    static bool refused = false;
    return refused;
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
    None,    // the file has no ACL, or its file system keeps none: the mode is all it grants
    Unknown  // the ACL could not be read
};

struct Acl
{
    AclState state = AclState::Unknown;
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
    const int error = errno;
    acl.bytes.clear();
    acl.state = error == ENODATA || error == EOPNOTSUPP ? AclState::None : AclState::Unknown;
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

// The mode bits that grant what `acl` grants the owner, the owning group and others, and no
// more: the group's own entry limited by the mask (the mask alone also covers named users and
// groups, whom a mode without the ACL would not name). -1 when `acl` is not one.
int ModeBitsOf(QByteArray acl)
{
    int owner = 0, group = 0, mask = 7, other = 0;
    if (!ChangeAclEntries(acl, [&](quint16 tag, quint16& perm) {
            if (tag == ACL_USER_OBJ)
                owner = perm & 7;
            else if (tag == ACL_GROUP_OBJ)
                group = perm & 7;
            else if (tag == ACL_MASK)
                mask = perm & 7;
            else if (tag == ACL_OTHER)
                other = perm & 7;
        }))
        return -1;
    return owner << 6 | (group & mask) << 3 | other;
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
    if (AclRefused()) {
        errno = EOPNOTSUPP;
        return false;
    }
    return ::fsetxattr(fd, kAccessAcl, acl.constData(), size_t(acl.size()), 0) == 0;
}

// Ends a copy's rights with `mode` and no access ACL. The copy is still private (0600) when
// this is called: an ACL it took from its folder's default, whose entries the mask keeps shut
// while the mode is private, goes before the mode opens the mask. An ACL that will not go
// keeps its mask (the group bits) shut, so that none of its entries grants anything.
void EndWithModeAlone(int fd, mode_t mode)
{
    static_cast<void>(::fremovexattr(fd, kAccessAcl));
    Notify(Event::RightsChanged, fd, QString());
    if (::fgetxattr(fd, kAccessAcl, nullptr, 0) >= 0)
        mode &= ~mode_t(S_IRWXG);
    static_cast<void>(::fchmod(fd, mode));
    Notify(Event::RightsChanged, fd, QString());
}

// What a plain create of a file (mode 0666) in `folder` gives: the access ACL the folder's
// default ACL makes, or 0666 less the umask where there is none. Where that ACL cannot be set,
// the mode grants what it grants the owner, the owning group and others, and `aclLost` is set.
void TakeNewFilePermissions(int fd, const QString& folder, bool& aclLost)
{
    const QByteArray path = Encoded(folder);
    Acl defaults = ReadAcl([&](void* buffer, size_t size) { return ::getxattr(path.constData(), kDefaultAcl, buffer, size); });
    mode_t mode = 0666 & ~Umask();
    if (defaults.state == AclState::Some) {
        const int bits = AccessAclOfNewFile(defaults.bytes, 0666) ? ModeBitsOf(defaults.bytes) : -1;
        if (bits >= 0 && SetAccessAcl(fd, defaults.bytes)) {
            Notify(Event::RightsChanged, fd, QString());
            return;  // the kernel sets the mode from it
        }
        mode = bits >= 0 ? mode_t(bits) : mode & S_IRWXU;
        aclLost = true;
    } else if (defaults.state == AclState::Unknown) {
        mode &= S_IRWXU;  // what the folder gives others is not known
        aclLost = true;
    }
    EndWithModeAlone(fd, mode);
}

}  // namespace

void GiveTargetPermissions(int fd, const QByteArray& target, const struct stat& st, bool& aclLost)
{
    mode_t mode = st.st_mode & 07777;
    bool group = true;
    struct stat own;
    if (::fstat(fd, &own) == 0 && own.st_gid != st.st_gid) {
        static_cast<void>(::fchown(fd, uid_t(-1), st.st_gid));
        group = ::fstat(fd, &own) == 0 && own.st_gid == st.st_gid;
        if (!group)
            mode &= ~mode_t(S_IRWXG | S_ISGID);
        Notify(Event::RightsChanged, fd, QString());
    }

    Acl acl = ReadAcl([&](void* buffer, size_t size) { return ::lgetxattr(target.constData(), kAccessAcl, buffer, size); });
    if (acl.state == AclState::Some) {
        if (!group)
            ChangeAclEntries(acl.bytes, [](quint16 tag, quint16& perm) {
                if (tag == ACL_GROUP_OBJ)
                    perm = 0;
            });
        if (SetAccessAcl(fd, acl.bytes)) {
            Notify(Event::RightsChanged, fd, QString());
            // The ACL has set the permission bits; setgid and sticky are the mode's alone.
            if ((mode & 07000) != 0 && ::fstat(fd, &own) == 0) {
                static_cast<void>(::fchmod(fd, (own.st_mode & 0777) | (mode & 07000)));
                Notify(Event::RightsChanged, fd, QString());
            }
            return;
        }
        const int bits = ModeBitsOf(acl.bytes);
        mode = (mode & 07000) | (bits >= 0 ? mode_t(bits) : mode & ~mode_t(S_IRWXG));
        aclLost = true;
    } else if (acl.state == AclState::Unknown) {
        // The group bits may be a mask over entries nobody can read: left out.
        mode &= ~mode_t(S_IRWXG);
        aclLost = true;
    }
    EndWithModeAlone(fd, mode);
}

void TakeTargetPermissions(int fd, const QString& target, bool madeAsNew, bool& aclLost)
{
    struct stat st;
    if (::lstat(Encoded(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        GiveTargetPermissions(fd, Encoded(target), st, aclLost);
    else if (!madeAsNew)
        TakeNewFilePermissions(fd, FolderOf(target), aclLost);
}

void SetAclRefused(bool refused)
{
    AclRefused() = refused;
}

void ReadUmaskAgain()
{
    Umask() = ReadUmask();
}

}  // namespace SavePath
