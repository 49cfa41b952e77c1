#pragma once
// What may lie where a companion workbook should be, for the tests of what the screens say of
// a workbook that exists and cannot be read: nothing, a damaged zip, a link to /dev/zero, a
// FIFO, and links that lead to no file (to themselves, to a missing name, into a missing
// folder). Made in a test's own folder, and checked afterwards to be as they were.
#include <QList>
#include <QPair>
#include <QString>

enum class Stand { Missing, Damaged, DeviceLink, Fifo, LinkLoop, LinkToMissing, LinkIntoMissingFolder };

// The unreadable kinds with a short name each, for a table of cases.
QList<QPair<const char*, Stand>> UnreadableStands();

// Puts `stand` at `path`, replacing a file that is there (Missing: removes it). False when it
// cannot be made.
bool PlaceStand(const QString& path, Stand stand);

// "" when the path still holds what PlaceStand put there; else what changed.
QString StandChange(const QString& path, Stand stand);

// The first line said of a workbook that cannot be read, with the line break before its path.
QString UnreadableHead();
