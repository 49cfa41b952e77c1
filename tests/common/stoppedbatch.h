#pragma once
// A run stopped between the renames of a batch, as a kill leaves it: for the tests of what the
// next open of the files' folder makes of it.
#include <QStringList>

#include <functional>

// In a child process: runs `run` and dies by SIGKILL just before the save path's rename number
// `killAt` (1 the first). The child's wait status (-1 when it could not be started).
int KilledAtRename(const std::function<void()>& run, int killAt);

// In a child process: stores "<file name> new" into every one of `targets` as one batch and
// dies by SIGKILL just before its rename number `killAt`. The child's wait status.
int BatchKilledAtRename(const QStringList& targets, int killAt);
