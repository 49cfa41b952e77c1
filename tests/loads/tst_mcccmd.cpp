// The driver's "mcc" command on a small project: every stored load row recomputed as a
// modification would, then each panel's totals, printed and stored, compared with a
// hand-checked file.
//
// Library motors after the project's conditions (beta 6.5, k 1.4, Y-D C "0.333", S.S lambda 3,
// tm DOL 6 s, Y-D 15 s, S.S 10 s, cos(phi)S 0.3):
//  37 kW DOL, eta 0.93, cos 0.86: S = 37 / 0.86 / 0.93 = 46.26 kVA, IB = 46.26 / (sqrt3 x
//    0.38) = 70.29 A, IMS = 70.29 x 6.5 x 1 = 456.87 A, II = 639.61 A, starting kVA 300.70.
//  55 kW Y-D, eta 0.94, cos 0.87, DF 0.9: S = 67.25 kVA, IB = 102.18 A, IMS = 102.18 x 6.5 x
//    0.333 = 221.17 A, DL = 60.53 kVA.
//  15 kW S.S spare: S = 19.18 kVA, IMS = 29.14 x 3 = 87.43 A.
// MCC-A counts 37 kW (46.26), 55 kW (67.25 / 60.53), a 10 kVA light at DF 0.5 (10 / 5), the
// fed panel MCC-B (20 / 20) and board LP-1 (12 connected, 9.5 demand) and a 38 kW DOL motor
// the library does not hold: refused as the input check refuses it, its figures "-", and so
// are ΣCL, DF, ΣDL, the lines and the demand without the largest load (never the 156 of the
// others), and the largest motor (it might be the 38 kW). Marked spare, the 38 kW is out of
// the sums: ΣCL = 46.26 + 67.25 + 10 + 20 + 12 = 155.51 -> "156"; ΣDL = 46.26 + 60.53 + 5 +
// 20 + 9.5 = 141.29 -> "141"; DF = 90.9 % -> "91"; largest load 60.53, so 141.29 - 60.53 =
// 80.76 -> "81"; the largest motor is still unknown.
// MCC-B: one 20 kVA three-phase load: "20", "100", "20", no motor: "-".
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/cabledriverproject.h"
#include "common/calcdriver.h"
#include "common/notafile.h"
#include "common/testsupport.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/xlsxbook.h"
#include "app/core/refusedinput.h"
#include "loads/core/conditiontable.h"
#include "loads/core/largestmotor.h"
#include "loads/core/mccpanel.h"
#include "loads/core/transformersizing.h"
#include "cable/core/cableschedule.h"
#include "mccfixture.h"
#include "common/testpaths.h"
#include "common/golden.h"
#include "common/driverproject.h"

#include <QTest>

using namespace mccfixture;

namespace {

// The fixture library with the CT ratio table of the switchgear sheet, and the worked
// conditions stored in the project.
bool UseWorkedConditions(CSevrinApp& app, const TempDriverProject& where)
{
    const QString lib = where.root() + "/LIB/lib_v3p4.xlsx";
    if (!cablefixture::ReplaceLibrary(where.root() + "/LIB"))
        return false;
    {
        Book book;
        if (!book.load(lib))
            return false;
        Sheet* s = book.getSheet(6);
        const int primaries[] = {0, 15, 30, 50, 75, 100, 150, 200, 300, 400};
        const char* labels[] = {"15", "20", "30", "50", "75", "100", "150", "200", "300", "400"};
        for (int e = 0; e < 10; ++e) {
            s->writeNum(6 + e, 7, primaries[e]);
            s->writeStr(6 + e, 8, QString::fromLatin1(labels[e]));
        }
        if (!book.save(lib))
            return false;
    }
    return cablefixture::StoreWorkedConditions(app, where);
}

// The refused-input tests' panel MCC-R: a 37 kW DOL pump and 10 kVA of lighting on L1, then
// the row under test.
std::vector<MccLoadRow> RefusalPanelLoads(const MccLoadRow& third)
{
    return {LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1.00"),
            LoadInputs("전등", "L-1", "L1", "", "10", "N", "2P", "-", "0.5"), third};
}

// Panel MCC-C of a project whose rows the program wrote itself: 0.44 kV, 3P3W, fed from TR-5;
// a 2 kW water heater on L2 (DF 0.8), a 5 kVA socket circuit on L3 marked spare, and the row
// the linked-load import writes for the fed panel 급배수MCC before that panel has a result
// (sheet row 9: number "-", kind "L3P", kVA and spare flag empty, DF 1.00, demand 0.00).
// Hand calculation: the heater is no motor, S = 2 / 0.8 = 2.50 kVA, DL = 2.50 x 0.8 = 2.00
// kVA; the spare circuit is out of the sums and the fed panel brings 0. So ΣCL = 2.5 -> "3",
// ΣDL "2", DF = 2 / 2.5 = 80 %, and without the largest load 2 - 2 = "0".
bool AddPanelWithFedPanelRow(CSevrinApp& app)
{
    return AddPanel(app, {"MCC-C", "TR-5", "3P3W", "0.44"}) &&
           WriteLoads(app, 0,
                      {LoadInputs("급탕히터", "WH-1", "L2", "2", "", "N", "2P", "-", "0.8"),
                       LoadInputs("전열", "R-2", "L3", "", "5", "Y", "2P", "-", "0.75"),
                       MakeMccLinkedLoadRow("급배수MCC", "", 0.0)});
}

}  // namespace

class TestMccCommand : public QObject
{
    Q_OBJECT

private slots:
    void recomputesPanelsAndLoads();
    void nonsenseInputsPrintNoFigure();
    void refusedRowPrintsZeroWithoutSign_data();
    void refusedRowPrintsZeroWithoutSign();
    void refusedLoadLeavesNoFigureAndNoSmallerTotal_data();
    void refusedLoadLeavesNoFigureAndNoSmallerTotal();
    void userMotorsOfTheLibraryAreFound();
    void everyRefusedCellIsSaidOnce_data();
    void everyRefusedCellIsSaidOnce();
    void startMethodOfNonMotorIsSaidAndLeavesNoTotal_data();
    void startMethodOfNonMotorIsSaidAndLeavesNoTotal();
    void bothCapacitiesLeaveNoTotal_data();
    void bothCapacitiesLeaveNoTotal();
    void motorConditionThatIsNoNumberIsSaid();
    void rowThatMayBeAFedPanelsPrintsItsLoadByItsRule_data();
    void rowThatMayBeAFedPanelsPrintsItsLoadByItsRule();
    void motorConditionReadByItsRule_data();
    void motorConditionReadByItsRule();
    void unknownSpareMotorLeavesTheFeederUnsized_data();
    void unknownSpareMotorLeavesTheFeederUnsized();
    void workbookMissingPrintsNothingUnreadableFails();
    void unstorablePanelSaidInTheScreensWords();
    void unreadableCableScheduleLeavesFeedersUnknown_data();
    void unreadableCableScheduleLeavesFeedersUnknown();
    void fedPanelRowWithARefusedCellIsKeptAsStored_data();
    void fedPanelRowWithARefusedCellIsKeptAsStored();
    void modifiedFedPanelRowIsComputedAgain_data();
    void modifiedFedPanelRowIsComputedAgain();
    void refusedRowShowsNoWiringOrVoltage_data();
    void refusedRowShowsNoWiringOrVoltage();
    void panelVoltageThatIsNoNumberIsSaid_data();
    void panelVoltageThatIsNoNumberIsSaid();
    void motorStartMethodReadWithoutItsBlanks();
};

