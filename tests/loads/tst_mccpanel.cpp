// A motor-control-centre panel over its workbooks: the stored totals and their read-back by an
// independent reader, the feeder from the cable schedule, the fault currents from the bus
// workbooks, the linked-load import from "_10" and "_20", the breaker import and the copy of
// a panel's rows.
#include "loads/core/mccpanel.h"

#include "loads/core/largestmotor.h"

#include "app/core/calcutil.h"
#include "cable/core/cableinputs.h"
#include "cable/core/cableschedule.h"
#include "app/core/sevrin.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "app/core/companionworkbook.h"
#include "mccfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mccfixture;

Q_DECLARE_METATYPE(MccLoadRow)

class TestMccPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void panelResultsAreStored();
    void feederAndFaultCurrents();
    void linkedLoadsFromPanelsAndBoards();
    void breakerImportTakesFirstMatch();
    void breakerImportTakesWhatTheScheduleLists_data();
    void breakerImportTakesWhatTheScheduleLists();
    void recalcKeepsRefusedRowsAndBreakers();
    void recalcThatCannotStoreARowStoresNone();
    void totalsReadTheListedRows();
    void totalsNeverLeaveOutARefusedRow_data();
    void totalsNeverLeaveOutARefusedRow();
    void rowStoredAsDashIsComputedAgain_data();
    void rowStoredAsDashIsComputedAgain();
    void feederWithoutFiguresTakesNoUnit();
    void figureThatIsNoNumberIsNamedByItsCaption_data();
    void figureThatIsNoNumberIsNamedByItsCaption();
    void reactorTapThatIsNoNumberIsSaid();
    void everyStoredLargestMotorReadsOneWay_data();
    void everyStoredLargestMotorReadsOneWay();
    void startFiguresReadByTheirColumnRule_data();
    void startFiguresReadByTheirColumnRule();
    void copiesEveryRowOfTheSource();
    void unreadableWorkbookChangesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CSevrinApp> m_app;
};

void TestMccPanel::init()
{
    RecordingPrompt::Install();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_app = std::make_unique<CSevrinApp>();
    UseProject(*m_app, m_dir->path());
    FillCtTable(m_app->SwitchgearLibBlock.CtRatioTable);
    FillMotors(*m_app);
    // k 1.4, tm S.S 10 s, cos(phi)S 0.2.
    m_app->MotorControlCenterBlock.MccConditionIndex = {6, 0, 0, 1, 1, 3, 2, 2, 2, 2};
}

void TestMccPanel::panelResultsAreStored()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    std::vector<MccLoadRow> rows = {
        LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1.00"),
        LoadInputs("조명", "L-1", "L1", "", "10", "N", "2P", "-", "0.5"),
    };
    for (MccLoadRow& r : rows)
        CalcMccLoadRow(r, MccLoadConditionsOf(app), AppMotorLookup(app));
    QVERIFY(WriteLoads(app, 0, rows));

    const MccPanelCalc c = CalcMccPanelResults(app, 0);
    QVERIFY(c.read);
    QVERIFY(c.stored);
    // ΣCL = 46.26 + 10 = 56.26, ΣDL = 46.26 + 5 = 51.26, DF = 91.1 %; without the largest
    // load 51.26 - 46.26 = 5; main CT 51.26 / (sqrt3 x 0.38) = 77.9 A -> label "75".
    QCOMPARE(c.totals[0], QStringLiteral("56"));
    QCOMPARE(c.totals[1], QStringLiteral("91"));
    QCOMPARE(c.totals[2], QStringLiteral("51"));
    QCOMPARE(c.totals[17], QStringLiteral("75/5"));
    QCOMPARE(c.totals[20], QStringLiteral("5"));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelTotals, c.totals);

    // An independent reader sees the thirteen result cells beside the header.
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1])['MCC-A']\n"
        "cells = [(0,1),(1,1),(2,1),(0,2),(1,2),(2,2),(3,2),(4,2),(5,2),(0,3),(1,3),(2,3),(3,3)]\n"
        "print('|'.join(str(ws.cell(r + 1, c + 1).value) for r, c in cells))\n");
    const PythonResult r = RunPython(script, {app.CompanionPath(CSevrinApp::MccWorkbook)});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(),
             QStringLiteral("56|91|51|37|0.860|6.50|0.930|0.20|1.00|5|301|6s|DOL"));
}

void TestMccPanel::feederAndFaultCurrents()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    const std::map<int, QString> feeder = {{91, "3"},        {96, "225"}, {97, "150"},
                                           {102, "35"},      {104, "0.6/1kV"}, {105, "FCV"},
                                           {106, "70"},      {108, "4"},  {109, "1"},
                                           {110, "35"},      {111, "ST|54"}};
    QVERIFY(AddCable(app, 0, "MDB", "MCC-AB", {{91, "4"}}));  // not the panel itself
    QVERIFY(AddCable(app, 1, "MDB", "MCC-A", feeder));
    QVERIFY(AddCable(app, 2, "MDB", "MCC-A", {{91, "2"}}));   // a second feeder is ignored
    // TR-1 gives both values; TR-2's page of the name has empty cells and gives none; TR-3
    // only a maximum, which wins as the later transformer.
    QVERIFY(WriteBusWorkbook(app, 0, {{"MCC-A BUS", "99", "99"}, {"MCC-A", "12.5", "8.25"}}));
    QVERIFY(WriteBusWorkbook(app, 1, {{"MCC-A", "", ""}}));
    QVERIFY(WriteBusWorkbook(app, 2, {{"MCC-A", "15.125", ""}}));

    const MccPanelCalc c = CalcMccPanelResults(app, 0);
    QCOMPARE(c.totals[14], QStringLiteral("3P"));
    QCOMPARE(c.totals[15], QStringLiteral("225"));
    QCOMPARE(c.totals[16], QStringLiteral("150AT"));
    QCOMPARE(c.totals[18], QStringLiteral("35"));
    QCOMPARE(c.totals[19], QStringLiteral("0.6/1kV FCV 70/4-1,E-35(ST|54)"));
    QCOMPARE(c.fault.maximum, QStringLiteral("15.125"));
    QCOMPARE(c.fault.minimum, QStringLiteral("8.250"));

    // No feeder row and no bus: empty breaker fields and "-" for both currents.
    QVERIFY(AddPanel(app, {"MCC-Z"}));
    const MccPanelCalc z = CalcMccPanelResults(app, 1);
    for (int i : {14, 15, 16, 18, 19})
        QCOMPARE(z.totals[std::size_t(i)], QString());
    QCOMPARE(z.fault.maximum, QStringLiteral("-"));
    QCOMPARE(z.fault.minimum, QStringLiteral("-"));

    // A bus found only with empty value cells gives no value either (never a stale or 0 kA).
    QVERIFY(WriteBusWorkbook(app, 3, {{"MCC-Z", "", ""}}));
    const MccFaultCurrents e = FindMccFaultCurrents(app, "MCC-Z");
    QCOMPARE(e.maximum, QStringLiteral("-"));
    QCOMPARE(e.minimum, QStringLiteral("-"));
}

