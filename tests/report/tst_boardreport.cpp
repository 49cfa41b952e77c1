// The panel-board report sheet: a fixture project of two boards (one with 72 circuits) on the
// panel-board screen, written through the report driver and the real template and read back
// with openpyxl.
#include "common/recordingprompt.h"
#include "loads/boardfixture.h"
#include "reportproject.h"

#include "cable/core/cableapp.h"
#include "loads/core/boardschedule.h"
#include "loads/core/branchcircuit.h"
#include "loads/core/designconditions.h"
#include "app/gui/rowlistmodel.h"
#include "loads/gui/boardinstallationpage.h"
#include "loads/gui/boardscreen.h"
#include "loads/gui/boardsheetpage.h"
#include "report/gui/panelboardreport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <limits>
#include <memory>

namespace {

const QString kSheet = QStringLiteral("부하");

// The current project's panel-board workbook, no cached companion book, the cable design
// inputs (30 degC in air, single-core from 16 mm2, pf 0.9, 100 % of the breaking capacity) and
// a board demand factor of 70 %; the board's design conditions are left to apply.
auto& UseBoardProjectAt70Percent()
{
    boardfixture::UseProject(theApp, theApp.ProjectPathTable.CurrentProjectPath);
    companion::DropCache();
    SetCableDesignInputs(theApp);
    theApp.CabinetSizingBlock.DemandFactorPct() = "70";
    return theApp.CabinetSizingBlock;
}

}  // namespace

class TestBoardReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sheet();
    void noScreenWritesNothing();
    void designPagesOfAProjectWithoutBoards();
    void refusedPhaseIsDashedAndWarned();
    void refusedVoltageIsWarned();
    void circuitBeyondItsBreakerTableIsWarned();
    void dashLeftByAMendedConditionIsComputed();
    void runLeavesTheScreenAsItWas();
    void unknownGeneratorFlagIsShownAgainAfterTheRun();
    void runningDropOverTheBranchLimitIsMarked_data();
    void runningDropOverTheBranchLimitIsMarked();

private:
    ReportSheetScreen<CBoardScreen> m_sheet{Screen::PanelBoard};
};

void TestBoardReport::initTestCase()
{
    QVERIFY2(QFileInfo::exists(ReportTemplatePath()), "the build writes FORM/form.xlsx");
    RecordingPrompt::Install();
    UseProgramLibraryAndBreakers();
    m_sheet.start(2, std::make_shared<PanelBoardReportWriter>());
}

void TestBoardReport::cleanupTestCase()
{
    m_sheet.finish();
}

