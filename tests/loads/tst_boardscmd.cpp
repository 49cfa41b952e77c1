// The driver's "boards" command on a small project with the shipped reference library: every
// board's circuits recomputed from their inputs, then the board, compared with a hand-checked
// expected file.
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "boardfixture.h"
#include "circuitinputs.h"
#include "common/calcdriver.h"
#include "loads/core/boardschedule.h"
#include "loads/core/branchcircuit.h"
#include "common/testpaths.h"
#include "common/golden.h"
#include "common/driverproject.h"

#include <QTest>

namespace {

// A stored circuit: its NO., name and subtotal beside the inputs.
CircuitCells Circuit(const QString& no, const QString& name, const QString& unit,
                     const QString& qty, const QString& phase, const QString& length,
                     const QString& breaker, const QString& poles, const QString& conductor,
                     const QString& method, const QString& isMin, const QString& subtotal)
{
    CircuitCells row =
        CircuitInputs(unit, qty, phase, length, breaker, poles, conductor, method, isMin);
    row[CcNo] = no;
    row[CcName] = name;
    row[CcSubtotal] = subtotal;
    return row;
}

bool AddBoard(CSevrinApp& app, int index, const QStringList& header, const QString& demandFactor,
              const std::vector<CircuitCells>& rows)
{
    auto& r = app.CabinetSizingBlock.PanelBoardRecord();
    r = {};
    for (int i = 0; i < 7; ++i)
        r[std::size_t(i)] = header[i];
    if (!app.AddPanelBoardSheet())
        return false;
    if (!demandFactor.isEmpty()) {
        r[8] = demandFactor;
        if (!app.WritePanelBoardResults(index))
            return false;
    }
    return boardfixture::WriteCircuitRows(app, index, rows);
}

// The worked design conditions, stored in the project.
bool UseWorkedConditions(CSevrinApp& app, const TempDriverProject& where)
{
    boardfixture::UseProject(app, where.project());
    // 30 degC in air, 20 degC in the ground, one tray tier, 2.5 K.m/W, 0.6 m; single-core from
    // 16 mm2; pf 0.9; expected fault current 100 % of the breaking capacity; SSC margin 1.0;
    // tN 0.01 s; the project's demand factor 80 %.
    auto& b = app.CabinetSizingBlock;
    b.DemandFactorPct() = "80";
    b.InstallConditionIndex = {2, 2, 0, 5, 0};
    b.ConductorCriteriaIndex = {0, 0, 0};
    b.ConductorCriteriaText = {"0.9", "0.95", "3", "3", "5", "100", "1.0"};
    b.MotorStartCriteriaIndex = 4;
    b.MotorStartCriteriaText = {"10", "15", "1.0"};
    b.BreakerCriteriaIndex = {0, 0, 0};
    b.BreakerCriteriaText = {"1.2", "LS Metasol"};
    return app.SaveCabinetSizingSection(where.project());
}

// LN-1 of the worked board: a lighting circuit, a group of two sockets (head line, closing row
// carrying the head's 300 VA above its own 150 VA), a three-phase circuit and the linked
// sub-board LN-2. Its total is 10010 VA.
std::vector<CircuitCells> WorkedBoardCircuits()
{
    return {
        Circuit("1", "전등", "56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586", "560.00"),
        Circuit("2", "콘센트", "150", "2", "", "", "", "", "", "", "", ""),
        Circuit("", "콘센트", "150", "1", "L1", "30", "RCBO|C", "2", "HFIX", "B", "2.5", "450.00"),
        Circuit("3", "동력", "2000", "3", "A", "50", "MCCB|C", "3", "FCV", "B", "5", "6000.00"),
        MakeLinkedPanelRow("LN-2", "3000.00"),
    };
}

// What a refused cell's line says after naming it: most cells leave their figures "-"; a
// breaker type none of the list's takes the three-pole MCCB table (the frame and the breaking
// capacity are that table's) and has no I2 factor, and a cell without its bar ("CBR", "abc")
// lacks the curve part, and so the instantaneous multiple, as does a curve none of the list's
// beside the refused type.
const QString kDashed = QStringLiteral("이 값에 따른 결과는 \"-\"입니다.");
const QString kMccb3 = QStringLiteral("MCCB3 표로 계산했습니다. I2는 \"-\"입니다.");
const QString kNoCurve = QStringLiteral("곡선 부분(\"|\" 뒤)이 없어 순시 배수(Inst.)는 \"-\"입니다. ") + kMccb3;
const QString kNoListedCurve = QStringLiteral("곡선 부분(\"|\" 뒤)도 목록에 없어 순시 배수(Inst.)는 \"-\"입니다. ") + kMccb3;

}  // namespace

class TestBoardsCommand : public QObject
{
    Q_OBJECT

private slots:
    void recomputesEveryBoard();
    void nonsenseInputsPrintNoFigure();
    void refusedCircuitInputPrintsNoFigure_data();
    void refusedCircuitInputPrintsNoFigure();
    void unreadableKindIsNamed_data();
    void unreadableKindIsNamed();
    void breakerTypeOutsideTheListTakesTheMccb3Table_data();
    void breakerTypeOutsideTheListTakesTheMccb3Table();
    void refusedBoardVoltageIsNamed_data();
    void refusedBoardVoltageIsNamed();
    void refusedBoardInputIsSaidOnce_data();
    void refusedBoardInputIsSaidOnce();
    void poleCountOutsideItsChoicesIsRefused_data();
    void poleCountOutsideItsChoicesIsRefused();
    void blanksAreAnEntryLeftOpen_data();
    void blanksAreAnEntryLeftOpen();
    void storedTextsPrintNoRefusedNumber_data();
    void storedTextsPrintNoRefusedNumber();
    void workbookMissingPrintsNothingUnreadableFails();
    void unstorableBoardSaidInTheScreensWords();
    void resultsAtTheTablesEdgesAreNoRefusedInput();
    void currentBeyondItsBreakerTableIsSaid_data();
    void currentBeyondItsBreakerTableIsSaid();
    void unreadableGroupRowIsNamed_data();
    void unreadableGroupRowIsNamed();
    void currentInTheStepAboveARatingTakesTheNextRating_data();
    void currentInTheStepAboveARatingTakesTheNextRating();
    void fourCircuitsAroundTheirRatings();
    void currentBeyondItsConductorTableIsSaid_data();
    void currentBeyondItsConductorTableIsSaid();
    void conductorIsTheFirstThatCarriesTheCurrent_data();
    void conductorIsTheFirstThatCarriesTheCurrent();
    void storedGroupLoadOutlivesARunThatCannotUseIt_data();
    void storedGroupLoadOutlivesARunThatCannotUseIt();
    void cellNoFigureRestsOnIsNotNamed_data();
    void cellNoFigureRestsOnIsNotNamed();
    void blankRowInsideAGroupCarriesNoLoad_data();
    void blankRowInsideAGroupCarriesNoLoad();
    void projectFactorThatCannotBeReadIsNotStoredAsTheBoards_data();
    void projectFactorThatCannotBeReadIsNotStoredAsTheBoards();
    void openGroupHeadIsNotNamedWhenALaterGroupCloses_data();
    void openGroupHeadIsNotNamedWhenALaterGroupCloses();
    void circuitThatCannotBeComputedKeepsNoStaleSubtotal_data();
    void circuitThatCannotBeComputedKeepsNoStaleSubtotal();
    void designConditionOutsideItsRuleMovesNoFigure_data();
    void designConditionOutsideItsRuleMovesNoFigure();
    void projectFactorIsStoredAsTheBoards();
    void boardRefusalsComeInTheSheetsOrder();
};