void TestMccPanel::linkedLoadsFromPanelsAndBoards()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A", "MCC-A"}));  // its own FROM: it feeds itself
    QVERIFY(AddPanel(app, {"MCC-B", "MCC-A", "3P4W", "0.38", "35"}));
    QVERIFY(AddPanel(app, {"MCC-C", "TR-2", "3P4W", "0.38", "50"}));
    // Boards of the panel-board screen: connected load in VA, demand in kVA.
    QVERIFY(AddBoard(app, "LP-1", "MCC-A", "12345", "77", "9.5"));
    QVERIFY(AddBoard(app, "LP-2", "MCC-B", "5000", "100", "5"));
    QVERIFY(AddBoard(app, "LP-3", "MCC-A", "2000", "", ""));  // never computed

    const MccLinkedLoads l = CollectMccLinkedLoads(app, "MCC-A");
    QCOMPARE(l.panels, 2);
    QCOMPARE(l.boards, 2);
    QCOMPARE(int(l.rows.size()), 4);
    // Name, number, kind, kVA (col 4 and 6), DF, demand and its thirds.
    const auto check = [&](int i, const QString& name, const QString& kva, const QString& demand,
                           const QString& third) {
        const MccLoadRow& r = l.rows[std::size_t(i)];
        QCOMPARE(r[0], name);
        QCOMPARE(r[1], QStringLiteral("-"));
        QCOMPARE(r[2], QStringLiteral("L3P"));
        QCOMPARE(r[4], kva);
        QCOMPARE(r[6], kva);
        QCOMPARE(r[22], QStringLiteral("1.00"));
        QCOMPARE(r[23], demand);
        QCOMPARE(r[24], third);
        QCOMPARE(r[26], third);
        QCOMPARE(r[5], QString());
        QCOMPARE(r[13], QString());
        QVERIFY(IsMccLinkedRow(r));
    };
    check(0, "MCC-A", "", "0.00", "0.00");
    check(1, "MCC-B", "35", "35.00", "11.67");
    // 12 345 VA -> "12" kVA connected; its demand 9.5 kVA -> 3.17 a line.
    check(2, "LP-1", "12", "9.50", "3.17");
    // A board without a stored demand counts with its connected load.
    check(3, "LP-3", "2", "2.00", "0.67");
}

void TestMccPanel::breakerImportTakesFirstMatch()
{
    CSevrinApp& app = *m_app;
    std::vector<MccLoadRow> rows = {
        LoadInputs("펌프1", "M-1", "M", "37", "", "N", "3P", "DOL", "1"),
        LoadInputs("펌프2", "M-2", "M", "37", "", "N", "3P", "DOL", "1"),
        LoadInputs("펌프2 예비", "M-2", "M", "37", "", "Y", "3P", "DOL", "1"),
    };
    QVERIFY(AddCable(app, 0, "MCC-A", "M-2", {{91, "3"}, {96, "100"}, {97, "75"}}));
    QVERIFY(AddCable(app, 1, "MCC-B", "M-1", {{91, "4"}, {96, "400"}, {97, "300"}}));
    QVERIFY(AddCable(app, 2, "MCC-A", "M-1", {{91, "3"}, {96, "50"}, {97, "30"}}));
    QVERIFY(AddCable(app, 3, "MCC-A", "X-9", {{91, "3"}, {96, "50"}, {97, "20"}}));

    const MccBreakerImport r = MatchMccBreakers(app, "MCC-A", rows);
    QCOMPARE(r.total, 4);  // every cable row read, matched or not
    QCOMPARE(r.matched, 2);
    QCOMPARE(r.changedRows, (std::vector<int>{1, 0}));
    QCOMPARE(rows[0][27] + rows[0][28] + rows[0][29], QStringLiteral("35030"));
    QCOMPARE(rows[1][27] + rows[1][28] + rows[1][29], QStringLiteral("310075"));
    QCOMPARE(rows[2][27] + rows[2][28] + rows[2][29], QString());
}

// The schedule's list ends at its first row without a number: a feeder stored below it sets
// no breaker, and the import says which workbook, sheet and row it left out.
void TestMccPanel::breakerImportTakesWhatTheScheduleLists_data()
{
    QTest::addColumn<QStringList>("cables");  // "number|from|to" per schedule row; "" empty
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("matched");     // the load numbers given a breaker
    QTest::addColumn<int>("leftOut");         // sheet row, -1 none
    QTest::newRow("feeder below an empty row")
        << QStringList{"1|MCC-A|M-1", "", "3|MCC-A|M-2"} << 1 << "M-1" << 2;
    QTest::newRow("feeder without a number")
        << QStringList{"1|MCC-A|M-1", "|MCC-A|M-2"} << 1 << "M-1" << 1;
    QTest::newRow("only a row below would match")
        << QStringList{"1|MCC-B|M-1", "", "3|MCC-A|M-2"} << 1 << "" << 2;
    QTest::newRow("nothing below")
        << QStringList{"1|MCC-A|M-1", "2|MCC-A|M-2"} << 2 << "M-1 M-2" << -1;
}