void TestBoardReport::sheet()
{
    ReportProgramFolder folder(ReportTemplatePath());
    auto& b = UseBoardProjectAt70Percent();
    ApplyPanelBoardDesignConditions(theApp);

    // LN-1: 72 circuits of 100 VA on L1; LN-2 (generator-backed, 1P3W): one of 100 VA on L3.
    std::vector<CircuitCells> ln1;
    for (int j = 0; j < 72; ++j)
        ln1.push_back(LightingCircuit(j + 1, QStringLiteral("L1"), QStringLiteral("CBR|10")));
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"}, ln1));
    QVERIFY(AddPanelBoard(1, {"LN-2", "2F", "돌출형", "LN-1", "0.22", "1P3W", "O"},
                          {LightingCircuit(1, QStringLiteral("L3"), QStringLiteral("MCB"))}));
    QVERIFY(boardfixture::WriteCableSchedule(theApp.CompanionPath(CSevrinApp::CableWorkbook),
                                             {{"LN-1", "4P", "100AF", "75AT", "25kA"}}));
    QVERIFY(boardfixture::WriteBusWorkbook(theApp.BusWorkbookPath(0), {{"LN-1", "12.5", "6.25"}}));
    m_sheet.screen->RefreshPanelBoardPages(0);

    const QString report = folder.outFolder() + QStringLiteral("/boards.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    // The 72nd circuit has no room on the page: a warning of the run, not dropped silently.
    // LN-2's breaker cell holds no bar, so no breaker type: named by its cell (row 1 on sheet
    // row 7, column L) as a type without its curve part, computed with the MCCB3 table.
    QCOMPARE(host.progress, (QStringList{"부하-0", "부하-1"}));
    QCOMPARE(host.warnings,
             (QStringList{"부하 LN-1: 71개를 넘는 회로는 출력하지 않음",
                          QStringLiteral("부하: 저장된 값을 읽을 수 없습니다: %1 시트 LN-2 셀 L7 "
                                         "(차단기 TYPE \"MCB\"). 곡선 부분(\"|\" 뒤)이 없어 순시 배수(Inst.)는 \"-\"입니다. "
                                         "MCCB3 표로 계산했습니다. I2는 \"-\"입니다.")
                              .arg(theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook))}));

    // Hand figures: LN-1 carries 72 x 100 VA on L1: 7200 VA, 32.73 A, 100 %; at 70 % 5.04 kVA,
    // 5.04 / sqrt3 / 0.38 = 7.66 A -> "8". LN-2: 100 VA on L3, 0.07 kVA, 0 A.
    const auto& f = b.CorrectionFactors();
    const std::vector<SheetCell> cells = {
        // Design pages: headers, the air temperature and its factor, the literal, the
        // threshold, tN and the breaker maker.
        {0, 26, "Rev."}, {1, 2, "시험 플랜트"}, {1, 26, "2026.12.11"}, {0, 54, "Rev."},
        {1, 58, "시험 플랜트"}, {38, 7, "30℃"}, {38, 13, f[0]}, {43, 13, "1.0"},
        {53, 16, f[8]}, {19, 34, "16"}, {20, 34, "16"}, {26, 34, "0.9"}, {45, 37, "100"},
        {38, 63, "0.01"}, {15, 62, "LS Metasol"},
        // LN-1's page (c = 84).
        {0, 110, "Rev."}, {1, 86, "시험 플랜트"}, {2, 86, "LN-1"}, {2, 93, "B1"},
        {2, 101, "TR-1"}, {3, 93, "일반부하"}, {3, 101, "3P"}, {3, 103, "4W"},
        {3, 105, "0.38"}, {2, 110, "12.500"}, {3, 110, "6.250"},
        {6, 84, "1"}, {6, 85, "전등-1"}, {6, 87, "100"}, {6, 89, "100.00"},
        {6, 90, "L1"}, {6, 96, "CBR"}, {6, 97, "10"}, {6, 98, "2"}, {6, 100, "16.00"},
        {6, 104, "HFIX"}, {6, 105, "1.50"}, {76, 84, "71"}, {76, 85, "전등-71"},
        {77, 91, "7200.00"}, {77, 92, "0.00"}, {78, 91, "7200.00"}, {79, 91, "32.73"},
        {80, 91, "100.00 %"}, {77, 98, "70%"}, {78, 98, "5.04"}, {78, 105, "8"},
        {79, 101, "MCCB"}, {79, 107, "4P"}, {80, 98, "100"}, {80, 102, "75"}, {80, 105, "25"},
        // LN-2's page (c = 112): a breaker text without a bar goes whole into the second cell.
        {2, 114, "LN-2"}, {3, 121, "비상부하"}, {3, 129, "1P"}, {3, 131, "3W"},
        {3, 133, "0.22"}, {2, 138, "-"}, {6, 124, ""}, {6, 125, "MCB"}, {77, 121, "100.00"},
        {78, 126, "0.07"}, {78, 133, "0"}, {80, 126, ""},
    };
    const QStringList lines = ReadReportSheet(report, kSheet, 84 + 28 * 2, cells);
    // The unused board blocks are gone with their frames.
    QCOMPARE(lines.mid(1, 4), NothingBeyondLines());
    QCOMPARE(lines.mid(5), SheetCellLines(cells));
}

void TestBoardReport::noScreenWritesNothing()
{
    // Without the panel-board screen the writer leaves the sheet as it found it.
    CBoardScreen* screen = TheScreen<CBoardScreen>();
    theApp.SetScreen(Screen::PanelBoard, nullptr);
    Book book;
    Sheet* sheet = book.addSheet(QStringLiteral("부하"));
    sheet->writeStr(2, 200, QStringLiteral("block"));
    RecordingHost host;
    ReportSheetJob job;
    job.sheet = sheet;
    job.templateSheet = 2;
    job.host = &host;
    PanelBoardReportWriter().WriteSheet(job);
    theApp.SetScreen(Screen::PanelBoard, screen);
    QCOMPARE(sheet->readStr(2, 200).value_or(QString()), QStringLiteral("block"));
    QVERIFY(host.progress.isEmpty());
}