void TestBoardsCommand::recomputesEveryBoard()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();

    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70",
                     WorkedBoardCircuits()));
    const std::vector<CircuitCells> ln2 = {
        Circuit("1", "전열", "1500", "2", "L3", "15", "MCB|C", "2", "HFIX", "A", "1.5", "3000.00"),
    };
    QVERIFY(AddBoard(app, 1, {"LN-2", "1F", "돌출형", "LN-1", "0.22", "1P3W", "X"}, "", ln2));
    QVERIFY(boardfixture::WriteCableSchedule(p.filePath("P1_40.xlsx"),
                                             {{"LN-1", "4", "100", "40", "25"}}));

    const CalcRun r = p.run("boards");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));

    const QString diff = GoldenDifference(r.out, TestDataDir() + QStringLiteral("/loads/golden/boards.txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // Figures checked by hand (shipped tables: CBR from 16 A, HFIX ampacities at 30 degC).
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5 + 1 + 1 + 1);
    const QStringList light = lines[0].split('\t');
    QCOMPARE(light.size(), 2 + kCircuitColumnCount);
    const auto cell = [](const QStringList& f, int c) { return f[2 + c]; };
    QCOMPARE(light[0], QStringLiteral("CIRCUIT"));
    QCOMPARE(light[1], QStringLiteral("LN-1"));
    // 560 VA on L2: IB 2.55 A -> CBR 16 A; 1.5 mm2; I2 = 1.3 x 16 = 20.8 < 1.45 x 19; the drop
    // of 2.55 A over 20 m of 1.5 mm2 (Annex G, b = 2): 0.65 %.
    QCOMPARE(cell(light, 4), QStringLiteral("560.00"));
    QCOMPARE(cell(light, 14), QStringLiteral("16.00"));
    QCOMPARE(cell(light, 19), QStringLiteral("1.50"));
    QCOMPARE(cell(light, 36), QStringLiteral("20.80"));
    QCOMPARE(cell(light, 16), QStringLiteral("OK"));
    QCOMPARE(cell(light, 52), QStringLiteral("0.65"));
    // The subtotal line and the linked panel print as stored; the closing row keeps its group.
    QCOMPARE(cell(lines[1].split('\t'), 4), QString());
    QCOMPARE(cell(lines[2].split('\t'), 4), QStringLiteral("450.00"));
    QCOMPARE(cell(lines[4].split('\t'), 4), QStringLiteral("3000.00"));
    // LN-1: L1 = 450 + 2000 + 1000, L2 = 560 + 2000 + 1000, L3 = 2000 + 1000 (the linked
    // board a third on each phase); total 10010 VA; at 70 %: 7.01 kVA.
    const QStringList board = lines[5].split('\t');
    QCOMPARE(board.size(), 2 + 13);
    QCOMPARE(board[0], QStringLiteral("BOARD"));
    QCOMPARE(board.mid(2, 7), (QStringList{"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}));
    QCOMPARE(board.mid(9), (QStringList{"10010.00", "70", "7.01", "3450.00", "3560.00", "3000.00"}));
    // LN-2 had no demand factor yet: the project's 80 %. 3000 VA -> 2.40 kVA.
    const QStringList board2 = lines[7].split('\t');
    QCOMPARE(board2.mid(9), (QStringList{"3000.00", "80", "2.40", "0.00", "0.00", "3000.00"}));

    // Rows and results were written back.
    companion::DropCache();
    QVERIFY(app.ReadPanelBoardSheet(0));
    QCOMPARE(app.CabinetSizingBlock.PanelBoardRecord()[9], QStringLiteral("7.01"));
}

void TestBoardsCommand::nonsenseInputsPrintNoFigure()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();

    // LN-N: voltage inf, demand factor -70 %, and circuits whose loads, quantities, lengths and
    // ISMIN are nan, inf, -inf, 1e308, negatives, empty texts or a decimal comma; a group whose
    // head line and stored group load are nonsense; a linked board of infinite load.
    // LN-M: one sound circuit of 560 VA, demand factor "12,5".
    auto c = [](const QString& no, const QString& unit, const QString& qty, const QString& length,
                const QString& isMin) {
        return Circuit(no, "부하" + no, unit, qty, "L1", length, "MCB|C", "2", "HFIX", "A", isMin, "0");
    };
    const std::vector<CircuitCells> bad = {
        c("1", "nan", "10", "20", "1.5"),
        c("2", "56", "-2", "20", "1.5"),
        c("3", "56", "10", "1e308", "1.5"),
        c("4", "56", "10", "20", "-1.9"),
        c("5", "12,5", "10", "20", "1.5"),
        c("6", "-inf", "", "inf", ""),
        Circuit("7", "그룹", "1e308", "inf", "", "", "", "", "", "", "", ""),
        Circuit("", "그룹", "150", "1", "L2", "30", "RCBO|C", "2", "HFIX", "B", "2.5", "nan"),
        MakeLinkedPanelRow("LN-X", "inf"),
    };
    QVERIFY(AddBoard(app, 0, {"LN-N", "B2", "매립형", "TR-1", "inf", "3P4W", "X"}, "-70", bad));
    const std::vector<CircuitCells> sound = {
        Circuit("1", "전등", "56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586", "560.00")};
    QVERIFY(AddBoard(app, 1, {"LN-M", "1F", "돌출형", "LN-N", "0.22", "1P3W", "X"}, "12,5", sound));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    const QStringList& lines = r.lines;
    QCOMPARE(lines.size(), 9 + 1 + 1 + 1);
    // Rows whose load cannot be read are "-" with both verdicts "Chk"; the row with a negative
    // ISMIN keeps its load and breaker but cannot pass the short-circuit check.
    for (int i : {0, 1, 2, 4, 5, 7}) {
        const QStringList f = lines[i].split('\t');
        QVERIFY2(f.value(2 + CcSubtotal) == "-", qPrintable(lines[i]));
        QCOMPARE(f.value(2 + CcThermal), QString("Chk"));
        QCOMPARE(f.value(2 + CcShortCircuit), QString("Chk"));
    }
    const QStringList isMin = lines[3].split('\t');
    QCOMPARE(isMin.value(2 + CcSubtotal), QString("560.00"));
    QCOMPARE(isMin.value(2 + CcShortCircuit), QString("Chk"));
    QCOMPARE(isMin.value(2 + CcIsMin), QString("-"));
    // The board's totals cannot be computed: "-", its voltage and demand factor too.
    const QStringList board = lines[9].split('\t');
    QCOMPARE(board.mid(0, 2), QStringList({"BOARD", "LN-N"}));
    QCOMPARE(board.value(2 + 4), QString("-"));
    for (int item = 7; item <= 12; ++item)
        QVERIFY2(board.value(2 + item) == "-", qPrintable(lines[9]));
    // A sound board keeps its phase loads; only its demand needs the demand factor.
    const QStringList other = lines[11].split('\t');
    QCOMPARE(other.value(2 + 7), QString("560.00"));
    QCOMPARE(other.value(2 + 8), QString("-"));
    QCOMPARE(other.value(2 + 9), QString("-"));
    QCOMPARE(other.value(2 + 11), QString("560.00"));
}

// A circuit input the sizing cannot read. A phase none the circuit form offers (L1, L2, L3, A)
// or a pole count that is no number ("", nan, abc, 2P) leaves the circuit without a current:
// its figures print "-" with both verdicts "Chk", its load (소계) stays, and the board's totals
// it enters are "-", never the sum without it nor the figures of a three-phase circuit. A load
// or quantity that cannot be read leaves its load "-" as well. A refused ISMIN leaves the
// short-circuit criterion, so the size and what rests on it, "-"; the load and the totals
// stay. Each is said on the warning line, naming the workbook, the board's sheet and the cell
// (circuit row r on sheet row r + 7 as the spreadsheet counts). A subtotal line (no phase) and
// the linked sub-board (a third on each phase) are no such circuits.
void TestBoardsCommand::refusedCircuitInputPrintsNoFigure_data()
{
    QTest::addColumn<int>("row");  // the circuit of WorkedBoardCircuits() given the text
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");     // "" when nothing is refused
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("load");     // its 소계 as printed
    QTest::addColumn<bool>("totalsKnown");
    // The sound board: LN-1 by hand, L1 = 450 + 2000 + 1000 = 3450, L2 = 560 + 2000 + 1000 =
    // 3560, L3 = 2000 + 1000 = 3000 VA (the linked board a third on each phase): 10010 VA.
    // Without the lighting circuit: L2 = 2000 + 1000 = 3000 VA, 10010 - 560 = 9450 VA, the
    // total a refused phase used to give in silence.
    QTest::newRow("lighting on L2") << 0 << int(CcPhase) << "L2" << "" << "" << "560.00" << true;
    QTest::newRow("lighting deleted") << 0 << int(CcPhase) << "" << "" << "" << "" << true;
    QTest::newRow("lighting, no phase") << 0 << int(CcPhase) << "" << "F7" << "Ph" << "560.00" << false;
    QTest::newRow("lighting on L9") << 0 << int(CcPhase) << "L9" << "F7" << "Ph" << "560.00" << false;
    QTest::newRow("lighting on l2") << 0 << int(CcPhase) << "l2" << "F7" << "Ph" << "560.00" << false;
    // Blanks around a stored choice are no part of it: " L2" is L2.
    QTest::newRow("lighting on ' L2'") << 0 << int(CcPhase) << " L2" << "" << "" << "560.00" << true;
    QTest::newRow("lighting on 'L 2'") << 0 << int(CcPhase) << "L 2" << "F7" << "Ph" << "560.00" << false;
    QTest::newRow("lighting on N") << 0 << int(CcPhase) << "N" << "F7" << "Ph" << "560.00" << false;
    QTest::newRow("lighting on -") << 0 << int(CcPhase) << "-" << "F7" << "Ph" << "560.00" << false;
    // The group's closing row: 150 VA and the head's 300 VA it carries.
    QTest::newRow("closing row, no phase") << 2 << int(CcPhase) << "" << "F9" << "Ph" << "450.00" << false;
    QTest::newRow("closing row on L4") << 2 << int(CcPhase) << "L4" << "F9" << "Ph" << "450.00" << false;
    QTest::newRow("three-phase on B") << 3 << int(CcPhase) << "B" << "F10" << "Ph" << "6000.00" << false;
    // Poles: the lighting circuit's 560 VA at 220 V is 2.55 A on 1.5 mm2; read as three-phase
    // it would be 560 / (sqrt3 x 380) = 0.85 A. Three stored poles are that circuit; no number
    // is none.
    QTest::newRow("lighting, 3 poles") << 0 << int(CcPoles) << "3" << "" << "" << "560.00" << true;
    QTest::newRow("lighting, no poles") << 0 << int(CcPoles) << "" << "M7" << "P" << "560.00" << false;
    QTest::newRow("lighting, poles nan") << 0 << int(CcPoles) << "nan" << "M7" << "P" << "560.00" << false;
    QTest::newRow("lighting, poles abc") << 0 << int(CcPoles) << "abc" << "M7" << "P" << "560.00" << false;
    QTest::newRow("lighting, poles 2P") << 0 << int(CcPoles) << "2P" << "M7" << "P" << "560.00" << false;
    QTest::newRow("three-phase, poles 3P") << 3 << int(CcPoles) << "3P" << "M10" << "P" << "6000.00" << false;
    // Loads that cannot be read: no load either.
    QTest::newRow("lighting, 수량 three") << 0 << int(CcQuantity) << "three" << "D7" << "수량[EA]" << "-" << false;
    // A quantity is a count: 1.5 lamps are none (the load was 56 x 1.5 = 84 VA, in silence).
    QTest::newRow("lighting, 수량 1.5") << 0 << int(CcQuantity) << "1.5" << "D7" << "수량[EA]" << "-" << false;
    QTest::newRow("lighting, 용량 nan") << 0 << int(CcUnitLoad) << "nan" << "C7" << "용량[VA]" << "-" << false;
    QTest::newRow("lighting, 거리 1e308") << 0 << int(CcLength) << "1e308" << "K7" << "거리[m]" << "-" << false;
    // ISMIN: the size unknown, the load and the totals known.
    QTest::newRow("lighting, ISMIN abc") << 0 << int(CcIsMin) << "abc" << "AR7" << "ISMIN[kA]" << "560.00" << true;
    QTest::newRow("lighting, ISMIN 0") << 0 << int(CcIsMin) << "0" << "AR7" << "ISMIN[kA]" << "560.00" << true;
}

void TestBoardsCommand::refusedCircuitInputPrintsNoFigure()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QFETCH(QString, caption);
    QFETCH(QString, load);
    QFETCH(bool, totalsKnown);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    std::vector<CircuitCells> ln1 = WorkedBoardCircuits();
    const bool refused = !cell.isEmpty();
    const bool deleted = !refused && load.isEmpty();
    if (deleted) {
        ln1.erase(ln1.begin() + row);
        QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", ln1));
        const PrintedRun r = RunPrinting(p, "boards");
        QVERIFY2(r.failure.isEmpty() && r.run.err.isEmpty(), qPrintable(r.failure + r.run.err));
        QCOMPARE(r.lines.size(), 4 + 1);
        const QStringList board = r.lines[4].split('\t');
        QCOMPARE(board.value(2 + 7), QStringLiteral("9450.00"));
        QCOMPARE(board.mid(2 + 10), (QStringList{"3450.00", "3000.00", "3000.00"}));
        return;
    }
    ln1[std::size_t(row)][std::size_t(column)] = text;
    // Stored with the figures of an earlier run: IB 0.00 and OK verdicts.
    ln1[std::size_t(row)][CcIb] = "0.00";
    ln1[std::size_t(row)][CcThermal] = ln1[std::size_t(row)][CcShortCircuit] = "OK";
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", ln1));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 5 + 1);
    const QStringList board = r.lines[5].split('\t');
    QCOMPARE(board.mid(0, 3), (QStringList{"BOARD", "LN-1", "LN-1"}));
    const QStringList f = r.lines[row].split('\t');
    QCOMPARE(f.value(2 + CcSubtotal), load);
    if (!refused) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(board.mid(9), (QStringList{"10010.00", "70", "7.01", "3450.00", "3560.00", "3000.00"}));
        // 560 VA / 220 V, or / (sqrt3 x 380 V) on three poles.
        QCOMPARE(f.value(2 + CcIb), column == CcPoles ? QStringLiteral("0.85") : QStringLiteral("2.55"));
        return;
    }
    // Said once, naming the workbook, the board's sheet and the cell, with what it holds.
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 %2 (%3 \"%4\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(p.filePath("P1_20.xlsx"), cell, caption, text);
    QCOMPARE(r.run.err.count('\n'), 1);
    QVERIFY2(r.run.err.contains(said), qPrintable(r.run.err));
    QCOMPARE(r.run.err.count(QStringLiteral("저장된 값을 읽을 수 없습니다")), 1);
    // Echoed as stored, a quantity that is no number as "-" (an empty one stays empty).
    const bool quantity = column == CcQuantity || column == CcUnitLoad || column == CcLength ||
                          column == CcIsMin || column == CcPoles;
    QCOMPARE(f.value(2 + column), quantity && !text.isEmpty() ? QStringLiteral("-") : text);
    if (totalsKnown) {
        // Only the size is unknown: the current and breaker stay (2.55 A, CBR 16 A).
        QCOMPARE(f.value(2 + CcIb), QStringLiteral("2.55"));
        QCOMPARE(f.value(2 + CcAt), QStringLiteral("16.00"));
        for (int c : {int(CcSize), 29, 37, 41, 44, 50, 52, 53})
            QVERIFY2(f.value(2 + c) == "-", qPrintable(QStringLiteral("column %1: %2").arg(c).arg(r.lines[row])));
        QCOMPARE(f.value(2 + CcThermal), QStringLiteral("Chk"));
        QCOMPARE(f.value(2 + CcShortCircuit), QStringLiteral("Chk"));
        QCOMPARE(board.mid(9), (QStringList{"10010.00", "70", "7.01", "3450.00", "3560.00", "3000.00"}));
        return;
    }
    for (int c : {int(CcL1), int(CcL2), int(CcL3), int(CcIb), int(CcAf), int(CcAt), int(CcAtb),
                  int(CcSize), 22, 25, 28, 29, 36, 37, 41, 42, 44, 46, 47, 50, 52, 53})
        QVERIFY2(f.value(2 + c) == "-", qPrintable(QStringLiteral("column %1: %2").arg(c).arg(r.lines[row])));
    QCOMPARE(f.value(2 + CcThermal), QStringLiteral("Chk"));
    QCOMPARE(f.value(2 + CcShortCircuit), QStringLiteral("Chk"));
    // The totals it enters: the phase loads, the total and the demand; never 9450.
    QCOMPARE(board.mid(9), (QStringList{"-", "70", "-", "-", "-", "-"}));
    // The other circuits keep their figures: the three-phase one 6000 VA / (sqrt3 x 380 V).
    if (row != 3)
        QCOMPARE(r.field(3, 2 + CcIb), QStringLiteral("9.12"));
    // Stored as printed: a later "계산" on the screen reads the same "-".
    companion::DropCache();
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(app, 0, stored));
    QCOMPARE(stored[std::size_t(row)][CcIb], QStringLiteral("-"));
    QVERIFY(app.ReadPanelBoardSheet(0));
    QCOMPARE(app.CabinetSizingBlock.PanelBoardRecord()[7], QStringLiteral("-"));
}

