// The board level: totals computed by hand, the main breaker from the cable schedule and the
// fault currents from the bus workbooks, the linked loads of the fed panels and boards, the
// minimum fault-current search over a board's circuits, and the board-name check.
#include "loads/core/boardschedule.h"

#include "app/core/companionworkbook.h"
#include "boardfixture.h"
#include "circuitinputs.h"
#include "platform/xlsxbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A calculated circuit as the sizing leaves it, with what the totals read: its phase (the one
// loaded, "A" for all three), the phase loads and 소계, and inputs that read (용량 the load,
// one of it, 10 m, two poles).
CircuitCells Circuit(const QString& no, const QString& name, const QString& l1, const QString& l2,
                     const QString& l3, const QString& subtotal)
{
    CircuitCells row;
    row[CcNo] = no;
    row[CcName] = name;
    row[CcSubtotal] = subtotal;
    row[CcUnitLoad] = subtotal;
    row[CcQuantity] = "1";
    row[CcLength] = "10";
    row[CcBreaker] = "MCB|C";
    row[CcPoles] = "2";
    row[CcConductor] = "HFIX";
    row[CcMethod] = "A";
    const bool on[3] = {l1 != "-", l2 != "-", l3 != "-"};
    row[CcPhase] = on[0] && on[1] && on[2] ? "A" : on[1] ? "L2" : on[2] ? "L3" : "L1";
    row[CcL1] = l1;
    row[CcL2] = l2;
    row[CcL3] = l3;
    return row;
}

// A board sheet with header texts and the given circuit rows.
bool AddBoard(CSevrinApp& app, const QString& name, const QString& from,
              const std::vector<CircuitCells>& rows, const QString& total = QString())
{
    auto& r = app.CabinetSizingBlock.PanelBoardRecord();
    r = {};
    r[0] = name;
    r[1] = "B1";
    r[2] = "매립형";
    r[3] = from;
    r[4] = "0.38";
    r[5] = "3P4W";
    r[6] = "X";
    if (!app.AddPanelBoardSheet())
        return false;
    const int board = app.CabinetSizingBlock.PanelBoardCount()++;
    if (!total.isEmpty()) {
        r[7] = total;
        if (!app.WritePanelBoardResults(board))
            return false;
    }
    return boardfixture::WriteCircuitRows(app, board, rows);
}

// A circuit the ISMIN search recomputes: on L1, 10 m, MCB curve C, two poles, HFIX method A,
// ISMIN 1 kA until the search finds its bus.
CircuitCells SearchedCircuit(const QString& no, const QString& name, const QString& unit, const QString& qty)
{
    CircuitCells row = CircuitInputs(unit, qty, "L1", "10", "MCB|C", "2", "HFIX", "A", "1");
    row[CcNo] = no;
    row[CcName] = name;
    return row;
}

}  // namespace

class TestBoardSchedule : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneCircuitBoardByHand();
    void threePhaseLoadSharesEqually();
    void linkedPanelsCountOnEveryPhase();
    void refusedInputLeavesNoSum_data();
    void refusedInputLeavesNoSum();
    void mainBreakerAndLaterBusWin();
    void boardWithoutSheetChangesNothing();
    void searchLeavesSubtotalsAndLinkedLoads();
    void searchComputesNoClosingRowOfAnUnreadableGroup_data();
    void searchComputesNoClosingRowOfAnUnreadableGroup();
    void linkedLoadsOfFedPanels();
    void refusedBoardNames_data();
    void refusedBoardNames();
    void recalcTakesEveryDashTheInputsComputeNow_data();
    void recalcTakesEveryDashTheInputsComputeNow();

private:
    QTemporaryDir m_dir;
    QString m_project;
};

void TestBoardSchedule::init()
{
    companion::DropCache();
    QVERIFY(m_dir.isValid());
    // Every test its own project.
    static int n = 0;
    m_project = m_dir.path() + QStringLiteral("/P%1.pro").arg(++n);
}