void TestMccCommand::recomputesPanelsAndLoads()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();

    QVERIFY(AddPanel(app, {"MCC-A"}));
    QVERIFY(AddPanel(app, {"MCC-B", "MCC-A", "3P4W", "0.38", "20"}));
    MccLoadRow breaker = LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1.00");
    breaker[MccCol::BreakerPoles] = "3";
    breaker[MccCol::BreakerFrame] = "100";
    breaker[MccCol::BreakerTrip] = "100";
    QVERIFY(WriteLoads(app, 0,
                       {breaker,
                        LoadInputs("배수펌프", "DP-1", "M", "55", "", "N", "3P", "Y-D", "0.9"),
                        LoadInputs("예비펌프", "FP-2", "M", "15", "", "Y", "3P", "S.S", "1.00"),
                        LoadInputs("전등", "L-1", "L1", "", "10", "N", "2P", "-", "0.5"),
                        MakeMccLinkedLoadRow("MCC-B", "20", 20.0),
                        MakeMccLinkedLoadRow("LP-1", "12", 9.5),
                        LoadInputs("미등록", "X-1", "M", "38", "", "N", "3P", "DOL", "1"),
                        // Without an equipment number the list ends: neither this row nor the
                        // one after is read, and the run says so (sheet row 13, list row 7).
                        LoadInputs("번호없음", "", "L1", "", "1", "N", "2P", "-", "1"),
                        LoadInputs("고아", "O-1", "L1", "", "1", "N", "2P", "-", "1")}));
    QVERIFY(WriteLoads(app, 1, {LoadInputs("팬", "F-1", "L3P", "", "20", "N", "3P", "-", "1.0")}));

    const CalcRun r = p.run("mcc");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // One warning line: the rows left out, then the motor the library does not hold, in the
    // input check's own words.
    const QString refused =
        MccLoadRefusalText(MccLoadRefusal::MotorNotFound) +
        "\nMCC 분전반 MCC-A의 부하 X-1: 계산값과 이 부하가 들어가는 합계는 \"-\"입니다.";
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: ") +
                        companion::RowGapMessage(app.CompanionPath(CSevrinApp::MccWorkbook),
                                                 QStringLiteral("MCC-A"), 13)
                            .replace('\n', ' ') +
                        "; " + QString(refused).replace('\n', ' ') + '\n');

    const QString diff = GoldenDifference(r.out, TestDataDir() + QStringLiteral("/loads/golden/mcc.txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The hand-checked figures of the comment above.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7 + 1 + 1 + 1);
    const QStringList panelA = lines[7].split('\t');
    QCOMPARE(panelA.mid(0, 3), QStringList({"PANEL", "MCC-A", "MCC-A"}));
    QCOMPARE(panelA.mid(9, 3), QStringList({"-", "-", "-"}));
    QCOMPARE(panelA.mid(12, 1), QStringList({"-"}));
    QCOMPARE(panelA.mid(18, 4), QStringList({"-", "-", "-", "-"}));
    const QStringList panelB = lines[9].split('\t');
    QCOMPARE(panelB.mid(9, 3), QStringList({"20", "100", "20"}));
    QCOMPARE(panelB.mid(18, 4), QStringList({"0", "-", "-", ""}));
    // The breaker of a modified row stays; the refused row has no figure.
    const QStringList first = lines[0].split('\t');
    QCOMPARE(first.mid(29, 3), QStringList({"3", "100", "100"}));
    const QStringList unknown = lines[6].split('\t');
    for (int c : {MccCol::InputKva, MccCol::DesignCurrent, MccCol::Ims, MccCol::DemandKva,
                  MccCol::L1, MccCol::MotorKw, MccCol::MotorStartKva})
        QCOMPARE(unknown[2 + c], QStringLiteral("-"));

    // The driver stored what it printed: the panel's results are in its sheet, the largest
    // motor marked unknown (not "-", a panel without a motor, as MCC-B's).
    QVERIFY(app.ReadMccPanelSheet(0));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[9], QStringLiteral("-"));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[17], UnknownMotorText());
    QCOMPARE(ReadMccLoadRows(app, 0)[1][MccCol::Ims], QStringLiteral("221.17"));
    QCOMPARE(ReadMccLoadRows(app, 0)[6][MccCol::InputKva], QStringLiteral("-"));
    QVERIFY(app.ReadMccPanelSheet(1));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[17], QStringLiteral("-"));

    // The 38 kW marked spare by hand: out of the sums, still maybe the largest motor, so the
    // demand without the largest load (80.76 were the 55 kW Y-D's 60.53 the largest) is not
    // known either.
    std::vector<MccLoadRow> rows = ReadMccLoadRows(app, 0);
    rows[6][MccCol::Spare] = "Y";
    QVERIFY(WriteLoads(app, 0, rows));
    const PrintedRun spare = RunPrinting(p, "mcc");
    QVERIFY2(spare.failure.isEmpty(), qPrintable(spare.failure));
    const auto item = [&spare](int i) { return spare.field(7, 2 + i); };
    QCOMPARE(spare.field(7, 1), QStringLiteral("MCC-A"));
    QCOMPARE(QStringList({item(7), item(8), item(9), item(16)}), QStringList({"156", "91", "141", "-"}));
    QCOMPARE(QStringList({item(10), item(17), item(18), item(19)}), QStringList({"-", "-", "-", "-"}));
    QVERIFY(spare.run.err.contains(QString(refused).replace('\n', ' ')));
}

void TestMccCommand::nonsenseInputsPrintNoFigure()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();

    // MCC-N: a panel of nonsense. Its voltage is no number; its rows hold nan, inf, -inf,
    // 1e308, negatives, empty texts and a decimal comma as loads and demand factors, and one
    // row carries figures of an older calculation that are nonsense too. A fed panel whose
    // stored demand is 1e308 is linked into it.
    QVERIFY(AddPanel(app, {"MCC-N", "TR-1", "3P4W", "-0.38"}));
    QVERIFY(AddPanel(app, {"MCC-F", "MCC-N", "3P4W", "0.38", "1e308"}));
    MccLoadRow stale = LoadInputs("구형", "O-1", "M", "37", "", "N", "3P", "DOL", "nan");
    for (int c : {MccCol::InputKva, MccCol::DemandKva, MccCol::L1, MccCol::Ims, MccCol::MotorKw,
                  MccCol::MotorStartKva, MccCol::Beta})
        stale[std::size_t(c)] = QStringLiteral("inf");
    stale[MccCol::Efficiency] = QStringLiteral("-1e308");
    QVERIFY(WriteLoads(app, 0,
                       {LoadInputs("펌프1", "N-1", "M", "nan", "", "N", "3P", "DOL", "1"),
                        LoadInputs("펌프2", "N-2", "M", "-37", "", "N", "3P", "DOL", "1"),
                        LoadInputs("전등1", "N-3", "L1", "", "inf", "N", "2P", "-", "1"),
                        LoadInputs("전등2", "N-4", "L2", "", "-inf", "N", "2P", "-", "1"),
                        LoadInputs("전등3", "N-5", "L3", "", "1e308", "N", "2P", "-", "1"),
                        LoadInputs("전등4", "N-6", "L3P", "", "12,5", "N", "3P", "-", "1"),
                        LoadInputs("전등5", "N-7", "L1", "", "10", "N", "2P", "-", "-0.5"),
                        LoadInputs("전등6", "N-8", "L1", "", "10", "N", "2P", "-", ""),
                        stale, MakeMccLinkedLoadRow("MCC-F", "1e308", 1e308)}));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));

    // Every row is refused by the input check; the panel's totals cannot be computed from
    // them: "-", never 0 or a 309-digit figure, and no main CT.
    QCOMPARE(r.lines.size(), 10 + 1 + 1);
    const QStringList panel = r.lines[10].split('\t');
    QCOMPARE(panel.mid(0, 2), QStringList({"PANEL", "MCC-N"}));
    QCOMPARE(panel.value(2 + 4), QString("-"));  // the voltage as printed
    QCOMPARE(panel.mid(9, 3), QStringList({"-", "-", "-"}));
    QCOMPARE(panel.value(2 + 16), QString("-"));
    // The driver does not repair the inputs. The figures of the older calculation are not kept:
    // the row with the refused demand factor gets those of its 37 kW DOL motor (IMS = 70.29 x
    // 6.5 x 1 = 456.87 A) and no demand.
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
    QCOMPARE(stored.size(), std::size_t(10));
    QCOMPARE(stored[0][MccCol::Kw], QString("nan"));
    QCOMPARE(stored[0][MccCol::InputKva], QString("-"));
    QCOMPARE(stored[8][MccCol::DemandFactor], QString("nan"));
    QCOMPARE(stored[8][MccCol::Ims], QString("456.87"));
    QCOMPARE(stored[8][MccCol::DemandKva], QString("-"));
    QVERIFY(app.ReadMccPanelSheet(0));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[4], QString("-0.38"));
}

// A row the input check refuses for what is no quantity (a three-phase light on a panel whose
// supply was changed to single-phase) is printed as stored, each quantity through the strict reader: a zero stored with a minus prints as the 0 it is, never "-0"; where the
// quantity must be above 0 (a kVA) it is no value, "-".
void TestMccCommand::refusedRowPrintsZeroWithoutSign_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("demand factor -0") << int(MccCol::DemandFactor) << "-0" << "0";
    QTest::newRow("demand factor -0.00") << int(MccCol::DemandFactor) << "-0.00" << "0.00";
    QTest::newRow("line load -0") << int(MccCol::L1) << "-0" << "0";
    QTest::newRow("input kVA -0") << int(MccCol::InputKva) << "-0" << "0";
    QTest::newRow("kVA -0") << int(MccCol::Kva) << "-0" << "-";
    QTest::newRow("demand factor -0.5") << int(MccCol::DemandFactor) << "-0.5" << "-";
}

void TestMccCommand::refusedRowPrintsZeroWithoutSign()
{
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-Z", "TR-1", "1P3W", "0.22"}));
    MccLoadRow refused = LoadInputs("전등", "Z-1", "L1", "", "10", "N", "3P", "-", "1");
    refused[std::size_t(column)] = stored;
    QVERIFY(WriteLoads(app, 0, {refused}));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.field(0, 2 + column), expected);
    // The file keeps what was stored: the driver shows the zero, it does not rewrite it.
    QCOMPARE(ReadMccLoadRows(app, 0)[0][std::size_t(column)], stored);
}