// A project without panel boards still has the design conditions its cable sheet is sized
// with: the three design pages print them under their headers (never a blank page), and the
// fifty board pages are removed.
void TestBoardReport::designPagesOfAProjectWithoutBoards()
{
    ReportProgramFolder folder(ReportTemplatePath());
    boardfixture::UseProject(theApp, theApp.ProjectPathTable.CurrentProjectPath);
    companion::DropCache();
    // 30 degC in air, single-core from 16 mm2, pf 0.85, efficiency 0.9, drops 3 / 2 / 5 %,
    // tN 0.01 s, LS Metasol, inrush margin 1.1.
    auto& b = theApp.CabinetSizingBlock;
    SetCableDesignInputs(theApp);
    b.ConductorCriteriaText = {"0.85", "0.9", "3", "2", "5", "100", "1.0"};
    b.BreakerCriteriaText = {"1.1", "LS Metasol"};
    ApplyPanelBoardDesignConditions(theApp);
    m_sheet.screen->RefreshPanelBoardPages(0);
    QCOMPARE(m_sheet.screen->BoardPage()->BoardList()->rows()->rowCount(), 0);

    const QString report = folder.outFolder() + QStringLiteral("/noboards.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    QCOMPARE(host.progress, QStringList{"부하-0"});
    QCOMPARE(host.warnings, QStringList());

    const auto& f = b.CorrectionFactors();
    const std::vector<SheetCell> cells = {
        // Every page's header: revision, project name and date.
        {0, 26, "Rev."}, {1, 2, "시험 플랜트"}, {1, 26, "2026.12.11"},
        {0, 54, "Rev."}, {1, 30, "시험 플랜트"}, {1, 54, "2026.12.11"},
        {0, 82, "Rev."}, {1, 58, "시험 플랜트"}, {1, 82, "2026.12.11"},
        // Installation: the air temperature and its factor, the one-circuit literal.
        {38, 7, "30℃"}, {38, 13, f[0]}, {43, 13, "1.0"},
        // Conductor size: threshold, pf, efficiency, feeder and branch drops.
        {19, 34, "16"}, {26, 34, "0.85"}, {27, 34, "0.9"}, {34, 34, "3"}, {34, 37, "2"},
        // Breaker rating: maker, inrush margin, tN.
        {15, 62, "LS Metasol"}, {27, 61, "1.1"}, {38, 63, "0.01"},
    };
    QCOMPARE(ReadReportSheet(report, kSheet, 84, cells), CleanSheetLines(QStringLiteral("$A$1:$CF$81"), cells));
}

// A stored circuit on a phase none the circuit form offers ("L9"), its row holding an earlier
// run's figures: the page shows what the screen shows, "-" for its figures with "Chk" and "-"
// for the board's totals (never 100 VA short), and the run names it among its warnings instead
// of a message box per board.
void TestBoardReport::refusedPhaseIsDashedAndWarned()
{
    ReportProgramFolder folder(ReportTemplatePath());
    auto& b = UseBoardProjectAt70Percent();
    ApplyPanelBoardDesignConditions(theApp);
    const std::vector<CircuitCells> circuits = {
        LightingCircuit(1, QStringLiteral("L1"), QStringLiteral("CBR|10")),
        LightingCircuit(2, QStringLiteral("L1"), QStringLiteral("CBR|10"))};
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"}, circuits));
    // The second circuit's phase edited by hand after it was computed on L1.
    std::vector<CircuitCells> rows;
    QVERIFY(ReadBoardCircuits(theApp, 0, rows));
    b.CircuitRow = rows[1];
    b.CircuitRow[CcPhase] = QStringLiteral("L9");
    QVERIFY(theApp.WriteCircuitRow(0, 1, false));
    m_sheet.screen->RefreshPanelBoardPages(0);

    RecordingPrompt* prompt = RecordingPrompt::Install();
    const QString report = folder.outFolder() + QStringLiteral("/refused.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    // Named by its cell: circuit row 2 lies on sheet row 8, the phase in column F.
    QCOMPARE(host.warnings,
             QStringList{QStringLiteral("부하: 저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 F8 (Ph \"L9\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook))});
    // Said once, in the run's closing summary of its warnings.
    QStringList said;
    for (const QString& m : prompt->messages)
        if (m.contains(QStringLiteral("(Ph \"L9\")")))
            said << m;
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QStringLiteral("확인할 사항 1건")), qPrintable(said[0]));

    const int c = 84;  // LN-1's page
    const std::vector<SheetCell> cells = {
        // The sound circuit: 100 VA on L1.
        {6, c + 5, "100.00"}, {6, c + 6, "L1"}, {6, c + 7, "100.00"},
        // The refused one: its load, its phase as stored, "-" figures, "Chk" verdicts.
        {7, c + 5, "100.00"}, {7, c + 6, "L9"}, {7, c + 7, "-"}, {7, c + 10, "-"},
        {7, c + 16, "-"}, {7, c + 18, "Chk"}, {7, c + 19, "Chk"}, {7, c + 21, "-"},
        {7, c + 23, "-"}, {7, c + 25, "-"},
        // Totals: phase loads, total, currents, shares, demand and main current.
        {77, c + 7, "-"}, {77, c + 8, "-"}, {77, c + 9, "-"}, {78, c + 7, "-"},
        {79, c + 7, "-"}, {80, c + 7, "-"}, {78, c + 14, "-"}, {78, c + 21, "-"},
    };
    const QStringList lines = ReadReportSheet(report, kSheet, c + 28, cells);
    QCOMPARE(lines.mid(5), SheetCellLines(cells));
}

// A board voltage (A4) edited to a text that is no number above 0: the run names the cell
// among its warnings, once, as it names a refused circuit cell; the page prints the voltage
// as stored and the totals, which do not rest on it (100 + 100 VA on L1).
void TestBoardReport::refusedVoltageIsWarned()
{
    ReportProgramFolder folder(ReportTemplatePath());
    UseBoardProjectAt70Percent();
    ApplyPanelBoardDesignConditions(theApp);
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "abc", "3P4W", "X"},
                          {LightingCircuit(1, QStringLiteral("L1"), QStringLiteral("CBR|10")),
                           LightingCircuit(2, QStringLiteral("L1"), QStringLiteral("CBR|10"))}));
    m_sheet.screen->RefreshPanelBoardPages(0);

    const QString report = folder.outFolder() + QStringLiteral("/voltage.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    QCOMPARE(host.warnings,
             QStringList{QStringLiteral("부하: 저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 A4 (전압[kV] \"abc\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook))});
    const int c = 84;  // LN-1's page
    const std::vector<SheetCell> cells = {{3, c + 21, "abc"}, {77, c + 7, "200.00"}, {78, c + 7, "200.00"}};
    const QStringList lines = ReadReportSheet(report, kSheet, c + 28, cells);
    QCOMPARE(lines.mid(5), SheetCellLines(cells));
}

// A circuit whose current lies beyond its breaker table shows "-" with the board's totals: the
// run names it among its warnings, in the words of the driver's line, once, and shows no box
// per board. MCB.csv ends at "2,63,63,C,10"; 14000 VA on L1, two poles: 14000 / 220 = 63.64 A.
void TestBoardReport::circuitBeyondItsBreakerTableIsWarned()
{
    ReportProgramFolder folder(ReportTemplatePath());
    UseBoardProjectAt70Percent();
    ApplyPanelBoardDesignConditions(theApp);
    CircuitCells beyond = CircuitInputs(QStringLiteral("14000"), QStringLiteral("1"), QStringLiteral("L1"),
                                        QStringLiteral("20"), QStringLiteral("MCB|C"), QStringLiteral("2"),
                                        QStringLiteral("FCV"), QStringLiteral("A"), QStringLiteral("2"));
    beyond[CcNo] = QStringLiteral("2");
    beyond[CcName] = QStringLiteral("전열-2");
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"},
                          {LightingCircuit(1, QStringLiteral("L1"), QStringLiteral("CBR|10")), beyond}));
    m_sheet.screen->RefreshPanelBoardPages(0);

    RecordingPrompt* prompt = RecordingPrompt::Install();
    const QString report = folder.outFolder() + QStringLiteral("/beyond.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    // Circuit row 2 lies on sheet row 8.
    const QString line = QStringLiteral("차단기 표를 넘는 전류입니다: %1 시트 LN-1 8행 (IB 63.64 A, MCB 표의 "
                                        "최대 정격 63.00 A). 이 행의 결과와 분전반의 합계는 \"-\"입니다.")
                             .arg(theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook));
    QCOMPARE(host.warnings, QStringList{QStringLiteral("부하: ") + line});
    QStringList said;
    for (const QString& m : prompt->messages)
        if (m.contains(line))
            said << m;
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QStringLiteral("확인할 사항 1건")), qPrintable(said[0]));

    const int c = 84;  // LN-1's page
    const std::vector<SheetCell> cells = {
        {7, c + 5, "-"}, {7, c + 10, "-"}, {7, c + 18, "Chk"}, {77, c + 7, "-"}, {78, c + 7, "-"}};
    const QStringList lines = ReadReportSheet(report, kSheet, c + 28, cells);
    QCOMPARE(lines.mid(5), SheetCellLines(cells));
}

