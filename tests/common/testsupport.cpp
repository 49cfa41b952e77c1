/*
 * Implements the shared test helpers. Some launch processes: Python, or a forked child. Others
 * read whole files and folders so before-and-after states can be compared. The rest provoke
 * failures: a nearly full disk, private mounts, a file-size limit, or refused workbook opens. The
 * fork-based helpers keep a crash, a mount or a killed child out of the test process.
 * FileWritesRefused and WorkbookWritesRefusedAfter change this process and undo it in their
 * destructors, so each must outlive the call it guards.
 */
#include "testsupport.h"

#include "testpaths.h"

#include "app/core/companionworkbook.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <unistd.h>

PythonResult RunPython(const QString& script, const QStringList& args)
{
    PythonResult r;
    QProcess p;
    QStringList all{QStringLiteral("-c"), script};
    all += args;
    // The distribution's interpreter is the one python3-openpyxl is installed for; a python3 that
    // comes first on PATH (pyenv, a virtualenv) may not have it.
    const QString debianPython = QStringLiteral("/usr/bin/python3");
    p.start(QFileInfo::exists(debianPython) ? debianPython : QStringLiteral("python3"), all);
    // On a timeout the interpreter is killed and reaped, so none is left running; exitCode stays
    // -1.
    if (!p.waitForFinished(kPatienceMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("python3 timed out or did not start");
        return r;
    }
    // A crash gives -1 instead of Qt's meaningless exit code for a crashed process.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString ShotsDir()
{
    QString dir = qEnvironmentVariable("SEVRIN_SHOTS_DIR");
    if (dir.isEmpty())
        dir = TestBuildDir() + QStringLiteral("/shots");
    QDir().mkpath(dir);
    return dir;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be read looks the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // WriteOnly truncates an existing file before the write.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QMap<QString, QByteArray> FolderSnapshot(const QString& dir)
{
    QMap<QString, QByteArray> entries;
    const QDir root(dir);
    // With Subdirectories, keys are paths relative to `dir`, such as "sub/a.txt".
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // A link or a FIFO is never opened: reading either may never end.
        QByteArray entry;
        // The link test comes first because isDir and isFile follow links. Without Qt's
        // follow-links flag, a link to a folder is recorded as a link and not entered.
        if (info.isSymLink())
            entry = "<link to " + info.symLinkTarget().toUtf8() + '>';
        else if (info.isDir())
            entry = QByteArrayLiteral("<folder>");
        else if (!info.isFile())
            entry = QByteArrayLiteral("<not a file>");
        else
            entry = ReadFile(path);
        entries.insert(root.relativeFilePath(path), entry);
    }
    return entries;
}

QStringList ChangedEntries(const QMap<QString, QByteArray>& before,
                           const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    // The first pass finds keys that are gone or changed, and the second finds added keys. For
    // example, before {a:1, b:2} and after {a:1, b:3, c:4} give ["b", "c"].
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto other = after.constFind(it.key());
        if (other == after.cend() || other.value() != it.value())
            changed << it.key();
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            changed << it.key();
    }
    changed.sort();
    return changed;
}

bool FillDiskBut(const QString& filler, int roomKb)
{
    const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray page(4096, 'f');
    off_t size = 0;
    // Writes 4096-byte pages until a write fails or returns 0.
    for (ssize_t n; fd >= 0 && (n = ::write(fd, page.constData(), std::size_t(page.size()))) > 0;)
        size += n;
    // Success needs ENOSPC as the reason the writes stopped and more than roomKb KB written. The
    // file is then shrunk by roomKb × 1024 bytes: roomKb 64 frees 65536 bytes. The fsync makes
    // that room count before the test writes.
    const bool ok = fd >= 0 && errno == ENOSPC && size > off_t(roomKb) * 1024 &&
                    ::ftruncate(fd, size - off_t(roomKb) * 1024) == 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

QString SaidInChild(const std::function<QString(const std::function<void(const QString&)>& said)>& run)
{
    constexpr std::size_t kRoom = 1 << 16;
    // The mapping is anonymous and shared and made before the fork, so the child's bytes are
    // visible to the parent. A failed fork (child -1) also reports that the child did not end.
    void* shared = ::mmap(nullptr, kRoom, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return QStringLiteral("!no shared memory");
    const pid_t child = ::fork();
    if (child == 0) {
        const auto said = [shared](const QString& text) {
            // The text is cut to kRoom − 1 bytes so the terminating zero fits.
            const QByteArray bytes = text.toUtf8().left(kRoom - 1);
            std::memcpy(shared, bytes.constData(), std::size_t(bytes.size()));
            static_cast<char*>(shared)[bytes.size()] = '\0';
            ::_exit(0);
        };
        // Both a direct `said` call and `run`'s return go through `said`, which ends the child
        // with `_exit(0)` and skips its destructors.
        said(run(said));
    }
    int status = 0;
    const QString text = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
                             ? QString::fromUtf8(static_cast<const char*>(shared))
                             : QStringLiteral("!the child did not end");
    ::munmap(shared, kRoom);
    return text;
}

bool MountInChild(const QString& at, const QByteArray& options)
{
    // A mount namespace alone works with privilege. Otherwise a user namespace supplies it, and
    // the ids are read first because inside the new namespace they are unmapped until the maps are
    // written.
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        auto put = [](const char* file, const QByteArray& line) {
            QFile f(QString::fromLatin1(file));
            return f.open(QIODevice::WriteOnly) && f.write(line) == line.size();
        };
        // Maps the one outside uid and gid onto themselves. The kernel requires setgroups to be
        // set to deny before an unprivileged gid_map write.
        if (!put("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1") ||
            !put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
            return false;
    }
    const QByteArray path = QFile::encodeName(at);
    // Making every mount private keeps the mounts below from propagating back to the parent's
    // namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    // "ro" bind-mounts the path onto itself and then remounts that bind read-only, which takes two
    // mount calls.
    if (options == "ro")
        return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    // Any other `options` text goes to tmpfs as its mount data.
    return ::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
}

// Only the soft limit changes; the saved soft limit and previous handler are put back by the
// destructor.
FileWritesRefused::FileWritesRefused(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_limit = limit.rlim_cur;
    // Ignored, the signal of a write past the limit turns into the write's error (EFBIG).
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileWritesRefused::~FileWritesRefused()
{
    // The current limits are read again so the hard limit stays as it is and only the soft one is
    // restored.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_limit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

WorkbookWritesRefusedAfter::WorkbookWritesRefusedAfter(const QString& path, int allowed)
{
    // `opens` and the copied `m_refused` pointer are shared with the stored callback, so refused()
    // sees the callback's count. Only opens of `path` count: with allowed 2, the first two go
    // through and the third and later are refused and counted.
    auto opens = std::make_shared<int>(0);
    companion::SetWriteRefusal([path, allowed, opens, refused = m_refused](const QString& p) {
        if (p != path || ++*opens <= allowed)
            return false;
        ++*refused;
        return true;
    });
}

WorkbookWritesRefusedAfter::~WorkbookWritesRefusedAfter()
{
    // An empty function removes the refusal.
    companion::SetWriteRefusal({});
}
