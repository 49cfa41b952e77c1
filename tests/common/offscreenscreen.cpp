#include "common/offscreenscreen.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void UseOffscreenScreen(int width, int height)
{
    // The platform reads its screens from a JSON file named in its options. Each test process
    // writes its own, in a folder of its own: tests of the same size start side by side, and
    // one must not read the file while another rewrites it.
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a folder for the offscreen screen: %s\n", qPrintable(folder.errorString()));
        std::exit(1);
    }
    const QString path = folder.filePath(QStringLiteral("offscreen-%1x%2.json").arg(width).arg(height));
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
