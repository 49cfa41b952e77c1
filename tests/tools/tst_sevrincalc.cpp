// The recalculation driver's own road: arguments, missing files and unknown commands each give
// one line on stderr and exit code 1, never a crash or a half-printed result; whatever fails,
// and whatever only prints, leaves every file of the project and the program folder as it was;
// a save that fails is reported; lists longer than their limit are computed up to the limit,
// said so once, and keep the rest of their rows in the file.
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/core/cableschedule.h"
#include "common/calcdriver.h"
#include "common/notprojectfiles.h"
#include "common/recordingprompt.h"
#include "common/stoppedbatch.h"
#include "common/testsupport.h"
#include "loads/core/boardschedule.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/mccpanel.h"
#include "loads/core/transformersizing.h"
#include "platform/xlsxbook.h"
#include "common/driverproject.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>

namespace {

// The project file, in a folder of its own (dir/project) beside the program folder's copy.
const QString kProjectName = QStringLiteral("project/P1.pro");

// Points `app` at the program folder's copy and the project (readable by everyone, as the
// unprivileged driver reads it), so the stores write the project's workbooks.
bool UseProjectFolder(CSevrinApp& app, const TempDriverProject& where)
{
    QFile(where.project()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
    UseDriverProject(app, where);
    auto& p = app.ProjectPathTable;
    p.LibWorkbookPath = where.root() + "/LIB/lib_v3p4.xlsx";
    p.BreakerWorkbookPath = where.root() + "/LIB/breaker_v3p4.xlsx";
    p.FormXlsxPath = where.root() + "/FORM/form.xlsx";
    return true;
}

// The project's workbook of this suffix.
QString Workbook(const TempDriverProject& where, const QString& suffix)
{
    return where.filePath(QStringLiteral("project/P1") + suffix);
}

// A list's stores, as the driver's commands read them.
enum class Store { Mcc, Boards, Cables, Transformers, Generator };

struct StoreInfo
{
    const char* command;
    const char* suffix;
    int sheet;
    int firstRow;  // sheet row of list row 0
    int keyColumn; // the cell that names the row
    int limit;
};

StoreInfo InfoOf(Store s)
{
    switch (s) {
    case Store::Mcc:
        return {"mcc", "_10.xlsx", 0, 6, MccCol::Number, kMaxMccLoadRows};
    case Store::Boards:
        return {"boards", "_20.xlsx", 0, 6, CcName, kMaxBoardCircuits};
    case Store::Cables:
        return {"cables", "_40.xlsx", 0, 0, 0, kCableRowLimit};
    case Store::Transformers:
        return {"transformers", "_30.xlsx", 0, 4, trcol::kNumber, kMaxTransformerLoadRows};
    case Store::Generator:
        return {"generator", "_60.xlsx", 0, 0, 0, kMaxGeneratorLoadRows};
    }
    return {};
}

// Stores row k of a list, named `key`, through the program's own store: figures the
// calculations accept (a 12 kVA three-phase light, a 100 VA lighting circuit, a feeder, a 1 kVA
// panel, a 5 kW load).
bool StoreRow(CSevrinApp& app, Store s, int k, const QString& key)
{
    const QString number = QString::number(k + 1);
    switch (s) {
    case Store::Mcc: {
        auto& row = app.MotorControlCenterBlock.MccLoadRow;
        row = {};
        row[MccCol::Name] = QStringLiteral("부하 %1").arg(number);
        row[MccCol::Number] = key;
        row[MccCol::Kind] = QStringLiteral("L1");
        row[MccCol::Kva] = QStringLiteral("12");
        row[MccCol::Spare] = QStringLiteral("N");
        row[MccCol::Phases] = QStringLiteral("3P");
        row[MccCol::StartMethod] = QStringLiteral("-");
        row[MccCol::DemandFactor] = QStringLiteral("0.8");
        return app.WriteMccLoadRow(0, k, false);
    }
    case Store::Boards: {
        auto& row = app.CabinetSizingBlock.CircuitRow;
        row = {};
        row[CcNo] = number;
        row[CcName] = key;
        row[CcUnitLoad] = QStringLiteral("100");
        row[CcQuantity] = QStringLiteral("1");
        row[CcPhase] = QStringLiteral("L1");  // a circuit on a phase the form offers
        return app.WriteCircuitRow(0, k, false);
    }
    case Store::Cables: {
        auto& row = app.CableScheduleBlock.CableRow;
        row = {};
        row[0] = number;
        row[1] = QStringLiteral("MCC-1/") + key;
        row[2] = QStringLiteral("MCC-1");
        row[3] = key;
        return app.WriteCableRow(k, false);
    }
    case Store::Transformers: {
        auto& row = app.TransformerSizingBlock.TransformerLoadRow;
        row = {};
        row[trcol::kNumber] = number;
        row[trcol::kPanel] = key;
        row[trcol::kConnectedVA] = QStringLiteral("1000");
        row[trcol::kDemandPct] = QStringLiteral("80");
        row[trcol::kDemandVA] = QStringLiteral("800");
        return app.WriteTransformerLoadRow(0, k, false);
    }
    case Store::Generator: {
        auto& row = app.GeneratorSizingBlock.GeneratorLoadRow;
        row = {};
        row[0] = number;
        row[1] = key;
        row[2] = QStringLiteral("5");
        return app.WriteGeneratorLoadRow(k, false);
    }
    }
    return false;
}

// Writes `rows` rows into the store through the program's own stores (one save); list rows
// from `tailFrom` on are named "TAIL-<n>". List row `gap`, when given, is left unwritten: the
// rows after it are stored one sheet row further down, below an empty row.
bool StoreRows(CSevrinApp& app, Store s, int rows, int tailFrom, int gap = -1)
{
    const auto key = [tailFrom](int k) {
        return (k >= tailFrom ? QStringLiteral("TAIL-%1") : QStringLiteral("R-%1")).arg(k + 1);
    };
    if (s == Store::Mcc) {
        auto& rec = app.MotorControlCenterBlock.MccPanelRecord;
        rec = {};
        rec[0] = QStringLiteral("MCC-1");
        rec[3] = QStringLiteral("TR-1");
        rec[4] = QStringLiteral("0.38");
        rec[5] = QStringLiteral("3P4W");
        if (!app.AddMccPanelSheet())
            return false;
    } else if (s == Store::Boards) {
        auto& rec = app.CabinetSizingBlock.BoardRecord;
        rec = {};
        rec[0] = QStringLiteral("LP-1");
        rec[3] = QStringLiteral("MCC-1");
        rec[4] = QStringLiteral("0.38");
        rec[5] = QStringLiteral("3P4W");
        if (!app.AddPanelBoardSheet())
            return false;
    } else if (s == Store::Transformers && !app.ReadTransformerSheet(0)) {
        return false;
    }
    CompanionBatch batch;
    bool ok = true;
    for (int k = 0; k < rows && ok; ++k) {
        const int at = gap >= 0 && k >= gap ? k + 1 : k;
        ok = StoreRow(app, s, at, key(k));
    }
    return batch.finish() && ok;
}

// The texts of list rows first .. first + count - 1 of the store's sheet, 40 cells a row, as
// the file holds them.
QStringList RowTexts(const QString& path, const StoreInfo& info, int first, int count)
{
    QStringList texts;
    Book book;
    if (!book.load(path))
        return {QStringLiteral("unreadable")};
    const Sheet* sheet = book.getSheet(info.sheet);
    for (int r = first; sheet && r < first + count; ++r) {
        QStringList cells;
        for (int c = 0; c < 40; ++c)
            cells << companion::CellText(*sheet, info.firstRow + r, c);
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

void Corrupt(const QString& path)
{
    QVERIFY(WriteFile(path, QByteArray("PK\x03\x04 not a workbook at all", 30)));
}

}  // namespace

class TestSevrinCalc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void badInvocationsExitWithOneLine_data();
    void badInvocationsExitWithOneLine();
    void helpPrintsTheUsage_data();
    void helpPrintsTheUsage();
    void notAProjectIsRefusedUntouched_data();
    void notAProjectIsRefusedUntouched();
    void failuresSayOneLine_data();
    void failuresSayOneLine();
    void filesChangeOnlyWhereACommandStores_data();
    void filesChangeOnlyWhereACommandStores();
    void failedSaveIsReportedAndChangesNothing_data();
    void failedSaveIsReportedAndChangesNothing();
    void rowsPastTheListLimitAreReportedAndKept_data();
    void rowsPastTheListLimitAreReportedAndKept();
    void rowsAfterAGapAreReportedAndKept_data();
    void rowsAfterAGapAreReportedAndKept();
    void transformerLoadsAfterAGapCountInNoTotal();
    void aKeyOfBlanksNeverEndsItsList_data();
    void aKeyOfBlanksNeverEndsItsList();
    void aLeadingByteOrderMarkIsKeptAsStored();
    void stoppedBatchIsPutBackBeforeTheCommandReads_data();
    void stoppedBatchIsPutBackBeforeTheCommandReads();
};

void TestSevrinCalc::initTestCase()
{
    RecordingPrompt::Install();
}

void TestSevrinCalc::cleanup()
{
    companion::DropCache();
}

void TestSevrinCalc::badInvocationsExitWithOneLine_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("no arguments") << "none" << "usage:";
    QTest::newRow("unknown option") << "option" << "알 수 없는 인수입니다: --bogus";
    QTest::newRow("near --help, after the command") << "near-help" << "알 수 없는 인수입니다: --helpme";
    QTest::newRow("unknown command") << "command" << "알 수 없는 명령입니다: no-such-command";
    QTest::newRow("missing project file") << "project" << "프로젝트 파일을 읽을 수 없습니다. ";
    QTest::newRow("root without LIB") << "root" << "적합한 Lib 파일을 찾지 못했습니다. ";
}

void TestSevrinCalc::badInvocationsExitWithOneLine()
{
    QFETCH(QString, what);
    QFETCH(QString, expectedText);
    const TempDriverProject made;
    QVERIFY(made.ok());
    const QString& root = made.root();
    const QString& project = made.project();
    const QString missing = made.filePath(QStringLiteral("nowhere/P1.pro"));
    const QString emptyRoot = made.filePath(QStringLiteral("empty"));

    CalcRun r;
    if (what == QLatin1String("none"))
        r = RunSevrinCalcArgs({});
    else if (what == QLatin1String("option"))
        r = RunSevrinCalcArgs({QStringLiteral("--bogus")});
    else if (what == QLatin1String("near-help"))
        r = RunSevrinCalcArgs({QStringLiteral("--root"), root, QStringLiteral("--project"), project,
                               QStringLiteral("conditions"), QStringLiteral("--helpme")});
    else if (what == QLatin1String("command"))
        r = RunSevrinCalc(root, project, QStringLiteral("no-such-command"));
    else if (what == QLatin1String("project"))
        r = RunSevrinCalc(root, missing, QStringLiteral("conditions"));
    else
        r = RunSevrinCalc(emptyRoot, project, QStringLiteral("conditions"));

    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.contains(expectedText), qPrintable(r.err));
}