// The lighting circuit's breaker type, conductor type or installation method stored as none
// of the form's: named by its cell on the warning line; what rests on it prints "-" with
// "Chk", the load and the board's totals stay (10010 VA at 70 %: 7.01 kVA). Shipped tables:
// 560 VA / 220 V = 2.55 A; CBR, and the three-pole MCCB any other type takes, both 16 A
// (100 AF, 25 kA); SSC 1958.6 x sqrt(0.01) / 143 = 1.37 -> 1.5 mm2; HFIX 2A 1.5 mm2 carries
// 19 A. An unknown conductor or method: no size (SB, SCB, IZ, the drop "-"); I2 = 1.3 x 16 =
// 20.80 stays. An unknown breaker type: no I2 factor (I2 "-", thermal "Chk"); the size 1.5
// mm2 with 1.45 x 19 = 27.55 and tZ = (143 x 1.5 / 1958.6)^2 = 0.012 s > 0.01 s stays.
void TestBoardsCommand::unreadableKindIsNamed_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<QPair<int, QString>>>("figures");
    QTest::addColumn<QString>("note");
    const QList<QPair<int, QString>> noSize = {
        {CcIb, "2.55"}, {CcAt, "16.00"}, {CcSize, "-"}, {22, "-"}, {25, "-"}, {29, "1.50"},
        {36, "20.80"}, {37, "-"}, {50, "-"}, {52, "-"}, {CcThermal, "Chk"}, {CcShortCircuit, "Chk"}};
    QTest::newRow("conductor XYZ") << int(CcConductor) << "XYZ" << "S7" << "도체 TYPE" << noSize << kDashed;
    QTest::newRow("conductor hfix") << int(CcConductor) << "hfix" << "S7" << "도체 TYPE" << noSize << kDashed;
    QTest::newRow("no conductor") << int(CcConductor) << "" << "S7" << "도체 TYPE" << noSize << kDashed;
    QTest::newRow("no method") << int(CcMethod) << "" << "V7" << "공사방법" << noSize << kDashed;
    QTest::newRow("method C") << int(CcMethod) << "C" << "V7" << "공사방법" << noSize << kDashed;
    QTest::newRow("method 'A A'") << int(CcMethod) << "A A" << "V7" << "공사방법" << noSize << kDashed;
    const QList<QPair<int, QString>> noI2 = {
        {CcIb, "2.55"}, {CcAt, "16.00"}, {CcAf, "100.00"}, {42, "25.00"}, {CcSize, "1.50"},
        {50, "19.00"}, {36, "-"}, {37, "27.55"}, {CcThermal, "Chk"}, {CcShortCircuit, "OK"}};
    QTest::newRow("breaker ACB") << int(CcBreaker) << "ACB|10" << "L7" << "차단기 TYPE" << noI2 << kMccb3;
    QTest::newRow("breaker cbr") << int(CcBreaker) << "cbr|10" << "L7" << "차단기 TYPE" << noI2 << kMccb3;
    QTest::newRow("breaker without a bar") << int(CcBreaker) << "CBR" << "L7" << "차단기 TYPE" << noI2
                                           << kNoCurve;
    // A curve none of C, D, 10 (case counts, as in every choice list) has no instantaneous
    // multiple; the type and all else stand as with "CBR|10" (golden: 16 A, I2 20.80 A, OK).
    const QList<QPair<int, QString>> noMultiple = {
        {CcIb, "2.55"}, {CcAt, "16.00"}, {36, "20.80"}, {39, "-"}, {CcSize, "1.50"},
        {CcThermal, "OK"}, {CcShortCircuit, "OK"}};
    QTest::newRow("curve d") << int(CcBreaker) << "CBR|d" << "L7" << "차단기 곡선" << noMultiple << kDashed;
    QTest::newRow("curve B") << int(CcBreaker) << "CBR|B" << "L7" << "차단기 곡선" << noMultiple << kDashed;
    QTest::newRow("no curve") << int(CcBreaker) << "CBR|" << "L7" << "차단기 곡선" << noMultiple << kDashed;
}

void TestBoardsCommand::unreadableKindIsNamed()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QFETCH(QString, caption);
    using Figures = QList<QPair<int, QString>>;
    QFETCH(Figures, figures);
    QFETCH(QString, note);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    std::vector<CircuitCells> ln1 = WorkedBoardCircuits();
    ln1[0][std::size_t(column)] = text;
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", ln1));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 5 + 1);
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 %2 (%3 \"%4\"). %5")
                             .arg(p.filePath("P1_20.xlsx"), cell, caption, text, note);
    QCOMPARE(r.run.err.count('\n'), 1);
    QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: ") + said + QLatin1Char('\n'));
    const QStringList f = r.lines[0].split('\t');
    QCOMPARE(f.value(2 + column), text);  // echoed as stored
    QCOMPARE(f.value(2 + CcSubtotal), QStringLiteral("560.00"));
    for (const auto& [c, figure] : figures)
        QVERIFY2(f.value(2 + c) == figure,
                 qPrintable(QStringLiteral("column %1: %2").arg(c).arg(f.value(2 + c))));
    const QStringList board = r.lines[5].split('\t');
    QCOMPARE(board.mid(9), (QStringList{"10010.00", "70", "7.01", "3450.00", "3560.00", "3000.00"}));
}

// LN-2's circuit (3000 VA on L3, two poles) with its breaker cell L7 edited outside the
// program. The type decides the breaker table: any text that is none of MCB, RCBO, MCCB and
// CBR takes the three-pole MCCB table, which the line says, never that the results are "-".
// By hand from the shipped tables: IB = 3000 / 220 = 13.64 A. MCB: 16 A in its 63 AF frame,
// 6 kA; I2 = 1.45 x 16 = 23.20 A below 1.45 IZ = 1.45 x 19 = 27.55 A, "OK". The MCCB3 table:
// 16 A in the 100 AF frame, 25 kA; no I2 factor, so I2 "-" and the thermal check "Chk". The
// size (1.5 mm2) does not rest on the type. A cell without its bar ("MCCB", "abc") reads as an
// empty type and the whole text as curve, none of C, D, 10: no instantaneous multiple (Inst.
// "-", where curves C and 10 give 10 and D 20), and its line says so and why; so does that of
// a curve none of the list's beside the refused type ("ACB|B").
void TestBoardsCommand::breakerTypeOutsideTheListTakesTheMccb3Table_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("note");  // "" when nothing is said
    QTest::addColumn<QStringList>("figures");  // AF, AT, kA, I2, ATTH, size, Inst.
    const QStringList mccb3 = {"100.00", "16.00", "25.00", "-", "Chk", "1.50", "10"};
    QStringList noMultiple = mccb3;
    noMultiple.last() = QStringLiteral("-");
    QTest::newRow("MCB|C as entered") << "MCB|C" << "" << QStringList{"63.00", "16.00", "6.00", "23.20", "OK", "1.50", "10"};
    QTest::newRow("abc") << "abc" << kNoCurve << noMultiple;
    QTest::newRow("ACB|C") << "ACB|C" << kMccb3 << mccb3;
    QTest::newRow("ACB|B") << "ACB|B" << kNoListedCurve << noMultiple;
    QTest::newRow("MCCB without its bar") << "MCCB" << kNoCurve << noMultiple;
    QTest::newRow("MCB without its bar") << "MCB" << kNoCurve << noMultiple;
}

void TestBoardsCommand::breakerTypeOutsideTheListTakesTheMccb3Table()
{
    QFETCH(QString, stored);
    QFETCH(QString, note);
    QFETCH(QStringList, figures);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddBoard(app, 0, {"LN-2", "1F", "돌출형", "LN-1", "0.22", "1P3W", "X"}, "80",
                     {Circuit("1", "전열", "1500", "2", "L3", "15", stored, "2", "HFIX", "A", "1.5",
                              "3000.00")}));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    if (note.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    } else {
        QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: 저장된 값을 읽을 수 없습니다: %1 시트 LN-2 셀 L7 (차단기 TYPE \"%2\"). %3\n")
                                .arg(p.filePath("P1_20.xlsx"), stored, note));
    }
    const QStringList circuit = r.lines[0].split('\t');
    QCOMPARE(circuit.value(2 + CcBreaker), stored);
    QCOMPARE(circuit.value(2 + CcIb), QStringLiteral("13.64"));
    const int columns[] = {CcAf, CcAt, 42, 36, CcThermal, CcSize, 39};
    QStringList printed;
    for (int c : columns)
        printed << circuit.value(2 + c);
    QCOMPARE(printed, figures);
    // The load is known whatever the breaker: 3000 VA on L3 at 80 %, 2.40 kVA.
    QCOMPARE(r.lines[1].split('\t').mid(9), (QStringList{"3000.00", "80", "2.40", "0.00", "0.00", "3000.00"}));
}

// The board's voltage (A4) is a number above 0, as the board form takes it. One the program
// cannot read prints "-" on the BOARD line and is said naming its cell, once for the board;
// its circuits and totals do not rest on it (every phase current is at 220 V, the main current
// at 0.38 kV). Blanks around a voltage are read away.
void TestBoardsCommand::refusedBoardVoltageIsNamed_data()
{
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("said");
    QTest::newRow("0.22") << "0.22" << "0.22" << false;
    QTest::newRow("' 0.22 '") << " 0.22 " << " 0.22 " << false;
    QTest::newRow("abc") << "abc" << "-" << true;
    QTest::newRow("-") << "-" << "-" << true;
    QTest::newRow("0") << "0" << "-" << true;
    QTest::newRow("-0.22") << "-0.22" << "-" << true;
    QTest::newRow("nan") << "nan" << "-" << true;
    QTest::newRow("empty") << "" << "-" << true;
}

void TestBoardsCommand::refusedBoardVoltageIsNamed()
{
    QFETCH(QString, voltage);
    QFETCH(QString, printed);
    QFETCH(bool, said);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddBoard(app, 0, {"LN-2", "1F", "돌출형", "LN-1", voltage, "1P3W", "X"}, "80",
                     {Circuit("1", "전열", "1500", "2", "L3", "15", "MCB|C", "2", "HFIX", "A", "1.5",
                              "3000.00")}));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    if (said)
        QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: 저장된 값을 읽을 수 없습니다: %1 시트 LN-2 셀 A4 (전압[kV] \"%2\"). "
                                           "이 값에 따른 결과는 \"-\"입니다.\n")
                                .arg(p.filePath("P1_20.xlsx"), voltage));
    else
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    const QStringList board = r.lines[1].split('\t');
    QCOMPARE(board.value(2 + 4), printed);
    QCOMPARE(r.lines[0].split('\t').value(2 + CcIb), QStringLiteral("13.64"));
    QCOMPARE(board.mid(9), (QStringList{"3000.00", "80", "2.40", "0.00", "0.00", "3000.00"}));
}

// The inputs the board reads beside its circuits: a demand factor of the board (its sheet's
// B2) or of the project (the board has none) that is no number of at least 0 leaves the demand
// and the main current "-"; a design condition every circuit reads that is no number in its
// range leaves what rests on it "-" in every circuit (the voltage drop for the load power
// factor; the size for the SSC margin; only the expected fault current shown for the
// percentage, since every worked circuit has its ISMIN). Each is said once per run, though
// two boards are sized with it, naming its cell or the project file's key.
void TestBoardsCommand::refusedBoardInputIsSaidOnce_data()
{
    QTest::addColumn<QString>("where");  // "board", "project" or a ConductorCriteriaText index
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");   // the message's place: "셀 B2 (수용률[%]" or "[section] key (caption"
    QTest::addColumn<QList<int>>("dashed");  // columns of the lighting circuit printed "-"
    QTest::addColumn<bool>("demandKnown");
    QTest::newRow("board demand factor abc") << "board" << "abc" << "셀 B2 (수용률[%]" << QList<int>{} << false;
    QTest::newRow("board demand factor -70") << "board" << "-70" << "셀 B2 (수용률[%]" << QList<int>{} << false;
    QTest::newRow("project demand factor nan") << "project" << "nan"
                                               << "섹션 Cabinet_Sizing 키 IDC_PRO_2_2_EDIT1 (수용률[%]"
                                               << QList<int>{} << false;
    QTest::newRow("load pf 1.2") << "0" << "1.2" << "섹션 Cabinet_Sizing 키 IDC_PRO_2_4_EDIT1 (부하 역률"
                                 << QList<int>{28, 52, 53, 55, 57} << true;
    QTest::newRow("percentage abc") << "5" << "abc" << "섹션 Cabinet_Sizing 키 IDC_PRO_2_4_EDIT6 (예상단락전류[%]"
                                    << QList<int>{42} << true;
    QTest::newRow("margin empty") << "6" << "" << "섹션 Cabinet_Sizing 키 IDC_PRO_2_4_EDIT7 (SSC 여유계수"
                                  << QList<int>{int(CcSize), 29, 37, 41, 50, 52, 58} << true;
}

void TestBoardsCommand::refusedBoardInputIsSaidOnce()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(QString, said);
    QFETCH(QList<int>, dashed);
    QFETCH(bool, demandKnown);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    bool ok = false;
    const int condition = where.toInt(&ok);
    if (ok) {
        app.CabinetSizingBlock.ConductorCriteriaText[std::size_t(condition)] = text;
        QVERIFY(app.SaveCabinetSizingSection(p.project()));
    } else if (where == "project") {
        app.CabinetSizingBlock.DemandFactorPct() = text;
        QVERIFY(app.SaveCabinetSizingSection(p.project()));
    }
    // LN-1 with its demand factor (or none, to take the project's), and LN-3 sized alike.
    const QString ln1Factor = where == "board" ? text : where == "project" ? QString() : QStringLiteral("70");
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, ln1Factor,
                     WorkedBoardCircuits()));
    QVERIFY(AddBoard(app, 1, {"LN-3", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"},
                     where == "project" ? QString() : QStringLiteral("70"), {WorkedBoardCircuits()[0]}));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 5 + 1 + 1 + 1);
    // Said once, whole: "저장된 ... 읽을 수 없습니다: <place> "text"). 이 값에 따른 결과는 "-"입니다."
    QCOMPARE(r.run.err.count(QStringLiteral("읽을 수 없습니다")), 1);
    QVERIFY2(r.run.err.contains(said + QStringLiteral(" \"%1\"). 이 값에 따른 결과는 \"-\"입니다.").arg(text)),
             qPrintable(r.run.err));
    const QStringList light = r.lines[0].split('\t');
    for (int c : dashed)
        QVERIFY2(light.value(2 + c) == "-", qPrintable(QStringLiteral("column %1: %2").arg(c).arg(r.lines[0])));
    // The phase loads do not rest on any of them: 10010 VA by hand (refusedCircuitInput...).
    const QStringList board = r.lines[5].split('\t');
    QCOMPARE(board.value(2 + 7), QStringLiteral("10010.00"));
    QCOMPARE(board.value(2 + 9), demandKnown ? QStringLiteral("7.01") : QStringLiteral("-"));
}

