#pragma once
// The file steps every copy, backup and journal of the save path is made and removed by: new
// private files under new names (or none), and names removed only while they are still the
// file meant.
#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <sys/stat.h>

namespace SavePath {

// Whether a file can be made without a name (and named later through /proc).
bool CanMakeUnnamed();
// Tests only: false makes every file a named one, as on a file system without unnamed files.
void SetUnnamedAllowed(bool allowed);

// What one try under a new name came to.
enum class Try {
    Done,
    Taken,  // the name is in use (or was taken from under it): another name
    Stop    // errno says why
};
// Calls `attempt(name)` with new random names of `prefix` until one is Done (true) or Stops,
// at most 100 times; `in` (a folder's path, or empty for a name of a folder's descriptor) goes
// before each. errno is the last failure's when it returns false.
bool TryNewNames(const QByteArray& in, const char* prefix, const std::function<Try(const QByteArray& name)>& attempt);

// Creates a file under a new random name of `prefix` in `dfd` (`in` before the name, as for
// TryNewNames), with `access` (O_WRONLY, O_RDWR) and the owner's permissions alone, never
// following a link already there, and locks it with `lockMode`. Another save's sweep may have
// taken the new name for a leftover before the lock: with the lock held and the name still the
// file's, no sweep takes it from now on; otherwise another name. `created`, when given, is
// called once the file exists, before its lock. The locked descriptor with `name`, or -1.
int CreatePrivate(int dfd, const QByteArray& in, const char* prefix, int access, int lockMode, QByteArray& name,
                  const std::function<void(int fd, const QByteArray& name)>& created = {});

// Makes a file without a name in the folder `path` of `dfd`, with `access` and `mode`, and
// locks it; -1 where the file system or the platform has no unnamed files.
int MakeUnnamed(int dfd, const char* path, int access, mode_t mode);
// Gives the unnamed file open at `fd` the name `name` of `dfd`, through /proc, never over
// anything of that name. False, with errno (EEXIST: the name is taken), when it cannot.
bool LinkUnnamedAs(int fd, int dfd, const char* name);
// Gives the unnamed file open at `fd` a new random name of `prefix` in `dfd` (`in` before it),
// through /proc. False, with errno, when none can be had.
bool LinkUnnamed(int fd, int dfd, const QByteArray& in, const char* prefix, QByteArray& name);

// Whether `name` of `dfd` (not followed) is still the file of `st`, by device and inode. With
// `st` the status of a file held open, this is that very file, and it has a name still: its
// inode cannot be another file's while it is open.
bool StillNamed(int dfd, const char* name, const struct stat& st);
// Removes `name` from `dfd` only while it is still the file of `st`: a name taken over since
// stays.
bool RemoveIfStillNamed(int dfd, const char* name, const struct stat& st);

// Calls `take(name)` for every name of the folder `dfd`, as the folder gives it: a crowded
// folder's names are never all copied.
void ForEachName(int dfd, const std::function<void(QByteArrayView name)>& take);

}  // namespace SavePath
