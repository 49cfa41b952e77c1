// sevrin-calc: recomputes one area of a project without a window, through the same engine
// functions and stores the screens use, and prints the results as tab-separated lines.
//
//   sevrin-calc --root PROGRAM_DIR --project PROJECT_FILE COMMAND
//   sevrin-calc --help
#include "calccommand.h"
#include "calcdiagnostics.h"

#include "app/core/projectfile.h"
#include "app/core/sevrin.h"
#include "loads/core/designconditions.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/savefailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

int Fail(CalcDiagnostics& diag, const QString& line)
{
    diag.add(line);
    diag.writeToStderr();
    return 1;
}

bool ReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.isReadable();
}

// The program paths as ReadConfig sets them, rooted at --root instead of "ORVA.ini".
void SetProgramPaths(const QString& root, const QString& project)
{
    CSevrinApp::ProjectPathTableT& p = theApp.ProjectPathTable;
    p.RootPath = root;
    p.LibFolder = QStringLiteral("LIB");
    p.OutFolder = QStringLiteral("OUT");
    p.ProFolder = QStringLiteral("PRO");
    p.CiFolder = QStringLiteral("CI");
    p.LibWorkbookPath = JoinPath(JoinPath(root, p.LibFolder), QStringLiteral("lib_v3p4.xlsx"));
    p.BreakerWorkbookPath =
        JoinPath(JoinPath(root, p.LibFolder), QStringLiteral("breaker_v3p4.xlsx"));
    p.FormProPath = JoinPath(root, QStringLiteral("FORM/form.pro"));
    p.FormXlsxPath = JoinPath(root, QStringLiteral("FORM/form.xlsx"));
    p.CompanionSuffixTable = {
        QStringLiteral("_10.xlsx"),  QStringLiteral("_20.xlsx"),  QStringLiteral("_40.xlsx"),
        QStringLiteral("_50.xlsx"),  QStringLiteral("_30.xlsx"),  QStringLiteral("_60.xlsx"),
        QStringLiteral("_80.xlsx"),  QStringLiteral("_851.xlsx"), QStringLiteral("_852.xlsx"),
        QStringLiteral("_853.xlsx"), QStringLiteral("_854.xlsx"), QStringLiteral("_855.xlsx"),
    };
    p.CurrentProjectPath = project;
}

// What each command prints, for --help. A command without an entry is still listed by name.
struct CommandHelp
{
    const char* name;
    const char* text;  // what it prints, in lines of at most 72 characters
};

const CommandHelp kCommandHelp[] = {
    {"conditions",
     "The design conditions as the calculations see them: CONDITION, name,\n"
     "value for the 13 motor-table parameters, the 9 correction factors and\n"
     "the 2 total voltage-drop limits."},
    {"mcc",
     "Recomputes and stores every MCC panel of _10: LOAD, panel and the\n"
     "row's 40 texts per load row, then PANEL, panel and the panel's 20 items."},
    {"boards",
     "Recomputes and stores every panel board of _20: CIRCUIT, board and the\n"
     "row's 60 texts per circuit, then BOARD, board and the board's 13 items."},
    {"cables",
     "Recomputes every row of the cable schedule _40, stores nothing: the\n"
     "row's 112 texts per cable, in row order."},
    {"trays",
     "Recomputes every tray of _50 from its cable and PE rows, stores nothing:\n"
     "TRAY, name and the 10 result texts (sizes, occupancy, weights, type)."},
    {"transformers",
     "Sizes TR-1 to TR-5 from _30, stores nothing: TR, n and the record's 20\n"
     "fields, then TRCAP, n, connected and demand load, rating and decision."},
    {"generator",
     "Sizes the generator from _60, stores nothing: GEN outage and GEN fire\n"
     "with the sums, factors, GP and output, then GEN selected, the rating."},
    {"fault",
     "Fault currents; stores the bus results in _851.._855: INCOMING and TR n\n"
     "with 15 results each, then BUS, n, sheet, name and 15 texts per bus."},
    {"grounding",
     "The grounding design, stores nothing: SUMMARY, row (0-33) and value,\n"
     "then RESULT, group, field and text for every result shown."},
};

void AddCommandHelp(QString& text, const QString& name, const char* help)
{
    text += QStringLiteral("  %1\n").arg(name);
    if (help)
        text += QStringLiteral("      ") +
                QString::fromUtf8(help).replace(QLatin1Char('\n'), QStringLiteral("\n      ")) +
                QLatin1Char('\n');
}

