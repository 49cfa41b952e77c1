#include "unreadablestand.h"

#include "notafile.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A zip's local header, then nothing a workbook holds.
const QByteArray kDamaged = QByteArray("PK\x03\x04", 4) + QByteArray(200, '\x7f');

}  // namespace

QList<QPair<const char*, Stand>> UnreadableStands()
{
    return {{"damaged", Stand::Damaged}, {"link to /dev/zero", Stand::DeviceLink}, {"FIFO", Stand::Fifo}};
}

bool PlaceStand(const QString& path, Stand stand)
{
    const QFileInfo there(path);
    if ((there.exists() || there.isSymLink()) && !QFile::remove(path))
        return false;
    switch (stand) {
    case Stand::Missing:
        return true;
    case Stand::Damaged: {
        QFile f(path);
        return f.open(QIODevice::NewOnly | QIODevice::WriteOnly) && f.write(kDamaged) == kDamaged.size();
    }
    case Stand::DeviceLink:
        return MakeNotAFile(path, NotAFile::DeviceLink, kMaxWorkbookBytes);
    case Stand::Fifo:
        return MakeNotAFile(path, NotAFile::Fifo, kMaxWorkbookBytes);
    }
    return false;
}

QString StandChange(const QString& path, Stand stand)
{
    switch (stand) {
    case Stand::Missing:
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink() ? QStringLiteral("created")
                                                                       : QString();
    case Stand::Damaged: {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("gone");
        return f.readAll() == kDamaged ? QString() : QStringLiteral("other bytes");
    }
    case Stand::DeviceLink:
        return NotAFileChange(path, NotAFile::DeviceLink, kMaxWorkbookBytes);
    case Stand::Fifo:
        return NotAFileChange(path, NotAFile::Fifo, kMaxWorkbookBytes);
    }
    return QStringLiteral("?");
}

QString UnreadableHead()
{
    return QStringLiteral("파일을 읽을 수 없습니다. 파일은 바꾸지 않았습니다.\n");
}
