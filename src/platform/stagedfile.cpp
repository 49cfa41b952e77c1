#include "stagedfile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The permissions a new file gets: 0666 less the umask. Read from the process status, since
// umask() itself would change the mask for every thread while it is asked.
mode_t NewFileMode()
{
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray& line : lines)
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint m = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(m & 0777);
                break;
            }
    }
    return 0666 & ~mask;
}

// Unnamed files are given their name through /proc: without it, every copy is a named one.
bool CanMakeUnnamed()
{
    return UnnamedAllowed() && ::access("/proc/self/fd", X_OK) == 0;
}

// The copy takes what the target grants, and only that: where the copy cannot have the
// target's group, the group's permissions are left out rather than given to another group.
void TakeTargetPermissions(int fd, const QString& target)
{
    struct stat st;
    if (::lstat(Encoded(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        static_cast<void>(::fchmod(fd, NewFileMode()));
        return;
    }
    mode_t mode = st.st_mode & 07777;
    struct stat own;
    if (::fstat(fd, &own) == 0 && own.st_gid != st.st_gid) {
        static_cast<void>(::fchown(fd, uid_t(-1), st.st_gid));
        if (::fstat(fd, &own) != 0 || own.st_gid != st.st_gid)
            mode &= ~mode_t(S_IRWXG | S_ISGID);
    }
    static_cast<void>(::fchmod(fd, mode));
}

struct Backup
{
    QString name;  // a hard link to what the target held, empty when none could be made
    int lockFd = -1;
    bool targetExisted = false;
};

// Links what `target` holds now under a staged name, locked so that no other save takes it
// for a leftover while this one may still need it.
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
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewStagedName(FolderOf(target));
        if (::link(Encoded(target).constData(), Encoded(name).constData()) == 0) {
            b.name = name;
            return b;
        }
        if (errno != EEXIST)
            break;
    }
    // A file system without hard links: a private copy of the bytes serves instead.
    if (b.lockFd < 0)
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
        ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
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
    // its owner alone anything until it is complete.
    int fd = -1;
    if (CanMakeUnnamed()) {
        fd = ::open(Encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            static_cast<void>(::flock(fd, LOCK_EX));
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
        TakeTargetPermissions(m_fd, m_target);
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
        for (std::size_t i = 0; i < files.size(); ++i)
            backups[i] = BackUp(files[i]->target());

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