// The "P" combo offers 2, 3 and 4 and stores the text of its item. LN-2's 3000 VA on L3 on two
// poles: IB = 3000 / 220 = 13.64 A, MCB 16 A. Read as three-phase it would be 3000 / (sqrt3 x
// 380) = 4.56 A and MCB 10 A, the figures a stored "1", "0", "5" or "-1" used to give in
// silence. Such a count, and a number the combo never stores ("4.0", "3.5"), is refused as a
// pole count that is no number: said naming LN-2's M7, the circuit and the board's totals "-".
void TestBoardsCommand::poleCountOutsideItsChoicesIsRefused_data()
{
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("ib");  // "" when refused
    QTest::addColumn<QString>("at");
    QTest::newRow("2") << "2" << "13.64" << "16.00";
    QTest::newRow("3") << "3" << "4.56" << "10.00";
    QTest::newRow("4") << "4" << "4.56" << "10.00";
    QTest::newRow("'2 ', blanks no part of it") << "2 " << "13.64" << "16.00";
    for (const char* refused : {"1", "0", "5", "-1", "4.0", "3.5", "2 2"})
        QTest::newRow(refused) << refused << "" << "";
}

void TestBoardsCommand::poleCountOutsideItsChoicesIsRefused()
{
    QFETCH(QString, poles);
    QFETCH(QString, ib);
    QFETCH(QString, at);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    // Stored with an earlier run's figures of the two-pole circuit.
    CircuitCells row =
        Circuit("1", "전열", "1500", "2", "L3", "15", "MCB|C", poles, "HFIX", "A", "1.5", "3000.00");
    row[CcL3] = "3000.00";
    row[CcIb] = "13.64";
    row[CcAt] = "16.00";
    row[CcThermal] = row[CcShortCircuit] = "OK";
    QVERIFY(AddBoard(app, 0, {"LN-2", "1F", "돌출형", "LN-1", "0.22", "1P3W", "X"}, "80", {row}));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    const QStringList circuit = r.lines[0].split('\t');
    const QStringList board = r.lines[1].split('\t');
    QCOMPARE(circuit.value(2 + CcSubtotal), QStringLiteral("3000.00"));
    if (!ib.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(circuit.value(2 + CcPoles), poles);
        QCOMPARE(circuit.value(2 + CcIb), ib);
        QCOMPARE(circuit.value(2 + CcAt), at);
        // 3000 VA at 80 %: 2.40 kVA, all on L3.
        QCOMPARE(board.mid(9), (QStringList{"3000.00", "80", "2.40", "0.00", "0.00", "3000.00"}));
        return;
    }
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-2 셀 M7 (P \"%2\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(p.filePath("P1_20.xlsx"), poles);
    QCOMPARE(r.run.err.count('\n'), 1);
    QVERIFY2(r.run.err.contains(said), qPrintable(r.run.err));
    // No count is printed as one, and nothing rests on it: never 4.56 A and 10 A.
    QCOMPARE(circuit.value(2 + CcPoles), QStringLiteral("-"));
    for (int c : {int(CcL3), int(CcIb), int(CcAf), int(CcAt), int(CcSize), 52})
        QVERIFY2(circuit.value(2 + c) == "-", qPrintable(QStringLiteral("column %1: %2").arg(c).arg(r.lines[0])));
    QCOMPARE(circuit.value(2 + CcThermal), QStringLiteral("Chk"));
    QCOMPARE(circuit.value(2 + CcShortCircuit), QStringLiteral("Chk"));
    QCOMPARE(board.mid(9), (QStringList{"-", "80", "-", "-", "-", "-"}));
}

// A cell of blanks is an entry left open, as an empty one: an ISMIN of blanks sizes the
// circuit on the expected fault current and a board demand factor of blanks takes the
// project's 80 %, with nothing said; the run prints what it prints for the empty cell.
void TestBoardsCommand::blanksAreAnEntryLeftOpen_data()
{
    QTest::addColumn<QString>("where");  // "ismin" or "factor"
    QTest::addColumn<QString>("blanks");
    QTest::newRow("ISMIN one blank") << "ismin" << " ";
    QTest::newRow("ISMIN blanks") << "ismin" << "    ";
    QTest::newRow("demand factor one blank") << "factor" << " ";
    QTest::newRow("demand factor blanks") << "factor" << "   ";
}

void TestBoardsCommand::blanksAreAnEntryLeftOpen()
{
    QFETCH(QString, where);
    QFETCH(QString, blanks);
    QStringList printed;
    for (const QString& text : {QString(), blanks}) {
        const CommandProject p(UseWorkedConditions);
        QVERIFY(p.ok());
        std::vector<CircuitCells> rows = WorkedBoardCircuits();
        if (where == "ismin")
            rows[0][CcIsMin] = text;
        QVERIFY(AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"},
                         where == "factor" ? text : QStringLiteral("70"), rows));
        const PrintedRun r = RunPrinting(p, "boards");
        QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QString out = r.run.out;
        if (where == "ismin")  // the cell itself is echoed as stored
            out.replace(QLatin1Char('\t') + text + QLatin1Char('\t'), QStringLiteral("\t\t"));
        printed << out;
    }
    QCOMPARE(printed[1], printed[0]);
    // By hand: 10010 VA at the project's 80 % is 8.01 kVA; without ISMIN the lighting
    // circuit's CBR 16 A takes its breaking capacity, 25 kA x 100 %: S = 25000 x sqrt(0.01) /
    // 143 = 17.48 mm2, HFIX 25 mm2 (not the 1.5 mm2 of its ISMIN 1.9586 kA).
    const QStringList lines = printed[0].split('\n', Qt::SkipEmptyParts);
    if (where == "factor")
        QCOMPARE(lines.value(5).split('\t').mid(9, 3), (QStringList{"10010.00", "80", "8.01"}));
    else
        QCOMPARE(lines.value(0).split('\t').value(2 + CcSize), QStringLiteral("25.00"));
}

// What the driver echoes of a stored circuit. A row refused for its load ("nan" VA) keeps its
// other inputs as stored: a zero stored with a minus (blanks around it or not) prints as 0,
// never "-0", and an ISMIN of
// -0 is none ("-"). The NO. is a label: echoed as it stands, unless it reads as a number the
// program would refuse (nan, inf, -5, 21 digits), which prints "-".
void TestBoardsCommand::storedTextsPrintNoRefusedNumber_data()
{
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("isMin");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("length -0") << "1" << "nan" << "10" << "-0" << "1.5" << int(CcLength) << "0";
    QTest::newRow("length -0.00") << "1" << "nan" << "10" << "-0.00" << "1.5" << int(CcLength) << "0.00";
    QTest::newRow("length \\u00a0-0") << "1" << "nan" << "10" << "\u00a0-0" << "1.5" << int(CcLength) << "0";
    QTest::newRow("quantity -0") << "1" << "nan" << "-0" << "20" << "1.5" << int(CcQuantity) << "0";
    QTest::newRow("ISMIN -0") << "1" << "nan" << "10" << "20" << "-0" << int(CcIsMin) << "-";
    QTest::newRow("sound row, length -0") << "1" << "56" << "10" << "-0" << "1.5" << int(CcLength) << "0";
    QTest::newRow("NO. nan") << "nan" << "56" << "10" << "20" << "1.5" << int(CcNo) << "-";
    QTest::newRow("NO. inf") << "INF" << "56" << "10" << "20" << "1.5" << int(CcNo) << "-";
    QTest::newRow("NO. negative") << "-5" << "56" << "10" << "20" << "1.5" << int(CcNo) << "-";
    QTest::newRow("NO. of 21 digits") << "123456789012345678901" << "56" << "10" << "20" << "1.5"
                                      << int(CcNo) << "-";
    QTest::newRow("NO. a label") << "LED1" << "56" << "10" << "20" << "1.5" << int(CcNo) << "LED1";
    QTest::newRow("NO. a number") << "12" << "56" << "10" << "20" << "1.5" << int(CcNo) << "12";
    // Blanks around a NO. (any Unicode space) are no part of the number it reads as; a number
    // the program takes is echoed as it stands, padded.
    QTest::newRow("NO. \\u00a00.38") << "\u00a00.38" << "56" << "10" << "20" << "1.5" << int(CcNo) << "\u00a00.38";
    QTest::newRow("NO. \\u00a0-5") << "\u00a0-5" << "56" << "10" << "20" << "1.5" << int(CcNo) << "-";
}

void TestBoardsCommand::storedTextsPrintNoRefusedNumber()
{
    QFETCH(QString, no);
    QFETCH(QString, unit);
    QFETCH(QString, qty);
    QFETCH(QString, length);
    QFETCH(QString, isMin);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const std::vector<CircuitCells> rows = {
        Circuit(no, "전등", unit, qty, "L2", length, "CBR|10", "2", "HFIX", "A", isMin, "560.00")};
    QVERIFY(AddBoard(app, 0, {"LN-E", "B2", "매립형", "TR-1", "0.38", "3P4W", "X"}, "70", rows));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.field(0, 2 + column), expected);
}

void TestBoardsCommand::workbookMissingPrintsNothingUnreadableFails()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    VerifyWorkbookMissingThenUnreadable(p, "P1_20.xlsx", "boards");
}

// A board whose results the disk refuses: said in the board screen's words, nothing stored.
void TestBoardsCommand::unstorableBoardSaidInTheScreensWords()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    const std::vector<CircuitCells> rows = {
        Circuit("1", "전등", "56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.5", "560.00")};
    QVERIFY(AddBoard(p.app(), 0, {"LN-E", "B2", "매립형", "TR-1", "0.38", "3P4W", "X"}, "70", rows));
    VerifyUnstorableWorkbookRefused(p, p.filePath("P1_20.xlsx"), "boards",
                                    QStringLiteral("분전반 파일을 저장하지 못했습니다."));
}

// Valid circuits at the edges of the shipped tables, as computed by hand (tN 0.01 s, SSC margin
// 1.0): what the run writes is a result, never an input it then refuses, on the run itself and
// on the next.
void TestBoardsCommand::resultsAtTheTablesEdgesAreNoRefusedInput()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const std::vector<CircuitCells> ln1 = {
        // 100 VA on L1 at 8.594 kA: S = 8594 x sqrt(0.01) / 143 = 6.0098 mm2, which the section
        // table's bucket key for 10 mm2 (6.01) leaves at 6 mm2: IZ 45 A (HFIX 2A); the drop
        // 2 x 0.4545 A x 3.08 ohm/km x 0.010 km x 0.9 / 220 V = 0.01 %; tZ = (143 x 6 / 8594)^2
        // = 0.00997 s < tN: the short-circuit verdict "Chk".
        Circuit("1", "전등", "100", "1", "L1", "10", "MCB|C", "2", "HFIX", "A", "8.594", "100.00"),
        // 2000 VA x 8 = 16000 VA on L1: 72.7 A, above the largest MCB: no circuit, "-", said
        // in one line.
        Circuit("2", "전열", "2000", "8", "L1", "10", "MCB|C", "2", "HFIX", "A", "", "16000.00"),
    };
    const QString beyond = QStringLiteral("sevrin-calc: 차단기 표를 넘는 전류입니다: %1 시트 LN-1 8행 "
                                          "(IB 72.73 A, MCB 표의 최대 정격 63.00 A). 이 행의 결과와 "
                                          "분전반의 합계는 \"-\"입니다.\n")
                               .arg(p.filePath("P1_20.xlsx"));
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", ln1));
    // The board feeding LN-1 brings in its total, which the circuit without a breaker leaves
    // unknown: "-" there too, and no input of either board to refuse.
    QVERIFY(AddBoard(app, 1, {"LN-0", "B1", "자립형", "TR-1", "0.38", "3P4W", "O"}, "70",
                     {MakeLinkedPanelRow("LN-1", "-")}));
    for (int run = 1; run <= 2; ++run) {
        const PrintedRun r = RunPrinting(p, "boards");
        QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
        QVERIFY2(r.run.err == beyond, qPrintable(QStringLiteral("run %1: %2").arg(run).arg(r.run.err)));
        QCOMPARE(r.lines.size(), 2 + 1 + 1 + 1);
        QCOMPARE(r.lines[2].split('\t').value(2 + 7), QStringLiteral("-"));  // LN-1's total
        QCOMPARE(r.lines[4].split('\t').value(2 + 7), QStringLiteral("-"));  // LN-0's total
        const QStringList light = r.lines[0].split('\t');
        const auto cell = [](const QStringList& f, int c) { return f.value(2 + c); };
        QCOMPARE(cell(light, CcSize), QStringLiteral("6.00"));
        QCOMPARE(cell(light, 29), QStringLiteral("6.00"));
        QCOMPARE(cell(light, 50), QStringLiteral("45.00"));
        QCOMPARE(cell(light, 52), QStringLiteral("0.01"));
        QCOMPARE(cell(light, CcThermal), QStringLiteral("OK"));
        QCOMPARE(cell(light, CcShortCircuit), QStringLiteral("Chk"));
        const QStringList heavy = r.lines[1].split('\t');
        for (int c : {int(CcSubtotal), int(CcIb), int(CcAt), int(CcSize)})
            QCOMPARE(cell(heavy, c), QStringLiteral("-"));
    }
}