// A load whose kW or demand factor was changed by hand in "_10" to a text that holds no
// quantity, after a run (the earlier figures are stored in the row) or before one (the row has
// none). Panel MCC-R, 0.38 kV, every row "N":
//  FP-1 37 kW DOL, DF 1: S = 37 / 0.86 / 0.93 = 46.26 kVA, IB = 46.26 / (sqrt3 x 0.38) =
//    70.29 A, IMS = 70.29 x 6.5 x 1 = 456.87 A, DL 46.26, 15.42 a line.
//  L-1 a 10 kVA "L1" light, 2P, DF 0.5: S 10, IB = 10 / 0.22 = 45.45 A, DL 5.00 on L1.
//  DP-1 55 kW Y-D, DF 0.9 (the row made refused): S = 55 / 0.87 / 0.94 = 67.25 kVA, IB =
//    67.25 / (sqrt3 x 0.38) = 102.18 A, IMS = 102.18 x 6.5 x 0.333 = 221.17 A, DL = 60.53.
// All three valid: ΣCL = 46.26 + 10 + 67.25 = 123.51 -> "124", ΣDL = 46.26 + 5 + 60.53 =
// 111.79 -> "112". With DP-1's load refused ΣCL, DF, ΣDL and the demand without the largest
// load have no value, and so has the largest motor (DP-1 might be it); with its demand factor
// refused ΣCL stays "124" and its figures up to IMS stay, the demand totals have no value, and
// the largest motor is the 37 kW DOL (IMS 456.87 > 221.17; starting kVA 300.70 -> "301").
// A kW or starting method the motor library does not hold (38, 36, 37.5 kW Y-D; 55 kW DOL) is
// refused as the input check refuses it: the row is as one whose load is refused, its stale
// figures of the 55 kW Y-D included, and the run says so in the input check's own message.
void TestMccCommand::refusedLoadLeavesNoFigureAndNoSmallerTotal_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QString>("printed");  // the changed input as printed
    QTest::newRow("kW nan after a run") << int(MccCol::Kw) << "nan" << true << "-";
    QTest::newRow("kW nan before a run") << int(MccCol::Kw) << "nan" << false << "-";
    QTest::newRow("kW abc after a run") << int(MccCol::Kw) << "abc" << true << "-";
    QTest::newRow("kW -1 before a run") << int(MccCol::Kw) << "-1" << false << "-";
    QTest::newRow("kW inf after a run") << int(MccCol::Kw) << "inf" << true << "-";
    QTest::newRow("demand factor nan after a run") << int(MccCol::DemandFactor) << "nan" << true << "-";
    QTest::newRow("demand factor nan before a run") << int(MccCol::DemandFactor) << "nan" << false << "-";
    QTest::newRow("demand factor -1 after a run") << int(MccCol::DemandFactor) << "-1" << true << "-";
    QTest::newRow("38 kW Y-D after a run") << int(MccCol::Kw) << "38" << true << "38";
    QTest::newRow("38 kW Y-D before a run") << int(MccCol::Kw) << "38" << false << "38";
    QTest::newRow("36 kW Y-D after a run") << int(MccCol::Kw) << "36" << true << "36";
    QTest::newRow("37.5 kW Y-D before a run") << int(MccCol::Kw) << "37.5" << false << "37.5";
    QTest::newRow("55 kW DOL after a run") << int(MccCol::StartMethod) << "DOL" << true << "DOL";
}

void TestMccCommand::refusedLoadLeavesNoFigureAndNoSmallerTotal()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, afterRun);
    QFETCH(QString, printed);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-R"}));
    QVERIFY(WriteLoads(app, 0, RefusalPanelLoads(LoadInputs("배수펌프", "DP-1", "M", "55", "", "N", "3P", "Y-D", "0.9"))));
    // Field c of load row k, and item i of the panel record, as printed.
    const auto load = [](const PrintedRun& r, int k, int c) { return r.field(k, 2 + c); };
    const auto item = [](const PrintedRun& r, int i) { return r.field(3, 2 + i); };
    if (afterRun) {
        const PrintedRun first = RunPrinting(p, "mcc");
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        QCOMPARE(load(first, 2, MccCol::InputKva), QString("67.25"));
        QCOMPARE(item(first, 7), QString("124"));
        QCOMPARE(item(first, 9), QString("112"));
    }
    // The hand edit: the row as stored (figures and all), one input changed.
    std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
    QCOMPARE(stored.size(), std::size_t(3));
    stored[2][std::size_t(column)] = text;
    QVERIFY(WriteLoads(app, 0, stored));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 4);
    // Said on the warning line: the motor the library does not hold in the input check's own
    // words, a cell nothing can read by its workbook, sheet and cell (list row 2, sheet row 8).
    const bool motorUnknown = printed != "-";
    const QString said =
        motorUnknown
            ? MccLoadRefusalText(MccLoadRefusal::MotorNotFound).replace('\n', ' ') +
                  " MCC 분전반 MCC-R의 부하 DP-1: 계산값과 이 부하가 들어가는 합계는 \"-\"입니다."
            : RefusedInputMessage({app.CompanionPath(CSevrinApp::MccWorkbook), "MCC-R", 8, column,
                                   column == MccCol::Kw ? "용량[kW]" : "수용률", text});
    QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: ") + said + '\n');

    // The other rows as worked out above.
    QCOMPARE(load(r, 0, MccCol::InputKva), QString("46.26"));
    QCOMPARE(load(r, 0, MccCol::DesignCurrent), QString("70.29"));
    QCOMPARE(load(r, 0, MccCol::Ims), QString("456.87"));
    QCOMPARE(load(r, 0, MccCol::DemandKva), QString("46.26"));
    QCOMPARE(load(r, 1, MccCol::InputKva), QString("10.00"));
    QCOMPARE(load(r, 1, MccCol::DesignCurrent), QString("45.45"));
    QCOMPARE(load(r, 1, MccCol::DemandKva), QString("5.00"));

    // The refused row: no figure that depends on the refused input, earlier ones included.
    const bool loadRefused = column == MccCol::Kw || motorUnknown;
    const QList<int> demandFigures = {MccCol::DemandKva, MccCol::L1, MccCol::L2, MccCol::L3,
                                      MccCol::MotorDemand};
    const QList<int> loadFigures = {MccCol::InputKva, MccCol::Efficiency, MccCol::PowerFactor,
                                    MccCol::DesignCurrent, MccCol::Beta, MccCol::C, MccCol::Lambda,
                                    MccCol::K, MccCol::Ims, MccCol::Ii, MccCol::Tm,
                                    MccCol::StartPowerFactor, MccCol::Ct, MccCol::Capacitor,
                                    MccCol::UnitSize, MccCol::MotorKw, MccCol::MotorTime,
                                    MccCol::MotorStartKva};
    for (int c : demandFigures + (loadRefused ? loadFigures : QList<int>()))
        QVERIFY2(load(r, 2, c) == "-", qPrintable(QString("column %1: %2").arg(c).arg(load(r, 2, c))));
    QCOMPARE(load(r, 2, column), printed);  // a refused quantity itself prints "-"
    if (!loadRefused) {
        QCOMPARE(load(r, 2, MccCol::InputKva), QString("67.25"));
        QCOMPARE(load(r, 2, MccCol::DesignCurrent), QString("102.18"));
        QCOMPARE(load(r, 2, MccCol::Ims), QString("221.17"));
    }
    // What was printed was stored: the earlier figures are gone from the file; the input stays.
    const MccLoadRow after = ReadMccLoadRows(app, 0)[2];
    QCOMPARE(after[std::size_t(column)], text);
    QCOMPARE(after[MccCol::DemandKva], QString("-"));
    QCOMPARE(after[MccCol::InputKva], loadRefused ? QString("-") : QString("67.25"));

    // The panel: every total that needs the row has no value, never a smaller one.
    QCOMPARE(r.field(3, 0), QString("PANEL"));
    QCOMPARE(item(r, 7), loadRefused ? QString("-") : QString("124"));  // ΣCL
    QCOMPARE(item(r, 8), QString("-"));                                 // DF
    QCOMPARE(item(r, 9), QString("-"));                                 // ΣDL
    QCOMPARE(item(r, 16), QString("-"));                                // without the largest
    const QStringList motor = {item(r, 10), item(r, 17), item(r, 18), item(r, 19)};
    if (loadRefused) {
        QCOMPARE(motor, QStringList({"-", "-", "-", "-"}));
        for (int i = 11; i <= 15; ++i)
            QCOMPARE(item(r, i), QString("-"));
    } else {
        QCOMPARE(motor, QStringList({"37", "301", "6s", "DOL"}));
    }
    QVERIFY(app.ReadMccPanelSheet(0));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[9], QString("-"));
}

// The driver finds the user's motors of the library workbook before the library's own, as the
// screens do. A 38 kW DOL user motor (eta 0.93, cos 0.87, beta 6.5, C 1): S = 38 / 0.93 / 0.87
// = 46.97 kVA, IB = 46.97 / (sqrt3 x 0.38) = 71.36 A (the figure of the reported case), IMS =
// 71.36 x 6.5 = 463.82 A. Deleted from the library, the row is refused as the input check
// refuses it: its figures and the totals "-", said, and stored so.
void TestMccCommand::userMotorsOfTheLibraryAreFound()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const QString lib = p.root() + "/LIB/lib_v3p4.xlsx";
    const auto setUserMotor = [&lib](bool present) {
        Book book;
        if (!book.load(lib))
            return false;
        Sheet* s = book.getSheet(9);
        if (!s)
            return false;
        const QStringList motor = {"38DOL", "38", "3", "0.38", "0.93", "0.87", "71.36", "DOL",
                                   "6.5", "1.000", "-", "1.400", "463.82", "649.35", "6",
                                   "100/5", "-", "400", "305.27"};
        if (present) {
            for (int f = 0; f < motor.size(); ++f)
                s->writeStr(0, f, motor[f]);
        } else {
            s->removeRow(0, 0);
        }
        return book.save(lib);
    };
    QVERIFY(setUserMotor(true));
    QVERIFY(AddPanel(app, {"MCC-A"}));
    QVERIFY(WriteLoads(app, 0, {LoadInputs("펌프", "P-38", "M", "38", "", "N", "3P", "DOL", "1")}));

    const PrintedRun with = RunPrinting(p, "mcc");
    QVERIFY2(with.failure.isEmpty(), qPrintable(with.failure));
    QVERIFY2(with.run.err.isEmpty(), qPrintable(with.run.err));
    const auto load = [](const PrintedRun& r, int c) { return r.field(0, 2 + c); };
    QCOMPARE(QStringList({load(with, MccCol::InputKva), load(with, MccCol::DesignCurrent),
                          load(with, MccCol::Ims)}),
             QStringList({"46.97", "71.36", "463.82"}));
    QCOMPARE(with.field(1, 2 + 7), QStringLiteral("47"));  // ΣCL

    QVERIFY(setUserMotor(false));
    const PrintedRun without = RunPrinting(p, "mcc");
    QVERIFY2(without.failure.isEmpty(), qPrintable(without.failure));
    QVERIFY(without.run.err.startsWith(QStringLiteral("sevrin-calc: ") +
                                       MccLoadRefusalText(MccLoadRefusal::MotorNotFound).replace('\n', ' ')));
    for (int c : {MccCol::InputKva, MccCol::DesignCurrent, MccCol::Ims})
        QCOMPARE(load(without, c), QStringLiteral("-"));
    QCOMPARE(without.field(1, 2 + 7), QStringLiteral("-"));
    QCOMPARE(ReadMccLoadRows(app, 0)[0][MccCol::DesignCurrent], QStringLiteral("-"));
}