void TestSevrinCalc::helpPrintsTheUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    // Asked for among other arguments, even a bad one, the help is the answer.
    QTest::newRow("with a command") << QStringList{"--root", "nowhere", "mcc", "--help"};
    QTest::newRow("after an unknown command") << QStringList{"no-such-command", "-h"};
}

void TestSevrinCalc::helpPrintsTheUsage()
{
    QFETCH(QStringList, args);
    const CalcRun r = RunSevrinCalcArgs(args);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QVERIFY2(!r.out.contains(QStringLiteral("unknown")), qPrintable(r.out));
    QVERIFY2(r.out.startsWith(QStringLiteral("usage: sevrin-calc --root PROGRAM_DIR --project PROJECT_FILE COMMAND\n")),
             qPrintable(r.out));
    for (const char* option : {"--root PROGRAM_DIR", "--project PROJECT_FILE", "-h, --help"})
        QVERIFY2(r.out.contains(QLatin1String(option)), option);
    // Every command the driver knows, each on a line of its own followed by what it prints.
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    for (const char* command : {"conditions", "mcc", "boards", "cables", "trays", "transformers",
                                "generator", "fault", "grounding"}) {
        const qsizetype at = lines.indexOf(QStringLiteral("  ") + QLatin1String(command));
        QVERIFY2(at >= 0, command);
        QVERIFY2(lines.value(at + 1).startsWith(QStringLiteral("      ")) &&
                     lines.value(at + 1).trimmed().size() > 20,
                 command);
    }
    // The kinds of line a reader of the output looks for are named.
    for (const char* kind : {"CONDITION", "LOAD", "PANEL", "CIRCUIT", "BOARD", "TRAY", "TRCAP", "GEN",
                             "INCOMING", "BUS", "SUMMARY", "RESULT"})
        QVERIFY2(r.out.contains(QLatin1String(kind)), kind);
}