// A circuit whose design current lies above the largest rating of its breaker type's table
// has no breaker: the row and every total of the board are "-", and one line names the row
// (sheet row 7, the first circuit) and the table. IB = load / 220 V on two poles, load /
// (√3 x 380 V) on three; the shipped tables end at 63 A (MCB, RCBO), 125 A (two-pole MCCB)
// and 800 A (three-pole MCCB). A current the table holds is not said.
void TestBoardsCommand::currentBeyondItsBreakerTableIsSaid_data()
{
    QTest::addColumn<QString>("breaker");
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("unitLoad");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("said");  // "IB, table, largest rating" as the line gives them; "" for none
    // 3000 x 9 / 220 = 122.73 A.
    QTest::newRow("MCB|D 122.7 A") << "MCB|D" << "2" << "L1" << "3000" << "9" << "IB 122.73 A, MCB 표의 최대 정격 63.00 A";
    QTest::newRow("RCBO|C 122.7 A") << "RCBO|C" << "2" << "L1" << "3000" << "9" << "IB 122.73 A, RCBO 표의 최대 정격 63.00 A";
    // 3000 x 10 / 220 = 136.36 A.
    QTest::newRow("MCCB|C two poles 136.4 A") << "MCCB|C" << "2" << "L1" << "3000" << "10" << "IB 136.36 A, MCCB2 표의 최대 정격 125.00 A";
    // 60000 x 9 / (√3 x 380) = 540000 / 658.18 = 820.45 A.
    QTest::newRow("MCCB|C three poles 820.4 A") << "MCCB|C" << "3" << "A" << "60000" << "9" << "IB 820.45 A, MCCB3 표의 최대 정격 800.00 A";
    // 3000 x 4 / 220 = 54.55 A: the MCB of 63 A.
    QTest::newRow("MCB|D 54.5 A") << "MCB|D" << "2" << "L1" << "3000" << "4" << "";
}

void TestBoardsCommand::currentBeyondItsBreakerTableIsSaid()
{
    QFETCH(QString, breaker);
    QFETCH(QString, poles);
    QFETCH(QString, phase);
    QFETCH(QString, unitLoad);
    QFETCH(QString, quantity);
    QFETCH(QString, said);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(AddBoard(p.app(), 0, {"LN-9", "1F", "돌출형", "TR-1", "0.22", "1P2W", "X"}, "80",
                     {Circuit("1", "전열", unitLoad, quantity, phase, "15", breaker, poles, "FCV", "B", "",
                              QString::number(unitLoad.toDouble() * quantity.toDouble(), 'f', 2))}));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    const QStringList totals = r.lines[1].split('\t').mid(9);
    if (said.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QVERIFY(!totals.contains(QStringLiteral("-")));
        return;
    }
    QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: 차단기 표를 넘는 전류입니다: %1 시트 LN-9 7행 (%2). "
                                       "이 행의 결과와 분전반의 합계는 \"-\"입니다.\n")
                            .arg(p.filePath("P1_20.xlsx"), said));
    QCOMPARE(r.field(0, 2 + CcIb), QStringLiteral("-"));
    // The total load, the demand and the three phase loads; the demand factor stays.
    QCOMPARE(totals, (QStringList{"-", "80", "-", "-", "-", "-"}));
}

// A row of a subtotal group (its numbered first row or a line) whose 용량 or 수량 cannot be
// read: the closing row's stored 소계 carries that row's load, so it rests on the cell. The
// cell is named on the warning line as every refused circuit cell is; the closing row prints
// "-" with "Chk" (its 450 VA no longer trusted) and so do the board's totals, never 10010 VA.
// LN-1 of the worked board with a spare line (50 VA x 0) after the group's first row: the
// first row on sheet row 8, the line on 9, the closing row on 10. Blanks around a figure are
// no part of it: such a cell reads, and the board is the worked one.
void TestBoardsCommand::unreadableGroupRowIsNamed_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");  // "" when it reads
    QTest::addColumn<QString>("caption");
    QTest::newRow("first row 용량 300x") << 1 << int(CcUnitLoad) << "300x" << "C8" << "용량[VA]";
    QTest::newRow("first row 용량 with a zero-width space inside")
        << 1 << int(CcUnitLoad) << QString::fromUtf16(u"1\u200b50") << "C8" << "용량[VA]";
    QTest::newRow("first row 용량 in fullwidth digits")
        << 1 << int(CcUnitLoad) << QString::fromUtf16(u"\uff11\uff15\uff10") << "C8" << "용량[VA]";
    QTest::newRow("first row 수량 1.5") << 1 << int(CcQuantity) << "1.5" << "D8" << "수량[EA]";
    QTest::newRow("first row 용량 empty") << 1 << int(CcUnitLoad) << "" << "C8" << "용량[VA]";
    QTest::newRow("line 수량 two") << 2 << int(CcQuantity) << "two" << "D9" << "수량[EA]";
    QTest::newRow("line 용량 nan") << 2 << int(CcUnitLoad) << "nan" << "C9" << "용량[VA]";
    QTest::newRow("first row 용량 150 between blanks")
        << 1 << int(CcUnitLoad) << QString::fromUtf16(u"\ufeff150\u00a0") << "" << "";
    QTest::newRow("line 수량 0 after a space") << 2 << int(CcQuantity) << " 0" << "" << "";
}

void TestBoardsCommand::unreadableGroupRowIsNamed()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QFETCH(QString, caption);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    std::vector<CircuitCells> ln1 = WorkedBoardCircuits();
    ln1.insert(ln1.begin() + 2, Circuit("", "콘센트", "50", "0", "", "", "", "", "", "", "", ""));
    ln1[std::size_t(row)][std::size_t(column)] = text;
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", ln1));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 6 + 1);
    const QStringList board = r.lines[6].split('\t');
    const QStringList closing = r.lines[3].split('\t');
    if (cell.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        // By hand: the closing row 150 VA + the group's 300 VA = 450 VA on L1, 2.05 A.
        QCOMPARE(closing.value(2 + CcSubtotal), QStringLiteral("450.00"));
        QCOMPARE(closing.value(2 + CcIb), QStringLiteral("2.05"));
        QCOMPARE(board.mid(9), (QStringList{"10010.00", "70", "7.01", "3450.00", "3560.00", "3000.00"}));
        return;
    }
    QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: 저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 %2 (%3 \"%4\"). "
                                       "이 값에 따른 결과는 \"-\"입니다.\n")
                            .arg(p.filePath("P1_20.xlsx"), cell, caption, text));
    // The row echoes the cell as "-" (an empty one stays empty).
    QCOMPARE(r.field(row, 2 + column), text.isEmpty() ? QString() : QStringLiteral("-"));
    for (int c : {int(CcSubtotal), int(CcL1), int(CcIb), int(CcAt), int(CcSize), 36, 52})
        QVERIFY2(closing.value(2 + c) == "-", qPrintable(QStringLiteral("column %1: %2").arg(c).arg(r.lines[3])));
    QCOMPARE(closing.value(2 + CcThermal), QStringLiteral("Chk"));
    QCOMPARE(closing.value(2 + CcShortCircuit), QStringLiteral("Chk"));
    QCOMPARE(board.mid(9), (QStringList{"-", "70", "-", "-", "-", "-"}));
    // The lighting circuit keeps its figures: 560 VA / 220 V.
    QCOMPARE(r.field(0, 2 + CcIb), QStringLiteral("2.55"));
    // Stored as printed: the board's total "-", the member's cell as it was.
    companion::DropCache();
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(app, 0, stored));
    QCOMPARE(stored[std::size_t(row)][std::size_t(column)], text);
    QCOMPARE(stored[3][CcIb], QStringLiteral("-"));
    QVERIFY(app.ReadPanelBoardSheet(0));
    QCOMPARE(app.CabinetSizingBlock.PanelBoardRecord()[7], QStringLiteral("-"));
}

// The rating of a circuit is the first of its type's table not below IB. The tables are keyed
// by "the previous rating + 0.01", so a current in the 0.01 A above a rating (16.0045 A) used to
// find that rating, below IB, and the row printed "-" with nothing said. Each row: one board
// (3P4W, 380 V, demand factor 80 %) with three circuits of one type, at a rating, in the step
// above it and 0.01 A above it. IB = S / 220 V on two poles (on L1), S / (√3 x 380 V) =
// S / 658.179 on three (on all phases, a third each). Ratings from the shipped tables: data/
// MCB.csv, RCBO.csv, CBR.csv, MCCB2.csv, MCCB3.csv, the rows named per case.
void TestBoardsCommand::currentInTheStepAboveARatingTakesTheNextRating_data()
{
    QTest::addColumn<QString>("breaker");
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QStringList>("loads");   // VA of the three circuits
    QTest::addColumn<QStringList>("ib");      // A, as printed
    QTest::addColumn<QStringList>("at");      // A, as printed
    QTest::addColumn<QStringList>("totals");  // total VA, factor, kVA, L1, L2, L3
    // MCB.csv rows "2,16,63,C,6" and "2,20,63,C,6": 3520 / 220 = 16.00 A -> 16 A;
    // 3521 / 220 = 16.0045 A -> 20 A; 3523 / 220 = 16.0136 A -> 20 A. Total 10564 VA on L1,
    // 80 % = 8.45 kVA.
    QTest::newRow("MCB 2P at 16 A")
        << "MCB|C" << "2" << "L1" << QStringList{"3520", "3521", "3523"}
        << QStringList{"16.00", "16.00", "16.01"} << QStringList{"16.00", "20.00", "20.00"}
        << QStringList{"10564.00", "80", "8.45", "10564.00", "0.00", "0.00"};
    // RCBO.csv rows "2,32,63,C,6" and "2,40,63,C,10": 7040 / 220 = 32.00 A -> 32 A;
    // 7041 / 220 = 32.0045 A -> 40 A; 7043 / 220 = 32.0136 A -> 40 A. 21124 VA, 16.90 kVA.
    QTest::newRow("RCBO 2P at 32 A")
        << "RCBO|C" << "2" << "L1" << QStringList{"7040", "7041", "7043"}
        << QStringList{"32.00", "32.00", "32.01"} << QStringList{"32.00", "40.00", "40.00"}
        << QStringList{"21124.00", "80", "16.90", "21124.00", "0.00", "0.00"};
    // CBR.csv rows "3,25,100,1,25" and "3,32,100,1,25" (the one CBR table serves two poles
    // too): 5500 / 220 = 25.00 A -> 25 A; 5501 / 220 = 25.0045 A -> 32 A; 5503 / 220 =
    // 25.0136 A -> 32 A. 16504 VA, 13.20 kVA.
    QTest::newRow("CBR 2P at 25 A")
        << "CBR|10" << "2" << "L1" << QStringList{"5500", "5501", "5503"}
        << QStringList{"25.00", "25.00", "25.01"} << QStringList{"25.00", "32.00", "32.00"}
        << QStringList{"16504.00", "80", "13.20", "16504.00", "0.00", "0.00"};
    // CBR.csv rows "3,100,100,1,25" and "3,125,250,1,36": 65817.93 / 658.179 = 99.99999 A ->
    // 100 A; 65820 / 658.179 = 100.0031 A -> 125 A; 65824.6 / 658.179 = 100.0101 A -> 125 A.
    // A third of each on every phase, as stored (two decimals): 21939.31 + 21940.00 +
    // 21941.53 = 65820.84 VA a phase; the board's total is the sum of its phases, 197462.52 VA;
    // 80 % = 157.97 kVA.
    QTest::newRow("CBR 3P at 100 A")
        << "CBR|10" << "3" << "A" << QStringList{"65817.93", "65820", "65824.6"}
        << QStringList{"100.00", "100.00", "100.01"} << QStringList{"100.00", "125.00", "125.00"}
        << QStringList{"197462.52", "80", "157.97", "65820.84", "65820.84", "65820.84"};
    // MCCB2.csv rows "2,63,100,1,25" and "2,80,100,1,25": 13860 / 220 = 63.00 A -> 63 A;
    // 13861 / 220 = 63.0045 A -> 80 A; 13863 / 220 = 63.0136 A -> 80 A. 41584 VA, 33.27 kVA.
    QTest::newRow("MCCB 2P at 63 A")
        << "MCCB|C" << "2" << "L1" << QStringList{"13860", "13861", "13863"}
        << QStringList{"63.00", "63.00", "63.01"} << QStringList{"63.00", "80.00", "80.00"}
        << QStringList{"41584.00", "80", "33.27", "41584.00", "0.00", "0.00"};
    // MCCB3.csv rows "3,63,100,1,25" and "3,80,100,1,25": 41465.29 / 658.179 = 62.99999 A ->
    // 63 A; 41466 / 658.179 = 63.0011 A -> 80 A; 41472 / 658.179 = 63.0102 A -> 80 A.
    // A phase: 13821.76 + 13822.00 + 13824.00 = 41467.76 VA; the total 124403.28 VA, 99.52 kVA.
    QTest::newRow("MCCB 3P at 63 A")
        << "MCCB|C" << "3" << "A" << QStringList{"41465.29", "41466", "41472"}
        << QStringList{"63.00", "63.00", "63.01"} << QStringList{"63.00", "80.00", "80.00"}
        << QStringList{"124403.28", "80", "99.52", "41467.76", "41467.76", "41467.76"};
}