void TestMccPanel::breakerImportTakesWhatTheScheduleLists()
{
    QFETCH(QStringList, cables);
    QFETCH(int, total);
    QFETCH(QString, matched);
    QFETCH(int, leftOut);
    CSevrinApp& app = *m_app;
    for (int i = 0; i < cables.size(); ++i) {
        if (cables[i].isEmpty())
            continue;
        const QStringList cell = cables[i].split('|');
        QVERIFY(AddCable(app, i, cell[1], cell[2], {{0, cell[0]}, {91, "3"}, {96, "100"}, {97, "75"}}));
    }
    std::vector<MccLoadRow> rows = {
        LoadInputs("펌프1", "M-1", "M", "37", "", "N", "3P", "DOL", "1"),
        LoadInputs("펌프2", "M-2", "M", "37", "", "N", "3P", "DOL", "1"),
    };
    const MccBreakerImport r = MatchMccBreakers(app, "MCC-A", rows);
    QCOMPARE(r.total, total);
    QStringList set;
    for (const MccLoadRow& row : rows)
        if (!row[MccCol::BreakerTrip].isEmpty())
            set << row[MccCol::Number];
    QCOMPARE(set.join(' '), matched);
    QCOMPARE(r.matched, int(set.size()));
    const QString path = app.CompanionPath(CSevrinApp::CableWorkbook);
    QString sheetName;
    {
        companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
        QVERIFY(wb.sheet(0));
        sheetName = wb.sheet(0)->name();
    }
    QCOMPARE(r.leftOut, leftOut < 0 ? QString() : companion::RowGapMessage(path, sheetName, leftOut));
}

void TestMccPanel::recalcKeepsRefusedRowsAndBreakers()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    MccLoadRow motor = LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1.00");
    motor[MccCol::BreakerPoles] = "3";
    motor[MccCol::BreakerTrip] = "100";
    motor[MccCol::Remark] = "현장 확인";
    // A light given a starting method (a hand edit): a load with a stray method or a motor
    // under the wrong kind, nobody can tell. It keeps no figure, the 10.00 of an earlier run
    // included: "-", its inputs as stored.
    MccLoadRow light = LoadInputs("전등", "L-1", "L1", "", "10", "N", "2P", "DOL", "1");
    light[MccCol::InputKva] = "10.00";
    // No 38 kW DOL motor in the library: carrying the figures of the 37 kW motor it was (a
    // user motor deleted since), or none. Neither keeps a figure: "-", its inputs as stored.
    MccLoadRow stale = motor;
    stale[MccCol::Number] = "X-1";
    stale[MccCol::Kw] = "38";
    CalcMccLoadRow(motor, MccLoadConditionsOf(app), AppMotorLookup(app));
    for (int c = MccCol::InputKva; c < MccCol::Note; ++c)
        if (c != MccCol::BreakerPoles && c != MccCol::BreakerTrip && c != MccCol::Remark)
            stale[std::size_t(c)] = motor[std::size_t(c)];
    const MccLoadRow bare = LoadInputs("X", "X-2", "M", "38", "", "N", "3P", "DOL", "1");
    QVERIFY(WriteLoads(app, 0, {motor, light, stale, bare}));

    std::vector<MccLoadRow> rows;
    QVERIFY(RecalcMccPanelLoads(app, 0, rows));
    QCOMPARE(int(rows.size()), 4);
    QCOMPARE(rows[0][MccCol::InputKva], QStringLiteral("46.26"));
    QCOMPARE(rows[0][MccCol::BreakerPoles], QStringLiteral("3"));
    QCOMPARE(rows[0][MccCol::Remark], QStringLiteral("현장 확인"));
    for (int c : {int(MccCol::InputKva), int(MccCol::DesignCurrent), int(MccCol::DemandKva),
                  int(MccCol::L1)})
        QCOMPARE(rows[1][std::size_t(c)], QStringLiteral("-"));
    for (int c : {int(MccCol::Kind), int(MccCol::Kva), int(MccCol::StartMethod), int(MccCol::DemandFactor)})
        QCOMPARE(rows[1][std::size_t(c)], light[std::size_t(c)]);
    QCOMPARE(stale[MccCol::InputKva], QStringLiteral("46.26"));
    for (int k : {2, 3}) {
        for (int c : {int(MccCol::InputKva), int(MccCol::DesignCurrent), int(MccCol::Ims),
                      int(MccCol::Ii), int(MccCol::DemandKva), int(MccCol::L1),
                      int(MccCol::MotorKw), int(MccCol::MotorStartKva), int(MccCol::MotorDemand)})
            QCOMPARE(rows[std::size_t(k)][std::size_t(c)], QStringLiteral("-"));
        QCOMPARE(rows[std::size_t(k)][MccCol::Kw], QStringLiteral("38"));
    }
    QCOMPARE(rows[2][MccCol::Remark], QStringLiteral("현장 확인"));
    // Stored as computed.
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
    QCOMPARE(stored[0], rows[0]);
    QCOMPARE(stored[1], rows[1]);
    QCOMPARE(stored[2], rows[2]);
    QCOMPARE(stored[3], rows[3]);
    // Said with the input check's own message, naming the rows.
    QCOMPARE(MccRefusedMotorsMessage("MCC-A", stored, AppMotorLookup(app)),
             MccLoadRefusalText(MccLoadRefusal::MotorNotFound) +
                 "\nMCC 분전반 MCC-A의 부하 X-1, X-2: 계산값과 이 부하가 들어가는 합계는 \"-\"입니다.");
}

void TestMccPanel::recalcThatCannotStoreARowStoresNone()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    const std::vector<MccLoadRow> inputs = {
        LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1.00"),
        LoadInputs("전등", "L-1", "L1", "", "10", "N", "2P", "-", "1")};
    QVERIFY(WriteLoads(app, 0, inputs));
    const QString path = app.CompanionPath(CSevrinApp::MccWorkbook);
    const QByteArray before = ReadFile(path);
    std::vector<MccLoadRow> rows;
    {
        // The first recomputed row is stored, the second refused.
        WorkbookWritesRefusedAfter refusal(path, 1);
        QVERIFY(!RecalcMccPanelLoads(app, 0, rows));
        QCOMPARE(refusal.refused(), 1);
    }
    QCOMPARE(ReadFile(path), before);
    QCOMPARE(ReadMccLoadRows(app, 0), inputs);
}

