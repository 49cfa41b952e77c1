/*
 * Lays out a copy of the program folder: the subfolders, the two reference workbooks and two
 * forms, and a locks folder set as the runtime folder. It then moves to the working folder and
 * writes an ini there whose Path names the copy.
 */
#include "programcopy.h"

#include "testpaths.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

bool StartInProgramCopy(const QString& workDir, const QString& root)
{
    // mkpath also succeeds for folders that already exist; the first folder that cannot be made
    // stops the layout.
    for (const char* folder : {"LIB", "FORM", "PRO", "OUT", "CI", "locks"})
        if (!QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder)))
            return false;
    const QString program = ProgramDir();
    for (const char* file : {"LIB/lib_v3p4.xlsx", "LIB/breaker_v3p4.xlsx", "FORM/form.pro", "FORM/form.xlsx"}) {
        const QString to = root + QLatin1Char('/') + QLatin1String(file);
        // QFile::copy does not overwrite, so a file already present in the copy makes this fail.
        if (!QFile::copy(program + QLatin1Char('/') + QLatin1String(file), to))
            return false;
        // The build's files may be read-only; the copy is the test's to change.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/locks")));
    // The ini is written relative to the new working folder, so it must come after setCurrent.
    return QDir::setCurrent(workDir) &&
           WriteFile(QStringLiteral("ORVA.ini"), "[SYSTEM]\nPath=" + root.toUtf8() + "\n");
}
