/*
 * Places, and later checks, what may stand where a workbook is expected: nothing, a damaged zip
 * written from kDamaged, or a link or FIFO. The links and the FIFO are made by MakeNotAFile and
 * checked by NotAFileChange. KindOf maps the Stand value for them, and both get kMaxWorkbookBytes.
 * A check with StandChange is meaningful only for the same Stand that PlaceStand used on that
 * path.
 */
#include "unreadablestand.h"

#include "notafile.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A zip's local header, then nothing a workbook holds.
const QByteArray kDamaged = QByteArray("PK\x03\x04", 4) + QByteArray(200, '\x7f');

// The name that is no file of each stand made by MakeNotAFile.
NotAFile KindOf(Stand stand)
{
    switch (stand) {
    case Stand::Fifo: return NotAFile::Fifo;
    case Stand::LinkLoop: return NotAFile::LinkLoop;
    case Stand::LinkToMissing: return NotAFile::LinkToMissing;
    case Stand::LinkIntoMissingFolder: return NotAFile::LinkIntoMissingFolder;
    // DeviceLink falls under default. Missing and Damaged never reach here, because both callers
    // handle them first.
    default: return NotAFile::DeviceLink;
    }
}

}  // namespace

QList<QPair<const char*, Stand>> UnreadableStands()
{
    // Missing is left out of the table because it is absent, not unreadable.
    return {{"damaged", Stand::Damaged},
            {"link to /dev/zero", Stand::DeviceLink},
            {"FIFO", Stand::Fifo},
            {"link loop", Stand::LinkLoop},
            {"link to a missing name", Stand::LinkToMissing},
            {"link into a missing folder", Stand::LinkIntoMissingFolder}};
}

bool PlaceStand(const QString& path, Stand stand)
{
    const QFileInfo there(path);
    // isSymLink is tested too because exists() follows links and is false for a loop or a dangling
    // link, which must still be removed.
    if ((there.exists() || there.isSymLink()) && !QFile::remove(path))
        return false;
    switch (stand) {
    case Stand::Missing:
        return true;
    case Stand::Damaged: {
        QFile f(path);
        // NewOnly fails if something appeared at the path after the removal.
        return f.open(QIODevice::NewOnly | QIODevice::WriteOnly) && f.write(kDamaged) == kDamaged.size();
    }
    case Stand::DeviceLink:
    case Stand::Fifo:
    case Stand::LinkLoop:
    case Stand::LinkToMissing:
    case Stand::LinkIntoMissingFolder:
        return MakeNotAFile(path, KindOf(stand), kMaxWorkbookBytes);
    }
    // Reached only by a value outside the enum.
    return false;
}

QString StandChange(const QString& path, Stand stand)
{
    switch (stand) {
    case Stand::Missing:
        // Anything now at the path, including a dangling link, counts as "created".
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink() ? QStringLiteral("created")
                                                                       : QString();
    case Stand::Damaged: {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("gone");
        // Whole contents are compared, so appended or rewritten bytes give "other bytes".
        return f.readAll() == kDamaged ? QString() : QStringLiteral("other bytes");
    }
    case Stand::DeviceLink:
    case Stand::Fifo:
    case Stand::LinkLoop:
    case Stand::LinkToMissing:
    case Stand::LinkIntoMissingFolder:
        return NotAFileChange(path, KindOf(stand), kMaxWorkbookBytes);
    }
    return QStringLiteral("?");
}

QString UnreadableHead()
{
    return QStringLiteral("파일을 읽을 수 없습니다. 파일은 바꾸지 않았습니다.\n");
}
