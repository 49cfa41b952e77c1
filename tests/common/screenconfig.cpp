/*
 * Selects Qt's offscreen platform with one screen of the given size at 96 dpi, described in a JSON
 * file in the caller's temporary folder.
 */
#include "screenconfig.h"

#include "testsupport.h"

#include <QTemporaryDir>

bool UseOffscreenScreen(const QTemporaryDir& dir, QSize size)
{
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    const QByteArray json = QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, )"
                                           R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(size.width())
                                .arg(size.height())
                                .toUtf8();
    // On an invalid folder or a failed write, QT_QPA_PLATFORM is left untouched and false is
    // returned.
    if (!dir.isValid() || !WriteFile(config, json))
        return false;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    return true;
}