void TestBoardSchedule::oneCircuitBoardByHand()
{
    // 1000 VA on L1 at a demand factor of 70 %: I1 = 1000 / 220 = 4.55 A; shares 100 / 0 / 0 %;
    // demand load 1000 x 0.70 / 1000 = 0.70 kVA; main current 0.70 / sqrt3 / 0.38 = 1.06 A -> "1".
    const std::vector<CircuitCells> rows = {Circuit("1", "전등", "1000.00", "-", "-", "1000.00")};
    const std::array<QString, 18> t =
        CalcBoardTotals(SumBoardPhaseLoads(rows), "70", {"3", "100", "50", "25"});
    const std::array<QString, 18> expected = {"1000.00", "0.00", "0.00", "1000.00", "4.55",
                                              "0.00", "0.00", "100.00 %", "0.00 %", "0.00 %",
                                              "", "0.70", "1", "", "3", "100", "50", "25"};
    QCOMPARE(t, expected);
    // No load: no shares to show.
    const std::array<QString, 18> empty = CalcBoardTotals(BoardPhaseLoads{}, "70", {});
    QCOMPARE(empty[7], QStringLiteral("-"));
    QCOMPARE(empty[3], QStringLiteral("0.00"));
    QCOMPARE(empty[12], QStringLiteral("0"));
}

void TestBoardSchedule::threePhaseLoadSharesEqually()
{
    // A three-phase 3000 VA circuit puts 1000 VA on each phase, a third each.
    const std::vector<CircuitCells> rows = {
        Circuit("1", "동력", "1000.00", "1000.00", "1000.00", "3000.00"),
        // The list ends at the first row without a load name.
        Circuit("2", "", "500.00", "-", "-", "500.00"),
        Circuit("3", "뒤", "500.00", "-", "-", "500.00")};
    const std::array<QString, 18> t = CalcBoardTotals(SumBoardPhaseLoads(rows), "100", {});
    QCOMPARE(t[3], QStringLiteral("3000.00"));
    QCOMPARE(t[7], QStringLiteral("33.33 %"));
    QCOMPARE(t[8], QStringLiteral("33.33 %"));
    QCOMPARE(t[9], QStringLiteral("33.33 %"));
    // 3 kVA / sqrt3 / 0.38 kV = 4.56 A
    QCOMPARE(t[12], QStringLiteral("5"));
}

void TestBoardSchedule::linkedPanelsCountOnEveryPhase()
{
    // A fed board of 6000 VA carries no phase of its own: 2000 VA on each phase, so the
    // feeder of this board sees its sub-board.
    const std::vector<CircuitCells> rows = {Circuit("1", "전등", "1000.00", "-", "-", "1000.00"),
                                            MakeLinkedPanelRow("LN-2", "6000")};
    const BoardPhaseLoads s = SumBoardPhaseLoads(rows);
    QCOMPARE(s.linkedPanels, 1);
    QCOMPARE(s.l1, 3000.0);
    QCOMPARE(s.l2, 2000.0);
    QCOMPARE(s.l3, 2000.0);
}