// A circuit stored while the air temperature could not be read (its size and what rests on
// it "-", both verdicts "Chk"), the condition since put back: the run's "계산" computes it
// again, the page shows what the driver gives and nothing is warned. By hand (as sheet()):
// 100 VA / 220 V = 0.45 A, CBR 16 A (data/CBR.csv begins at 16 A), HFIX method A 1.5 mm2
// (Table B.52.3, 19 A at 30 degC); I2 = 1.3 x 16 = 20.8 < 1.45 x 19 = 27.55; tZ = (143 x 1.5 /
// 2000)^2 = 0.0115 s > tN 0.01 s.
void TestBoardReport::dashLeftByAMendedConditionIsComputed()
{
    ReportProgramFolder folder(ReportTemplatePath());
    UseBoardProjectAt70Percent();
    ApplyPanelBoardDesignConditions(theApp);
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"},
                          {LightingCircuit(1, QStringLiteral("L1"), QStringLiteral("CBR|10"))}));
    std::vector<CircuitCells> rows;
    QVERIFY(ReadBoardCircuits(theApp, 0, rows));
    const CircuitCells sound = rows[0];
    QCOMPARE(sound[CcSize], QStringLiteral("1.50"));
    {
        AppCableLookup lookup(theApp);
        BranchCircuitConditions cond = BranchCircuitConditionsFromApp(theApp);
        cond.airAmbient = std::numeric_limits<double>::quiet_NaN();
        RecalcStoredCircuitRow(rows[0], cond, lookup);
    }
    QCOMPARE(rows[0][CcSize], QStringLiteral("-"));
    QCOMPARE(rows[0][CcIb], sound[CcIb]);
    theApp.CabinetSizingBlock.CircuitRow = rows[0];
    QVERIFY(theApp.WriteCircuitRow(0, 0, false));
    m_sheet.screen->RefreshPanelBoardPages(0);

    const QString report = folder.outFolder() + QStringLiteral("/mended.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    QCOMPARE(host.warnings, QStringList());
    const int c = 84;  // LN-1's page
    const std::vector<SheetCell> cells = {{6, c + 18, "OK"}, {6, c + 19, "OK"}, {6, c + 21, "1.50"}};
    const QStringList lines = ReadReportSheet(report, kSheet, c + 28, cells);
    QCOMPARE(lines.mid(5), SheetCellLines(cells));
    // Stored as computed, as the driver stores it.
    QVERIFY(ReadBoardCircuits(theApp, 0, rows));
    QCOMPARE(rows[0], sound);
}