// Every stored cell of "_10" that nothing can read gives one warning line naming the
// workbook, the panel's sheet and the cell, and "-" in every total it enters. Panel MCC-R,
// 0.38 kV, every row "N":
//  FP-1 37 kW DOL, DF 1: 46.26 kVA, 15.42 a line, IMS 456.87 A, starting kVA 301 (6 s).
//  L-1 a 10 kVA "L1" light, 2P, DF 0.5: 5.00 on L1.
//  the edited row (list row 2, sheet row 8): a 20 kVA "L3P" fan F-1, 3P, DF 1, or the board
//    LP-1 fed from the panel as "연계부하 불러오기" brings it (20 kVA, demand 20): 6.67 a line.
// As stored: ΣCL = 46.26 + 10 + 20 = 76.26 -> "76", ΣDL = 46.26 + 5 + 20 = 71.26 -> "71",
// L1 = 15.42 + 5 + 6.67 = 27.09 -> "27", without the largest load 71.26 - 46.26 = 25; the
// largest motor FP-1 (37 kW). A refused load, kind or phase count leaves the row without a
// figure and every total it enters "-"; a spare flag neither "Y" nor "N" those same totals,
// as nobody can tell whether it counts; a refused demand factor or demand the demand totals;
// a kind that is none of the choices might be a motor, so the largest motor is unknown too.
void TestMccCommand::everyRefusedCellIsSaidOnce_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("column");    // -1: nothing edited
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("totals");  // ΣCL, ΣDL, L1, without the largest, motor kW
    const QStringList sound = {"76", "71", "27", "25", "37"};
    const QStringList noLoad = {"-", "-", "-", "-", "37"};
    QTest::newRow("as stored") << false << -1 << "" << "" << sound;
    QTest::newRow("kVA abc") << false << int(MccCol::Kva) << "abc" << "용량[kVA]" << noLoad;
    QTest::newRow("kVA empty, no load") << false << int(MccCol::Kva) << "" << "용량[kVA]" << noLoad;
    QTest::newRow("demand factor nan") << false << int(MccCol::DemandFactor) << "nan" << "수용률"
                                       << QStringList{"76", "-", "-", "-", "37"};
    QTest::newRow("spare n") << false << int(MccCol::Spare) << "n" << "예비부하" << noLoad;
    QTest::newRow("spare x") << false << int(MccCol::Spare) << "x" << "예비부하" << noLoad;
    QTest::newRow("spare empty") << false << int(MccCol::Spare) << "" << "예비부하" << noLoad;
    QTest::newRow("kind Q") << false << int(MccCol::Kind) << "Q" << "부하종류"
                            << QStringList{"-", "-", "-", "-", "-"};
    QTest::newRow("phases x") << false << int(MccCol::Phases) << "x" << "전원방식" << noLoad;
    QTest::newRow("fed board as stored") << true << -1 << "" << "" << sound;
    QTest::newRow("fed board kVA nan") << true << int(MccCol::Kva) << "nan" << "용량[kVA]" << noLoad;
    QTest::newRow("fed board spare x") << true << int(MccCol::Spare) << "x" << "예비부하" << noLoad;
    QTest::newRow("fed board demand abc") << true << int(MccCol::DemandKva) << "abc"
                                          << "수용부하[kVA]" << QStringList{"76", "-", "-", "-", "37"};
    // Its input load enters the connected load alone (its demand is stored): 56 + 20.
    QTest::newRow("fed board input load abc") << true << int(MccCol::InputKva) << "abc"
                                              << "입력부하[kVA]" << QStringList{"-", "71", "27", "25", "37"};
    QTest::newRow("fed board input load -") << true << int(MccCol::InputKva) << "-"
                                            << "입력부하[kVA]" << QStringList{"-", "71", "27", "25", "37"};
    // Every choice of the row (kind, spare flag, phases, starting method) left empty or of
    // blanks (space, no-break space, ideographic space) reads as an empty cell, and a choice
    // between blanks as the bare choice.
    const QStringList none = {"-", "-", "-", "-", "-"};
    for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral("\u00a0"), QStringLiteral("\u3000")}) {
        const QByteArray shown = blank.isEmpty() ? QByteArray("emptied") : "U+" + QByteArray::number(blank.at(0).unicode(), 16);
        QTest::addRow("kind %s", shown.constData()) << false << int(MccCol::Kind) << blank << "부하종류" << none;
        QTest::addRow("spare %s", shown.constData()) << false << int(MccCol::Spare) << blank << "예비부하" << noLoad;
        QTest::addRow("phases %s", shown.constData()) << false << int(MccCol::Phases) << blank << "전원방식" << noLoad;
        // No method on a load that is no motor is the form's "-".
        QTest::addRow("method %s", shown.constData()) << false << int(MccCol::StartMethod) << blank << "" << sound;
        QTest::addRow("kind padded %s", shown.constData()) << false << int(MccCol::Kind) << blank + "L3P" + blank << "" << sound;
        QTest::addRow("spare padded %s", shown.constData()) << false << int(MccCol::Spare) << blank + "N" + blank << "" << sound;
        QTest::addRow("phases padded %s", shown.constData()) << false << int(MccCol::Phases) << blank + "3P" + blank << "" << sound;
        QTest::addRow("method padded %s", shown.constData()) << false << int(MccCol::StartMethod) << blank + "-" + blank << "" << sound;
    }
    QTest::newRow("phases 1P") << false << int(MccCol::Phases) << "1P" << "전원방식" << noLoad;
    QTest::newRow("method DOL on no motor") << false << int(MccCol::StartMethod) << "DOL" << "기동방식" << none;
    // The import writes the fed load into both cells, an empty one only while that panel has
    // no result (its kVA empty too): an input load or demand emptied under a load it carries
    // is a figure nobody can tell, never 0 (the connected load 56) nor the other cell's. A cell
    // of blanks (space, no-break space, ideographic space) reads as an empty one.
    for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral("\u00a0"), QStringLiteral("\u3000")}) {
        const QByteArray shown = blank.isEmpty() ? QByteArray("emptied") : "U+" + QByteArray::number(blank.at(0).unicode(), 16);
        QTest::addRow("fed board input load %s", shown.constData()) << true << int(MccCol::InputKva) << blank
                                                     << "입력부하[kVA]" << QStringList{"-", "71", "27", "25", "37"};
        QTest::addRow("fed board demand %s", shown.constData()) << true << int(MccCol::DemandKva) << blank
                                                 << "수용부하[kVA]" << QStringList{"76", "-", "-", "-", "37"};
    }
    // A capacity of blanks is one not given: the fan's 20 kVA is its load.
    QTest::newRow("kW blanks, load in kVA") << false << int(MccCol::Kw) << "  " << "" << sound;
    QTest::newRow("kVA blanks, no load") << false << int(MccCol::Kva) << " " << "용량[kVA]" << noLoad;
    QTest::newRow("demand factor blanks, as empty") << false << int(MccCol::DemandFactor) << " "
                                                    << "수용률" << QStringList{"76", "-", "-", "-", "37"};
}

void TestMccCommand::everyRefusedCellIsSaidOnce()
{
    QFETCH(bool, linked);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QStringList, totals);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-R"}));
    MccLoadRow edited = linked ? MakeMccLinkedLoadRow("LP-1", "20", 20.0)
                               : LoadInputs("팬", "F-1", "L3P", "", "20", "N", "3P", "-", "1");
    if (column >= 0)
        edited[std::size_t(column)] = text;
    QVERIFY(WriteLoads(app, 0, RefusalPanelLoads(edited)));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, caption.isEmpty()
                            ? QString()
                            : "sevrin-calc: " +
                                  RefusedInputMessage({app.CompanionPath(CSevrinApp::MccWorkbook),
                                                       "MCC-R", 8, column, caption, text}) +
                                  '\n');
    const auto item = [&r](int i) { return r.field(3, 2 + i); };
    QCOMPARE(r.field(3, 0), QStringLiteral("PANEL"));
    QCOMPARE(QStringList({item(7), item(9), item(16), item(10)}),
             QStringList({totals[0], totals[1], totals[3], totals[4]}));
    // The line L1 as the totals area shows it.
    QVERIFY(app.ReadMccPanelSheet(0));
    QCOMPARE(ReadMccPanelResults(app, 0).totals[MccTotal::L1], totals[2]);
    // An unknown largest motor is stored as such, never as a panel without one.
    if (totals[4] == "-")
        QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[17], UnknownMotorText());
}