void TestSevrinCalc::notAProjectIsRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("file");
    for (const auto& [name, bytes] : NotProjectFiles())
        QTest::newRow(name) << bytes;
}

void TestSevrinCalc::notAProjectIsRefusedUntouched()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("root"));
    QVERIFY(CopyProgramFolder(root));
    const QString folder = dir.filePath(QStringLiteral("P1"));
    QVERIFY(QDir().mkpath(folder));
    const QString project = folder + QStringLiteral("/P1.pro");
    QVERIFY(WriteFile(project, file));

    // A command that prints and one that stores: both stop before anything is read or written.
    for (const QString command : {QStringLiteral("conditions"), QStringLiteral("cables")}) {
        const CalcRun r = RunSevrinCalc(root, project, command);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QCOMPARE(r.err, QStringLiteral("sevrin-calc: 프로젝트 파일이 아닙니다. ") + project + QLatin1Char('\n'));
        QCOMPARE(ReadFile(project), file);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("P1.pro")});
    }
}

// Each failing file gives one stderr line with the driver's prefix that names the file, and no
// result lines: the loaders' two-line message boxes (a damaged reference or bus workbook) are
// joined, and the commands that wrote none add the prefix.
void TestSevrinCalc::failuresSayOneLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("damaged");  // LIB/... below the root, else a project suffix
    QTest::addColumn<int>("exitCode");     // -1: not this test's matter

    QTest::newRow("damaged library") << "conditions" << "LIB/lib_v3p4.xlsx" << 1;
    QTest::newRow("damaged breaker workbook") << "conditions" << "LIB/breaker_v3p4.xlsx" << 1;
    QTest::newRow("mcc") << "mcc" << "_10.xlsx" << 1;
    QTest::newRow("boards") << "boards" << "_20.xlsx" << 1;
    QTest::newRow("cables") << "cables" << "_40.xlsx" << 1;
    QTest::newRow("trays") << "trays" << "_50.xlsx" << 1;
    QTest::newRow("transformers") << "transformers" << "_30.xlsx" << 1;
    QTest::newRow("generator") << "generator" << "_60.xlsx" << 1;
    // Whether an unreadable bus workbook stops the fault run is the fault command's matter;
    // here only that its message leaves as one line.
    QTest::newRow("fault, bus workbook") << "fault" << "_851.xlsx" << -1;
}