// Every load the sums take must be known and on a known phase: a circuit (a calculated row, a
// group's closing row) whose phase is none the form offers, whose pole count is no number,
// or whose load, quantity or length cannot be read leaves the sums no value, whatever phase
// loads it holds, and the totals "-"; so does a phase load or a linked board's load that is
// no load. A subtotal line has no phase and no load yet, a linked board no phase of its own (a
// third on each): neither is refused for it. A refused ISMIN leaves the circuit's size
// unknown, not its load. Every refused cell is named, on the board's sheet (circuit row r on
// sheet row r + 6).
void TestBoardSchedule::refusedInputLeavesNoSum_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("said");
    QTest::addColumn<bool>("sumKnown");
    QTest::newRow("circuit on L1") << 0 << int(CcPhase) << "L1" << false << true;
    QTest::newRow("circuit without phase") << 0 << int(CcPhase) << "" << true << false;
    QTest::newRow("circuit on L9") << 0 << int(CcPhase) << "L9" << true << false;
    QTest::newRow("circuit on a") << 0 << int(CcPhase) << "a" << true << false;
    QTest::newRow("closing row on L1") << 2 << int(CcPhase) << "L1" << false << true;
    QTest::newRow("closing row without phase") << 2 << int(CcPhase) << "" << true << false;
    QTest::newRow("subtotal line without phase") << 1 << int(CcPhase) << "" << false << true;
    QTest::newRow("linked board without phase") << 3 << int(CcPhase) << "" << false << true;
    // The pole count: the form offers 2, 3 and 4 and stores the text of its item; any other
    // number is none of them.
    QTest::newRow("3 poles") << 0 << int(CcPoles) << "3" << false << true;
    QTest::newRow("2.0 poles") << 0 << int(CcPoles) << "2.0" << true << false;
    QTest::newRow("5 poles") << 0 << int(CcPoles) << "5" << true << false;
    QTest::newRow("1 pole") << 0 << int(CcPoles) << "1" << true << false;
    QTest::newRow("no pole count") << 0 << int(CcPoles) << "" << true << false;
    QTest::newRow("poles nan") << 0 << int(CcPoles) << "nan" << true << false;
    QTest::newRow("poles abc") << 0 << int(CcPoles) << "abc" << true << false;
    QTest::newRow("poles 2P") << 0 << int(CcPoles) << "2P" << true << false;
    QTest::newRow("closing row poles 2P") << 2 << int(CcPoles) << "2P" << true << false;
    QTest::newRow("subtotal line poles 2P") << 1 << int(CcPoles) << "2P" << false << true;
    QTest::newRow("load nan") << 0 << int(CcUnitLoad) << "nan" << true << false;
    QTest::newRow("quantity three") << 0 << int(CcQuantity) << "three" << true << false;
    QTest::newRow("length inf") << 0 << int(CcLength) << "inf" << true << false;
    QTest::newRow("ISMIN abc") << 0 << int(CcIsMin) << "abc" << true << true;
    QTest::newRow("ISMIN 0") << 0 << int(CcIsMin) << "0" << true << true;
    QTest::newRow("ISMIN 1.5") << 0 << int(CcIsMin) << "1.5" << false << true;
    // The breaker type, conductor type and method decide the tables, not the load: said, and
    // the sums stay. A quantity is a count: 1.5 is no load.
    QTest::newRow("breaker type ACB") << 0 << int(CcBreaker) << "ACB|C" << true << true;
    QTest::newRow("conductor XYZ") << 0 << int(CcConductor) << "XYZ" << true << true;
    QTest::newRow("closing row without method") << 2 << int(CcMethod) << "" << true << true;
    QTest::newRow("subtotal line without method") << 1 << int(CcMethod) << "" << false << true;
    QTest::newRow("quantity 1.5") << 0 << int(CcQuantity) << "1.5" << true << false;
    QTest::newRow("phase load 1e308") << 0 << int(CcL1) << "1e308" << true << false;
    QTest::newRow("linked board load nan") << 3 << int(CcSubtotal) << "nan" << true << false;
    // "-": the fed board's own total, which its run could not give (a circuit above every
    // breaker). Unknown here too, but a result brought in, not an input to refuse.
    QTest::newRow("linked board load -") << 3 << int(CcSubtotal) << "-" << false << false;
    // A circuit stored "-" (its current above every breaker), blanks around the dash: a load
    // nobody knows, whatever phase loads an earlier run left. Its 소계 is a result, not said.
    QTest::newRow("circuit load ' -' with a no-break space")
        << 0 << int(CcSubtotal) << QString::fromUtf16(u" -\u00a0") << false << false;
    // The group's first row: its 용량 x 수량 is the 300 VA the closing row's 소계 carries. One
    // that cannot be read is said, and the closing row's load is unknown; blanks around it
    // are no part of it.
    QTest::newRow("group row 용량 300x") << 1 << int(CcUnitLoad) << "300x" << true << false;
    QTest::newRow("group row 용량 in fullwidth digits")
        << 1 << int(CcUnitLoad) << QString::fromUtf16(u"\uff11\uff15\uff10") << true << false;
    QTest::newRow("group row 용량 with a zero-width space inside")
        << 1 << int(CcUnitLoad) << QString::fromUtf16(u"15\u200b0") << true << false;
    QTest::newRow("group row 수량 1.5") << 1 << int(CcQuantity) << "1.5" << true << false;
    QTest::newRow("group row 용량 150 between blanks")
        << 1 << int(CcUnitLoad) << QString::fromUtf16(u"\u3000150\ufeff") << false << true;
}

