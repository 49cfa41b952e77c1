/*
 * Defines the one global application object and the parts of it that need no screen. These cover
 * reading and writing "ORVA.ini", composing the main title, deriving names from the stored paths,
 * making time stamps, and building the update-server address. The constructor sets only the
 * panel-name capacity, the minor version and the port. Until ReadConfig runs, the paths, the host
 * and the settings keep their empty or zero defaults.
 */
#include "app/core/sevrin.h"

#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/serverpost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

// The program's single instance, declared extern in the header.
CSevrinApp theApp;

namespace {

const QString kSystem = QStringLiteral("SYSTEM");

// The release that the minor version "231010" belongs to. It is part of the version shown in
// the title, so it is fixed with the version instead of following the compile date.
const QString kReleaseDate = QStringLiteral("Dec  4 2023");

// Removes every occurrence of `what` anywhere in the name, not only a trailing one.
QString WithoutAll(QString text, const QString& what)
{
    return text.remove(what);
}

}  // namespace

CSevrinApp::CSevrinApp()
{
    // The capacity matches the 100 elements of PanelNames.
    PanelNameRegistry.PanelNameCapacity = 100;
    PanelNameRegistry.PanelNameCount = 0;
    ServerSettings.MinorVersion = QStringLiteral("231010");
    ServerSettings.ServerPort = 9300;
}

CSevrinApp::~CSevrinApp() = default;

QString CSevrinApp::ConfigFilePath()
{
    // The path is relative to the working directory, not to the executable's folder, so the same
    // program started from another directory reads a different file.
    return QDir::current().filePath(QStringLiteral("ORVA.ini"));
}

bool CSevrinApp::ReadConfig()
{
    const QString ini = ConfigFilePath();
    // A name that is no regular file is never opened (a FIFO would wait for a writer): the
    // program starts on its defaults and says so.
    const FileReadStatus status = CheckRegularFile(ini, kMaxProfileBytes);
    // A missing file still counts as usable: every key then reads as its default and no problem is
    // reported.
    const bool usable = status == FileReadStatus::Ok || status == FileReadStatus::Missing;
    m_configProblem =
        usable ? QString()
               : QCoreApplication::translate("Config", "설정 파일을 읽을 수 없어 기본 설정으로 "
                                                       "시작합니다. 파일은 바꾸지 않았습니다.\n%1")
                     .arg(ini);
    auto read = [&](const char* key, const QString& def) {
        return GetProfileString(ini, kSystem, QString::fromLatin1(key), def);
    };

    AppSettings.PrintMode = LeadingInt(read("Print", QStringLiteral("0")));
    // Any nonzero leading number becomes 1, so "2" and "1" both show the buttons.
    AppSettings.ShowInsertButtons = LeadingInt(read("Button", QStringLiteral("0"))) != 0 ? 1 : 0;

    ProjectPathTableT& p = ProjectPathTable;
    const QString root = read("Path", QString());
    // An empty or absent "Path" falls back to the folder that holds the executable.
    p.RootPath = !root.isEmpty() ? root : GetFolderOfPath(GetModulePath());
    p.LibFolder = read("PathLib", QStringLiteral("LIB"));
    p.OutFolder = read("PathOut", QStringLiteral("OUT"));
    p.ProFolder = read("PathPro", QStringLiteral("PRO"));
    p.CiFolder = read("PathCI", QStringLiteral("CI"));
    // The reference workbooks have fixed file names under the library folder; only the folder
    // names come from the file.
    p.LibWorkbookPath = JoinPath(JoinPath(p.RootPath, p.LibFolder), QStringLiteral("lib_v3p4.xlsx"));
    p.BreakerWorkbookPath =
        JoinPath(JoinPath(p.RootPath, p.LibFolder), QStringLiteral("breaker_v3p4.xlsx"));
    p.CurrentProjectPath = read("lastPro", QString());
    p.FormProPath = JoinPath(p.RootPath, QStringLiteral("FORM/form.pro"));
    p.FormXlsxPath = JoinPath(p.RootPath, QStringLiteral("FORM/form.xlsx"));
    // The order follows CompanionRole, not the numbers: "_30" sits at index 4, after "_50".
    // CompanionRole indexes this table, so reordering it would send a list to the wrong workbook.
    p.CompanionSuffixTable = {
        QStringLiteral("_10.xlsx"),  QStringLiteral("_20.xlsx"),  QStringLiteral("_40.xlsx"),
        QStringLiteral("_50.xlsx"),  QStringLiteral("_30.xlsx"),  QStringLiteral("_60.xlsx"),
        QStringLiteral("_80.xlsx"),  QStringLiteral("_851.xlsx"), QStringLiteral("_852.xlsx"),
        QStringLiteral("_853.xlsx"), QStringLiteral("_854.xlsx"), QStringLiteral("_855.xlsx"),
    };

    // The update server: empty means the program asks no server at all.
    ServerSettings.ServerHost = read("ServerHost", QString()).trimmed();
    // Returns false only when a file of that name exists but CheckRegularFile rejects it; the
    // settings are filled in either way.
    return usable;
}

