#include "app/core/projectfolder.h"

#include "app/core/projectfile.h"
#include "app/core/sevrin.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/savefailure.h"
#include "platform/stagedfile.h"
#include "platform/stoppedsaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsWindowsDeviceName(const QString& number)
{
    // CON, PRN, AUX, NUL, COM1..9, LPT1..9, also with an extension ("CON.txt").
    const QString stem = number.section(QLatin1Char('.'), 0, 0).toUpper();
    static const QStringList fixed{QStringLiteral("CON"), QStringLiteral("PRN"),
                                   QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (fixed.contains(stem))
        return true;
    if (stem.size() == 4 && (stem.startsWith(QStringLiteral("COM")) || stem.startsWith(QStringLiteral("LPT"))))
        return stem[3] >= QLatin1Char('1') && stem[3] <= QLatin1Char('9');
    return false;
}

}  // namespace

int MaxProjectNumberBytes()
{
    // Every file of the project is named after the number, the report ("_MMdd_HHmmss.xlsx")
    // included; the longest must still be a name the file systems take.
    int longestSuffix = int(QByteArrayLiteral(".pro").size());
    for (const QString& suffix : ProjectWorkbookSuffixes())
        longestSuffix = std::max(longestSuffix, int(suffix.toUtf8().size()));
    const QString report = CSevrinApp::MakeDateTimeSuffix() + QStringLiteral(".xlsx");
    longestSuffix = std::max(longestSuffix, int(report.toUtf8().size()));
    return kMaxFileNameBytes - longestSuffix;
}

ProjectNumberCheck CheckProjectNumber(const QString& number)
{
    if (number.trimmed().isEmpty())
        return ProjectNumberCheck::Empty;
    if (number == QStringLiteral(".") || number == QStringLiteral(".."))
        return ProjectNumberCheck::BadName;
    for (const QChar c : number) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return ProjectNumberCheck::BadName;
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            return ProjectNumberCheck::BadName;
    }
    if (number.front().isSpace() || number.back().isSpace() || number.endsWith(QLatin1Char('.')))
        return ProjectNumberCheck::BadName;
    if (IsWindowsDeviceName(number))
        return ProjectNumberCheck::BadName;
    if (number.toUtf8().size() > MaxProjectNumberBytes())
        return ProjectNumberCheck::TooLong;
    return ProjectNumberCheck::Ok;
}

QString ProjectFileIn(const QString& parentFolder, const QString& number)
{
    return JoinPath(JoinPath(parentFolder, number), number + QStringLiteral(".pro"));
}

QStringList ExistingProjectFiles(const QString& projectFile)
{
    QStringList found;
    if (projectFile.isEmpty())
        return found;
    if (FileExists(projectFile))
        found.append(projectFile);
    for (const QString& path : ProjectWorkbookPaths(projectFile))
        if (FileExists(path))
            found.append(path);
    return found;
}

ProjectCreateResult CreateProjectFrom(const QString& source, const QString& target,
                                      const QString& number, bool withWorkbooks)
{
    ProjectCreateResult result;
    if (!ExistingProjectFiles(target).isEmpty()) {
        result.status = ProjectCreateStatus::TargetExists;
        return result;
    }

    // A copy of something else with a "ProjectNumber" added would open as a project.
    if (QFileInfo(source).isFile() && CheckProjectFile(source) != ProjectFileStatus::Ok) {
        result.status = ProjectCreateStatus::SourceRefused;
        return result;
    }

    const QString folder = GetFolderOfPath(target);
    bool folderCreated = false;
    if (!QFileInfo(folder).isDir()) {
        // One level only: a missing project folder above it is a setup fault to report.
        if (!QDir().mkdir(folder)) {
            result.status = ProjectCreateStatus::FolderFailed;
            return result;
        }
        folderCreated = true;
    }

    QStringList created;
    auto undo = [&] {
        for (const QString& path : created)
            QFile::remove(path);
        if (folderCreated)
            QDir().rmdir(folder);
    };

    if (!QFileInfo(source).isFile() || !CopyRegularFile(source, target, kMaxProfileBytes)) {
        undo();
        result.status = ProjectCreateStatus::CopyFailed;
        return result;
    }
    created.append(target);

    if (withWorkbooks) {
        // A save of the source's workbooks stopped between its renames is put back first: the
        // copy takes the project as it stood, never half of one save.
        static_cast<void>(PutBackStoppedBatches(GetFolderOfPath(source)));
        const QStringList from = ProjectWorkbookPaths(source);
        const QStringList to = ProjectWorkbookPaths(target);
        for (int i = 0; i < from.size(); ++i) {
            if (!FileExists(from[i]))
                continue;  // the source project never stored that list
            // Read whole and written anew: a workbook name that is a link to a device or a
            // FIFO is not copied (it is one of the failed copies).
            if (CopyRegularFile(from[i], to[i], kMaxWorkbookBytes))
                created.append(to[i]);
            else
                result.failedWorkbooks.append(from[i]);
        }
    }

    if (!WriteProfileString(target, QStringLiteral("Project_Introduce"),
                            QStringLiteral("ProjectNumber"), number)) {
        undo();
        result.failedWorkbooks.clear();
        result.status = ProjectCreateStatus::NumberFailed;
        return result;
    }
    return result;
}

QString ProjectNotMadeText(const QString& target, const QString& source)
{
    return RefusedSaveText(QObject::tr("프로젝트 파일을 만들지 못했습니다."), {target},
                           {QObject::tr("원본: %1").arg(source)});
}

ProjectDeleteResult DeleteProjectFiles(const QString& projectFile)
{
    ProjectDeleteResult result;
    if (!projectFile.endsWith(QStringLiteral(".pro"), Qt::CaseInsensitive) ||
        GetFileNameOfPath(projectFile).size() <= 4)
        return result;

    // A stopped save's batch is put back before the files go: put back after them, its backups
    // would bring deleted workbooks back.
    const QString projectFolder = GetFolderOfPath(projectFile);
    if (!projectFolder.isEmpty())
        static_cast<void>(PutBackStoppedBatches(projectFolder));

    // The project file and its workbooks all sit in the project file's folder.
    QStringList files{projectFile};
    files += ProjectWorkbookPaths(projectFile);
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (info.isDir() || !QFile::remove(path))
            result.notDeleted.append(path);
        else
            result.deletedAny = true;
    }

    const QString folder = GetFolderOfPath(projectFile);
    const QString name = GetFileNameOfPath(ProjectBasePath(projectFile));
    // A save that was stopped may have left its unfinished copy here; nothing else of a
    // stranger's is touched.
    if (!folder.isEmpty())
        RemoveLeftoverStagedFiles(folder);
    if (!folder.isEmpty() && !name.isEmpty() && GetFileNameOfPath(folder) == name)
        result.folderRemoved = QDir().rmdir(folder);  // refuses a folder that is not empty
    return result;
}