void TestBoardSchedule::refusedInputLeavesNoSum()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, said);
    QFETCH(bool, sumKnown);
    CircuitCells line;
    line[CcNo] = "2";
    line[CcName] = "콘센트";
    line[CcUnitLoad] = "150";
    line[CcQuantity] = "2";
    CircuitCells closing = Circuit("", "콘센트", "300.00", "-", "-", "300.00");
    std::vector<CircuitCells> rows = {Circuit("1", "전등", "1000.00", "-", "-", "1000.00"), line,
                                      closing, MakeLinkedPanelRow("LN-2", "6000")};
    rows[std::size_t(row)][std::size_t(column)] = text;
    const BoardPhaseLoads s = SumBoardPhaseLoads(rows);
    const std::array<QString, 18> t = CalcBoardTotals(s, "70", {});
    const std::vector<RefusedInput> refused = RefusedCircuitInputs("/p/P_20.xlsx", "LN-1", rows);
    QCOMPARE(int(refused.size()), said ? 1 : 0);
    if (said) {
        QCOMPARE(refused[0].workbook, QStringLiteral("/p/P_20.xlsx"));
        QCOMPARE(refused[0].sheet, QStringLiteral("LN-1"));
        QCOMPARE(refused[0].sheetRow, row + 6);
        QCOMPARE(refused[0].col, column);
        QCOMPARE(refused[0].text, text);
    }
    if (!sumKnown) {
        QVERIFY(std::isnan(s.l1) && std::isnan(s.l2) && std::isnan(s.l3));
        for (int item : {0, 1, 2, 3, 4, 7, 11, 12})
            QCOMPARE(t[std::size_t(item)], QStringLiteral("-"));
        return;
    }
    // By hand: L1 = 1000 + 300 + 6000 / 3 = 3300 VA, L2 = L3 = 2000 VA; 7300 VA.
    QCOMPARE(s.l1, 3300.0);
    QCOMPARE(s.l2, 2000.0);
    QCOMPARE(t[3], QStringLiteral("7300.00"));
}

