/*
 * Makes, at a given path, names that are not readable regular files: a device link, a FIFO, a
 * folder, an oversize file with a fixed time, and dangling or looping symbolic links. Afterwards
 * it checks, through lstat and readlink, that each is still as made. The link kinds take their
 * target from LinkTarget both when made and when checked, so the two agree. LinkChange also checks
 * that nothing has appeared where a dangling link points.
 */
#include "notafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kDevice = "/dev/zero";

// The modification time a made file is given, so that any write shows.
constexpr time_t kMadeTime = 1'000'000'000;

// What a link of `kind` at `path` holds, relative to its own folder (the folder exists, the
// name in it does not; or the folder itself is missing); empty for the other kinds.
QString LinkTarget(const QString& path, NotAFile kind)
{
    // Targets are relative, so they resolve in the link's own folder. For ".../P1.xlsx", a loop
    // points at "P1.xlsx" (itself), a missing name is "P1.xlsx.gone", and the missing folder is
    // "P1.xlsx.nofolder".
    const QString name = QFileInfo(path).fileName();
    switch (kind) {
    case NotAFile::LinkLoop:
        return name;
    case NotAFile::LinkToMissing:
        return name + QStringLiteral(".gone");
    case NotAFile::LinkIntoMissingFolder:
        return name + QStringLiteral(".nofolder/gone.xlsx");
    default:
        return QString();
    }
}

QString LinkChange(const QString& path, NotAFile kind, const QString& expected)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    char target[4096] = {};
    // readlink does not terminate its result, so the text is built from the length n, with at most
    // 4095 bytes read.
    const ssize_t n = ::readlink(name.constData(), target, sizeof target - 1);
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode) || n < 0 ||
        QFile::decodeName(QByteArray(target, int(n))) != expected)
        return QStringLiteral("no longer a link to %1").arg(expected);
    if (kind == NotAFile::LinkLoop)
        return QString();
    // Nothing made where the link points: no file, no folder on the way.
    const QString folder = QFileInfo(path).absolutePath();
    // For a link into a missing folder, only the folder (the first path component) is looked for,
    // since the file below it cannot exist without it.
    const QString made = kind == NotAFile::LinkIntoMissingFolder ? expected.section(QLatin1Char('/'), 0, 0)
                                                                  : expected;
    // lstat rather than stat, so that even a link or folder made there is found.
    if (::lstat(QFile::encodeName(folder + QLatin1Char('/') + made).constData(), &st) == 0)
        return QStringLiteral("%1 created where the link points").arg(made);
    return QString();
}

}  // namespace

QList<QPair<const char*, NotAFile>> NotAFileKinds()
{
    return {{"link to /dev/zero", NotAFile::DeviceLink},
            {"FIFO", NotAFile::Fifo},
            {"folder", NotAFile::Folder},
            {"one byte over the cap", NotAFile::Oversize},
            {"link loop", NotAFile::LinkLoop},
            {"link to a missing name", NotAFile::LinkToMissing},
            {"link into a missing folder", NotAFile::LinkIntoMissingFolder}};
}

bool MakeNotAFile(const QString& path, NotAFile kind, qint64 cap)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case NotAFile::DeviceLink:
        // symlink, like mkfifo and mkdir below, fails when the name already exists.
        return ::symlink(kDevice, name.constData()) == 0;
    case NotAFile::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0;
    case NotAFile::Folder:
        return QDir().mkdir(path);
    case NotAFile::Oversize: {
        QFile f(path);
        // NewOnly refuses an existing file, and resize extends the file without writing data. A
        // cap of 10, for example, gives 11 bytes.
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly) || !f.resize(cap + 1))
            return false;
        f.close();
        // Both the access and modification times are set to the fixed time, so that NotAFileChange
        // can spot a later write by the modification time.
        const struct timespec times[2] = {{kMadeTime, 0}, {kMadeTime, 0}};
        return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
    }
    case NotAFile::LinkLoop:
    case NotAFile::LinkToMissing:
    case NotAFile::LinkIntoMissingFolder:
        return ::symlink(QFile::encodeName(LinkTarget(path, kind)).constData(), name.constData()) == 0;
    }
    return false;
}

QString NotAFileChange(const QString& path, NotAFile kind, qint64 cap)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // lstat looks at the name itself and never through a link, so a dangling or looping link still
    // counts as present.
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("gone");
    switch (kind) {
    case NotAFile::DeviceLink: {
        // 64 bytes hold the device path; a longer target is cut short and then differs from it.
        char target[64] = {};
        const ssize_t n = ::readlink(name.constData(), target, sizeof target - 1);
        if (!S_ISLNK(st.st_mode) || n < 0 || QByteArray(target, int(n)) != kDevice)
            return QStringLiteral("no longer a link to %1").arg(QLatin1String(kDevice));
        return QString();
    }
    case NotAFile::Fifo:
        return S_ISFIFO(st.st_mode) ? QString() : QStringLiteral("no longer a FIFO");
    case NotAFile::Folder:
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("no longer a folder");
        // Hidden and system entries count too, so any entry made inside shows.
        return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                   ? QString()
                   : QStringLiteral("the folder got entries");
    case NotAFile::Oversize:
        if (!S_ISREG(st.st_mode) || qint64(st.st_size) != cap + 1)
            return QStringLiteral("size %1 instead of %2").arg(qint64(st.st_size)).arg(cap + 1);
        // A file of the right size whose modification time has moved still counts as written.
        return st.st_mtim.tv_sec == kMadeTime ? QString() : QStringLiteral("written to");
    case NotAFile::LinkLoop:
    case NotAFile::LinkToMissing:
    case NotAFile::LinkIntoMissingFolder:
        return LinkChange(path, kind, LinkTarget(path, kind));
    }
    return QString();
}