void TestBoardsCommand::currentInTheStepAboveARatingTakesTheNextRating()
{
    QFETCH(QString, breaker);
    QFETCH(QString, poles);
    QFETCH(QString, phase);
    QFETCH(QStringList, loads);
    QFETCH(QStringList, ib);
    QFETCH(QStringList, at);
    QFETCH(QStringList, totals);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    std::vector<CircuitCells> rows;
    for (qsizetype i = 0; i < loads.size(); ++i)
        rows.push_back(Circuit(QString::number(i + 1), "부하", loads[i], "1", phase, "10", breaker,
                               poles, "FCV", "B", "", loads[i]));
    QVERIFY(AddBoard(p.app(), 0, {"LN-S", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"}, "80", rows));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), 3 + 1);
    const auto column = [&](int c) {
        return QStringList{r.field(0, 2 + c), r.field(1, 2 + c), r.field(2, 2 + c)};
    };
    QCOMPARE(column(CcIb), ib);
    QCOMPARE(column(CcAt), at);
    QCOMPARE(column(CcAtb), at);
    QCOMPARE(r.lines[3].split('\t').mid(9), totals);
}

// The four circuits of one 3P4W 380 V board (demand factor 80 %): three MCB|C two-pole ones on
// L1 and an MCCB|C three-pole one. By hand: 3520 / 220 = 16.00 A -> 16 A (MCB.csv row
// "2,16,63,C,6"); 3521 / 220 = 16.0045 A, in the step above 16 A -> 20 A (row "2,20,63,C,6");
// 3523 / 220 = 16.0136 A -> 20 A; 65820 / (√3 x 380) = 65820 / 658.179 = 100.0031 A -> 125 A
// (MCCB3.csv row "3,125,250,1,36"). Totals: 3520 + 3521 + 3523 + 65820 = 76384 VA; L1 =
// 10564 + 65820 / 3 = 32504 VA, L2 = L3 = 21940 VA; 76384 x 0.8 = 61.11 kVA.
void TestBoardsCommand::fourCircuitsAroundTheirRatings()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    const std::vector<CircuitCells> rows = {
        Circuit("1", "전열", "3520", "1", "L1", "10", "MCB|C", "2", "HFIX", "B", "", "3520"),
        Circuit("2", "전열", "3521", "1", "L1", "10", "MCB|C", "2", "HFIX", "B", "", "3521"),
        Circuit("3", "전열", "3523", "1", "L1", "10", "MCB|C", "2", "HFIX", "B", "", "3523"),
        Circuit("4", "동력", "65820", "1", "A", "10", "MCCB|C", "3", "FCV", "B", "", "65820"),
    };
    QVERIFY(AddBoard(p.app(), 0, {"LN-4", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"}, "80", rows));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), 4 + 1);
    const QStringList ib = {"16.00", "16.00", "16.01", "100.00"};
    const QStringList at = {"16.00", "20.00", "20.00", "125.00"};
    const auto column = [&](int c) {
        return QStringList{r.field(0, 2 + c), r.field(1, 2 + c), r.field(2, 2 + c), r.field(3, 2 + c)};
    };
    QCOMPARE(column(CcIb), ib);
    QCOMPARE(column(CcAt), at);
    QCOMPARE(column(CcThermal), (QStringList{"OK", "OK", "OK", "OK"}));
    QCOMPARE(r.lines[4].split('\t').mid(9),
             (QStringList{"76384.00", "80", "61.11", "32504.00", "21940.00", "21940.00"}));
}

// A circuit whose breaker is found but whose IB or rating lies above the largest ampacity of
// its conductor table has no size: the size and what rests on it "-", both verdicts "Chk",
// and one line names the row, the current and the table; the load, IB, the breaker and the
// board's totals stay. Three poles on all phases, 380 V (IB = S / 658.179), FCV, the worked
// conditions (single-core from 16 mm2; in the ground 20 degC, 2.5 K.m/W, 0.6 m).
// XlpeAmpacityTable.csv row "300,...": single-core D1 365 A, A1 435 A; derated in the ground
// by 1 (UGTDF.csv "20,1"), 1 (2.5 K.m/W, the reference) and 1.02 (UGDDF.csv "0.6,1.02"):
// CABLE3D ends at 365 x 1.02 = 372.30 A.
void TestBoardsCommand::currentBeyondItsConductorTableIsSaid_data()
{
    QTest::addColumn<QString>("unitLoad");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("ib");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("said");  // the current and the table as the line gives them; "" for none
    QTest::addColumn<QStringList>("totals");  // total VA, factor, kVA, L1, L2, L3
    // A third of the load on each phase as stored, 66666.67 VA; the total their sum,
    // 200000.01 VA; 80 % = 160.00 kVA.
    const QStringList third200 = {"200000.01", "80", "160.00", "66666.67", "66666.67", "66666.67"};
    // 200000 / 658.179 = 303.87 A -> MCCB3 400 A (MCCB3.csv "3,400,400,2,50"); SB carries
    // 303.87 A within 372.30 A, SCB must carry 400 A: beyond.
    QTest::newRow("rating beyond CABLE3D")
        << "200000" << "D" << "303.87" << "400.00" << "AT 400.00 A, CABLE3D 표의 최대 허용전류 372.30 A" << third200;
    // 400000 / 658.179 = 607.74 A -> 630 A: IB itself beyond. 133333.33 VA a phase, 399999.99 VA,
    // 320.00 kVA.
    QTest::newRow("IB beyond CABLE3D")
        << "400000" << "D" << "607.74" << "630.00" << "IB 607.74 A, CABLE3D 표의 최대 허용전류 372.30 A"
        << QStringList{"399999.99", "80", "320.00", "133333.33", "133333.33", "133333.33"};
    // Method A in air: CABLE3A ends at 435 A (30 degC, factor 1) and carries 400 A: 300 mm2.
    QTest::newRow("within CABLE3A") << "200000" << "A" << "303.87" << "400.00" << "" << third200;
}

void TestBoardsCommand::currentBeyondItsConductorTableIsSaid()
{
    QFETCH(QString, unitLoad);
    QFETCH(QString, method);
    QFETCH(QString, ib);
    QFETCH(QString, at);
    QFETCH(QString, said);
    QFETCH(QStringList, totals);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(AddBoard(p.app(), 0, {"LN-C", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"}, "80",
                     {Circuit("1", "동력", unitLoad, "1", "A", "10", "MCCB|C", "3", "FCV", method, "", unitLoad)}));
    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.field(0, 2 + CcIb), ib);
    QCOMPARE(r.field(0, 2 + CcAt), at);
    // The load and its phases enter the board.
    QCOMPARE(r.lines[1].split('\t').mid(9), totals);
    if (said.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(r.field(0, 2 + CcSize), QStringLiteral("300.00"));
        return;
    }
    QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: 도체 표를 넘는 전류입니다: %1 시트 LN-C 7행 (%2). "
                                       "이 행의 도체 굵기와 그에 따른 결과는 \"-\"이고 ATTH, ATSC는 "
                                       "\"Chk\"입니다.\n")
                            .arg(p.filePath("P1_20.xlsx"), said));
    QCOMPARE(r.field(0, 2 + CcSize), QStringLiteral("-"));
    QCOMPARE(r.field(0, 2 + CcThermal), QStringLiteral("Chk"));
    QCOMPARE(r.field(0, 2 + CcShortCircuit), QStringLiteral("Chk"));
}

// SB is the first size whose ampacity is not below IB; the ampacity tables are keyed by "the
// previous ampacity + 0.01", so a current in the 0.01 A above an ampacity used to take that
// size, which cannot carry it. Two poles on L1 (IB = S / 220 V), HFIX method B, 30 degC
// (factor 1): HfixAmpacityTable.csv rows "6,45,54,40,48" and "10,61,75,54,66", two loaded
// conductors B1: 6 mm2 carries 54 A, 10 mm2 75 A. The breaker, MCCB2 63 A, gives SCB 10 mm2.
void TestBoardsCommand::conductorIsTheFirstThatCarriesTheCurrent_data()
{
    QTest::addColumn<QString>("unitLoad");
    QTest::addColumn<QString>("ib");
    QTest::addColumn<QString>("sb");  // column 22, and 23 (HFIX)
    // 11880 / 220 = 54.00 A: 6 mm2.
    QTest::newRow("54 A") << "11880" << "54.00" << "6.00";
    // 11881 / 220 = 54.0045 A, in the step above 54 A: 10 mm2.
    QTest::newRow("54.0045 A") << "11881" << "54.00" << "10.00";
    // 11883 / 220 = 54.0136 A: 10 mm2.
    QTest::newRow("54.0136 A") << "11883" << "54.01" << "10.00";
}

void TestBoardsCommand::conductorIsTheFirstThatCarriesTheCurrent()
{
    QFETCH(QString, unitLoad);
    QFETCH(QString, ib);
    QFETCH(QString, sb);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(AddBoard(p.app(), 0, {"LN-H", "B1", "매립형", "TR-1", "0.38", "3P4W", "X"}, "80",
                     {Circuit("1", "전열", unitLoad, "1", "L1", "10", "MCCB|C", "2", "HFIX", "B", "", unitLoad)}));
    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.field(0, 2 + CcIb), ib);
    QCOMPARE(r.field(0, 2 + CcAt), QStringLiteral("63.00"));
    QCOMPARE(r.field(0, 2 + 22), sb);
    QCOMPARE(r.field(0, 2 + 23), sb);
}


namespace {

// Sets cell (list row `row`, `column`) of board 0's stored circuits to `text`.
bool StoreCircuitCell(CSevrinApp& app, int row, int column, const QString& text)
{
    companion::DropCache();
    std::vector<CircuitCells> rows;
    if (!ReadBoardCircuits(app, 0, rows) || row >= int(rows.size()))
        return false;
    rows[std::size_t(row)][std::size_t(column)] = text;
    app.CabinetSizingBlock.CircuitRow = rows[std::size_t(row)];
    return app.WriteCircuitRow(0, row, false);
}

}  // namespace

// The worked board LN-1: its group is the head on sheet row 8 (NO. 2, 150 VA x 2) and the
// closing row on row 9 (150 VA x 1) whose 소계 450.00 in E9 is the group's load as entered; the
// next run reads it back. A run that cannot compute the closing row (a cell it rests on that
// cannot be read, a load no breaker of the table serves) prints "-" and says why, and keeps
// E9 as stored; mended, the next run prints what the unedited project printed, nothing said.
void TestBoardsCommand::storedGroupLoadOutlivesARunThatCannotUseIt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("said");            // what the run with the bad value says
    QTest::addColumn<QString>("storedSubtotal");  // E9 after that run
    QTest::newRow("head 용량 C8") << 1 << int(CcUnitLoad) << "300x" << "150"
                                << "셀 C8 (용량[VA] \"300x\")" << "450.00";
    QTest::newRow("head 수량 D8") << 1 << int(CcQuantity) << "1.5" << "2"
                                << "셀 D8 (수량[EA] \"1.5\")" << "450.00";
    QTest::newRow("closing 용량 C9") << 2 << int(CcUnitLoad) << "abc" << "150"
                                   << "셀 C9 (용량[VA] \"abc\")" << "450.00";
    QTest::newRow("closing 수량 D9") << 2 << int(CcQuantity) << "two" << "1"
                                   << "셀 D9 (수량[EA] \"two\")" << "450.00";
    QTest::newRow("closing 거리 K9") << 2 << int(CcLength) << "abc" << "30"
                                   << "셀 K9 (거리[m] \"abc\")" << "450.00";
    // By hand: 100000 VA / 220 V = 454.55 A, above the largest RCBO of data/RCBO.csv.
    QTest::newRow("closing 소계 E9 beyond every RCBO") << 2 << int(CcSubtotal) << "100000.00" << "450.00"
                                                    << "9행 (IB 454.55 A, RCBO 표의" << "100000.00";
}

void TestBoardsCommand::storedGroupLoadOutlivesARunThatCannotUseIt()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, bad);
    QFETCH(QString, mended);
    QFETCH(QString, said);
    QFETCH(QString, storedSubtotal);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70",
                     WorkedBoardCircuits()));
    const PrintedRun unedited = RunPrinting(p, "boards");
    QVERIFY2(unedited.failure.isEmpty(), qPrintable(unedited.failure));
    QVERIFY2(unedited.run.err.isEmpty(), qPrintable(unedited.run.err));

    QVERIFY(StoreCircuitCell(app, row, column, bad));
    const PrintedRun refused = RunPrinting(p, "boards");
    QVERIFY2(refused.failure.isEmpty(), qPrintable(refused.failure));
    QVERIFY2(refused.run.err.contains(said), qPrintable(refused.run.err));
    // Printed "-": the closing row and the board's totals.
    QCOMPARE(refused.field(2, 2 + CcSubtotal), QStringLiteral("-"));
    QCOMPARE(refused.field(2, 2 + CcIb), QStringLiteral("-"));
    QCOMPARE(refused.lines.value(5).split('\t').mid(9), (QStringList{"-", "70", "-", "-", "-", "-"}));
    // Stored: the group's load as it was.
    companion::DropCache();
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(app, 0, stored));
    QCOMPARE(stored[2][CcSubtotal], storedSubtotal);

    QVERIFY(StoreCircuitCell(app, row, column, mended));
    const PrintedRun again = RunPrinting(p, "boards");
    QVERIFY2(again.failure.isEmpty(), qPrintable(again.failure));
    QVERIFY2(again.run.err.isEmpty(), qPrintable(again.run.err));
    QCOMPARE(again.run.out, unedited.run.out);
}