void TestBoardSchedule::mainBreakerAndLaterBusWin()
{
    CSevrinApp app;
    boardfixture::UseProject(app, m_project);
    const QString base = m_project.chopped(4);
    QVERIFY(AddBoard(app, "LN-1", "TR-1", {Circuit("1", "전등", "1000.00", "-", "-", "1000.00")}));
    // The board's feeder in the cable schedule (the first row whose "To" is the board).
    QVERIFY(boardfixture::WriteCableSchedule(
        base + "_40.xlsx", {{"LN-9", "4", "400", "300", "50"}, {"LN-1", "3", "100", "50", "25"},
                            {"LN-1", "4", "225", "125", "35"}}));
    // The bus LN-1 under TR-1 and TR-3: the later transformer wins. TR-2 has a bus of the
    // board's name without values, which changes nothing.
    QVERIFY(boardfixture::WriteBusWorkbook(base + "_851.xlsx", {{"LN-1 BUS", "9", "8"}, {"LN-1", "12.5", "6.25"}}));
    QVERIFY(boardfixture::WriteBusWorkbook(base + "_852.xlsx", {{"LN-1", "", ""}}));
    QVERIFY(boardfixture::WriteBusWorkbook(base + "_853.xlsx", {{"LN-1", "10.1234", "5.4321"}}));

    QVERIFY(CalcPanelBoardInApp(app, 0, "LN-1", "70"));
    const auto& t = app.CabinetSizingBlock.PanelBoardTotals();
    QCOMPARE(t[14], QStringLiteral("3"));
    QCOMPARE(t[15], QStringLiteral("100"));
    QCOMPARE(t[16], QStringLiteral("50"));
    QCOMPARE(t[17], QStringLiteral("25"));
    const BoardFaultCurrents f = FindBoardFaultCurrents(app, "LN-1");
    QCOMPARE(f.maximum, QStringLiteral("10.123"));
    QCOMPARE(f.minimum, QStringLiteral("5.432"));
    QCOMPARE(FindBoardFaultCurrents(app, "LN-7").maximum, QStringLiteral("-"));

    // The results are in the board's sheet: total, demand factor, demand load, L1..L3.
    QVERIFY(app.ReadPanelBoardSheet(0));
    const auto& r = app.CabinetSizingBlock.PanelBoardRecord();
    QCOMPARE(r[7], QStringLiteral("1000.00"));
    QCOMPARE(r[8], QStringLiteral("70"));
    QCOMPARE(r[9], QStringLiteral("0.70"));
    QCOMPARE(r[10], QStringLiteral("1000.00"));
    QCOMPARE(r[11], QStringLiteral("0.00"));
    QCOMPARE(r[1], QStringLiteral("B1"));
}

void TestBoardSchedule::boardWithoutSheetChangesNothing()
{
    CSevrinApp app;
    boardfixture::UseProject(app, m_project);
    // No workbook: nothing is created.
    QVERIFY(!CalcPanelBoardInApp(app, 0, "LN-1", "70"));
    QVERIFY(!QFile::exists(m_project.chopped(4) + "_20.xlsx"));
    QVERIFY(AddBoard(app, "LN-1", "TR-1", {}));
    QVERIFY(!CalcPanelBoardInApp(app, 1, "LN-1", "70"));
    QVERIFY(!CalcPanelBoardInApp(app, -1, "LN-1", "70"));
    QVERIFY(app.ReadPanelBoardSheet(0));
    QVERIFY(app.CabinetSizingBlock.PanelBoardRecord()[7].isEmpty());
}

void TestBoardSchedule::searchLeavesSubtotalsAndLinkedLoads()
{
    CSevrinApp app;
    boardfixture::UseProject(app, m_project);
    const QString base = m_project.chopped(4);
    QVERIFY(AddBoard(app, "LN-1", "TR-1", {}));
    QVERIFY(AddBoard(app, "LN-2", "LN-1", {}));
    // TR-1 has no bus for this board; TR-2 has the sub-board LN-2 by name and a bus whose name
    // contains the board's (LN-1 BUS); a page named LN-1 itself does not count as containing.
    QVERIFY(boardfixture::WriteBusWorkbook(base + "_851.xlsx", {{"XX", "1", "1"}}));
    QVERIFY(boardfixture::WriteBusWorkbook(
        base + "_852.xlsx", {{"LN-1", "20", "9"}, {"LN-1 BUS", "8", "3.25"}, {"LN-2", "7", "2.5"}}));

    const auto calc = SearchedCircuit;
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    BranchCircuitConditions cond;
    std::vector<CircuitCells> rows;
    rows.push_back(calc("1", "전등", "100", "2"));  // calculated
    rows.push_back(calc("2", "콘센트", "50", "2"));  // group head: a subtotal line
    rows.push_back(calc("", "콘센트", "50", "1"));   // closing row: the group's 100 VA + its own 50
    rows.push_back(MakeLinkedPanelRow("LN-2", "6000"));
    rows.push_back(calc("3", "LN-2", "200", "1"));   // a circuit named after a board
    for (CircuitCells& r : rows)
        if (r[CcNo] != "PNL" && r[CcNo] != "2")
            CalcBranchCircuitRow(r, 0, 0.0, NO_VALUE, cond, lookup);
    CalcBranchCircuitRow(rows[2], 0, 100.0, NO_VALUE, cond, lookup);
    QCOMPARE(rows[2][CcSubtotal], QStringLiteral("150.00"));
    const std::vector<CircuitCells> before = rows;

    const CircuitSearchResult r = SearchCircuitMinFaultCurrents(app, "LN-1", rows, cond, lookup);
    QCOMPARE(r.generalMatches, 2);
    QCOMPARE(r.panelMatches, 1);
    QCOMPARE(r.changed, (std::vector<int>{0, 2, 4}));
    QCOMPARE(rows[0][CcIsMin], QStringLiteral("3.250"));
    QCOMPARE(rows[0][44], QStringLiteral("3.25"));
    // The subtotal line and the linked panel are untouched.
    QCOMPARE(rows[1], before[1]);
    QCOMPARE(rows[3], before[3]);
    // The closing row keeps its group's load.
    QCOMPARE(rows[2][CcSubtotal], QStringLiteral("150.00"));
    QCOMPARE(rows[2][CcIsMin], QStringLiteral("3.250"));
    // The circuit feeding LN-2 takes the minimum of the bus of that name.
    QCOMPARE(rows[4][CcIsMin], QStringLiteral("2.500"));
}