// A load that is no motor takes no starting method: the form asks for "-". Panel MCC-B, fed
// from TR-1, 0.38 kV, one row (sheet row 7): the fan F-1, "L3P", 20 kVA, 3P, DF 1.0, its
// starting method (N7) edited by hand. Hand calculation of the row as the form stores it:
// S = 20.00 kVA, IB = 20 / (sqrt3 x 0.38) = 30.39 A, DL = 20 x 1.0 = 20.00 kVA, 20 / 3 = 6.67 on
// each line; the panel: ΣCL 20, DF = 20 / 20 x 100 = 100, ΣDL 20, without the largest load
// 20 - 20 = 0; the transformer brings in 20 kVA = 20000 VA at 100 %. A cell of blanks is an
// empty cell, and an empty method is as "-". Any other text is refused: the cell is said, and
// the row's figures and every total it enters are "-" down to the transformer's import, never
// the 0 of leaving the fan out.
void TestMccCommand::startMethodOfNonMotorIsSaidAndLeavesNoTotal_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("afterRun");  // edited after a run stored the row's figures
    QTest::newRow("- (as the form stores it)") << "-" << true << false;
    QTest::newRow("blank") << " " << true << false;
    QTest::newRow("DOL") << "DOL" << false << false;
    QTest::newRow("abc") << "abc" << false << false;
    QTest::newRow("blank after a run") << " " << true << true;
    QTest::newRow("DOL after a run") << "DOL" << false << true;
}

void TestMccCommand::startMethodOfNonMotorIsSaidAndLeavesNoTotal()
{
    QFETCH(QString, method);
    QFETCH(bool, taken);
    QFETCH(bool, afterRun);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-B"}));
    QVERIFY(WriteLoads(app, 0, {LoadInputs("팬", "F-1", "L3P", "", "20", "N", "3P",
                                           afterRun ? QStringLiteral("-") : method, "1.0")}));
    if (afterRun) {
        const PrintedRun first = RunPrinting(p, "mcc");
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        QCOMPARE(first.field(1, 2 + 9), QStringLiteral("20"));
        std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
        QCOMPARE(stored[0][MccCol::DemandKva], QStringLiteral("20.00"));
        stored[0][MccCol::StartMethod] = method;
        QVERIFY(WriteLoads(app, 0, stored));
    }

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    const QString workbook = app.CompanionPath(CSevrinApp::MccWorkbook);
    const QString said =
        taken ? QString()
              : "sevrin-calc: " +
                    RefusedInputMessage({workbook, "MCC-B", 6, MccCol::StartMethod, "기동방식", method}) + '\n';
    QCOMPARE(r.run.err, said);
    if (!taken)
        QVERIFY2(r.run.err.contains(QStringLiteral("셀 N7 (기동방식 \"%1\")").arg(method)), qPrintable(r.run.err));

    const auto load = [&r](int c) { return r.field(0, 2 + c); };
    const auto item = [&r](int i) { return r.field(1, 2 + i); };
    const QString dash = QStringLiteral("-");
    QCOMPARE(QStringList({load(MccCol::InputKva), load(MccCol::DesignCurrent), load(MccCol::DemandKva),
                          load(MccCol::L1), load(MccCol::L2), load(MccCol::L3)}),
             taken ? QStringList({"20.00", "30.39", "20.00", "6.67", "6.67", "6.67"})
                   : QStringList({dash, dash, dash, dash, dash, dash}));
    QCOMPARE(r.field(1, 1), QStringLiteral("MCC-B"));
    // ΣCL, DF, ΣDL, the demand without the largest load.
    QCOMPARE(QStringList({item(7), item(8), item(9), item(16)}),
             taken ? QStringList({"20", "100", "20", "0"}) : QStringList({dash, dash, dash, dash}));
    // The lines as the totals area shows them.
    const MccPanelCalc shown = ReadMccPanelResults(app, 0);
    QCOMPARE(QStringList({shown.totals[MccTotal::L1], shown.totals[MccTotal::L2], shown.totals[MccTotal::L3]}),
             taken ? QStringList({"7", "7", "7"}) : QStringList({dash, dash, dash}));

    // Stored as printed: the panel's total cells, and the row without a figure of its own.
    QVERIFY(app.ReadMccPanelSheet(0));
    const auto& record = app.MotorControlCenterBlock.MccPanelRecord;
    QCOMPARE(QStringList({record[7], record[8], record[9]}),
             taken ? QStringList({"20", "100", "20"}) : QStringList({dash, dash, dash}));
    QCOMPARE(ReadMccLoadRows(app, 0)[0][MccCol::DemandKva], taken ? QStringLiteral("20.00") : dash);
    QCOMPARE(ReadMccLoadRows(app, 0)[0][MccCol::StartMethod], method);  // the input is not mended

    // The transformer's import takes the panel's totals as they are.
    const TransformerImport imp = BuildTransformerImport(app, QStringLiteral("TR-1"), 1);
    QCOMPARE(int(imp.rows.size()), 1);
    QCOMPARE(QStringList({imp.rows[0][trcol::kConnectedVA], imp.rows[0][trcol::kDemandPct],
                          imp.rows[0][trcol::kDemandVA]}),
             taken ? QStringList({"20000", "100", "20000"}) : QStringList({dash, dash, dash}));
    QCOMPARE(imp.withoutTotals, taken ? QStringList() : QStringList({"MCC-B"}));
}

// A load row stored with both a kW and a kVA (the form refuses it; a hand edit stores it)
// has a load nobody can tell: refused as the input check refuses it. Its figures and every
// total it enters are "-" and both capacity cells are said, never the IMS cell. The other
// rows as worked out above: 37 kW DOL 46.26 kVA, the light 10 kVA at 0.5; with the 55 kW Y-D
// (67.25 kVA, DL 60.53) ΣCL = 123.51 -> "124", ΣDL = 111.79 -> "112". Before, the row printed
// empty figures and dropped out: ΣCL 46.26 + 10 = 56.26 -> "56", ΣDL 51.26 -> "51".
void TestMccCommand::bothCapacitiesLeaveNoTotal_data()
{
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QString>("kva");
    QTest::newRow("stored so, never computed") << false << "70";
    QTest::newRow("kVA added after a run") << true << "70";
    QTest::newRow("kVA no number added after a run") << true << "abc";
}

void TestMccCommand::bothCapacitiesLeaveNoTotal()
{
    QFETCH(bool, afterRun);
    QFETCH(QString, kva);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-R"}));
    QVERIFY(WriteLoads(app, 0, RefusalPanelLoads(LoadInputs("배수펌프", "DP-1", "M", "55", afterRun ? "" : kva,
                                                            "N", "3P", "Y-D", "0.9"))));
    const auto item = [](const PrintedRun& r, int i) { return r.field(3, 2 + i); };
    if (afterRun) {
        const PrintedRun first = RunPrinting(p, "mcc");
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        QCOMPARE(QStringList({item(first, 7), item(first, 9)}), QStringList({"124", "112"}));
        std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
        stored[2][MccCol::Kva] = kva;
        QVERIFY(WriteLoads(app, 0, stored));
    }

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 4);
    const QString workbook = app.CompanionPath(CSevrinApp::MccWorkbook);
    QCOMPARE(r.run.err,
             "sevrin-calc: " +
                 RefusedInputMessage({workbook, "MCC-R", 8, MccCol::Kw, "용량[kW]", "55"}) + "; " +
                 RefusedInputMessage({workbook, "MCC-R", 8, MccCol::Kva, "용량[kVA]", kva}) + '\n');
    for (int c : {MccCol::InputKva, MccCol::DesignCurrent, MccCol::Ims, MccCol::DemandKva,
                  MccCol::L1, MccCol::L2, MccCol::L3, MccCol::MotorKw, MccCol::MotorStartKva})
        QVERIFY2(r.field(2, 2 + c) == "-", qPrintable(QString("column %1: %2").arg(c).arg(r.lines[2])));
    QCOMPARE(r.field(1, 2 + MccCol::DemandKva), QStringLiteral("5.00"));
    // ΣCL, DF, ΣDL, the demand without the largest load and the largest motor (it might be
    // this one): never 56 and 51.
    for (int i : {7, 8, 9, 10, 16})
        QVERIFY2(item(r, i) == "-", qPrintable(QString("item %1: %2").arg(i).arg(r.lines[3])));
    // Stored as printed: no figure of the earlier run stays, the inputs do.
    const MccLoadRow after = ReadMccLoadRows(app, 0)[2];
    QCOMPARE(after[MccCol::Kw], QStringLiteral("55"));
    QCOMPARE(after[MccCol::Kva], kva);
    QCOMPARE(after[MccCol::InputKva], QStringLiteral("-"));
    QCOMPARE(after[MccCol::DemandKva], QStringLiteral("-"));
    QVERIFY(app.ReadMccPanelSheet(0));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[7], QStringLiteral("-"));
    QCOMPARE(app.MotorControlCenterBlock.MccPanelRecord[9], QStringLiteral("-"));
}

// A motor design condition the motor rows rest on that is no number: the CT factor "abc" of
// the project. The 37 kW DOL motor has no CT ("-", IB x factor gives no current to choose one
// by; never an empty cell that reads as none), and the run says it once on its warning line,
// naming the project file, however many motors rest on it.
void TestMccCommand::motorConditionThatIsNoNumberIsSaid()
{
    const CommandProject p([](CSevrinApp& app, const TempDriverProject& where) {
        if (!UseWorkedConditions(app, where))
            return false;
        app.MotorControlCenterBlock.MccCtFactor() = QStringLiteral("abc");
        return app.SaveMotorControlCenterSection(where.project());
    });
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-A"}));
    QVERIFY(AddPanel(app, {"MCC-B"}));
    const MccLoadRow motor = LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1");
    QVERIFY(WriteLoads(app, 0, {motor}));
    QVERIFY(WriteLoads(app, 1, {motor}));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, QStringLiteral("sevrin-calc: 저장된 값을 읽을 수 없습니다: %1 섹션 "
                                       "Motor_Control_Center 키 IDC_PRO_1_1_EDIT2 (CT 선정조건(IB X) "
                                       "\"abc\"). 이 값에 따른 결과는 \"-\"입니다.\n")
                            .arg(p.project()));
    QCOMPARE(r.field(0, 2 + MccCol::Ct), QStringLiteral("-"));
    QCOMPARE(r.field(0, 2 + MccCol::Ims), QStringLiteral("456.87"));  // the rest as computed
}

