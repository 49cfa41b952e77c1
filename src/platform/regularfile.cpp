#include "regularfile.h"

#include "savefailure.h"
#include "stagedfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileReadStatus Judge(const struct stat& st, qint64 maxBytes)
{
    if (!S_ISREG(st.st_mode))
        return FileReadStatus::NotRegular;
    if (qint64(st.st_size) > maxBytes)
        return FileReadStatus::TooLarge;
    return FileReadStatus::Ok;
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads to the end of the file into `bytes`, sized to what fstat saw; a file that grows while
// it is read is followed up to the cap.
FileReadStatus ReadAllBytes(int fd, qint64 expected, qint64 maxBytes, QByteArray* bytes)
{
    bytes->resize(qsizetype(expected) + 1);
    qint64 used = 0;
    for (;;) {
        if (used == bytes->size()) {
            if (used > maxBytes)
                return FileReadStatus::TooLarge;
            bytes->resize(qsizetype(std::min(used * 2, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, bytes->data() + used, size_t(bytes->size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileReadStatus::Unreadable;
        }
        if (n == 0)
            break;
        used += n;
    }
    if (used > maxBytes)
        return FileReadStatus::TooLarge;
    bytes->resize(qsizetype(used));
    return FileReadStatus::Ok;
}

// What a name that could not be looked at or opened (`error`, links followed) stands for: a
// link of that name that leads to nothing - a loop, a link to a missing name or into a missing
// folder - is there and no regular file; only a name with nothing behind it at all is missing.
FileReadStatus NotFound(const QByteArray& name, int error)
{
    struct stat own;
    if (::lstat(name.constData(), &own) == 0)
        return S_ISLNK(own.st_mode) ? FileReadStatus::NotRegular : FileReadStatus::Unreadable;
    return error == ENOENT || error == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
}

}  // namespace

bool NothingNamed(const QString& path)
{
    if (path.isEmpty())
        return true;
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

FileReadStatus CheckRegularFile(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return FileReadStatus::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return NotFound(name, errno);
    return Judge(st, maxBytes);
}

FileReadStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* out)
{
    out->clear();
    const FileReadStatus looked = CheckRegularFile(path, maxBytes);
    if (looked != FileReadStatus::Ok)
        return looked;
    // Without O_NONBLOCK a FIFO put in the file's place after the look would hold the open
    // until some writer came; with it the open returns and fstat below refuses the FIFO.
    const QByteArray name = QFile::encodeName(path);
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return NotFound(name, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return FileReadStatus::Unreadable;
    const FileReadStatus opened = Judge(st, maxBytes);
    if (opened != FileReadStatus::Ok)
        return opened;
    QByteArray bytes;
    FileReadStatus status;
    try {
        status = ReadAllBytes(fd.get(), qint64(st.st_size), maxBytes, &bytes);
    } catch (const std::bad_alloc&) {
        return FileReadStatus::NoMemory;
    }
    if (status == FileReadStatus::Ok)
        *out = std::move(bytes);
    return status;
}

bool WriteNewFile(const QString& path, const QByteArray& bytes)
{
    // Written as every save writes its copy (private, under no name or a hidden one) and
    // named only once whole, over nothing: a run stopped meanwhile (killed, or by its
    // file-size limit) leaves no cut file under the name, at most a hidden copy that the next
    // save into the folder removes. The file gets what a plain create in its folder gives.
    StagedFile file;
    if (!file.open(path))
        return false;
    if (file.device()->write(bytes) != bytes.size()) {
        file.discardFailed();
        return false;
    }
    if (!file.close() || !file.commitNew())
        return false;
    ClearSaveRefusal();
    return true;
}

bool CopyRegularFile(const QString& from, const QString& to, qint64 maxBytes)
{
    QByteArray bytes;
    return ReadRegularFile(from, maxBytes, &bytes) == FileReadStatus::Ok && WriteNewFile(to, bytes);
}

QString FileReadProblem(FileReadStatus status, const QString& path)
{
    switch (status) {
    case FileReadStatus::Ok:
        return QString();
    case FileReadStatus::Missing:
        return QStringLiteral("file not found: %1").arg(path);
    case FileReadStatus::NotRegular:
        return QStringLiteral("not a regular file: %1").arg(path);
    case FileReadStatus::TooLarge:
        return QStringLiteral("file too large: %1").arg(path);
    case FileReadStatus::Unreadable:
        return QStringLiteral("cannot read %1").arg(path);
    case FileReadStatus::NoMemory:
        return QStringLiteral("not enough memory to read %1").arg(path);
    }
    return QString();
}

bool SaveTargetUsable(const QString& path)
{
    // A link, whatever it leads to, takes no save: nothing is written through one, and the
    // link is not replaced by a file either.
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) && NothingNamed(path);
    return S_ISREG(st.st_mode);
}

namespace {

// Whether the file or folder at `path` is append-only or immutable: nobody may rename over,
// remove or replace such a file, nor change the entries of such a folder. Unknown flags (a
// file system without them, a file this user cannot open) count as none.
bool AppendOnlyOrImmutable(const QByteArray& path, int extraFlags)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | extraFlags);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return known && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

}  // namespace

bool SaveTargetWritable(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    auto refuse = [&](SaveStep step, int error, const QString& detail = QString()) {
        NoteSaveRefusal(CauseOfRefusedStep(step, absolute, error, detail));
        return false;
    };
    // The cause access() gives for `name` (a read-only file system, or no right to write).
    auto accessError = [](const QByteArray& name) { return ::access(name.constData(), W_OK) == 0 ? EACCES : errno; };
    if (path.isEmpty()) {
        NoteSaveRefusal({QString(), QString(), 0, true, QStringLiteral("저장할 파일의 이름이 없습니다"), {}});
        return false;
    }
    if (!SaveTargetUsable(path))
        return refuse(SaveStep::Replace, 0, NotRegularFileText());
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    const QByteArray file = QFile::encodeName(target.absoluteFilePath());
    const QByteArray dir = QFile::encodeName(folder);
    // The file's bytes are written into a copy of the owner's, and its rights given to it:
    // a file that this user may not write is not replaced either.
    if (target.exists() && !target.isWritable())
        return refuse(SaveStep::Write, accessError(file));
    if (!QFileInfo(folder).isWritable())
        return refuse(SaveStep::Create, accessError(dir));
    // What the rename into place would be refused for although both take writes: an
    // append-only or immutable file or folder, or, in a sticky folder such as a shared /tmp,
    // a file of another user in a folder of another user.
    if (AppendOnlyOrImmutable(dir, O_DIRECTORY))
        return refuse(SaveStep::Create, EPERM);
    struct stat fileStat;
    if (::lstat(file.constData(), &fileStat) != 0)
        return true;  // a new file: the folder decides
    if (AppendOnlyOrImmutable(file, 0))
        return refuse(SaveStep::Replace, EPERM);
    struct stat dirStat;
    const uid_t me = ::geteuid();
    if (me != 0 && ::stat(dir.constData(), &dirStat) == 0 && (dirStat.st_mode & S_ISVTX) &&
        fileStat.st_uid != me && dirStat.st_uid != me)
        return refuse(SaveStep::Replace, EPERM);
    return true;
}