void TestMccPanel::totalsReadTheListedRows()
{
    // A row without an equipment name is listed (the list ends at a row without a number),
    // so the totals count it too; the row without a number ends both.
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    std::vector<MccLoadRow> rows = {
        LoadInputs("전등", "L-1", "L1", "", "10", "N", "2P", "-", "1"),
        LoadInputs("", "L-2", "L2", "", "20", "N", "2P", "-", "1"),
        LoadInputs("끝", "", "L3", "", "40", "N", "2P", "-", "1"),
        LoadInputs("고아", "L-4", "L3", "", "80", "N", "2P", "-", "1"),
    };
    for (MccLoadRow& r : rows)
        CalcMccLoadRow(r, MccLoadConditionsOf(app), AppMotorLookup(app));
    QVERIFY(WriteLoads(app, 0, rows));
    QCOMPARE(int(ReadMccLoadRows(app, 0).size()), 2);
    QCOMPARE(CalcMccPanelResults(app, 0).totals[0], QStringLiteral("30"));
}

// The totals of a 0.38 kV panel: a three-phase 30 kVA "L3P" load at DF 1 (10 kVA a line) and
// one more row, computed first and then changed as a hand edit of "_10" would (its stored
// figures stay). A row that counts and whose load or demand cannot be given leaves each total
// it enters "-" (and there is no demand current to choose a main CT by: none); the totals it
// does not enter stay. Hand checks:
//  fed panel without results yet: counts 0; CL = DL = 30, DF 100 %, 10 a line, without the
//    largest load 30 - 30 = 0; CT: 30 / (sqrt3 x 0.38) = 45.6 A, first primary above is 50,
//    label of the entry before it "30".
//  a 10 kVA "L2" light on 2P: only L2 carries it; with its demand factor refused CL = 30 + 10
//    = 40 and L1 = L3 = 10 stay. Its spare flag neither "Y" nor "N" ("n", "x", empty): nobody
//    can tell whether it counts, so CL, DF, DL, L2 and the demand without the largest load
//    are "-" (never the 30 of leaving it out); L1 and L3, which it never enters, stay 10. Its
//    kind or phase count none of the choices: its figures and every line are "-".
//  a spare 37 kW DOL motor: out of the sums, but it might be the largest motor; when it is not
//    known (its kW refused, no such motor in the library, its IMS no number) neither is the
//    demand without the largest load, which the feeder starts the largest motor on top of:
//    "-", not 30 - 30 = 0.
//  a counted 37 kW DOL motor (46.26 kVA, 15.42 a line) whose IMS was edited to "abc": its load
//    counts, CL = DL = 30 + 46.26 = 76.26 -> "76", DF 100, lines 10 + 15.42 = 25.42 -> "25",
//    CT 76.26 / (sqrt3 x 0.38) = 115.9 A -> first primary above 150, label "100"; the largest
//    motor and the demand without it "-".
void TestMccPanel::totalsNeverLeaveOutARefusedRow_data()
{
    QTest::addColumn<MccLoadRow>("row");
    QTest::addColumn<int>("column");  // the input changed after the calculation, or -1
    QTest::addColumn<QString>("text");
    // ΣCL, DF, ΣDL, L1, L2, L3, without the largest, CT ("-" without a demand current to choose
    // it by), largest motor kW
    QTest::addColumn<QStringList>("totals");
    const MccLoadRow light = LoadInputs("전등", "L-2", "L2", "", "10", "N", "2P", "-", "1");
    MccLoadRow spareMotor = LoadInputs("예비", "P-2", "M", "37", "", "Y", "3P", "DOL", "1");
    QTest::newRow("fed panel without results") << MakeMccLinkedLoadRow("MCC-B", "", 0.0) << -1 << ""
        << QStringList{"30", "100", "30", "10", "10", "10", "0", "30/5", "-"};
    // Blanks are an empty cell: a fed panel not yet computed.
    QTest::newRow("fed panel load of blanks")
        << MakeMccLinkedLoadRow("MCC-B", QString::fromUtf16(u" \u3000"), 0.0) << -1 << ""
        << QStringList{"30", "100", "30", "10", "10", "10", "0", "30/5", "-"};
    QTest::newRow("fed panel demand -") << MakeMccLinkedLoadRow("MCC-B", "-", NO_VALUE) << -1 << ""
        << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-"};
    // The import's layout without a demand or lines: its demand is its input load at demand
    // factor 1.00. CL = DL = 30 + 20 = 50, DF 100, lines 10 + 6.67 = 16.67 -> "17", without
    // the largest load 50 - 30 = 20; CT 50 / (sqrt3 x 0.38) = 76.0 A, first primary above is
    // 100, label of the entry before it "75".
    MccLoadRow withoutDemand = MakeMccLinkedLoadRow("MCC-B", "20", 20.0);
    for (int c : {MccCol::DemandKva, MccCol::L1, MccCol::L2, MccCol::L3})
        withoutDemand[std::size_t(c)].clear();
    QTest::newRow("fed panel without a demand") << withoutDemand << -1 << ""
        << QStringList{"50", "100", "50", "17", "17", "17", "20", "75/5", "-"};
    // A fed panel's 20 kVA whose input load or demand is emptied (blanks are empty): never 0
    // nor the other cell's figure. The demand 50 and the CT stay without the input load.
    QTest::newRow("fed panel input load emptied")
        << MakeMccLinkedLoadRow("MCC-B", "20", 20.0) << int(MccCol::InputKva) << ""
        << QStringList{"-", "-", "50", "17", "17", "17", "20", "75/5", "-"};
    QTest::newRow("fed panel demand of blanks")
        << MakeMccLinkedLoadRow("MCC-B", "20", 20.0) << int(MccCol::DemandKva) << QString::fromUtf16(u" \u3000")
        << QStringList{"50", "-", "-", "-", "-", "-", "-", "-", "-"};
    // A light's input load emptied after its calculation: CL and DF unknown; its demand counts:
    // DL 40, L2 20, without the largest 40 - 30 = 10, CT 40 / (sqrt3 x 0.38) = 60.8 A, first
    // primary above 75, label "50".
    QTest::newRow("light input load emptied") << light << int(MccCol::InputKva) << ""
        << QStringList{"-", "-", "40", "10", "20", "10", "10", "50/5", "-"};
    QTest::newRow("light line L2 of blanks") << light << int(MccCol::L2) << QString::fromUtf16(u"\u00a0")
        << QStringList{"40", "100", "40", "10", "-", "10", "10", "50/5", "-"};
    QTest::newRow("light demand factor nan") << light << int(MccCol::DemandFactor) << "nan"
        << QStringList{"40", "-", "-", "10", "-", "10", "-", "-", "-"};
    QTest::newRow("light kVA abc") << light << int(MccCol::Kva) << "abc"
        << QStringList{"-", "-", "-", "10", "-", "10", "-", "-", "-"};
    QTest::newRow("light kVA empty") << light << int(MccCol::Kva) << ""
        << QStringList{"-", "-", "-", "10", "-", "10", "-", "-", "-"};
    const QStringList spareUnknown = {"-", "-", "-", "10", "-", "10", "-", "-", "-"};
    QTest::newRow("light spare n") << light << int(MccCol::Spare) << "n" << spareUnknown;
    QTest::newRow("light spare x") << light << int(MccCol::Spare) << "x" << spareUnknown;
    QTest::newRow("light spare empty") << light << int(MccCol::Spare) << "" << spareUnknown;
    const QStringList noneKnown = {"-", "-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("light kind Q") << light << int(MccCol::Kind) << "Q" << noneKnown;
    QTest::newRow("light phases x") << light << int(MccCol::Phases) << "x" << noneKnown;
    QTest::newRow("spare motor kW") << spareMotor << -1 << ""
        << QStringList{"30", "100", "30", "10", "10", "10", "0", "30/5", "37.00"};
    const QStringList spareMotorUnknown = {"30", "100", "30", "10", "10", "10", "-", "30/5", "-"};
    QTest::newRow("spare motor kW nan") << spareMotor << int(MccCol::Kw) << "nan" << spareMotorUnknown;
    QTest::newRow("spare motor IMS -") << spareMotor << int(MccCol::Ims) << "-" << spareMotorUnknown;
    QTest::newRow("spare motor IMS empty") << spareMotor << int(MccCol::Ims) << "" << spareMotorUnknown;
    // A motor the motor library does not hold (38, 36 or 37.5 kW DOL; 37 kW Y-D), its figures
    // those of the 37 kW DOL computed before: refused as the input check refuses it. Counted,
    // it leaves every total "-" (never 30 + the stale 46.26); spare, the largest motor.
    MccLoadRow countedMotor = spareMotor;
    countedMotor[MccCol::Spare] = "N";
    QTest::newRow("motor IMS abc") << countedMotor << int(MccCol::Ims) << "abc"
        << QStringList{"76", "100", "76", "25", "25", "25", "-", "100/5", "-"};
    QTest::newRow("motor 38 kW") << countedMotor << int(MccCol::Kw) << "38" << noneKnown;
    QTest::newRow("motor 37.5 kW") << countedMotor << int(MccCol::Kw) << "37.5" << noneKnown;
    QTest::newRow("motor 37 kW Y-D") << countedMotor << int(MccCol::StartMethod) << "Y-D" << noneKnown;
    QTest::newRow("motor 37 kW given as kVA")
        << LoadInputs("펌프", "P-3", "M", "", "46.26", "N", "3P", "DOL", "1") << -1 << "" << noneKnown;
    QTest::newRow("spare motor 36 kW") << spareMotor << int(MccCol::Kw) << "36" << spareMotorUnknown;
}

void TestMccPanel::totalsNeverLeaveOutARefusedRow()
{
    QFETCH(MccLoadRow, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, totals);
    CSevrinApp& app = *m_app;
    MccLoadRow base = LoadInputs("팬", "F-1", "L3P", "", "30", "N", "3P", "-", "1");
    CalcMccLoadRow(base, MccLoadConditionsOf(app), AppMotorLookup(app));
    if (!IsMccLinkedRow(row))
        CalcMccLoadRow(row, MccLoadConditionsOf(app), AppMotorLookup(app));
    if (column >= 0)
        row[std::size_t(column)] = text;
    const MccTotalsResult r = CalcMccPanelTotals({base, row}, "0.38",
                                                 app.SwitchgearLibBlock.CtRatioTable,
                                                 AppMotorLookup(app));
    const MccPanelTotalsT& t = r.totals;
    const QStringList shown = {t[MccTotal::ConnectedKva], t[MccTotal::DemandFactor],
                               t[MccTotal::DemandKva],    t[MccTotal::L1],
                               t[MccTotal::L2],           t[MccTotal::L3],
                               t[MccTotal::WithoutLargest], t[MccTotal::Ct],
                               t[MccTotal::MotorKw]};
    QCOMPARE(shown, totals);
    // The panel record carries the same: ΣCL, DF, ΣDL, and the largest motor's kW.
    QCOMPARE(r.results[0], totals[0]);
    QCOMPARE(r.results[2], totals[2]);
    // A refused motor may be the largest, and so may a row whose kind is refused: the record
    // marks it unknown, never as a panel without a motor ("-" starting kVA and time, no
    // method), and the demand without it "-" too; a panel without a motor keeps that.
    const QStringList motor = {r.results[3], r.results[10], r.results[11], r.results[12]};
    if ((row[MccCol::Kind] == "M" || column == MccCol::Kind) && totals[8] == "-") {
        QCOMPARE(motor, QStringList(4, UnknownMotorText()));
    } else if (totals[8] == "-") {
        QCOMPARE(motor, QStringList({QString(), "-", "-", QString()}));
    }
    QCOMPARE(r.results[9], totals[6]);
}

// A row an earlier "계산" stored as "-" (its kVA or demand; blanks around the dash, as a hand
// edit leaves them), or whose figure was emptied since (a cell of blanks is an empty one),
// whose inputs read now is computed again by "계산": the 10 kVA light on L1 at demand factor 1
// counts, S = 10.00 kVA and DL = 10 x 1 = 10.00 kVA, so ΣCL = ΣDL = 10 kVA, never "-" from the
// stale or missing figure.
void TestMccPanel::rowStoredAsDashIsComputedAgain_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("kVA '-'") << int(MccCol::InputKva) << "-";
    QTest::newRow("kVA ' - '") << int(MccCol::InputKva) << " - ";
    QTest::newRow("kVA '-' and a no-break space") << int(MccCol::InputKva) << QString::fromUtf16(u"-\u00a0");
    QTest::newRow("demand ' -'") << int(MccCol::DemandKva) << " -";
    QTest::newRow("kVA emptied") << int(MccCol::InputKva) << "";
    QTest::newRow("kVA of blanks") << int(MccCol::InputKva) << QString::fromUtf16(u" \u3000");
    QTest::newRow("demand emptied") << int(MccCol::DemandKva) << "";
    QTest::newRow("demand of a no-break space") << int(MccCol::DemandKva) << QString::fromUtf16(u"\u00a0");
}

