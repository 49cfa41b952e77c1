/*
 * Takes the stamp a FileCache compares against: one stat of the whole path, links followed, with
 * both times in nanoseconds.
 */
#include "filecache.h"

#include <QFile>

#include <sys/stat.h>

FileStamp StampFile(const QString& path)
{
    struct stat sb{};
    // An empty path or a failed stat gives the default stamp, which does not exist and so never
    // matches a held one.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return FileStamp();
    FileStamp st;
    st.exists = true;
    st.size = sb.st_size;
    st.mtimeNs = std::int64_t(sb.st_mtim.tv_sec) * 1000000000LL + sb.st_mtim.tv_nsec;
    st.ctimeNs = std::int64_t(sb.st_ctim.tv_sec) * 1000000000LL + sb.st_ctim.tv_nsec;
    st.inode = sb.st_ino;
    st.device = sb.st_dev;
    return st;
}