void TestSevrinCalc::failuresSayOneLine()
{
    QFETCH(QString, command);
    QFETCH(QString, damaged);
    QFETCH(int, exitCode);
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    CSevrinApp& app = f.app();
    const QString path = damaged.startsWith(QLatin1String("LIB/"))
                             ? f.root() + QLatin1Char('/') + damaged
                             : Workbook(f, damaged);
    Corrupt(path);

    const CalcRun r = f.run(command);
    if (exitCode >= 0) {
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    }
    QVERIFY2(r.err.startsWith(QLatin1String("sevrin-calc: ")), qPrintable(r.err));
    QVERIFY2(r.err.endsWith(QLatin1Char('\n')) && r.err.count(QLatin1Char('\n')) == 1,
             qPrintable(r.err));
    QVERIFY2(r.err.contains(path), qPrintable(r.err));
}

// On a project whose workbooks and program-folder workbooks all have protected sheets (as the
// program leaves them when it closes), a command changes exactly the workbook it stores into
// (the entries below the test's folder: the program copy and the project folder): none for a
// command that only prints or that fails.
void TestSevrinCalc::filesChangeOnlyWhereACommandStores_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("damaged");  // project suffix made unreadable first, or ""
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("conditions") << "conditions" << "" << 0 << QStringList();
    QTest::newRow("cables") << "cables" << "" << 0 << QStringList();
    QTest::newRow("trays") << "trays" << "" << 0 << QStringList();
    QTest::newRow("transformers") << "transformers" << "" << 0 << QStringList();
    QTest::newRow("generator") << "generator" << "" << 0 << QStringList();
    QTest::newRow("grounding") << "grounding" << "" << 0 << QStringList();
    QTest::newRow("cables, unreadable schedule") << "cables" << "_40.xlsx" << 1 << QStringList();
    QTest::newRow("mcc, unreadable workbook") << "mcc" << "_10.xlsx" << 1 << QStringList();
    QTest::newRow("boards, unreadable workbook") << "boards" << "_20.xlsx" << 1 << QStringList();
    QTest::newRow("generator, unreadable workbook") << "generator" << "_60.xlsx" << 1 << QStringList();
    QTest::newRow("mcc stores its panels") << "mcc" << "" << 0 << QStringList{"project/P1_10.xlsx"};
    QTest::newRow("boards store their circuits") << "boards" << "" << 0 << QStringList{"project/P1_20.xlsx"};
}

