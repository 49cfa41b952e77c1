/*
 * Keeps one note of a refused save per thread and turns it into the texts that report it. The save
 * path notes a SaveCause, often built by CauseOfRefusedStep, where a step fails; a store that
 * succeeds clears it, and a later note replaces an earlier one. LastSaveRefusal finds the note
 * only for a matching path, and RefusedSaveCauseLine and RefusedSaveText take it, so each note is
 * said at most once.
 */
#include "savefailure.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <optional>

namespace {

std::optional<SaveCause>& Noted()
{
    // thread_local, so a refusal noted on one thread is never reported for a save on another; it
    // stays empty until the first note.
    thread_local std::optional<SaveCause> noted;
    return noted;
}

}  // namespace

void RefuseWritesPastTheSizeLimit()
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of the signal's
    // default action ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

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
    case EMLINK:
        return QStringLiteral("폴더에 더 만들 수 있는 링크가 없습니다");
    case ENAMETOOLONG:
        return QStringLiteral("파일 이름이 너무 깁니다");
    case ENOMEM:
        return QStringLiteral("메모리가 모자랍니다");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("다른 프로그램이 파일을 쓰고 있습니다");
    case EXDEV:
        return QStringLiteral("다른 파일 시스템으로 옮길 수 없습니다");
    case EISDIR:
        return QStringLiteral("그 이름으로 폴더가 있습니다");
    case 0:
        return QStringLiteral("원인을 알 수 없습니다");
    default:
        // The system's own text is no sentence of ours (nor always in Korean): its number
        // lets the cause be looked up.
        return QStringLiteral("시스템이 쓰기를 거부했습니다(오류 번호 %1)").arg(error);
    }
}

SaveCause CauseOfRefusedStep(SaveStep step, const QString& target, int error, const QString& detail)
{
    const QString folder = QFileInfo(target).absolutePath();
    // A read-only file system holds the folder; a create is the folder's; a rename or a link
    // is refused for the folder's rights, else for the file (its flags, a sticky folder's rule).
    if (step == SaveStep::Read && (error == EACCES || error == EPERM))
        return {target, target, 0, true, QStringLiteral("파일을 읽을 권한이 없습니다"), {}};
    // Any Create, or EROFS at any step, concerns the folder; Replace with EACCES concerns the
    // folder, but Replace with EPERM (an immutable file, a sticky folder) concerns the file, as
    // does Write with ENOSPC.
    const bool ofFolder = error == EROFS || step == SaveStep::Create || (step == SaveStep::Replace && error == EACCES);
    return {target, ofFolder ? folder : target, error, !ofFolder, detail, {}};
}

QString NotRegularFileText()
{
    return QStringLiteral("일반 파일이 아닌 것(링크, 폴더, 장치)이 그 이름으로 있습니다");
}

QString OldContentsKeptText()
{
    return QStringLiteral("저장하기 전의 내용은 같은 폴더의 숨은 파일(.~sevrin-…)에 그대로 두었습니다.");
}

QString KeptNoBackupText(const SaveCause& c)
{
    // The detail is said only when the error is 0; error 0 without a detail gives the
    // unknown-cause text.
    const QString why = c.error != 0 || c.detail.isEmpty() ? WriteErrorText(c.error, c.ofFile) : c.detail;
    return QStringLiteral("저장하기 전의 내용을 숨은 파일로 남겨 둘 수 없어 아무 파일도 바꾸지 않았습니다. %1").arg(why);
}

QString SaveCauseText(const SaveCause& c)
{
    const QString cause = c.error != 0 || c.detail.isEmpty() ? WriteErrorText(c.error, c.ofFile) : c.detail;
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
        // A path matches as the target, as the concerned file, or by lying in the concerned
        // folder: a note about folder /d matches /d/y even though its target was /d/x.
        if (absolute == noted->target || absolute == noted->concerns || info.absolutePath() == noted->concerns) {
            cause = *noted;
            return true;
        }
    }
    return false;
}

namespace {

// The note for one of `paths`, taken: said once, a later refusal of another cause is not said
// with it.
bool TakeRefusal(const QStringList& paths, SaveCause& cause)
{
    if (!LastSaveRefusal(paths, cause))
        return false;
    ClearSaveRefusal();
    return true;
}

QString CauseLine(const SaveCause& cause)
{
    return QStringLiteral("원인: ") + SaveCauseText(cause);
}

}  // namespace

QString RefusedSaveCauseLine(const QStringList& paths)
{
    SaveCause cause;
    return TakeRefusal(paths, cause) ? CauseLine(cause) : QString();
}

QString RefusedSaveText(const QString& head, const QStringList& paths, const QStringList& after)
{
    QStringList lines{head};
    for (const QString& path : paths)
        if (!path.isEmpty())
            lines << path;
    lines << after;
    SaveCause cause;
    // Without a matching note the text stops after `after`: whether anything was stored is known
    // only with a noted cause.
    if (!TakeRefusal(paths, cause))
        return lines.join(QLatin1Char('\n'));
    lines << CauseLine(cause);
    // Empty `stored` means nothing of this save reached the disk; otherwise the files still
    // holding the new bytes are listed after this line.
    if (cause.stored.isEmpty())
        lines << QStringLiteral("이번 저장으로 바뀐 파일은 없습니다.");
    else
        lines << QStringLiteral("다음 파일은 저장하기 전의 내용으로 되돌리지 못해 새 내용을 담고 있습니다.") << cause.stored;
    return lines.join(QLatin1Char('\n'));
}