void TestMccPanel::rowStoredAsDashIsComputedAgain()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    MccLoadRow light = LoadInputs("전등", "L-1", "L1", "", "10", "N", "2P", "-", "1");
    CalcMccLoadRow(light, MccLoadConditionsOf(app), AppMotorLookup(app));
    QCOMPARE(light[MccCol::InputKva], QStringLiteral("10.00"));
    light[std::size_t(column)] = text;
    QVERIFY(WriteLoads(app, 0, {light}));

    const MccPanelCalc c = CalcMccPanelResults(app, 0);
    QCOMPARE(c.totals[MccTotal::ConnectedKva], QStringLiteral("10"));
    QCOMPARE(c.totals[MccTotal::DemandKva], QStringLiteral("10"));
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
    QCOMPARE(stored.at(0)[std::size_t(column)], QStringLiteral("10.00"));
}

// A figure of a row taken whole that the totals read and that holds no number (a hand edit):
// said in its own cell by its column's caption, and "-" for the total it enters only. The
// counted 37 kW DOL motor (eta 0.930, cos 0.860) at demand factor 1: S = 37 / (0.930 x 0.860)
// = 46.26 kVA, DL = 46.26 kVA, on three phases 46.26 / 3 = 15.42 kVA on each line.
void TestMccPanel::figureThatIsNoNumberIsNamedByItsCaption_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("totals");  // ΣCL, ΣDL, L1, L2, L3, largest motor kW
    QTest::newRow("input load") << int(MccCol::InputKva) << "입력부하[kVA]"
                                << QStringList{"-", "46", "15", "15", "15", "37.00"};
    QTest::newRow("demand") << int(MccCol::DemandKva) << "수용부하[kVA]"
                            << QStringList{"46", "-", "15", "15", "15", "37.00"};
    QTest::newRow("L1") << int(MccCol::L1) << "상부하 L1[kVA]" << QStringList{"46", "46", "-", "15", "15", "37.00"};
    QTest::newRow("L2") << int(MccCol::L2) << "상부하 L2[kVA]" << QStringList{"46", "46", "15", "-", "15", "37.00"};
    QTest::newRow("L3") << int(MccCol::L3) << "상부하 L3[kVA]" << QStringList{"46", "46", "15", "15", "-", "37.00"};
    QTest::newRow("IMS") << int(MccCol::Ims) << "기동전류 IMS[A]" << QStringList{"46", "46", "15", "15", "15", "-"};
}

