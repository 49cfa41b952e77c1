#include "savefailure.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

std::optional<SaveCause>& Noted()
{
    thread_local std::optional<SaveCause> noted;
    return noted;
}

}  // namespace

QString WriteErrorText(int error, bool ofFile)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("디스크에 남은 공간이 없습니다");
    case EDQUOT:
        return QStringLiteral("디스크 할당량을 모두 썼습니다");
    case EFBIG:
        return QStringLiteral("파일 크기 제한에 걸렸습니다");
    case EROFS:
        return QStringLiteral("읽기 전용 파일 시스템입니다");
    case EACCES:
    case EPERM:
        return ofFile ? QStringLiteral("파일에 쓸 권한이 없습니다") : QStringLiteral("폴더에 쓸 권한이 없습니다");
    case EIO:
        return QStringLiteral("디스크 입출력 오류가 났습니다");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("폴더가 없습니다");
    default:
        return QStringLiteral("시스템이 쓰기를 거부했습니다(%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString SaveCauseText(const SaveCause& c)
{
    const QString cause = c.error != 0 ? WriteErrorText(c.error, c.ofFile) : c.detail;
    return c.concerns.isEmpty() ? cause : QStringLiteral("%1: %2").arg(cause, c.concerns);
}

void NoteSaveRefusal(const SaveCause& cause)
{
    Noted() = cause;
}

void ClearSaveRefusal()
{
    Noted().reset();
}

bool LastSaveRefusal(const QStringList& paths, SaveCause& cause)
{
    std::optional<SaveCause>& noted = Noted();
    if (!noted)
        return false;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        const QString absolute = info.absoluteFilePath();
        if (absolute == noted->target || absolute == noted->concerns || info.absolutePath() == noted->concerns) {
            cause = *noted;
            return true;
        }
    }
    return false;
}

QString RefusedSaveText(const QString& head, const QStringList& paths)
{
    QStringList lines{head};
    for (const QString& path : paths)
        if (!path.isEmpty())
            lines << path;
    SaveCause cause;
    const bool known = LastSaveRefusal(paths, cause);
    if (known)
        ClearSaveRefusal();  // said once: a later refusal of another cause is not said with it
    if (!known)
        return lines.join(QLatin1Char('\n'));
    lines << QStringLiteral("원인: ") + SaveCauseText(cause);
    if (cause.stored.isEmpty())
        lines << QStringLiteral("이번 저장으로 바뀐 파일은 없습니다.");
    else
        lines << QStringLiteral("다음 파일은 저장하기 전의 내용으로 되돌리지 못해 새 내용을 담고 있습니다.") << cause.stored;
    return lines.join(QLatin1Char('\n'));
}