QString UsageText()
{
    QString text = QStringLiteral(
        "usage: sevrin-calc --root PROGRAM_DIR --project PROJECT_FILE COMMAND\n"
        "       sevrin-calc --help\n"
        "\n"
        "Recomputes one area of a project without a window, through the program's\n"
        "own calculations and workbooks, and prints the results as UTF-8 lines of\n"
        "tab-separated fields, the kind of line first.\n"
        "\n"
        "Options:\n"
        "  --root PROGRAM_DIR       the program folder (reference workbooks in LIB/)\n"
        "  --project PROJECT_FILE   the project file (.pro), its workbooks beside it\n"
        "  -h, --help               print this text and exit\n"
        "\n"
        "Commands:\n");
    QStringList left = CalcCommandNames();
    for (const CommandHelp& h : kCommandHelp) {
        const QString name = QLatin1String(h.name);
        if (left.removeAll(name) > 0)
            AddCommandHelp(text, name, h.text);
    }
    for (const QString& name : left)
        AddCommandHelp(text, name, nullptr);
    text += QStringLiteral(
        "\n"
        "A command changes only the workbook it stores into, saved once at the end;\n"
        "one that only prints or that fails changes no file. A stored quantity that\n"
        "is no number prints \"-\", and so does a figure that is not known (the\n"
        "largest motor of an MCC panel that has a refused motor). Anything to say is\n"
        "one stderr line starting with \"sevrin-calc:\"; a failure prints no results\n"
        "and exits 1.\n");
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    RefuseWritesPastTheSizeLimit();
    QCoreApplication app(argc, argv);
    // The loaders' message boxes and the commands' lines end as one stderr line.
    CalcDiagnostics diag;
    Prompt::SetHandler(std::make_unique<CalcPromptHandler>(diag));

    QString root;
    QString project;
    QString command;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream stdoutStream(stdout);
            stdoutStream.setEncoding(QStringConverter::Utf8);
            stdoutStream << UsageText();
            stdoutStream.flush();
            return 0;
        }
        if ((a == QLatin1String("--root") || a == QLatin1String("--project")) &&
            i + 1 < args.size()) {
            (a == QLatin1String("--root") ? root : project) = args[++i];
        } else if (!a.startsWith(QLatin1String("--")) && command.isEmpty()) {
            command = a;
        } else {
            return Fail(diag, QStringLiteral("알 수 없는 인수입니다: %1").arg(a));
        }
    }
    if (root.isEmpty() || project.isEmpty() || command.isEmpty())
        return Fail(diag, QStringLiteral("usage: sevrin-calc --root PROGRAM_DIR --project "
                                        "PROJECT_FILE COMMAND (%1)")
                             .arg(CalcCommandNames().join(QLatin1Char('|'))));

    root = QFileInfo(root).absoluteFilePath();
    project = QFileInfo(project).absoluteFilePath();
    SetProgramPaths(root, project);

    // The loader's own message names a workbook that cannot be read and ends with code 1;
    // checking first gives the same one-line answer for a missing file.
    for (const QString& lib : {theApp.ProjectPathTable.LibWorkbookPath,
                               theApp.ProjectPathTable.BreakerWorkbookPath}) {
        if (!ReadableFile(lib))
            return Fail(diag, QStringLiteral("적합한 Lib 파일을 찾지 못했습니다. %1").arg(lib));
    }
    if (!ReadableFile(project))
        return Fail(diag, ProjectFileRefusal(project, ProjectFileStatus::Unreadable));
    const CalcCommandFn run = FindCalcCommand(command);
    if (!run)
        return Fail(diag, QStringLiteral("알 수 없는 명령입니다: %1").arg(command));

    theApp.LoadLibraryWorkbook();
    theApp.LoadBreakerWorkbook(true, 0);
    // Without the screens' unprotect step: it would rewrite every protected workbook of the
    // project and the program folder, and a command that only prints or that fails changes
    // no file. The stores write whatever a sheet's protection says.
    ProjectFileStatus refusal{};
    if (!theApp.LoadProjectFile(project, false, &refusal))
        return Fail(diag, ProjectFileRefusal(project, refusal));
    theApp.ProjectLoaded = 1;
    // As after every project load: the motor tables, derived tables and correction factors
    // follow the project's design conditions before any command calculates.
    ApplyProjectDesignConditions(theApp);

    QString results;
    QTextStream out(&results);
    CalcContext ctx{root, project, out, diag.stream()};
    const int code = run(ctx);
    out.flush();
    if (code == 0) {
        QTextStream stdoutStream(stdout);
        stdoutStream.setEncoding(QStringConverter::Utf8);
        stdoutStream << results;
        stdoutStream.flush();
    } else if (diag.line().isEmpty()) {
        diag.add(QStringLiteral("%1: 계산하지 못했습니다.").arg(command));
    }
    diag.writeToStderr();
    return code;
}