// A whole report run computes every board through the panel-board screen ("계산" of each in
// turn). Afterwards the screen shows what it showed before: the page, the board whose circuits
// it listed, with that board's demand factor, and no unsaved change of the design conditions
// although nothing was edited. Before, the run left the last board current (LN-2, 90 %) and
// the sheet page shown, and the 90 % shown where the project's 70 % had been was taken for an
// edit: switching projects or closing asked to save "부하 설계조건".
void TestBoardReport::runLeavesTheScreenAsItWas()
{
    ReportProgramFolder folder(ReportTemplatePath());
    QVERIFY(LoadBlankProject());
    const QString project = theApp.ProjectPathTable.CurrentProjectPath;
    auto& b = UseBoardProjectAt70Percent();
    QVERIFY(theApp.SaveCabinetSizingSection(project));
    ApplyPanelBoardDesignConditions(theApp);
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"},
                          {LightingCircuit(1, QStringLiteral("L1"), QStringLiteral("CBR|10")),
                           LightingCircuit(2, QStringLiteral("L2"), QStringLiteral("CBR|10"))}));
    QVERIFY(AddPanelBoard(1, {"LN-2", "2F", "돌출형", "LN-1", "0.38", "3P4W", "X"},
                          {LightingCircuit(1, QStringLiteral("L3"), QStringLiteral("MCB|C"))}));
    // LN-2 has a demand factor of its own.
    QVERIFY(theApp.ReadPanelBoardSheet(1));
    b.PanelBoardRecord()[8] = QStringLiteral("90");
    QVERIFY(theApp.WritePanelBoardResults(1));

    // As a project load leaves the screen: the installation page, LN-1 listed.
    CBoardScreen& screen = *m_sheet.screen;
    screen.SetPanelBoardPageIndex(0);
    screen.ShowPanelBoardPage(0);
    screen.RefreshPanelBoardPages(0);
    screen.RememberLoadedSections();
    QVERIFY(!screen.HasUnsavedEdits());
    CBoardSheetPage* sheet = screen.BoardPage();
    QCOMPARE(sheet->BoardIndex(), 0);
    QCOMPARE(sheet->DemandFactorEdit()->text(), QStringLiteral("70"));
    QCOMPARE(sheet->CircuitList()->rows()->rowCount(), 2);
    const QString shownName = sheet->Control<QLineEdit>(CBoardSheetPage::IdCircuitBoardName)->text();
    QCOMPARE(shownName, QStringLiteral("LN-1"));
    // The generator box as the user set it; LN-2, computed last, is not marked.
    auto* generator = sheet->Control<QCheckBox>(CBoardSheetPage::IdGenerator);
    generator->setChecked(true);

    const QString report = folder.outFolder() + QStringLiteral("/again.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    QCOMPARE(host.progress, (QStringList{"부하-0", "부하-1"}));

    QVERIFY(!screen.HasUnsavedEdits());
    QCOMPARE(b.DemandFactorPct(), QStringLiteral("70"));
    QCOMPARE(screen.PanelBoardPageIndex(), 0);
    QVERIFY(!screen.InstallationPage()->isHidden());
    QVERIFY(sheet->isHidden());
    QCOMPARE(sheet->BoardIndex(), 0);
    QCOMPARE(sheet->Control<QLineEdit>(CBoardSheetPage::IdCircuitBoardName)->text(), shownName);
    QCOMPARE(generator->checkState(), Qt::Checked);
    QCOMPARE(sheet->DemandFactorEdit()->text(), QStringLiteral("70"));
    QCOMPARE(sheet->CircuitList()->rows()->rowCount(), 2);
    QCOMPARE(sheet->CircuitList()->rows()->text(1, CcName), QStringLiteral("전등-2"));

    // "추가" then writes LN-1's third circuit below its two, never over 전등-2 at the row
    // where LN-2's single circuit ended the run.
    screen.SetPanelBoardPageIndex(4);
    screen.ShowPanelBoardPage(4);
    sheet->Control<QLineEdit>(CBoardSheetPage::IdLoadName)->setText(QStringLiteral("전열-3"));
    sheet->Control<QPushButton>(CBoardSheetPage::IdAddCircuit)->click();
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(theApp, 0, stored));
    QStringList names;
    for (const CircuitCells& row : stored)
        names << row[CcName];
    QCOMPARE(names, (QStringList{"전등-1", "전등-2", "전열-3"}));
    QCOMPARE(sheet->CircuitList()->rows()->rowCount(), 3);
}