void TestSevrinCalc::filesChangeOnlyWhereACommandStores()
{
    QFETCH(QString, command);
    QFETCH(QString, damaged);
    QFETCH(int, exitCode);
    QFETCH(QStringList, changed);
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    CSevrinApp& app = f.app();
    for (Store s : {Store::Mcc, Store::Boards, Store::Cables, Store::Transformers, Store::Generator})
        QVERIFY(StoreRows(app, s, 3, 3));
    app.ProtectAllWorkbooks();
    {
        Book lib;
        QVERIFY(lib.load(app.ProjectPathTable.LibWorkbookPath));
        QVERIFY(lib.getSheet(0)->protect());
        Book cables;
        QVERIFY(cables.load(Workbook(f, "_40.xlsx")));
        QVERIFY(cables.getSheet(0)->protect());
    }
    if (!damaged.isEmpty())
        Corrupt(Workbook(f, damaged));

    const QMap<QString, QByteArray> before = FolderSnapshot(f.dir());
    const CalcRun r = f.run(command);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(f.dir())), changed);
}

// A save that fails (the project's folder is read-only) is one stderr line naming the
// workbook and exit code 1; no result line is printed and no file changes.
void TestSevrinCalc::failedSaveIsReportedAndChangesNothing_data()
{
    QTest::addColumn<int>("store");
    QTest::newRow("mcc") << int(Store::Mcc);
    QTest::newRow("boards") << int(Store::Boards);
}

void TestSevrinCalc::failedSaveIsReportedAndChangesNothing()
{
    QFETCH(int, store);
    const StoreInfo info = InfoOf(Store(store));
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    CSevrinApp& app = f.app();
    QVERIFY(StoreRows(app, Store(store), 5, 5));
    const QString path = Workbook(f, QLatin1String(info.suffix));
    const QString folder = f.filePath(QStringLiteral("project"));

    // Everything readable by the driver's user (whatever the umask), the project's folder and
    // files writable by no one.
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto execute = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(f.dir(), readOnly | execute | QFile::WriteOwner));
    for (const QString& sub : {QString(), QStringLiteral("/LIB"), QStringLiteral("/FORM")}) {
        QVERIFY(QFile::setPermissions(f.root() + sub, readOnly | execute | QFile::WriteOwner));
        for (const QString& name : QDir(f.root() + sub).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(f.root() + sub + QLatin1Char('/') + name,
                                          readOnly | QFile::WriteOwner));
    }
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QVERIFY(QFile::setPermissions(folder + QLatin1Char('/') + name, readOnly));
    QVERIFY(QFile::setPermissions(folder, readOnly | execute));
    const QMap<QString, QByteArray> before = FolderSnapshot(folder);

    const CalcRun r = RunSevrinCalcUnprivileged(f.root(), f.project(), QString::fromLatin1(info.command));
    QFile::setPermissions(folder, readOnly | execute | QFile::WriteOwner);
    QVERIFY2(r.exitCode == 1, qPrintable(r.err));
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QVERIFY2(r.err.startsWith(QLatin1String("sevrin-calc: ")) && r.err.count(QLatin1Char('\n')) == 1,
             qPrintable(r.err));
    QVERIFY2(r.err.contains(path), qPrintable(r.err));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(folder)), QStringList());
}

// A list stored with 1005 rows: the command computes the first 1000, says once on stderr that
// the workbook holds more than its list takes (exit 0), and rows 1001..1005 stay in the file
// exactly as they were.
void TestSevrinCalc::rowsPastTheListLimitAreReportedAndKept_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("rowKind");  // the output lines printed per list row, or ""
    QTest::newRow("mcc") << int(Store::Mcc) << "LOAD";
    QTest::newRow("boards") << int(Store::Boards) << "CIRCUIT";
    QTest::newRow("cables") << int(Store::Cables) << "";
    QTest::newRow("transformers") << int(Store::Transformers) << "";
    QTest::newRow("generator") << int(Store::Generator) << "";
}