void TestMccPanel::figureThatIsNoNumberIsNamedByItsCaption()
{
    QFETCH(int, column);
    QFETCH(QString, caption);
    QFETCH(QStringList, totals);
    CSevrinApp& app = *m_app;
    MccLoadRow motor = LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1");
    CalcMccLoadRow(motor, MccLoadConditionsOf(app), AppMotorLookup(app));
    QCOMPARE(QStringList({motor[MccCol::InputKva], motor[MccCol::DemandKva], motor[MccCol::L1]}),
             QStringList({"46.26", "46.26", "15.42"}));
    motor[std::size_t(column)] = QStringLiteral("abc");

    const MccPanelTotalsT t =
        CalcMccPanelTotals({motor}, "0.38", app.SwitchgearLibBlock.CtRatioTable, AppMotorLookup(app)).totals;
    QCOMPARE(QStringList({t[MccTotal::ConnectedKva], t[MccTotal::DemandKva], t[MccTotal::L1], t[MccTotal::L2],
                          t[MccTotal::L3], t[MccTotal::MotorKw]}),
             totals);
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells("P1_10.xlsx", "MCC-A", {motor}, AppMotorLookup(app));
    QCOMPARE(int(cells.size()), 1);
    QCOMPARE(cells[0].caption, caption);
    QCOMPARE(cells[0].col, column);
    QCOMPARE(cells[0].sheetRow, 6);  // the first load row
    QCOMPARE(cells[0].text, QStringLiteral("abc"));
}

// A feeder row of the cable schedule without figures ("-", blanks around it as a hand edit
// leaves them): its poles and trip take no unit ("-P", "-AT" would read as figures), and a
// feeder without a size has no cable text built around the dash.
void TestMccPanel::feederWithoutFiguresTakesNoUnit()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    const QString poles = QStringLiteral(" - ");
    const QString trip = QString::fromUtf16(u"-\u00a0");
    const QString size = QString::fromUtf16(u"\u200b-");
    QVERIFY(AddCable(app, 0, "MDB", "MCC-A",
                     {{91, poles}, {96, "225"}, {97, trip}, {102, "35"}, {104, "0.6/1kV"},
                      {105, "FCV"}, {106, size}, {108, "4"}, {109, "1"}, {110, "35"}, {111, "ST|54"}}));
    const MccPanelCalc c = CalcMccPanelResults(app, 0);
    QCOMPARE(c.totals[14], poles);
    QCOMPARE(c.totals[16], trip);
    QCOMPARE(c.totals[19], size);
}