// The ISMIN search recomputes a closing row with its group's load: where a member's 용량 or
// 수량 cannot be read, that load is unknown, and so is every figure of the row, whatever its
// stored 소계 says. The group: row 1 (NO. 2, 50 VA x 2, a member), its closing row 2 (50 VA x
// 1, 소계 150.00). By hand, the group read: 150 VA / 220 V = 0.68 A on MCB 10 A.
void TestBoardSchedule::searchComputesNoClosingRowOfAnUnreadableGroup_data()
{
    QTest::addColumn<QString>("unitLoad");  // the member's
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("ib");        // the closing row's after the search
    QTest::addColumn<QString>("at");
    QTest::addRow("member read") << "50" << "2" << "0.68" << "10.00";
    QTest::addRow("member 용량 300x") << "300x" << "2" << "-" << "-";
    QTest::addRow("member 수량 1.5") << "50" << "1.5" << "-" << "-";
}

void TestBoardSchedule::searchComputesNoClosingRowOfAnUnreadableGroup()
{
    QFETCH(QString, unitLoad);
    QFETCH(QString, quantity);
    QFETCH(QString, ib);
    QFETCH(QString, at);
    CSevrinApp app;
    boardfixture::UseProject(app, m_project);
    QVERIFY(AddBoard(app, "LN-1", "TR-1", {}));
    QVERIFY(boardfixture::WriteBusWorkbook(m_project.chopped(4) + "_851.xlsx", {{"LN-1 BUS", "8", "3.25"}}));
    auto circuit = [](const QString& no, const QString& unit, const QString& qty, const QString& subtotal) {
        CircuitCells row = SearchedCircuit(no, "콘센트", unit, qty);
        row[CcSubtotal] = subtotal;
        return row;
    };
    std::vector<CircuitCells> rows = {circuit("1", "100", "1", "100.00"),
                                      circuit("2", unitLoad, quantity, ""),
                                      circuit("", "50", "1", "150.00")};
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    BranchCircuitConditions cond;
    const CircuitSearchResult r = SearchCircuitMinFaultCurrents(app, "LN-1", rows, cond, lookup);
    QCOMPARE(rows[2][CcIsMin], QStringLiteral("3.250"));
    QCOMPARE(rows[2][CcIb], ib);
    QCOMPARE(rows[2][CcAt], at);
    // The numbered row above the group is its own circuit, computed either way: 0.45 A.
    QCOMPARE(rows[0][CcIb], QStringLiteral("0.45"));
    QVERIFY(std::find(r.changed.begin(), r.changed.end(), 0) != r.changed.end());
}