// The board shown holds a generator flag that is neither "O" nor "X" ("Y", a hand edit): its
// box shows it partly checked and 수정 stores it as it stands. A report run selects every
// board in turn (LN-2, "X", last) and must put that back: the box partly checked again and
// 수정 still storing "Y", never "O" for a box left merely checked.
void TestBoardReport::unknownGeneratorFlagIsShownAgainAfterTheRun()
{
    ReportProgramFolder folder(ReportTemplatePath());
    auto& b = UseBoardProjectAt70Percent();
    ApplyPanelBoardDesignConditions(theApp);
    QVERIFY(AddPanelBoard(0, {"LN-1", "B1", "매립형", "TR-1", "0.38", "3P4W", "Y"},
                          {LightingCircuit(1, QStringLiteral("L1"), QStringLiteral("CBR|10"))}));
    QVERIFY(AddPanelBoard(1, {"LN-2", "2F", "돌출형", "LN-1", "0.38", "3P4W", "X"},
                          {LightingCircuit(1, QStringLiteral("L3"), QStringLiteral("MCB|C"))}));
    CBoardScreen& screen = *m_sheet.screen;
    screen.SetPanelBoardPageIndex(4);
    screen.ShowPanelBoardPage(4);
    screen.RefreshPanelBoardPages(0);
    CBoardSheetPage* sheet = screen.BoardPage();
    RecordingPrompt::Install();
    sheet->SelectPanelBoard(0);
    auto* generator = sheet->Control<QCheckBox>(CBoardSheetPage::IdGenerator);
    QCOMPARE(generator->checkState(), Qt::PartiallyChecked);
    QCOMPARE(sheet->GetGeneratorLinkMark(), QStringLiteral("Y"));

    const QString report = folder.outFolder() + QStringLiteral("/flag.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(2), host), ReportRunResult::Saved);
    QCOMPARE(sheet->Control<QLineEdit>(CBoardSheetPage::IdCircuitBoardName)->text(), QStringLiteral("LN-1"));
    QCOMPARE(generator->checkState(), Qt::PartiallyChecked);
    QCOMPARE(sheet->GetGeneratorLinkMark(), QStringLiteral("Y"));

    sheet->BoardList()->setSelectionMark(0);
    sheet->Control<QPushButton>(CBoardSheetPage::IdModifyBoard)->click();
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    QCOMPARE(b.PanelBoardRecord()[6], QStringLiteral("Y"));
}

// A circuit whose running voltage drop (SVD%, as the circuit list shows it) is above the
// branch limit of the design conditions is an item to check: "SVD Chk" in its 비고 cell. The
// sizes stay as computed; a drop or a limit that is no figure, or a limit not set (0), marks
// nothing. 4.61 % against 2 % is the case of a long branch that passed unflagged before.
void TestBoardReport::runningDropOverTheBranchLimitIsMarked_data()
{
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("remark");
    QTest::newRow("4.61 % against 2 %") << "4.61" << "2" << "SVD Chk";
    QTest::newRow("2.01 % against 2 %") << "2.01" << "2" << "SVD Chk";
    QTest::newRow("2.00 % against 2 %") << "2.00" << "2" << "";
    QTest::newRow("1.20 % against 3 %") << "1.20" << "3" << "";
    QTest::newRow("no drop") << "-" << "2" << "";
    QTest::newRow("no limit set") << "4.61" << "0" << "";
    QTest::newRow("limit not a number") << "4.61" << "nan" << "";
}

void TestBoardReport::runningDropOverTheBranchLimitIsMarked()
{
    QFETCH(QString, drop);
    QFETCH(QString, limit);
    QFETCH(QString, remark);
    PanelBoardReportPage page;
    QStringList circuit(kCircuitColumnCount);
    circuit[0] = QStringLiteral("1");
    circuit[28] = drop;
    page.circuits.push_back(circuit);
    page.branchDropLimit = limit;
    Book book;
    Sheet* sheet = book.addSheet(QStringLiteral("부하"));
    WritePanelBoardPage(*sheet, 0, page, -1, QString(), ProjectScreenTexts{});
    const int c = 84;  // the first board's page
    QCOMPARE(sheet->readStr(6, c + 25).value_or(QString()), drop);  // the drop as shown
    QCOMPARE(sheet->readStr(6, c + 27).value_or(QString()), remark);
}

QTEST_MAIN(TestBoardReport)
#include "tst_boardreport.moc"