// The reactor tap of the motor conditions is the C of reactor-started motors. Stored as "abc"
// (a hand edit of the project file), the library's 75 kW reactor motor has no C, so no IMS and
// no starting kVA: a spare one leaves the largest motor unknown ("-", and the demand without
// it), said once as the tap and once as the row's IMS cell. With the tap 0.65 it is known:
// IB = 75 / 0.95 / 0.88 / (sqrt3 x 0.38) = 136.305 A, IMS = 136.305 x 6.5 x 0.65 = 575.89 A,
// above the 37 kW DOL's 456.87, so the largest; starting kVA 75 / 0.95 / 0.88 x 6.5 x 0.65 =
// 379.04 -> "379", 10 s. The 37 kW DOL alone is counted: ΣDL 46.26 -> "46", without the
// largest load 0.
void TestMccPanel::reactorTapThatIsNoNumberIsSaid()
{
    CSevrinApp& app = *m_app;
    LibTable& motors = app.MotorLibBlock.MotorTable2;
    const QStringList reactor = {"75리액터", "75", "3", "0.38", "0.950", "0.880", "", "리액터", "",
                                 "", "-", "", "", "", "", "", "-", "400", ""};
    for (int f = 0; f < 19; ++f)
        motors.Cell(motors.Count, f) = reactor[f];
    ++motors.Count;
    auto& conditions = app.MotorControlCenterBlock.MccConditionText;
    const MccLoadConditions cond = MccLoadConditionsOf(app);
    const auto totalsWithTap = [&](const QString& tap) {
        conditions = {tap, "1.25"};
        ApplyMccDesignConditions(app);
        std::vector<MccLoadRow> rows = {
            LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1"),
            LoadInputs("소화펌프", "FP-2", "M", "75", "", "Y", "3P", "리액터", "1")};
        for (MccLoadRow& row : rows)
            CalcMccLoadRow(row, cond, AppMotorLookup(app));
        return std::pair{rows, CalcMccPanelTotals(rows, "0.38", app.SwitchgearLibBlock.CtRatioTable,
                                                  AppMotorLookup(app))};
    };

    const auto [rows, unknown] = totalsWithTap("abc");
    QCOMPARE(rows[1][MccCol::C], QStringLiteral("-"));
    QCOMPARE(rows[1][MccCol::Ims], QStringLiteral("-"));
    const MccPanelTotalsT& t = unknown.totals;
    QCOMPARE(QStringList({t[MccTotal::DemandKva], t[MccTotal::WithoutLargest], t[MccTotal::MotorKw],
                          t[MccTotal::MotorStartKva]}),
             QStringList({"46", "-", "-", "-"}));
    QCOMPARE(unknown.results[10], UnknownMotorText());
    QCOMPARE(MccConditionsRefusedMessage(app, rows),
             QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Motor_Control_Center 키 "
                            "IDC_PRO_1_1_EDIT1 (리액터 TAP \"abc\"). 이 값에 따른 결과는 \"-\"입니다.")
                 .arg(app.ProjectPathTable.CurrentProjectPath));
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells("P1_10.xlsx", "MCC-A", rows, AppMotorLookup(app));
    QCOMPARE(int(cells.size()), 1);
    QCOMPARE(RefusedInputMessage(cells[0]),
             RefusedInputMessage({"P1_10.xlsx", "MCC-A", 7, MccCol::Ims, "기동전류 IMS[A]", "-"}));
    // No reactor motor among the rows: the tap is none of theirs, and nothing is said.
    QCOMPARE(MccConditionsRefusedMessage(app, {rows[0]}), QString());

    const auto [known, totals] = totalsWithTap("0.65");
    QCOMPARE(known[1][MccCol::Ims], QStringLiteral("575.89"));
    QCOMPARE(QStringList({totals.totals[MccTotal::DemandKva], totals.totals[MccTotal::WithoutLargest],
                          totals.totals[MccTotal::MotorKw], totals.totals[MccTotal::MotorStartKva],
                          totals.totals[MccTotal::MotorStartTime]}),
             QStringList({"46", "0", "75.00", "379", "10s"}));
    QCOMPARE(MccConditionsRefusedMessage(app, known), QString());
    QVERIFY(MccRefusedInputCells("P1_10.xlsx", "MCC-A", known, AppMotorLookup(app)).empty());
}

// Every spelling a panel record has held for its largest motor (items 10, 17, 18, 19: output,
// starting kVA, time, method), read one way: by the transformer's motor check (the rating) and
// by the cable schedule's import (the start, and the feeder cells 26 to 28 it makes). A panel
// without a motor: empty output and "-", or "-999" (an older file's panel without rows).
// Unknown: the mark, or an output "-" (a refused load before the mark existed).
// A known output whose start figure was stored "-" (its data lacked a factor) is an unknown
// start, never a panel without a motor.
void TestMccPanel::everyStoredLargestMotorReadsOneWay_data()
{
    QTest::addColumn<QStringList>("items");  // items 10, 17, 18, 19
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("feeder");  // cells 26 to 28 of the imported feeder row
    const int none = int(LargestMotorKind::None);
    const int unknown = int(LargestMotorKind::Unknown);
    const int known = int(LargestMotorKind::Known);
    const QString m = UnknownMotorText();
    const QStringList marks = {m, m, m};
    const QStringList noMotor = {"-", "-", ""};
    QTest::newRow("never computed") << QStringList{"", "", "", ""} << none << none
                                    << QStringList{"", "", ""};
    QTest::newRow("no motor") << QStringList{"", "-", "-", ""} << none << none << noMotor;
    QTest::newRow("no motor, -999") << QStringList{"-999", "-999", "-999s", ""} << none << none
                                    << noMotor;
    QTest::newRow("unknown") << QStringList{m, m, m, m} << unknown << unknown << marks;
    QTest::newRow("unknown, output -") << QStringList{"-", "-", "-", ""} << unknown << unknown
                                       << marks;
    QTest::newRow("output nan") << QStringList{"nan", "301", "6s", "DOL"} << unknown << unknown
                                << marks;
    QTest::newRow("output 0") << QStringList{"0", "301", "6s", "DOL"} << unknown << unknown << marks;
    QTest::newRow("known") << QStringList{"37", "301", "6s", "DOL"} << known << known
                           << QStringList{"301", "6s", "DOL"};
    QTest::newRow("known, time -") << QStringList{"37", "301", "-", "DOL"} << known << unknown
                                   << marks;
    QTest::newRow("known, starting kVA -") << QStringList{"37", "-", "6s", "DOL"} << known
                                           << unknown << marks;
    QTest::newRow("known, time marked") << QStringList{"37", "301", m, "DOL"} << known << unknown
                                        << marks;
}