void TestBoardSchedule::linkedLoadsOfFedPanels()
{
    CSevrinApp app;
    boardfixture::UseProject(app, m_project);
    const QString base = m_project.chopped(4);
    QVERIFY(boardfixture::WriteMccPanels(
        base + "_10.xlsx", {{"MCC-1", "LN-1", "12"}, {"MCC-2", "TR-1", "30"}, {"MCC-3", "LN-1", "7.5"}}));
    QVERIFY(AddBoard(app, "LN-1", "TR-1", {}));
    QVERIFY(AddBoard(app, "LN-2", "LN-1", {}, "5000.00"));
    QVERIFY(AddBoard(app, "LN-3", "LN-2", {}, "800.00"));

    const LinkedLoads linked = CollectLinkedLoads(app, "LN-1");
    QCOMPARE(linked.mccPanels, 2);
    QCOMPARE(linked.boards, 1);
    QCOMPARE(int(linked.rows.size()), 3);
    // 12 kVA -> 12000 VA; 7.5 kVA -> 7500 VA; the board's total connected load as stored.
    const QList<QStringList> expected = {{"PNL", "MCC-1", "12000", "1", "12000"},
                                         {"PNL", "MCC-3", "7500", "1", "7500"},
                                         {"PNL", "LN-2", "5000.00", "1", "5000.00"}};
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(linked.rows[std::size_t(i)][std::size_t(c)], expected[i][c]);
        for (int c = 5; c < kCircuitColumnCount; ++c)
            QVERIFY(linked.rows[std::size_t(i)][std::size_t(c)].isEmpty());
    }
    // A project without panels or boards links nothing.
    CSevrinApp other;
    boardfixture::UseProject(other, m_dir.path() + "/none.pro");
    const LinkedLoads none = CollectLinkedLoads(other, "LN-1");
    QCOMPARE(none.mccPanels + none.boards, 0);
}

void TestBoardSchedule::refusedBoardNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("except");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("new name") << "LN-3" << -1 << true;
    QTest::addRow("empty") << "" << -1 << false;
    QTest::addRow("same name") << "LN-1" << -1 << false;
    QTest::addRow("same name ignoring case") << "ln-1" << -1 << false;
    QTest::addRow("renamed in place") << "LN-1" << 0 << true;
    QTest::addRow("renamed onto another") << "LN-2" << 0 << false;
    QTest::addRow("slash") << "LN/1" << -1 << false;
    QTest::addRow("bracket") << "LN[1]" << -1 << false;
    QTest::addRow("colon") << "LN:1" << -1 << false;
    QTest::addRow("32 characters") << QString(32, 'A') << -1 << false;
    QTest::addRow("31 characters") << QString(31, 'A') << -1 << true;
    QTest::addRow("copy stamp too long") << QString(25, 'B') + "_142503" << -1 << false;
    QTest::addRow("Korean") << "전등반-1" << -1 << true;
}

void TestBoardSchedule::refusedBoardNames()
{
    QFETCH(QString, name);
    QFETCH(int, except);
    QFETCH(bool, accepted);
    const QString message = CheckBoardName(name, {"LN-1", "LN-2"}, except);
    QCOMPARE(message.isEmpty(), accepted);
}

