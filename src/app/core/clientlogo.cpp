/*
 * Brings a picked client logo into the project's logo folder and returns the name it goes by
 * there. TakeClientLogo reads the file once under the picture cap and refuses bytes the workbook
 * layer will not take as a picture. A file already in that folder keeps its name; any other is
 * copied, as the same bytes, to the first free numbered name there.
 */
#include "app/core/clientlogo.h"

#include "platform/paths.h"
#include "platform/regularfile.h"
#include "platform/savefailure.h"
#include "platform/xlsxbook.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace {

// As the report reads the logo: a regular file below the picture cap.
bool ReadAll(const QString& path, QByteArray& out)
{
    return ReadRegularFile(path, kMaxPictureBytes, &out) == FileReadStatus::Ok;
}

bool SameFolder(const QString& a, const QString& b)
{
    // Canonical paths resolve links and dots, and a folder that does not exist gives an empty
    // path, so a missing logo folder never counts as the same folder.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

ClientLogoPick Refused(const QString& message)
{
    ClientLogoPick r;
    r.message = message;
    return r;
}

}  // namespace

ClientLogoPick TakeClientLogo(const QString& picked, const QString& logoFolder)
{
    QByteArray data;
    if (!ReadAll(picked, data))
        return Refused(QObject::tr("발주처 CI 파일을 읽을 수 없습니다.\n%1").arg(picked));
    if (Book().addPicture(data) < 0)
        return Refused(QObject::tr("발주처 CI 파일이 그림(JPG, PNG)이 아닙니다.\n%1").arg(picked));

    const QFileInfo source(picked);
    ClientLogoPick r;
    r.ok = true;
    r.name = source.fileName();
    if (SameFolder(source.absolutePath(), logoFolder))
        return r;

    if (!QDir().mkpath(logoFolder))
        return Refused(QObject::tr("발주처 CI 폴더를 만들 수 없습니다.\n%1").arg(logoFolder));
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    for (int n = 1; n < 1000; ++n) {
        // The first try keeps the picked name and later tries number it: "logo.png" becomes "logo
        // (2).png", then "logo (3).png", and a name without a suffix becomes "logo (2)".
        const QString name = n == 1 ? r.name : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        const QString target = JoinPath(logoFolder, name);
        const QFileInfo taken(target);
        // A name held by a file, or by a link that leads nowhere, is never written over; it is
        // reused only when it already holds exactly these bytes.
        if (taken.exists() || taken.isSymLink()) {
            QByteArray existing;
            if (ReadAll(target, existing) && existing == data) {
                r.name = name;
                return r;
            }
            continue;
        }
        // The copy is made of the bytes judged above: the picked name is not opened again.
        if (!WriteNewFile(target, data))
            return Refused(RefusedSaveText(QObject::tr("발주처 CI 파일을 CI 폴더에 복사하지 못했습니다."), {target}));
        r.name = name;
        return r;
    }
    return Refused(QObject::tr("발주처 CI 폴더에 같은 이름의 파일이 너무 많습니다.\n%1").arg(logoFolder));
}