void TestMccPanel::everyStoredLargestMotorReadsOneWay()
{
    QFETCH(QStringList, items);
    QFETCH(int, rating);
    QFETCH(int, start);
    QFETCH(QStringList, feeder);
    MccPanelRecordT record;
    record[0] = "MCC-A";
    record[3] = "MDB";
    record[10] = items[0];
    for (int i = 11; i <= 15; ++i)  // factors as a motor has them, or none
        record[std::size_t(i)] = items[0].isEmpty() || items[0] == "-999" ? QString() : "1";
    record[17] = items[1];
    record[18] = items[2];
    record[19] = items[3];
    QCOMPARE(int(LargestMotorRatingOf(record).kind), rating);
    QCOMPARE(int(LargestMotorStartOfRecord(record).kind), start);
    const CableRow row = MakeMccPanelCableRow(record, 1);
    QCOMPARE(QStringList({row[26], row[27], row[28]}), feeder);
    // The feeder cells read back as the record did.
    QCOMPARE(int(LargestMotorStartOf(row[26], row[27], row[28]).kind), start);
}

// A panel's largest-motor start as its feeder row holds it (columns 26 and 27, carried over
// from the record's items 17 and 18, the time written with its "s"): each figure read by its
// column's rule, the one the cable form checks the field by, so the sizing takes what the form
// takes, and a figure it refuses is named in its own cell. The feeder of the case: demand
// without the largest load 25 kVA, a DOL motor starting at 301 kVA for 6 s.
void TestMccPanel::startFiguresReadByTheirColumnRule_data()
{
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");  // -1: refused
    QTest::newRow("time 6s") << true << "6s" << 6.0;
    QTest::newRow("time 6") << true << "6" << 6.0;
    QTest::newRow("time 6s between blanks") << true << " 6s " << 6.0;
    QTest::newRow("time 6 s") << true << "6 s" << 6.0;
    QTest::newRow("time 0s") << true << "0s" << 0.0;
    QTest::newRow("time 6S") << true << "6S" << -1.0;
    QTest::newRow("time 6ss") << true << "6ss" << -1.0;
    QTest::newRow("time 6 sec") << true << "6 sec" << -1.0;
    QTest::newRow("time -6s") << true << "-6s" << -1.0;
    QTest::newRow("time nan") << true << "nan" << -1.0;
    QTest::newRow("kVA 301") << false << "301" << 301.0;
    QTest::newRow("kVA 301 between blanks") << false << " 301 " << 301.0;
    QTest::newRow("kVA 301kVA") << false << "301kVA" << -1.0;
    QTest::newRow("kVA 301s") << false << "301s" << -1.0;
    QTest::newRow("kVA -1") << false << "-1" << -1.0;
}

void TestMccPanel::startFiguresReadByTheirColumnRule()
{
    QFETCH(bool, time);
    QFETCH(QString, text);
    QFETCH(double, value);
    const bool taken = value >= 0;
    const CableInput id = time ? CableInput::MotorStartTime : CableInput::MotorStartKva;

    double read = -1;
    QCOMPARE(time ? ReadMotorStartSeconds(text, &read) : ReadMotorStartKva(text, &read), taken);
    if (taken)
        QCOMPARE(read, value);
    // The cable form's word on the same field.
    QCOMPARE(ColumnRefusal(CableInputColumnOf(id), text).isEmpty(), taken);

    // The feeder: known with both figures, else unknown and the refused cell named.
    const QString kva = time ? QStringLiteral("301") : text;
    const QString seconds = time ? text : QStringLiteral("6s");
    const FedPanelReading fed = ReadFedPanel("25", kva, seconds, "DOL");
    QCOMPARE(int(fed.start.kind), int(taken ? LargestMotorKind::Known : LargestMotorKind::Unknown));
    CableRow row;
    row[25] = "25";
    row[26] = kva;
    row[27] = seconds;
    row[28] = "DOL";
    const CableRowInputs inputs = ReadCableRowInputs(row);
    QCOMPARE(inputs.refused(id), !taken);
    QVERIFY(!inputs.refused(time ? CableInput::MotorStartKva : CableInput::MotorStartTime));
}

void TestMccPanel::copiesEveryRowOfTheSource()
{
    CSevrinApp& app = *m_app;
    QVERIFY(AddPanel(app, {"MCC-A"}));
    QVERIFY(AddPanel(app, {"MCC-B"}));
    std::vector<MccLoadRow> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(LoadInputs(QString("부하%1").arg(i), QString("L-%1").arg(i), "L1", "", "1",
                                  "N", "2P", "-", "1"));
    QVERIFY(WriteLoads(app, 0, rows));
    QVERIFY(AddPanel(app, {"MCC-A_142530"}));
    QVERIFY(CopyMccLoadRows(app, 0, 2));
    const std::vector<MccLoadRow> copied = ReadMccLoadRows(app, 2);
    QCOMPARE(int(copied.size()), 3);
    QCOMPARE(copied[2], rows[2]);
    QVERIFY(!CopyMccLoadRows(app, 0, 7));  // no such sheet
}

void TestMccPanel::unreadableWorkbookChangesNothing()
{
    CSevrinApp& app = *m_app;
    const QString path = app.CompanionPath(CSevrinApp::MccWorkbook);
    QVERIFY(WriteFile(path, "not a workbook"));
    std::vector<MccLoadRow> rows;
    QVERIFY(!RecalcMccPanelLoads(app, 0, rows));
    QVERIFY(!CalcMccPanelResults(app, 0).read);
    QVERIFY(!CopyMccLoadRows(app, 0, 1));
    QCOMPARE(ReadFile(path), QByteArray("not a workbook"));
}

QTEST_GUILESS_MAIN(TestMccPanel)
#include "tst_mccpanel.moc"