void TestSevrinCalc::rowsPastTheListLimitAreReportedAndKept()
{
    QFETCH(int, store);
    QFETCH(QString, rowKind);
    const StoreInfo info = InfoOf(Store(store));
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    CSevrinApp& app = f.app();
    QVERIFY(StoreRows(app, Store(store), info.limit + 5, info.limit));
    const QString path = Workbook(f, QLatin1String(info.suffix));
    const QStringList tail = RowTexts(path, info, info.limit, 6);
    QCOMPARE(tail.size(), 6);
    QVERIFY2(tail[0].contains(QStringLiteral("TAIL-%1").arg(info.limit + 1)), qPrintable(tail[0]));
    QVERIFY2(tail[4].contains(QStringLiteral("TAIL-%1").arg(info.limit + 5)), qPrintable(tail[4]));

    const CalcRun r = f.run(QString::fromLatin1(info.command));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: ") +
                        companion::RowLimitMessage(path, info.limit).replace('\n', ' ') + '\n');
    if (store == int(Store::Cables))
        QCOMPARE(r.out.count(QLatin1Char('\n')), info.limit);
    if (!rowKind.isEmpty())
        QCOMPARE(r.out.count(QLatin1Char('\n') + rowKind + QLatin1Char('\t')) +
                     (r.out.startsWith(rowKind + QLatin1Char('\t')) ? 1 : 0),
                 info.limit);
    QCOMPARE(RowTexts(path, info, info.limit, 6), tail);
}

// A list with an empty row after its first load and two rows stored below it (the first row
// left out is list row 2, one sheet row below the gap): the command computes the list up to the
// gap, exactly as it computes a project that holds only that first row, says once on stderr
// which workbook, sheet and spreadsheet row it left out (exit 0), and the rows below the gap
// stay in the file as they were: a command that only prints changes no byte.
void TestSevrinCalc::rowsAfterAGapAreReportedAndKept_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<bool>("stores");  // the command writes its results back
    QTest::newRow("mcc") << int(Store::Mcc) << "MCC-1" << true;
    QTest::newRow("boards") << int(Store::Boards) << "LP-1" << true;
    QTest::newRow("cables") << int(Store::Cables) << "Data" << false;
    QTest::newRow("transformers") << int(Store::Transformers) << "TR-1" << false;
    QTest::newRow("generator") << int(Store::Generator) << "Data" << false;
}

void TestSevrinCalc::rowsAfterAGapAreReportedAndKept()
{
    QFETCH(int, store);
    QFETCH(QString, sheetName);
    QFETCH(bool, stores);
    const StoreInfo info = InfoOf(Store(store));
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    // List row 0, the gap (row 1), then rows 2 and 3 named TAIL-2 and TAIL-3.
    QVERIFY(StoreRows(f.app(), Store(store), 3, 1, 1));
    const QString path = Workbook(f, QLatin1String(info.suffix));
    const QStringList tail = RowTexts(path, info, 1, 4);
    QCOMPARE(tail.size(), 4);
    QCOMPARE(tail[0], QString(39, QLatin1Char('|')));  // the empty row
    QVERIFY2(tail[1].contains(QStringLiteral("TAIL-2")), qPrintable(tail[1]));
    QVERIFY2(tail[2].contains(QStringLiteral("TAIL-3")), qPrintable(tail[2]));
    const QByteArray bytes = ReadFile(path);

    // The same list without what lies below the gap.
    const CommandProject reference(UseProjectFolder, kProjectName);
    QVERIFY(reference.ok());
    QVERIFY(StoreRows(reference.app(), Store(store), 1, 1));

    const CalcRun r = f.run(QString::fromLatin1(info.command));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Sheet row firstRow + 2 is spreadsheet row firstRow + 3: the first row left out.
    const QString said = companion::RowGapMessage(path, sheetName, info.firstRow + 2);
    QVERIFY(said.contains(QStringLiteral("%1행").arg(info.firstRow + 3)));
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: ") + QString(said).replace('\n', ' ') + '\n');
    const CalcRun alone = reference.run(QString::fromLatin1(info.command));
    QVERIFY2(alone.exitCode == 0 && alone.err.isEmpty(), qPrintable(alone.err));
    QVERIFY(!r.out.isEmpty());
    QCOMPARE(r.out, alone.out);
    QVERIFY(!r.out.contains(QStringLiteral("TAIL-")));

    QCOMPARE(RowTexts(path, info, 1, 4), tail);
    if (!stores)
        QCOMPARE(ReadFile(path), bytes);
}