bool CSevrinApp::SaveLastProject()
{
    // The result of the write is discarded.
    static_cast<void>(WriteProfileString(ConfigFilePath(), kSystem, QStringLiteral("lastPro"),
                                         ProjectPathTable.CurrentProjectPath));
    return true;
}

void CSevrinApp::SetMainTitle(const QString& part1, const QString& part2)
{
    // The multi-argument arg replaces %1 to %4 in one pass, so a "%1" inside part1 or part2 is not
    // substituted again.
    m_mainTitle = QStringLiteral("Palvane 전기설계 프로그램 Ver 2.0 (%1 %2) %3%4")
                      .arg(ServerSettings.MinorVersion, kReleaseDate, part1, part2);
    // Without a sink, the title is still kept for MainTitle.
    if (TitleSink)
        TitleSink(m_mainTitle);
}

QString CSevrinApp::ProjectName() const
{
    return WithoutAll(GetFileNameOfPath(ProjectPathTable.CurrentProjectPath), QStringLiteral(".pro"));
}

QString CSevrinApp::LibraryName() const
{
    return WithoutAll(GetFileNameOfPath(ProjectPathTable.LibWorkbookPath), QStringLiteral(".xlsx"));
}

QString CSevrinApp::BreakerName() const
{
    return WithoutAll(GetFileNameOfPath(ProjectPathTable.BreakerWorkbookPath),
                      QStringLiteral(".xlsx"));
}

QString CSevrinApp::MakeTimeStamp()
{
    // For example, 09:05:03 gives "090503".
    return QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

QString CSevrinApp::MakeInsertedItemName()
{
    return QStringLiteral("_____");
}

QString CSevrinApp::MakeDateTimeSuffix()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Produces an underscore, the month and day, another underscore, then the hour, minute and
    // second, each as two digits.
    return QStringLiteral("_") + now.toString(QStringLiteral("MMdd_HHmmss"));
}

QString CSevrinApp::PostFormToServer(const QString& path, const QString& host, const QString& body)
{
    // The host comes from the caller's argument; only the port is taken from ServerSettings.
    return ::PostFormToServer(path, host, ServerSettings.ServerPort, body);
}

QString CSevrinApp::NoticeAddress() const
{
    QString host = ServerSettings.ServerHost.trimmed();
    if (host.isEmpty())
        return QString();
    QString scheme = QStringLiteral("https://");
    // The scheme test ignores letter case, but the scheme written back is lower case; a host given
    // without a scheme gets https.
    if (host.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
        scheme = QStringLiteral("http://");
        host = host.mid(7);
    } else if (host.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        host = host.mid(8);
    }
    // Trailing slashes are dropped so that the port follows the host name directly.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return scheme + host + QLatin1Char(':') + QString::number(ServerSettings.ServerPort) +
           QStringLiteral("/nboard/");
}