// A cell is named only where a figure rests on it. A row below the board's one circuit that
// holds only a blank key (a subtotal line by its empty NO. and 소계, with no closing row to
// carry it), and the head of a group left open (a numbered row follows it, not a closing row),
// enter no figure: nothing is said and the totals are those without them.
void TestBoardsCommand::cellNoFigureRestsOnIsNotNamed_data()
{
    QTest::addColumn<QString>("kind");  // "blank key" or "open head"
    QTest::addColumn<QString>("text");  // the key, or the head's 용량
    QTest::addColumn<QStringList>("totals");
    // By hand: LN-2's one circuit 1500 VA x 2 = 3000 VA on L3; at 70 %: 2.10 kVA.
    QTest::newRow("blank key, a space") << "blank key" << " "
                                        << QStringList{"3000.00", "70", "2.10", "0.00", "0.00", "3000.00"};
    QTest::newRow("blank key, U+FEFF") << "blank key" << QString(QChar(0xfeff))
                                       << QStringList{"3000.00", "70", "2.10", "0.00", "0.00", "3000.00"};
    // By hand: LN-1 without its closing row: 560 VA on L2, 2000 VA a phase, LN-2 1000 VA a
    // phase; 9560 VA, at 70 %: 6.69 kVA.
    QTest::newRow("open head 용량 300x") << "open head" << "300x"
                                       << QStringList{"9560.00", "70", "6.69", "3000.00", "3560.00", "3000.00"};
    QTest::newRow("open head 수량 1.5") << "open head" << "1.5"
                                      << QStringList{"9560.00", "70", "6.69", "3000.00", "3560.00", "3000.00"};
}

void TestBoardsCommand::cellNoFigureRestsOnIsNotNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, totals);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    std::vector<CircuitCells> rows;
    if (kind == "blank key") {
        rows = {Circuit("1", "전열", "1500", "2", "L3", "15", "MCB|C", "2", "HFIX", "A", "1.5", "3000.00"),
                CircuitCells{}};
        rows[1][CcName] = text;
        QVERIFY(AddBoard(p.app(), 0, {"LN-2", "1F", "돌출형", "TR-1", "0.22", "1P3W", "X"}, "70", rows));
    } else {
        rows = WorkedBoardCircuits();
        rows.erase(rows.begin() + 2);
        rows[1][text == "1.5" ? CcQuantity : CcUnitLoad] = text;
        QVERIFY(AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", rows));
    }
    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), int(rows.size()) + 1);
    QCOMPARE(r.lines.last().split('\t').mid(9), totals);
}

// A board without a demand factor of its own takes the project's, and the run stores it as the
// board's. One the project holds that cannot be read is said, the demand prints "-", and the
// board's own cell stays open: mended in the project, the next run prints what a project that
// always held 80 % prints (by hand: 10010 VA x 80 % = 8.01 kVA), and says nothing, never the
// board's cell holding the project's old text.
void TestBoardsCommand::projectFactorThatCannotBeReadIsNotStoredAsTheBoards_data()
{
    QTest::addColumn<QString>("bad");
    QTest::newRow("abc") << "abc";
    QTest::newRow("-5") << "-5";
    QTest::newRow("nan") << "nan";
}

void TestBoardsCommand::projectFactorThatCannotBeReadIsNotStoredAsTheBoards()
{
    QFETCH(QString, bad);
    const auto project = [](const CommandProject& p) {
        return AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "",
                        WorkedBoardCircuits());
    };
    const CommandProject always(UseWorkedConditions);
    QVERIFY(always.ok());
    QVERIFY(project(always));
    const PrintedRun unedited = RunPrinting(always, "boards");
    QVERIFY2(unedited.failure.isEmpty(), qPrintable(unedited.failure));
    QVERIFY2(unedited.run.err.isEmpty(), qPrintable(unedited.run.err));
    QCOMPARE(unedited.lines.value(5).split('\t').mid(9, 3), (QStringList{"10010.00", "80", "8.01"}));

    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(project(p));
    const auto storeProjectFactor = [&](const QString& text) {
        app.CabinetSizingBlock.DemandFactorPct() = text;
        return app.SaveCabinetSizingSection(p.project());
    };
    QVERIFY(storeProjectFactor(bad));
    const PrintedRun refused = RunPrinting(p, "boards");
    QVERIFY2(refused.failure.isEmpty(), qPrintable(refused.failure));
    QVERIFY2(refused.run.err.contains(QStringLiteral("키 IDC_PRO_2_2_EDIT1 (수용률[%] \"%1\")").arg(bad)),
             qPrintable(refused.run.err));
    QCOMPARE(refused.lines.value(5).split('\t').mid(9, 3), (QStringList{"10010.00", "-", "-"}));
    companion::DropCache();
    QVERIFY(app.ReadPanelBoardSheet(0));
    QCOMPARE(app.CabinetSizingBlock.PanelBoardRecord()[8], QString());

    QVERIFY(storeProjectFactor(QStringLiteral("80")));
    const PrintedRun again = RunPrinting(p, "boards");
    QVERIFY2(again.failure.isEmpty(), qPrintable(again.failure));
    QVERIFY2(again.run.err.isEmpty(), qPrintable(again.run.err));
    QCOMPARE(again.run.out, unedited.run.out);
}

// A group left open (its numbered first row followed by another numbered row) carries nothing:
// its unreadable 용량 or 수량 enters no figure and is not named, however many rows below it a
// later group is closed. What separates them: a circuit, a linked panel, or the later group's
// own numbered first row. The open row adds no load: by hand the totals are the worked LN-1's,
// 560 + 450 + 6000 + 3000 = 10010 VA, at 70 %: 7.01 kVA; the later group's closing row
// 150 + 2 x 150 = 450 VA, 450 / 220 = 2.05 A.
void TestBoardsCommand::openGroupHeadIsNotNamedWhenALaterGroupCloses_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("a circuit, 용量 300x") << "circuit" << int(CcUnitLoad) << "300x";
    QTest::newRow("a circuit, 수량 1.5") << "circuit" << int(CcQuantity) << "1.5";
    QTest::newRow("a linked panel, 용량 abc") << "linked panel" << int(CcUnitLoad) << "abc";
    QTest::newRow("a linked panel, 수량 two") << "linked panel" << int(CcQuantity) << "two";
    QTest::newRow("the later group's head, 용량 300x") << "later head" << int(CcUnitLoad) << "300x";
    QTest::newRow("the later group's head, 수량 1.5") << "later head" << int(CcQuantity) << "1.5";
}

void TestBoardsCommand::openGroupHeadIsNotNamedWhenALaterGroupCloses()
{
    QFETCH(QString, between);
    QFETCH(int, column);
    QFETCH(QString, text);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    const std::vector<CircuitCells> worked = WorkedBoardCircuits();
    CircuitCells open = Circuit("2", "전열", "200", "2", "", "", "", "", "", "", "", "");
    open[std::size_t(column)] = text;
    CircuitCells head = worked[1];
    head[CcNo] = "3";
    CircuitCells motor = worked[3];
    motor[CcNo] = "4";
    const CircuitCells& closing = worked[2];
    const CircuitCells& panel = worked[4];
    std::vector<CircuitCells> rows;
    int closingRow = 0;
    if (between == "circuit") {
        rows = {worked[0], open, motor, head, closing, panel};
        closingRow = 4;
    } else if (between == "linked panel") {
        rows = {worked[0], open, panel, head, closing, motor};
        closingRow = 4;
    } else {
        rows = {worked[0], open, head, closing, motor, panel};
        closingRow = 3;
    }
    QVERIFY(AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", rows));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), int(rows.size()) + 1);
    QCOMPARE(r.field(closingRow, 2 + CcSubtotal), QStringLiteral("450.00"));
    QCOMPARE(r.field(closingRow, 2 + CcIb), QStringLiteral("2.05"));
    QCOMPARE(r.lines.last().split('\t').mid(9),
             (QStringList{"10010.00", "70", "7.01", "3450.00", "3560.00", "3000.00"}));
}

// A numbered circuit or a placeholder the run cannot compute (a 용량 or 수량 that cannot be
// read, a load no breaker of its table serves) stores the 소계 it prints, never the one an
// earlier run left: 999.00, a figure no input of the row gives. Only a closing row keeps its
// stored 소계, the group's load. The board: the worked LN-1 with a placeholder (100 VA x 2 on
// L3) before its three-phase circuit. Beyond the table, by hand: 20000 VA x 10 / 220 V =
// 909.09 A, above the largest CBR of data/CBR.csv (800 A).
void TestBoardsCommand::circuitThatCannotBeComputedKeepsNoStaleSubtotal_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("circuit 용량 C7") << 0 << int(CcUnitLoad) << "300x" << "셀 C7 (용량[VA] \"300x\")";
    QTest::newRow("circuit 수량 D7") << 0 << int(CcQuantity) << "1.5" << "셀 D7 (수량[EA] \"1.5\")";
    QTest::newRow("circuit beyond every CBR") << 0 << int(CcUnitLoad) << "20000" << "7행 (IB 909.09 A, CBR 표의";
    QTest::newRow("placeholder 용량 C10") << 3 << int(CcUnitLoad) << "abc" << "셀 C10 (용량[VA] \"abc\")";
    QTest::newRow("three-phase circuit 수량 D11") << 4 << int(CcQuantity) << "two" << "셀 D11 (수량[EA] \"two\")";
}

void TestBoardsCommand::circuitThatCannotBeComputedKeepsNoStaleSubtotal()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, said);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    std::vector<CircuitCells> rows = WorkedBoardCircuits();
    const QString placeholder = CSevrinApp::MakeInsertedItemName();
    rows.insert(rows.begin() + 3, Circuit(placeholder, placeholder, "100", "2", "L3", "10", "MCB|C", "2",
                                          "HFIX", "A", "2", "200.00"));
    rows[std::size_t(row)][CcSubtotal] = "999.00";
    rows[std::size_t(row)][std::size_t(column)] = text;
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", rows));

    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.contains(said), qPrintable(r.run.err));
    QCOMPARE(r.field(row, 2 + CcIb), QStringLiteral("-"));
    companion::DropCache();
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(app, 0, stored));
    QVERIFY(stored[std::size_t(row)][CcSubtotal] != "999.00");
    QCOMPARE(stored[std::size_t(row)][CcSubtotal], r.field(row, 2 + CcSubtotal));
    // The group's load outlives the run.
    QCOMPARE(stored[2][CcSubtotal], QStringLiteral("450.00"));
}

// A row of only a blank key between the worked group's head and its closing row is a line
// carrying no load: the list goes on past it (only an empty key ends it), nothing is named, and
// the closing row and the board print what they print without it (10010 VA, by hand).
void TestBoardsCommand::blankRowInsideAGroupCarriesNoLoad_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("a space") << " ";
    QTest::newRow("U+FEFF") << QString(QChar(0xfeff));
}

void TestBoardsCommand::blankRowInsideAGroupCarriesNoLoad()
{
    QFETCH(QString, key);
    const CommandProject without(UseWorkedConditions);
    QVERIFY(without.ok());
    QVERIFY(AddBoard(without.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70",
                     WorkedBoardCircuits()));
    const PrintedRun plain = RunPrinting(without, "boards");
    QVERIFY2(plain.failure.isEmpty(), qPrintable(plain.failure));

    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    std::vector<CircuitCells> rows = WorkedBoardCircuits();
    CircuitCells blank;
    blank[CcName] = key;
    rows.insert(rows.begin() + 2, blank);
    QVERIFY(AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70", rows));
    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), plain.lines.size() + 1);
    QCOMPARE(r.lines.value(3), plain.lines.value(2));  // the closing row
    QCOMPARE(r.lines.last(), plain.lines.last());      // the board
    QCOMPARE(plain.lines.last().split('\t').value(9), QStringLiteral("10010.00"));
}