// TR-1 with load rows on spreadsheet lines 5, 7 and 8 and line 6 empty, each row 600,000 VA
// connected at 80 % (480,000 VA demand). By hand, all three rows: ΣCL = 3 × 600,000 =
// 1,800,000 VA, ΣDL = 3 × 480,000 = 1,440,000 VA = 1440 kVA, the next standard rating 1600 kVA.
// The list ends at line 6, so the command counts line 5 alone: ΣCL = 600,000 VA, ΣDL = 480 kVA,
// rating 500 kVA, exactly as a TR-1 holding only that row; and it says that lines 7 and 8 are
// left out (from line 7 of sheet "TR-1"), never a smaller total in silence.
void TestSevrinCalc::transformerLoadsAfterAGapCountInNoTotal()
{
    const auto storeRows = [](CSevrinApp& app, const QList<int>& lines) {
        if (!app.ReadTransformerSheet(0))
            return false;
        CompanionBatch batch;
        bool ok = true;
        for (int line : lines) {
            app.TransformerSizingBlock.TransformerLoadRow = {QString::number(line), "LP-" + QString::number(line), "-",
                                                             "600000", "80", "480000", ""};
            ok = ok && app.WriteTransformerLoadRow(0, line - 5, false);  // line 5 is load row 0
        }
        return batch.finish() && ok;
    };
    const CommandProject f(UseProjectFolder, kProjectName);
    const CommandProject one(UseProjectFolder, kProjectName);
    const CommandProject three(UseProjectFolder, kProjectName);
    QVERIFY(f.ok() && one.ok() && three.ok());
    QVERIFY(storeRows(f.app(), {5, 7, 8}));
    QVERIFY(storeRows(one.app(), {5}));
    QVERIFY(storeRows(three.app(), {5, 6, 7}));
    const QString path = Workbook(f, QStringLiteral("_30.xlsx"));

    const auto capLine = [](const CalcRun& run) {
        for (const QString& l : run.out.split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("TRCAP\t1\t")))
                return l;
        return QString();
    };
    const CalcRun r = f.run(QStringLiteral("transformers"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: ") +
                        companion::RowGapMessage(path, QStringLiteral("TR-1"), 6).replace('\n', ' ') +
                        '\n');
    const CalcRun alone = one.run(QStringLiteral("transformers"));
    const CalcRun all = three.run(QStringLiteral("transformers"));
    QVERIFY2(alone.exitCode == 0 && all.exitCode == 0, qPrintable(alone.err + all.err));
    const QString gapCap = capLine(r);
    QCOMPARE(gapCap, capLine(alone));
    // ΣCL, ΣDL and the rating: 600,000 VA, 480 kVA and 500 kVA, not 1,800,000, 1440 and 1600.
    const QStringList gapFields = gapCap.split(QLatin1Char('\t'));
    const QStringList allFields = capLine(all).split(QLatin1Char('\t'));
    QCOMPARE(gapFields.size(), 8);
    QCOMPARE(allFields.size(), 8);
    QVERIFY2(QString(gapFields[2]).remove(QLatin1Char(',')).startsWith(QLatin1String("600000")), qPrintable(gapCap));
    QVERIFY2(QString(allFields[2]).remove(QLatin1Char(',')).startsWith(QLatin1String("1800000")), qPrintable(capLine(all)));
    QVERIFY2(gapFields[5].startsWith(QLatin1String("500")), qPrintable(gapCap));
    QVERIFY2(allFields[5].startsWith(QLatin1String("1600")), qPrintable(capLine(all)));
}

// Ten rows whose fourth has a key of blanks only: the list goes on to its tenth row, as the
// list of ten with every key filled, and nothing is said of a gap. A byte order mark (U+FEFF)
// is such a blank: the file holds it as EF BB BF, the same bytes that mark an encoding, and it
// is read as the character it is, not dropped to an empty key.
void TestSevrinCalc::aKeyOfBlanksNeverEndsItsList_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("echoes");  // the command prints each row's key
    const QString bom(QChar(0xFEFF));
    const struct
    {
        const char* name;
        QString key;
    } keys[] = {
        {"byte order mark", bom},
        {"two byte order marks", bom + bom},
        {"byte order mark and a space", bom + QLatin1Char(' ')},
        {"zero-width space", QString(QChar(0x200B))},
        {"space", QStringLiteral(" ")},
    };
    const struct
    {
        const char* name;
        Store store;
        bool echoes;
    } stores[] = {{"boards", Store::Boards, true}, {"mcc", Store::Mcc, true}, {"cables", Store::Cables, true},
                  {"generator", Store::Generator, false}};
    for (const auto& st : stores)
        for (const auto& k : keys)
            QTest::addRow("%s, %s", st.name, k.name) << int(st.store) << k.key << st.echoes;
}

