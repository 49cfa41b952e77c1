#include "stagedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a save to `path` replaces: `path` itself. Empty for a link: nothing is written
// through one, nor put in its place.
QString ResolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? QString() : info.absoluteFilePath();
}

}  // namespace

StagedFile::~StagedFile()
{
    discard();
}

bool StagedFile::open(const QString& target)
{
    discard();
    m_error.clear();
    m_target = ResolvedTarget(target);
    if (m_target.isEmpty()) {
        m_error = QStringLiteral("%1 is a link; nothing is written through it").arg(target);
        return false;
    }
    const QFileInfo info(m_target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    int fd = -1;
    QString name;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        // A new name only, and never followed if a link already sits there.
        fd = ::open(QFile::encodeName(name).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st;
    if (::stat(QFile::encodeName(m_target).constData(), &st) == 0)
        static_cast<void>(::fchmod(fd, st.st_mode & 07777));
    m_staged = name;
    m_file = std::make_unique<QFile>();
    if (!m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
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
    if (ok && ::fsync(m_file->handle()) != 0)
        ok = false;
    if (!ok)
        m_error = m_file->error() != QFileDevice::NoError ? m_file->errorString()
                                                          : QString::fromLocal8Bit(std::strerror(errno));
    m_file->close();
    if (ok && m_file->error() != QFileDevice::NoError) {
        m_error = m_file->errorString();
        ok = false;
    }
    m_closed = true;
    if (!ok)
        discard();
    return ok;
}

bool StagedFile::commit()
{
    if (!m_closed || m_staged.isEmpty())
        return false;
    if (::rename(QFile::encodeName(m_staged).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        return false;
    }
    m_staged.clear();
    m_file.reset();
    return true;
}

void StagedFile::discard()
{
    if (m_file) {
        if (m_file->isOpen())
            m_file->close();
        m_file.reset();
    }
    if (!m_staged.isEmpty())
        ::unlink(QFile::encodeName(m_staged).constData());
    m_staged.clear();
    m_closed = false;
}
