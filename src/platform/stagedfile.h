#pragma once
// A file written beside the one it replaces and put in place later, so that several files can
// be replaced together: all are written first, and only when every one is on the disk does any
// of them take its target's place (a rename in the target's own folder, which is atomic).
//
// The staged file is made new (never opened through a link that someone placed at its name),
// in the folder of the file a link at the target leads to, as an atomic save replaces a
// link's target and keeps the link. It takes the target's permissions, or those of a new file.
// A staged file that is not put in place is removed.
#include <QFile>
#include <QString>

#include <memory>

class StagedFile
{
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Makes the staged file for `target`. False when nothing can be made in its folder.
    [[nodiscard]] bool open(const QString& target);
    // Where the bytes go, between open() and close().
    QIODevice* device();
    // Writes what the device holds through to the disk and closes it; false, and the staged
    // file removed, when any write failed (a full disk, a file-size limit).
    [[nodiscard]] bool close();
    // Puts the closed file in its target's place; false (the staged file removed, the target
    // as it was) when the rename fails.
    [[nodiscard]] bool commit();
    // Removes the staged file; the target stays as it was.
    void discard();

    QString errorString() const { return m_error; }

private:
    QString m_target;  // links resolved
    QString m_staged;
    std::unique_ptr<QFile> m_file;
    bool m_closed = false;
    QString m_error;
};