// The row "연계부하 불러오기" brings for the fed panel MCC-B while that panel carries nothing
// (its demand "0"), its kind then edited by hand to none of the choices (emptied, blanks, a
// typo): numbered "-", nobody can tell it from a fed panel's row, so its kVA is read by a fed
// panel's rule (a number of at least 0): printed "0" as stored, and only the kind is named -
// never a "-" that no message explains.
void TestMccCommand::rowThatMayBeAFedPanelsPrintsItsLoadByItsRule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("kind abc") << "abc";
    QTest::newRow("kind emptied") << "";
    QTest::newRow("kind of blanks") << QString::fromUtf16(u"\u3000 ");
}

void TestMccCommand::rowThatMayBeAFedPanelsPrintsItsLoadByItsRule()
{
    QFETCH(QString, kind);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-A"}));
    MccLoadRow fed = MakeMccLinkedLoadRow("MCC-B", "0", 0.0);
    fed[MccCol::Kind] = kind;
    QVERIFY(WriteLoads(app, 0, {fed}));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, "sevrin-calc: " +
                            RefusedInputMessage({app.CompanionPath(CSevrinApp::MccWorkbook), "MCC-A", 6,
                                                 MccCol::Kind, "부하종류", kind}) +
                            '\n');
    QCOMPARE(r.field(0, 0), QStringLiteral("LOAD"));
    QCOMPARE(r.field(0, 2 + MccCol::Kva), QStringLiteral("0"));
    QCOMPARE(ReadMccLoadRows(app, 0).at(0), fed);  // kept as stored
}

// The worked project's motor conditions with one key of "Motor_Control_Center" held by hand,
// as the file keeps it (quoted, blanks and all), and the 37 kW DOL pump FP-1. A choice or
// factor left empty, of blanks (space, no-break space, ideographic space), none of the list
// or no number is said naming its key and leaves "-" in the figures resting on it: beta in
// beta, IMS, II and the starting kVA; k in II; tm of DOL in the starting time; cos(theta)S in
// itself; the CT factor in the CT. The same value between blanks prints exactly what the bare
// value prints.
void TestMccCommand::motorConditionReadByItsRule_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bare");  // "": refused
    QTest::addColumn<QList<int>>("dashed");
    using Id = ConditionId;
    using namespace MccCol;
    const struct {
        Id id;
        const char* bare;
        QList<int> dashed;
    } keys[] = {
        {Id::StartMultiple, "6", {Beta, Ims, Ii, MotorStartKva}},
        {Id::MccInrushMultiple, "1", {Ii}},
        {Id::StartTimeDol, "1", {Tm, MotorTime}},
        {Id::StartPowerFactor, "4", {StartPowerFactor}},
        {Id::CtFactor, "1.25", {Ct}},
    };
    for (const auto& k : keys) {
        const char* key = DesignConditionOf(k.id).key;
        const QString bare = QLatin1String(k.bare);
        // Past the list: a choice's position 99 (a factor of 99 is a number the rule takes).
        QStringList refused = {QString(), QStringLiteral(" "), QStringLiteral("\u00a0"), QStringLiteral("\u3000"),
                               QStringLiteral("abc")};
        if (DesignConditionOf(k.id).position)
            refused << QStringLiteral("99");
        for (const QString& text : refused)
            QTest::addRow("%s \"%s\"", key, qPrintable(text)) << int(k.id) << text << QString() << k.dashed;
        for (const QString& padded : {" " + bare + " ", "\u00a0" + bare, bare + "\u3000"})
            QTest::addRow("%s \"%s\"", key, qPrintable(padded)) << int(k.id) << padded << bare << QList<int>();
    }
}

void TestMccCommand::motorConditionReadByItsRule()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, bare);
    QFETCH(QList<int>, dashed);
    const DesignCondition& c = DesignConditionOf(ConditionId(id));
    const auto run = [&c](const QString& held) {
        const CommandProject p([&](CSevrinApp& app, const TempDriverProject& where) {
            return UseWorkedConditions(app, where) &&
                   WriteProfileString(where.project(), QLatin1String(c.section), QLatin1String(c.key),
                                      '"' + held + '"');
        });
        if (!p.ok() || !AddPanel(p.app(), {"MCC-A"}) ||
            !WriteLoads(p.app(), 0, {LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1")}))
            return std::pair{PrintedRun(), QString()};
        return std::pair{RunPrinting(p, "mcc"), p.project()};
    };
    const auto [r, project] = run(text);
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY(!project.isEmpty());
    if (!bare.isEmpty()) {
        const auto [reference, unused] = run(bare);
        QCOMPARE(r.run.err, reference.run.err);
        QCOMPARE(r.lines, reference.lines);
        QVERIFY(!r.lines.isEmpty());
        return;
    }
    // Said once, besides a starting current it leaves without a figure (its cell).
    const QString said = RefusedConditionMessage(project, QLatin1String(c.section), QLatin1String(c.key),
                                                 QString::fromUtf16(c.caption), text);
    QVERIFY2(r.run.err.startsWith("sevrin-calc: ") && r.run.err.count(said) == 1, qPrintable(r.run.err));
    QCOMPARE(r.field(0, 0), QStringLiteral("LOAD"));
    for (int col = 0; col < int(std::tuple_size<MccLoadRow>::value); ++col) {
        const QString cell = r.field(0, 2 + col);
        if (dashed.contains(col))
            QVERIFY2(cell == "-", qPrintable(QString("column %1: %2").arg(col).arg(cell)));
    }
    // The input load and current rest on none of them.
    QCOMPARE(r.field(0, 2 + MccCol::InputKva), QStringLiteral("46.26"));
}

// MCC-A: a counted 20 kVA "L3P" fan and a spare motor (or none). "mcc" stores the panel's
// record; the cable schedule's import makes the feeder row from it (MakeMccPanelCableRow: the
// demand without the largest load, the largest motor's starting kVA, time and method); laid
// on method E, 60 m of FCV, LSM breakers, ISMIN 25 kA, "cables" sizes it. A spare motor whose
// kW is refused or that the library does not hold is an unknown largest motor: stored as such
// (and the demand without it "-"), it reaches the feeder row as such, and the feeder has no
// size and "Check" for its verdicts, never the sizes of a panel without a motor. "cables"
// prints the unknown figures "-", as every unknown figure.
void TestMccCommand::unknownSpareMotorLeavesTheFeederUnsized_data()
{
    QTest::addColumn<QString>("spareKw");  // "": no spare motor
    QTest::addColumn<QStringList>("feeder");  // the record's items 16 to 19 as the row takes them
    QTest::addColumn<bool>("sized");
    QTest::addColumn<QString>("smsth");  // the motor-start size criterion SMSTh
    // The known 37 kW DOL: starting kVA 37 / 0.93 / 0.86 x 6.5 = 300.70 -> "301", 6 s. The
    // feeder's starting current (Z + A) / (sqrt3 x 0.38) = (0 + 301) / 0.6582 = 457.3 A; SMSTh
    // = sqrt(6 s) x 457.3 A / 143 = 7.83 mm2 ("8㎟") -> 10 mm2. A panel without a motor has no
    // start: no starting criterion at all ("-"), never a start of 1 kVA for 1 s read from its
    // "-". Both take 25 mm2 for ISMIN 25 kA (SSC) and pass their verdicts.
    QTest::newRow("spare 37 kW DOL") << "37" << QStringList{"0", "301", "6s", "DOL"} << true << "10㎟";
    QTest::newRow("no motor") << "" << QStringList{"0", "-", "-", ""} << true << "-";
    const QString mark = UnknownMotorText();
    const QStringList unknown = {"-", mark, mark, mark};
    QTest::newRow("spare kW nan") << "nan" << unknown << false << "-";
    QTest::newRow("spare kW -37") << "-37" << unknown << false << "-";
    QTest::newRow("spare 38 kW DOL, not in the library") << "38" << unknown << false << "-";
    QTest::newRow("spare 37.5 kW DOL, not in the library") << "37.5" << unknown << false << "-";
}

void TestMccCommand::unknownSpareMotorLeavesTheFeederUnsized()
{
    QFETCH(QString, spareKw);
    QFETCH(QStringList, feeder);
    QFETCH(bool, sized);
    QFETCH(QString, smsth);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-A", "MDB"}));
    std::vector<MccLoadRow> rows = {LoadInputs("팬", "F-1", "L3P", "", "20", "N", "3P", "-", "1")};
    if (!spareKw.isEmpty())
        rows.push_back(LoadInputs("예비펌프", "P-2", "M", spareKw, "", "Y", "3P", "DOL", "1"));
    QVERIFY(WriteLoads(app, 0, rows));
    const PrintedRun mcc = RunPrinting(p, "mcc");
    QVERIFY2(mcc.failure.isEmpty(), qPrintable(mcc.failure));

    QVERIFY(app.ReadMccPanelSheet(0));
    CableRow row = MakeMccPanelCableRow(app.MotorControlCenterBlock.MccPanelRecord, 1);
    QCOMPARE(QStringList({row[25], row[26], row[27], row[28]}), feeder);
    QCOMPARE(row[6], QStringLiteral("20"));  // ΣCL: the spare motor is in no sum
    const cablefixture::RowCells laid = {{23, "1"}, {30, "60"}, {33, "E"}, {44, "1"}, {51, "25"},
                                         {71, "LSM"}, {103, "30"}, {105, "FCV"}};
    for (const auto& [col, text] : laid)
        row[std::size_t(col)] = text;
    row[31] = row[43] = row[62] = "|";
    app.CableScheduleBlock.CableRow = row;
    QVERIFY(app.WriteCableRow(0, false));

    const PrintedRun cables = RunPrinting(p, "cables");
    QVERIFY2(cables.failure.isEmpty(), qPrintable(cables.failure));
    QCOMPARE(cables.lines.size(), 1);
    QStringList printed;
    for (const QString& stored : feeder)
        printed << (stored == UnknownMotorText() ? QStringLiteral("-") : stored);
    QCOMPARE(QStringList({cables.field(0, 25), cables.field(0, 26), cables.field(0, 27),
                          cables.field(0, 28)}),
             printed);
    // IB of the fed load alone: 20 / (sqrt3 x 0.38) = 30.39 A.
    QCOMPARE(cables.field(0, 13), QStringLiteral("30.39"));
    const QStringList verdicts = {cables.field(0, 68), cables.field(0, 70), cables.field(0, 90)};
    QCOMPARE(cables.field(0, 59), smsth);
    if (sized) {
        QCOMPARE(cables.field(0, 60), QStringLiteral("25.0㎟"));
        QCOMPARE(verdicts, QStringList(3, QStringLiteral("OK")));
    } else {
        for (int c : {58, 59, 60, 61, 106})
            QVERIFY2(cables.field(0, c) == QStringLiteral("-"),
                     qPrintable(QStringLiteral("column %1: %2").arg(c).arg(cables.field(0, c))));
        QCOMPARE(verdicts, QStringList(3, QStringLiteral("Check")));
    }
}

void TestMccCommand::workbookMissingPrintsNothingUnreadableFails()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    QCOMPARE(p.app().CompanionPath(CSevrinApp::MccWorkbook), p.filePath("P1_10.xlsx"));
    VerifyWorkbookMissingThenUnreadable(p, "P1_10.xlsx", "mcc");
}

// A panel whose results the disk refuses: said in the MCC screen's words, nothing stored.
void TestMccCommand::unstorablePanelSaidInTheScreensWords()
{
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(AddPanel(p.app(), {"MCC-A"}));
    QVERIFY(WriteLoads(p.app(), 0, {LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1")}));
    VerifyUnstorableWorkbookRefused(p, p.filePath("P1_10.xlsx"), "mcc",
                                    QStringLiteral("동력 파일을 저장하지 못했습니다."));
}

// The feeders' breakers and cables come from the cable schedule. One that exists and cannot be
// read (damaged, a link to /dev/zero, a FIFO, a folder, above the cap) leaves them unknown: "-"
// for the MCC panel's feeder and the board's breaker, never "no feeder" in silence. "mcc" and
// "boards" still run (exit 0) and say it in one line naming the schedule, which stays as it was.
void TestMccCommand::unreadableCableScheduleLeavesFeedersUnknown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");  // -1: damaged bytes
    for (const char* command : {"mcc", "boards"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, damaged").arg(QLatin1String(command))))
            << QString::fromLatin1(command) << -1;
        for (const auto& [name, kind] : NotAFileKinds())
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(command), QLatin1String(name))))
                << QString::fromLatin1(command) << int(kind);
    }
}

void TestMccCommand::unreadableCableScheduleLeavesFeedersUnknown()
{
    QFETCH(QString, command);
    QFETCH(int, kind);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-A"}));
    QVERIFY(WriteLoads(app, 0, {LoadInputs("주펌프", "FP-1", "M", "37", "", "N", "3P", "DOL", "1")}));
    QVERIFY(AddBoard(app, "LP-1", "MCC-A", "12345", "77", "9.5"));
    const QString schedule = app.CompanionPath(CSevrinApp::CableWorkbook);
    const QByteArray junk("PK\x03\x04 not a workbook");
    if (kind < 0)
        QVERIFY(WriteFile(schedule, junk));
    else
        QVERIFY(MakeNotAFile(schedule, NotAFile(kind), kMaxWorkbookBytes));

    const CalcRun r = p.run(command);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: 파일을 읽을 수 없습니다. 파일은 바꾸지 않았습니다. ") +
                        schedule + '\n');
    QVERIFY(!r.out.isEmpty());
    if (kind < 0)
        QCOMPARE(ReadFile(schedule), junk);
    else
        QCOMPARE(NotAFileChange(schedule, NotAFile(kind), kMaxWorkbookBytes), QString());

    const MccFeeder feeder = FindMccFeeder(app, QStringLiteral("MCC-A"));
    QVERIFY(feeder.found);
    const QStringList shown = {feeder.poles, feeder.frame, feeder.trip, feeder.breakingKa, feeder.cable};
    QCOMPARE(shown, QStringList(5, QStringLiteral("-")));
    std::array<QString, 4> breaker;
    app.FindCableScheduleRow(QStringLiteral("LP-1"), breaker);
    QCOMPARE(breaker, (std::array<QString, 4>{"-", "-", "-", "-"}));
}