namespace {

// One circuit of each conductor table the board sizes with, on the worked conditions: the
// lighting circuit in HFIX on method A, and two 10 kVA three-phase circuits in FCV, one buried
// (D) and one on a tray (E).
std::vector<CircuitCells> CircuitsOfEveryMethod()
{
    return {
        WorkedBoardCircuits()[0],
        Circuit("2", "펌프", "10000", "1", "A", "40", "MCCB|C", "3", "FCV", "D", "5", "10000.00"),
        Circuit("3", "팬", "10000", "1", "A", "40", "MCCB|C", "3", "FCV", "E", "5", "10000.00"),
    };
}

// Columns of a circuit that rest on its conductor size: the size, 1.45IZ, tZ, IZ and the
// voltage drop. A circuit left without a size shows them "-" and both verdicts "Chk"; its load,
// current and breaker rest on no design condition.
const QList<int> kSizedColumns = {int(CcSize), 37, 41, 50, 52, 53};
const QList<int> kUnsizedKeeps = {int(CcSubtotal), int(CcIb), int(CcAt), int(CcAtb)};
// A circuit whose conductor table is unknown has no size criteria SB and SCB either.
const QList<int> kTableColumns = kSizedColumns + QList<int>{22, 25};

}  // namespace

// Every design condition a branch circuit may read, stored as the file holds a hand edit: a
// text that is no position in its list or no number in its range (a word, a negative, past
// the end, empty, blanks of every kind) is said once by its key and leaves "-" on each circuit
// that rests on it, never the figures of the list's first option (a buried circuit's IZ of
// 10 degC ground when the key is unreadable); a circuit that does not take it keeps its
// figures, and a key no circuit reads is not said and moves nothing. A value with blanks
// around it reads as the bare value.
void TestBoardsCommand::designConditionOutsideItsRuleMovesNoFigure_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");  // "" when no circuit reads the key
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("unsized");  // circuits of CircuitsOfEveryMethod() left "-"
    QTest::addColumn<QList<int>>("dashed");   // columns "-" on those circuits
    QTest::addColumn<bool>("verdictsChk");

    const QString nbsp = QString(QChar(0x00A0));
    const QString ideographic = QString(QChar(0x3000));
    // Refused texts for a list of `count` options.
    const auto refused = [&](int count) {
        return QStringList{"abc", "-5", "-1", QString::number(count), "", " ", nbsp, ideographic, "3 kA"};
    };
    struct Choice
    {
        const char* key;
        const char16_t* caption;
        int count;
        QList<int> unsized;
        QList<int> dashed;
        bool verdictsChk;
    };
    // The air temperature derates the HFIX wires and the cables in air (A, B, E); the ground's,
    // the soil's and the depth's factors the buried cable (D1); the tray's the cable on the
    // tray (E). The single-core threshold chooses the cable's column, tN enters SSC.
    const QList<Choice> choices = {
        {"IDC_PRO_2_3_COMBO1", u"기중 주위온도", 11, {0, 2}, kTableColumns, true},
        {"IDC_PRO_2_3_COMBO2", u"지중 주위온도", 11, {1}, kTableColumns, true},
        {"IDC_PRO_2_3_COMBO3", u"트레이 단수", 6, {2}, kTableColumns, true},
        {"IDC_PRO_2_3_COMBO4", u"토양 열저항률", 7, {1}, kTableColumns, true},
        {"IDC_PRO_2_3_COMBO5", u"매설깊이", 3, {1}, kTableColumns, true},
        {"IDC_PRO_2_4_COMBO1", u"단심 케이블 적용 단면적", 10, {0, 1, 2}, kTableColumns, true},
        {"IDC_PRO_2_6_COMBO3", u"차단기 순시동작시간 tN", 5, {0, 1, 2}, kSizedColumns, true},
    };
    for (const Choice& c : choices)
        for (const QString& text : refused(c.count))
            QTest::addRow("%s \"%s\"", c.key, qPrintable(text))
                << c.key << QString::fromUtf16(c.caption) << text << c.unsized << c.dashed << c.verdictsChk;
    // Typed conditions: the load's power factor enters the voltage drop only, the expected
    // fault-current percentage the shown kA only (every circuit has its ISMIN), the SSC margin
    // the size.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("-5"), QStringLiteral("1.2"), QString(), nbsp})
        QTest::addRow("IDC_PRO_2_4_EDIT1 \"%s\"", qPrintable(text))
            << "IDC_PRO_2_4_EDIT1" << "부하 역률" << text << QList<int>{0, 1, 2}
            << QList<int>{28, 52, 53, 55, 57} << false;
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("-5"), QStringLiteral("0"), ideographic})
        QTest::addRow("IDC_PRO_2_4_EDIT6 \"%s\"", qPrintable(text))
            << "IDC_PRO_2_4_EDIT6" << "예상단락전류[%]" << text << QList<int>{0, 1, 2} << QList<int>{42} << false;
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("-5"), QString(), QStringLiteral(" ")})
        QTest::addRow("IDC_PRO_2_4_EDIT7 \"%s\"", qPrintable(text))
            << "IDC_PRO_2_4_EDIT7" << "SSC 여유계수" << text << QList<int>{0, 1, 2} << kSizedColumns << true;
    // Conditions no branch circuit reads: the cable's SSC time, its efficiency, the drop limits,
    // the motor-starting and inrush criteria.
    for (const char* key : {"IDC_PRO_2_4_COMBO3", "IDC_PRO_2_4_EDIT2", "IDC_PRO_2_4_EDIT3", "IDC_PRO_2_4_EDIT4",
                            "IDC_PRO_2_4_EDIT5", "IDC_PRO_2_5_COMBO1", "IDC_PRO_2_5_EDIT1", "IDC_PRO_2_5_EDIT3",
                            "IDC_PRO_2_6_COMBO2", "IDC_PRO_2_6_EDIT1"})
        QTest::addRow("%s \"abc\"", key) << key << "" << "abc" << QList<int>{} << QList<int>{} << false;
    // Blanks around a listed position or a number: the bare value's figures.
    for (const char* key : {"IDC_PRO_2_3_COMBO1", "IDC_PRO_2_3_COMBO2", "IDC_PRO_2_3_COMBO4", "IDC_PRO_2_4_EDIT7"})
        QTest::addRow("%s padded", key) << key << "" << "" << QList<int>{} << QList<int>{} << false;
}

void TestBoardsCommand::designConditionOutsideItsRuleMovesNoFigure()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QList<int>, unsized);
    QFETCH(QList<int>, dashed);
    QFETCH(bool, verdictsChk);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70",
                     CircuitsOfEveryMethod()));
    // The project as stored, then as edited, on the same circuits.
    QFile file(p.project());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    const PrintedRun sound = RunPrinting(p, "boards");
    QVERIFY2(sound.failure.isEmpty() && sound.run.err.isEmpty(), qPrintable(sound.failure + sound.run.err));
    QCOMPARE(sound.lines.size(), 3 + 1);
    // By hand (IEC 60364-5-52, the library's XLPE three-core columns): 10 kVA three-phase is
    // 15.19 A, MCCB 16 A; SSC asks 3.50 -> 4 mm2. Buried (D1, B.52.5: 36 A) with 20 degC x
    // 2.5 K.m/W x 0.6 m = 1.00 x 1.00 x 1.02: IZ 36.72 A; the first ground temperature of the
    // list (10 degC, 1.07) would give 39.29 A. On the tray (E, B.52.12: 42 A) with one tier of
    // nine or more circuits (0.73) at 30 degC (1.00): IZ 30.66 A.
    QCOMPARE(sound.field(1, 2 + CcSize), QStringLiteral("4.00"));
    QCOMPARE(sound.field(1, 2 + 49), QStringLiteral("36.72"));
    QCOMPARE(sound.field(2, 2 + 49), QStringLiteral("30.66"));

    const bool padded = caption.isEmpty() && text.isEmpty();
    QString edit = text;
    if (padded) {
        // The key's stored text with a no-break space before and an ideographic space after.
        const qsizetype at = stored.indexOf('\n' + key.toLatin1() + '=');
        QVERIFY(at >= 0);
        const qsizetype from = at + key.size() + 2;
        const QString bare = QString::fromUtf8(stored.mid(from, stored.indexOf('\n', from) - from)).trimmed();
        edit = QChar(0x00A0) + bare + QChar(0x3000);
    }
    QVERIFY(EditProjectKey(p.project(), key.toLatin1(), edit.toUtf8()));
    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    if (caption.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(r.run.out, sound.run.out);
        return;
    }
    // Once, whole; the profile reads a value without the blanks around it, so blanks alone
    // are said as the empty text they read as.
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 %2 (%3 \"%4\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.\n")
                             .arg(p.project(), key, caption, text.trimmed());
    QCOMPARE(r.run.err.count('\n'), 1);
    QVERIFY2(r.run.err.endsWith(said), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), sound.lines.size());
    for (int circuit = 0; circuit < 3; ++circuit) {
        const QStringList before = sound.lines[circuit].split('\t');
        const QStringList after = r.lines[circuit].split('\t');
        const auto where = [&](int c) {
            return qPrintable(QStringLiteral("circuit %1 column %2: %3 (was %4)")
                                  .arg(circuit).arg(c).arg(after.value(2 + c), before.value(2 + c)));
        };
        if (!unsized.contains(circuit)) {
            QCOMPARE(after, before);
        } else if (verdictsChk) {
            for (int c : dashed)
                QVERIFY2(after.value(2 + c) == "-", where(c));
            QVERIFY2(after.value(2 + CcThermal) == "Chk", where(CcThermal));
            QVERIFY2(after.value(2 + CcShortCircuit) == "Chk", where(CcShortCircuit));
            for (int c : kUnsizedKeeps)
                QVERIFY2(after.value(2 + c) == before.value(2 + c) && before.value(2 + c) != "-", where(c));
        } else {
            for (int c = 0; c < kCircuitColumnCount; ++c)
                QVERIFY2(after.value(2 + c) == (dashed.contains(c) ? QStringLiteral("-") : before.value(2 + c)),
                         where(c));
        }
    }
    // The board's loads rest on no design condition.
    QCOMPARE(r.lines[3], sound.lines[3]);
}

// A board without a demand factor of its own is computed at the project's, and the run stores
// that factor as the board's (its B2), as "계산" does: the project's changed later moves that
// board no more. LN-1 (none of its own) with the worked circuits, 10010 VA, and LN-3 (70 %)
// with the lighting circuit alone, 560 VA. By hand: at 80 % 10010 x 0.80 / 1000 = 8.01 kVA;
// 560 x 0.70 / 1000 = 0.39 kVA.
void TestBoardsCommand::projectFactorIsStoredAsTheBoards()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddBoard(app, 0, {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "", WorkedBoardCircuits()));
    QVERIFY(AddBoard(app, 1, {"LN-3", "B2", "매립형", "TR-1", "0.38", "3P4W", "O"}, "70",
                     {WorkedBoardCircuits()[0]}));
    const PrintedRun first = RunPrinting(p, "boards");
    QVERIFY2(first.failure.isEmpty() && first.run.err.isEmpty(), qPrintable(first.failure + first.run.err));
    QCOMPARE(first.lines.value(5).split('\t').mid(9, 3), (QStringList{"10010.00", "80", "8.01"}));
    QCOMPARE(first.lines.value(7).split('\t').mid(9, 3), (QStringList{"560.00", "70", "0.39"}));
    companion::DropCache();
    QVERIFY(app.ReadPanelBoardSheet(0));
    QCOMPARE(app.CabinetSizingBlock.PanelBoardRecord()[8], QStringLiteral("80"));

    app.CabinetSizingBlock.DemandFactorPct() = QStringLiteral("60");
    QVERIFY(app.SaveCabinetSizingSection(p.project()));
    const PrintedRun again = RunPrinting(p, "boards");
    QVERIFY2(again.failure.isEmpty() && again.run.err.isEmpty(), qPrintable(again.failure + again.run.err));
    QCOMPARE(again.run.out, first.run.out);
}

// What a run says of a board comes in the order of its sheet: the voltage (A4) above the
// circuits, then each circuit's cells in list order, then the board's demand factor (B2). The
// lighting circuit of the worked board with its 거리 (K7) and the socket's closing row with its
// ISMIN (AR9) that cannot be read.
void TestBoardsCommand::boardRefusalsComeInTheSheetsOrder()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    std::vector<CircuitCells> rows = WorkedBoardCircuits();
    rows[0][CcLength] = QStringLiteral("20m");
    rows[2][CcIsMin] = QStringLiteral("abc");
    QVERIFY(AddBoard(p.app(), 0, {"LN-1", "B2", "매립형", "TR-1", "0,38", "3P4W", "O"}, "70%", rows));
    const PrintedRun r = RunPrinting(p, "boards");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    const QStringList cells = {"셀 A4 (전압[kV] \"0,38\")", "셀 K7 (거리[m] \"20m\")",
                               "셀 AR9 (ISMIN[kA] \"abc\")", "셀 B2 (수용률[%] \"70%\")"};
    qsizetype last = -1;
    for (const QString& cell : cells) {
        const qsizetype at = r.run.err.indexOf(cell);
        QVERIFY2(at > last, qPrintable(cell + QStringLiteral(" out of order in: ") + r.run.err));
        last = at;
    }
    QCOMPARE(r.run.err.count(QStringLiteral("읽을 수 없습니다")), cells.size());
}

QTEST_GUILESS_MAIN(TestBoardsCommand)
#include "tst_boardscmd.moc"
