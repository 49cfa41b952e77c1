/*
 * Provides the low-level file steps of the save path: private files under fresh random names,
 * files without names (O_TMPFILE) later linked in through /proc, removal only while a name still
 * refers to a known inode, and reading a folder's names. TryNewNames drives both CreatePrivate and
 * LinkUnnamed, retrying on a taken name. UnnamedAllowed is one process-wide switch that
 * CanMakeUnnamed reads, so a test can force the named fallback.
 */
#include "savepath.h"

#include "savenames.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Caps the retries of TryNewNames at 100 names.
constexpr int kNameAttempts = 100;

bool& UnnamedAllowed()
{
    static bool allowed = true;
    return allowed;
}

}  // namespace

// Unnamed files are given their name through /proc: without it, every copy is a named one.
bool SavePath::CanMakeUnnamed()
{
    // LinkUnnamedAs names unnamed files through /proc/self/fd, so without it unnamed files are
    // refused.
    return UnnamedAllowed() && ::access("/proc/self/fd", X_OK) == 0;
}

void SavePath::SetUnnamedAllowed(bool allowed)
{
    UnnamedAllowed() = allowed;
}

bool SavePath::TryNewNames(const QByteArray& in, const char* prefix, const std::function<Try(const QByteArray& name)>& attempt)
{
    for (int i = 0; i < kNameAttempts; ++i) {
        // With `in` "/a" a name becomes "/a/" + prefix + 16 hex digits; with empty `in` it is
        // relative to the caller's folder descriptor.
        const QByteArray name = in.isEmpty() ? RandomName(prefix) : in + '/' + RandomName(prefix);
        switch (attempt(name)) {
        case Try::Done:
            return true;
        case Try::Taken:
            continue;
        case Try::Stop:
            return false;
        }
    }
    // After 100 taken names, false, with errno as the last try left it.
    return false;
}

int SavePath::CreatePrivate(int dfd, const QByteArray& in, const char* prefix, int access, int lockMode, QByteArray& name,
                            const std::function<void(int fd, const QByteArray& name)>& created)
{
    int fd = -1;
    TryNewNames(in, prefix, [&](const QByteArray& candidate) {
        // A new name only, and never followed if a link already sits there.
        fd = ::openat(dfd, candidate.constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno == EEXIST ? Try::Taken : Try::Stop;
        if (created)
            created(fd, candidate);
        struct stat st;
        // A link count of 0 means a sweep removed the new name between open and lock; the file is
        // dropped and another name is tried.
        if (::flock(fd, lockMode) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            return Try::Taken;
        }
        name = candidate;
        return Try::Done;
    });
    return fd;
}

int SavePath::MakeUnnamed(int dfd, const char* path, int access, mode_t mode)
{
    if (!CanMakeUnnamed())
        return -1;
    // O_TMPFILE makes the file in the folder `path`; a file system without it fails and -1 is
    // returned.
    const int fd = ::openat(dfd, path, O_TMPFILE | access | O_CLOEXEC, mode);
    if (fd >= 0)
        static_cast<void>(::flock(fd, LOCK_EX));
    return fd;
}

bool SavePath::LinkUnnamedAs(int fd, int dfd, const char* name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    // AT_SYMLINK_FOLLOW makes linkat name the open file behind the /proc entry; linkat fails with
    // EEXIST rather than replace an existing name.
    return ::linkat(AT_FDCWD, self.constData(), dfd, name, AT_SYMLINK_FOLLOW) == 0;
}

bool SavePath::LinkUnnamed(int fd, int dfd, const QByteArray& in, const char* prefix, QByteArray& name)
{
    return TryNewNames(in, prefix, [&](const QByteArray& candidate) {
        if (!LinkUnnamedAs(fd, dfd, candidate.constData()))
            return errno == EEXIST ? Try::Taken : Try::Stop;
        name = candidate;
        return Try::Done;
    });
}

bool SavePath::StillNamed(int dfd, const char* name, const struct stat& st)
{
    struct stat now;
    // AT_SYMLINK_NOFOLLOW makes a link put at the name compare by its own inode, so it never
    // matches.
    return ::fstatat(dfd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

bool SavePath::RemoveIfStillNamed(int dfd, const char* name, const struct stat& st)
{
    return StillNamed(dfd, name, st) && ::unlinkat(dfd, name, 0) == 0;
}

void SavePath::ForEachName(int dfd, const std::function<void(QByteArrayView name)>& take)
{
    // A descriptor of its own: one that shared its reading position with `dfd` would move it.
    const int own = ::openat(dfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // fdopendir takes over `own` and closedir closes it; only if fdopendir fails is `own` closed
    // by hand.
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        take(QByteArrayView(entry->d_name));
    ::closedir(dir);
}
