#pragma once
// What the program keeps parsed of a file, checked against the file before each use.
//
// A file's stamp is its identity (device and inode: an atomic save renames a new file over
// the old one), its size, its modification time in nanoseconds and its status change time
// (which also moves when its permissions change: a file that could not be read may be
// readable now). It is taken by the whole path each time, so a folder on the way that was
// renamed or replaced (a library folder swapped for a new one) is seen as a change.
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

struct FileStamp
{
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const FileStamp&) const = default;
};

// What `path` names now, links followed; a stamp that does not exist when nothing is there.
FileStamp StampFile(const QString& path);

// One file's parsed content and the stamp of the file it was read from (taken before the
// read, so a file that changes during the read is read again next time). A read that failed
// is held as well, without content: a damaged file costs one attempt per change of the file.
// A file that is not there never matches: its reader decides what nothing means.
template <class T>
class FileCache
{
public:
    // What is held for `path` while the file is as `now` finds it; no match for another path,
    // a changed file, or a file that is gone.
    bool matches(const QString& path, const FileStamp& now) const
    {
        return m_held && m_path == path && now.exists && now == m_stamp;
    }
    // The content of the file at `path`: the held one while the file has not changed, else
    // read(path) (a std::unique_ptr<T>, empty when the read failed) held with the stamp.
    // nullptr when the read failed.
    template <class Read>
    T* get(const QString& path, Read&& read)
    {
        const FileStamp now = StampFile(path);
        if (!matches(path, now))
            hold(path, now, std::forward<Read>(read)(path));
        return m_value.get();
    }
    void hold(const QString& path, const FileStamp& stamp, std::unique_ptr<T> value)
    {
        m_path = path;
        m_stamp = stamp;
        m_value = std::move(value);
        m_held = true;
    }
    // After the program itself wrote the file: the stamp of what it wrote.
    void restamp(const FileStamp& stamp) { m_stamp = stamp; }
    void clear() { *this = FileCache(); }

    bool held() const { return m_held; }
    const QString& path() const { return m_path; }
    const FileStamp& stamp() const { return m_stamp; }
    T* value() const { return m_value.get(); }

private:
    QString m_path;
    FileStamp m_stamp;
    std::unique_ptr<T> m_value;
    bool m_held = false;
};