// The fed panel's row of AddPanelWithFedPanelRow edited by hand in one cell. A cell the row's
// reader refuses never makes it another kind of row: it is not computed as a load of its own,
// the run writes none of its cells, only the edited cell is named (as the file holds it), and
// every total it enters is "-" (whether and how much it counts nobody can tell). A kind that is
// none of the choices on a row numbered "-" may be the fed panel's: the same.
void TestMccCommand::fedPanelRowWithARefusedCellIsKeptAsStored_data()
{
    QTest::addColumn<int>("column");  // -1: as the import wrote it
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("as imported") << -1 << "" << "";
    QTest::newRow("spare flag abc (F9)") << int(MccCol::Spare) << "abc" << "예비부하";
    QTest::newRow("kVA abc (E9)") << int(MccCol::Kva) << "abc" << "용량[kVA]";
    QTest::newRow("kind empty (C9)") << int(MccCol::Kind) << "" << "부하종류";
    QTest::newRow("kind abc (C9)") << int(MccCol::Kind) << "abc" << "부하종류";
}

void TestMccCommand::fedPanelRowWithARefusedCellIsKeptAsStored()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanelWithFedPanelRow(app));
    std::vector<MccLoadRow> rows = ReadMccLoadRows(app, 0);
    QCOMPARE(int(rows.size()), 3);
    if (column >= 0) {
        rows[2][std::size_t(column)] = text;
        QVERIFY(WriteLoads(app, 0, rows));
    }
    const MccLoadRow stored = rows[2];

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    const QString workbook = app.CompanionPath(CSevrinApp::MccWorkbook);
    QCOMPARE(r.run.err, column < 0 ? QString()
                                   : "sevrin-calc: " +
                                         RefusedInputMessage({workbook, "MCC-C", 8, column, caption, text}) +
                                         '\n');
    QCOMPARE(r.lines.size(), 4);
    const QStringList noTotal = {"-", "-", "-", "-"};
    const auto item = [&r](int i) { return r.field(3, 2 + i); };
    QCOMPARE(r.field(3, 1), QStringLiteral("MCC-C"));
    // ΣCL, DF, ΣDL, the demand without the largest load.
    QCOMPARE(QStringList({item(7), item(8), item(9), item(16)}),
             column < 0 ? QStringList({"3", "80", "2", "0"}) : noTotal);

    // Every cell of the row as it was stored; the heater computed all the same.
    const std::vector<MccLoadRow> after = ReadMccLoadRows(app, 0);
    QCOMPARE(int(after.size()), 3);
    for (int c = 0; c < int(stored.size()); ++c)
        QVERIFY2(after[2][std::size_t(c)] == stored[std::size_t(c)],
                 qPrintable(QString("column %1: \"%2\" stored \"%3\"")
                                .arg(c).arg(after[2][std::size_t(c)], stored[std::size_t(c)])));
    QCOMPARE(after[0][MccCol::InputKva], QStringLiteral("2.50"));
    QCOMPARE(after[0][MccCol::DemandKva], QStringLiteral("2.00"));
    // The panel's totals stored as printed.
    QVERIFY(app.ReadMccPanelSheet(0));
    const auto& record = app.MotorControlCenterBlock.MccPanelRecord;
    QCOMPARE(QStringList({record[7], record[8], record[9], record[16]}),
             column < 0 ? QStringList({"3", "80", "2", "0"}) : noTotal);
    // A second run finds the same and writes nothing more.
    const PrintedRun again = RunPrinting(p, "mcc");
    QVERIFY2(again.failure.isEmpty(), qPrintable(again.failure));
    QCOMPARE(again.run.err, r.run.err);
    QCOMPARE(again.lines, r.lines);
    QCOMPARE(ReadMccLoadRows(app, 0)[2], stored);
}

// The row of the fed panel MCC-B as "수정" stored it (counted, "3P", no method), then its phase
// count edited by hand to "2P": the run computes it again as a modification would, a fed
// panel that carries nothing yet ("0") as one of 12 kVA. By hand: "L3P" stays 4W; two-phase,
// 0.22 kV, IB = S / 0.22: 12 / 0.22 = 54.55 A; DL = S at DF 1.00, a third on each line.
void TestMccCommand::modifiedFedPanelRowIsComputedAgain_data()
{
    QTest::addColumn<QString>("demand");   // MCC-B's demand, the row's kVA
    QTest::addColumn<QString>("figures");  // input load, wires, voltage, IB, demand, L1
    QTest::newRow("12 kVA") << "12" << "12.00 4W 0.22 54.55 12.00 4.00";
    QTest::newRow("carrying nothing yet") << "0" << "0.00 4W 0.22 0.00 0.00 0.00";
}

