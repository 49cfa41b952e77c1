#pragma once
// A copy of the build's program folder for the tests that start the whole program: the
// reference workbooks and forms the test may change, the empty PRO, OUT and CI folders, a lock
// folder of its own, and an "ORVA.ini" in `workDir` (made the working folder) that points at
// the copy.
#include <QString>

// Lays out `root` and starts in `workDir`; false when a folder, copy or file could not be made.
bool StartInProgramCopy(const QString& workDir, const QString& root);
