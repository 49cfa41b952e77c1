#pragma once
// Names that stand for no file a program should read: a link to a device that never ends
// (/dev/zero), a FIFO (whose open waits for a writer), a folder, a sparse file one byte above a
// size cap, and links that lead to no file at all - to themselves, to a missing name in an
// existing folder, into a missing folder - which are there and no workbook yet. Made in a
// test's own folder, and checked afterwards to be as they were, with nothing created where a
// link points.
#include <QList>
#include <QPair>
#include <QString>

enum class NotAFile { DeviceLink, Fifo, Folder, Oversize, LinkLoop, LinkToMissing, LinkIntoMissingFolder };

// The kinds with a short name each, for a table of cases.
QList<QPair<const char*, NotAFile>> NotAFileKinds();

// Puts one at `path` (nothing may be there yet); `cap` is the size an Oversize file passes by
// one byte. False when it cannot be made.
bool MakeNotAFile(const QString& path, NotAFile kind, qint64 cap);

// Empty when `path` still is what MakeNotAFile made (the same link target, still a FIFO, an
// empty folder, a file of cap + 1 bytes with its time, nothing where a link to nothing
// points); else what changed.
QString NotAFileChange(const QString& path, NotAFile kind, qint64 cap);