void TestMccCommand::modifiedFedPanelRowIsComputedAgain()
{
    QFETCH(QString, demand);
    QFETCH(QString, figures);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-A"}));
    QVERIFY(AddPanel(app, {"MCC-B", "MCC-A", "3P4W", "0.38", demand}));
    MccLoadRow row = MakeMccLinkedLoadRow("MCC-B", demand, demand.toDouble());
    row[MccCol::Spare] = "N";
    row[MccCol::Phases] = "3P";
    row[MccCol::StartMethod] = "-";
    CalcMccLoadRow(row, MccLoadConditionsOf(app), AppMotorLookup(app));
    QCOMPARE(row[MccCol::Voltage], QStringLiteral("0.38"));
    row[MccCol::Phases] = "2P";
    QVERIFY(WriteLoads(app, 0, {row}));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, QString());
    using namespace MccCol;
    const int columns[] = {InputKva, Wires, Voltage, DesignCurrent, DemandKva, L1};
    const MccLoadRow stored = ReadMccLoadRows(app, 0)[0];
    QStringList printed, kept;
    for (int c : columns) {
        printed << r.field(0, 2 + c);
        kept << stored[std::size_t(c)];
    }
    QCOMPARE(printed.join(' '), figures);
    QCOMPARE(kept.join(' '), figures);
    QCOMPARE(r.field(0, 2 + Kva), demand);
    QCOMPARE(QStringList({stored[Number], stored[Kind], stored[Kva], stored[Spare], stored[Phases]}),
             QStringList({"-", "L3P", demand, "N", "2P"}));
}

// The socket circuit 전열 R-4 (MCC-1, 0.38 kV, 3P3W): 5 kW on L2, two-phase, DF 1, computed by
// a first run. Hand calculation: no motor, S = 5 / 0.8 = 6.25 kVA, IB = 6.25 / 0.22 = 28.41 A,
// two-phase: 2W at 0.22 kV, DL 6.25 kVA on L2. Then one cell edited by hand: a starting method
// "INV" (on a load that is no motor the wiring would turn 4W) or a phase count "1.5" (the
// voltage would turn 0.38 and the wiring 3W). The cell is named and no figure resting on it
// is printed or stored: the wiring and the motor summary's method are "-" as every other
// figure of the row, and so is the voltage where the phase count is refused (it rests on that
// alone: two-phase 0.22 kV stays beside a refused method). The inputs stay as stored.
void TestMccCommand::refusedRowShowsNoWiringOrVoltage_data()
{
    QTest::addColumn<int>("column");  // -1: as computed
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("voltage");
    QTest::newRow("as computed") << -1 << "" << "" << "0.22";
    QTest::newRow("method INV on a load on L2") << int(MccCol::StartMethod) << "INV" << "기동방식" << "0.22";
    QTest::newRow("phases 1.5") << int(MccCol::Phases) << "1.5" << "전원방식" << "-";
}

void TestMccCommand::refusedRowShowsNoWiringOrVoltage()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, voltage);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanel(app, {"MCC-1", "TR-2", "3P3W", "0.38"}));
    QVERIFY(WriteLoads(app, 0, {LoadInputs("전열", "R-4", "L2", "5", "", "N", "2P", "-", "1")}));
    const PrintedRun first = RunPrinting(p, "mcc");
    QVERIFY2(first.failure.isEmpty() && first.run.err.isEmpty(), qPrintable(first.failure + first.run.err));
    if (column >= 0) {
        std::vector<MccLoadRow> rows = ReadMccLoadRows(app, 0);
        rows[0][std::size_t(column)] = text;
        QVERIFY(WriteLoads(app, 0, rows));
    }

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, column < 0 ? QString()
                                   : "sevrin-calc: " +
                                         RefusedInputMessage({app.CompanionPath(CSevrinApp::MccWorkbook),
                                                              "MCC-1", 6, column, caption, text}) +
                                         '\n');
    using namespace MccCol;
    const int figures[] = {InputKva, Wires, Voltage, Efficiency, PowerFactor, DesignCurrent,
                           DemandKva, L1, L2, L3, MotorMethod};
    const QStringList computed = {"6.25", "2W", "0.22", "1.000", "0.800", "28.41",
                                  "6.25", "-", "6.25", "-", "-"};
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
    QStringList printed, kept;
    for (int c : figures) {
        printed << r.field(0, 2 + c);
        kept << stored[0][std::size_t(c)];
    }
    QStringList none(int(std::size(figures)), QStringLiteral("-"));
    none[2] = voltage;
    QCOMPARE(printed, column < 0 ? computed : none);
    QCOMPARE(kept, column < 0 ? computed : none);
    // The inputs as stored.
    QCOMPARE(QStringList({stored[0][Kind], stored[0][Kw], stored[0][Phases], stored[0][StartMethod],
                          stored[0][DemandFactor]}),
             QStringList({"L2", "5", column == Phases ? text : "2P",
                          column == StartMethod ? text : "-", "1"}));
}

// The panel's voltage (A4 of its sheet) sizes its main CT, nothing else. One that is no number
// above 0 is named as every refused cell is, and the CT is "-"; the loads and totals rest on
// the standard low voltages and stay (panel MCC-C as above: ΣCL 3, DF 80, ΣDL 2). Hand
// calculation of the CT of 0.44 kV: 2.00 kVA / (sqrt3 x 0.44 kV) = 2.62 A, below the first
// primary of 15 A: "15/5". A voltage between blanks is read without them.
void TestMccCommand::panelVoltageThatIsNoNumberIsSaid_data()
{
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<bool>("taken");
    QTest::newRow("0.44") << "0.44" << true;
    QTest::newRow("0.44 between blanks") << " 0.44 " << true;
    QTest::newRow("abc") << "abc" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMccCommand::panelVoltageThatIsNoNumberIsSaid()
{
    QFETCH(QString, voltage);
    QFETCH(bool, taken);
    const CommandProject p(UseWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddPanelWithFedPanelRow(app));
    QVERIFY(app.ReadMccPanelSheet(0));
    app.MotorControlCenterBlock.MccPanelRecord[4] = voltage;
    QVERIFY(app.UpdateMccPanelSheet(0));

    const PrintedRun r = RunPrinting(p, "mcc");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    const QString workbook = app.CompanionPath(CSevrinApp::MccWorkbook);
    QCOMPARE(r.run.err, taken ? QString()
                              : "sevrin-calc: " +
                                    RefusedInputMessage({workbook, "MCC-C", 3, 0, "전압[kV]", voltage}) + '\n');
    const auto item = [&r](int i) { return r.field(3, 2 + i); };
    QCOMPARE(r.field(3, 1), QStringLiteral("MCC-C"));
    QCOMPARE(QStringList({item(7), item(8), item(9), item(16)}), QStringList({"3", "80", "2", "0"}));
    QCOMPARE(ReadMccPanelResults(app, 0).totals[MccTotal::Ct], taken ? QStringLiteral("15/5") : QStringLiteral("-"));
    // The screen's and the report's message: the same cell, before the rows'.
    QCOMPARE(MccPanelRefusalsMessage(app, 0, "MCC-C", ReadMccLoadRows(app, 0)),
             taken ? QString() : RefusedInputMessage({workbook, "MCC-C", 3, 0, "전압[kV]", voltage}));
}


// Blanks around a stored starting method are no part of it: " 리액터" is the reactor start of
// the motor library, as the cable schedule reads it. Looked up as stored, the 3.7 kW motor would
// be no motor of the library and every figure of the row and the panel "-". Expected: the very
// figures of the row stored as "리액터" (that run is the hand-checked reference of the corpus
// line of SF-6), nothing said; only the echo of the stored input keeps its blanks.
void TestMccCommand::motorStartMethodReadWithoutItsBlanks()
{
    QStringList reference;
    for (const QString& method : {QStringLiteral("리액터"), QStringLiteral(" 리액터"), QStringLiteral("리액터 "),
                                  QStringLiteral("  리액터  ")}) {
        const CommandProject p(UseDriverProject);  // the shipped motor library
        QVERIFY(p.ok());
        CSevrinApp& app = p.app();
        QVERIFY(AddPanel(app, {"MCC-1"}));
        QVERIFY(WriteLoads(app, 0, {LoadInputs("급기팬", "SF-6", "M", "3.7", "", "N", "3P", method, "1.0")}));
        const PrintedRun r = RunPrinting(p, "mcc");
        QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
        QVERIFY2(r.run.err.isEmpty(), qPrintable(method + ": " + r.run.err));
        QStringList lines = r.lines;
        for (QString& line : lines) {
            QStringList fields = line.split('\t');
            for (QString& f : fields)
                if (f == method)
                    f = QStringLiteral("리액터");
            line = fields.join('\t');
        }
        if (reference.isEmpty()) {
            reference = lines;
            // A motor of the library: its figures are there, not "-".
            QVERIFY2(lines.size() == 2 && !lines[0].contains(QStringLiteral("\t-\t-\t-\t")), qPrintable(lines.join('\n')));
            continue;
        }
        QCOMPARE(lines, reference);
        // What the run stored is the row of the motor, its method in the motor summary trimmed.
        const std::vector<MccLoadRow> stored = ReadMccLoadRows(app, 0);
        QCOMPARE(stored[0][MccCol::StartMethod], method);
        QCOMPARE(stored[0][MccCol::MotorMethod], QStringLiteral("리액터"));
    }
}

QTEST_GUILESS_MAIN(TestMccCommand)
#include "tst_mcccmd.moc"
