#include "common/offscreenscreen.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

void UseOffscreenScreen(int width, int height)
{
    // The platform reads its screens from a JSON file named in its options.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("offscreen-%1x%2.json").arg(width).arg(height));
    QFile file(path);
    const QByteArray config = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, )"
                                             R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                  .arg(width)
                                  .arg(height)
                                  .toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config) != config.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));
}