// Stored rows an earlier run left "-" (whatever figure: the size, the voltage drop, the
// expected fault current, the load and its current) are computed again where their inputs
// compute them now, and only there: a row whose "-" still rests on a condition or a cell that
// cannot be read stays as stored, and so does a sound row whatever the conditions are now
// (figures stored at entry never move). The circuit: 10000 VA three-phase on FCV buried
// (method D), MCCB, 40 m, ISMIN 5 kA, sized on the fixture tables at the default conditions
// (30 degC air, 20 degC ground, pf 0.9, 100 %, tN 0.01 s, margin 1.0). By hand: IB = 10000 /
// (sqrt3 x 380) = 15.19 A; MCCB3 16 A; SB = SCB = 1.5 (CABLE3D 21 A); SSC = 5000 x
// sqrt(0.01) / 143 = 3.50 -> 4 mm2; size 4.
void TestBoardSchedule::recalcTakesEveryDashTheInputsComputeNow_data()
{
    QTest::addColumn<QString>("storedWith");  // what could not be read when the row was stored
    QTest::addColumn<QString>("now");         // what cannot be read (or differs) now
    QTest::addColumn<QList<int>>("dashed");   // columns stored "-" that a sound row has
    QTest::addColumn<bool>("recomputed");
    QTest::newRow("ground temperature mended") << "ground" << "" << QList<int>{int(CcSize), 50, 52} << true;
    QTest::newRow("ground temperature still unreadable") << "ground" << "ground" << QList<int>{int(CcSize)} << false;
    QTest::newRow("ground mended, pf refused now") << "ground" << "pf" << QList<int>{int(CcSize)} << true;
    QTest::newRow("pf mended") << "pf" << "" << QList<int>{28, 52, 53} << true;
    QTest::newRow("percentage mended") << "percentage" << "" << QList<int>{42} << true;
    QTest::newRow("load cell mended") << "load" << "" << QList<int>{int(CcSubtotal), int(CcIb), int(CcAt)} << true;
    QTest::newRow("load cell still unreadable") << "load" << "load" << QList<int>{int(CcIb)} << false;
    QTest::newRow("sound row, pf changed since") << "" << "pf 0.8" << QList<int>{} << false;
    QTest::newRow("sound row, pf refused now") << "" << "pf" << QList<int>{} << false;
}

void TestBoardSchedule::recalcTakesEveryDashTheInputsComputeNow()
{
    QFETCH(QString, storedWith);
    QFETCH(QString, now);
    QFETCH(QList<int>, dashed);
    QFETCH(bool, recomputed);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto conditions = [nan](const QString& what) {
        BranchCircuitConditions c;
        if (what == "ground")
            c.groundAmbient = nan;
        else if (what == "pf")
            c.loadPowerFactor = nan;
        else if (what == "pf 0.8")
            c.loadPowerFactor = 0.8;
        else if (what == "percentage")
            c.faultCurrentRatingPct = nan;
        return c;
    };
    const auto circuit = [](const QString& load) {
        CircuitCells row = CircuitInputs(load, "1", "A", "40", "MCCB|C", "3", "FCV", "D", "5");
        row[CcName] = "펌프";
        return row;
    };
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells sound = circuit("10000");
    CalcBranchCircuitRow(sound, 0, 0.0, NO_VALUE, conditions(QString()), lookup);
    QCOMPARE(sound[CcIb], QStringLiteral("15.19"));
    QCOMPARE(sound[CcAt], QStringLiteral("16.00"));
    QCOMPARE(sound[CcSize], QStringLiteral("4.00"));

    // Stored as an earlier run left it; the percentage, with ISMIN given, enters only the
    // expected fault current (kA).
    CircuitCells stored = circuit(storedWith == "load" ? "10000x" : "10000");
    CalcBranchCircuitRow(stored, 0, 0.0, NO_VALUE, conditions(storedWith), lookup);
    for (int c : dashed)
        QVERIFY2(stored[std::size_t(c)] == "-" && sound[std::size_t(c)] != "-", qPrintable(QString::number(c)));
    if (storedWith == "load" && now.isEmpty())
        stored[CcUnitLoad] = "10000";  // the cell mended since

    std::vector<CircuitCells> rows = {stored};
    const std::vector<int> changed = RecalcDashedCircuits(rows, conditions(now), lookup);
    if (!recomputed) {
        QCOMPARE(changed, std::vector<int>{});
        QCOMPARE(rows[0], stored);
        return;
    }
    CircuitCells expected = stored;
    RecalcStoredCircuitRow(expected, conditions(now), lookup);
    QCOMPARE(changed, std::vector<int>{0});
    QCOMPARE(rows[0], expected);
    if (now.isEmpty())
        QCOMPARE(rows[0], sound);
}

QTEST_GUILESS_MAIN(TestBoardSchedule)
#include "tst_boardschedule.moc"