void TestSevrinCalc::aKeyOfBlanksNeverEndsItsList()
{
    QFETCH(int, store);
    QFETCH(QString, key);
    QFETCH(bool, echoes);
    const StoreInfo info = InfoOf(Store(store));
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    // List rows 0 .. 9; rows 4 .. 9 named TAIL-5 .. TAIL-10.
    QVERIFY(StoreRows(f.app(), Store(store), 10, 4));
    const QString path = Workbook(f, QLatin1String(info.suffix));
    {
        Book book;
        QVERIFY(book.load(path));
        QVERIFY(book.getSheet(info.sheet)->writeStr(info.firstRow + 3, info.keyColumn, key));
        QVERIFY(book.save(path));
    }
    const CalcRun r = f.run(QString::fromLatin1(info.command));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(!r.err.contains(QStringLiteral("빈 행에서")), qPrintable(r.err));
    for (int k = 5; echoes && k <= 10; ++k)
        QVERIFY2(r.out.contains(QStringLiteral("TAIL-%1").arg(k)), qPrintable(r.out));
    // The key is kept as stored, also by a command that writes its results back.
    QCOMPARE(RowTexts(path, info, 3, 1).value(0).split(QLatin1Char('|')).value(info.keyColumn), key);
}

// A number cell stored as U+FEFF before "1" (the circuit's NO.) is echoed and stored back as
// stored, the mark included.
void TestSevrinCalc::aLeadingByteOrderMarkIsKeptAsStored()
{
    const StoreInfo info = InfoOf(Store::Boards);
    const CommandProject f(UseProjectFolder, kProjectName);
    QVERIFY(f.ok());
    QVERIFY(StoreRows(f.app(), Store::Boards, 3, 3));
    const QString path = Workbook(f, QLatin1String(info.suffix));
    const QString marked = QString(QChar(0xFEFF)) + QLatin1Char('1');
    {
        Book book;
        QVERIFY(book.load(path));
        QVERIFY(book.getSheet(info.sheet)->writeStr(info.firstRow, CcNo, marked));
        QVERIFY(book.save(path));
    }
    const CalcRun r = f.run(QStringLiteral("boards"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QLatin1Char('\t') + marked + QLatin1Char('\t')), qPrintable(r.out));
    Book book;
    QVERIFY(book.load(path));
    QCOMPARE(book.getSheet(info.sheet)->readStr(info.firstRow, CcNo), std::optional<QString>(marked));
}

void TestSevrinCalc::stoppedBatchIsPutBackBeforeTheCommandReads_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : {"conditions", "mcc", "boards", "cables", "trays", "transformers", "generator", "fault",
                                "grounding"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

// A run stopped at the 3rd rename of its batch over the bus pages _851.._853 left two of them
// of the new run: every command puts them back before it reads the project, and says so on its
// one stderr line, naming them. A command that does not store the bus pages leaves them as
// they were before the stopped run, byte for byte.
void TestSevrinCalc::stoppedBatchIsPutBackBeforeTheCommandReads()
{
    QFETCH(QString, command);
    const TempDriverProject f(kProjectName);
    QVERIFY(f.ok());
    QStringList pages;
    QMap<QString, QByteArray> before;
    for (int n = 851; n <= 853; ++n) {
        pages << Workbook(f, QStringLiteral("_%1.xlsx").arg(n));
        Book book;
        QVERIFY(book.addSheet(QStringLiteral("TR-1")));
        QVERIFY(book.save(pages.back()));
        before[pages.back()] = ReadFile(pages.back());
    }
    const int status = BatchKilledAtRename(pages, 3);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    QCOMPARE(ReadFile(pages[0]), QByteArray("P1_851.xlsx new"));

    const CalcRun r = f.run(command);
    QVERIFY2(r.err.startsWith(QLatin1String("sevrin-calc: ")) && r.err.count(QLatin1Char('\n')) == 1, qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("되돌렸습니다")) && r.err.contains(pages[0]) && r.err.contains(pages[1]),
             qPrintable(r.err));
    if (command != QLatin1String("fault"))
        for (const QString& page : pages)
            QCOMPARE(ReadFile(page), before[page]);
    QVERIFY(!ReadFile(pages[0]).endsWith("new"));
}

QTEST_GUILESS_MAIN(TestSevrinCalc)
#include "tst_sevrincalc.moc"
