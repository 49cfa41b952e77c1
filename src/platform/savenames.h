#pragma once
// The names the save path gives its hidden files: a prefix and 16 random hex digits, and a path
// as the file system has it.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace SavePath {

// The staged copies' and backups' prefix; a copy left by a stopped run is known by its form.
inline constexpr char kStagedPrefix[] = ".~sevrin-";

// A path as the file system has it.
inline QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The folder of `absolutePath`.
inline QString FolderOf(const QString& absolutePath)
{
    return QFileInfo(absolutePath).absolutePath();
}

// A hidden name of the save path: `prefix` and 16 random lower-case hex digits.
QByteArray RandomName(const char* prefix);
bool IsRandomName(QByteArrayView name, QByteArrayView prefix);
// IsStagedFileName of a name as the file system has it.
bool IsStagedName(QByteArrayView name);

}  // namespace SavePath
