// The driver's "cables" command on a small project: every stored row recomputed as the
// fault-current search does, one line of 112 texts per row, compared with a hand-checked file
// (the figures of the rows are worked out in tst_cablesizing.cpp).
#include "cable/core/cableapp.h"

#include "app/core/quantity.h"
#include "app/core/refusedinput.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cabledriverproject.h"
#include "common/calcdriver.h"
#include "common/testpaths.h"
#include "common/unprintable.h"
#include "common/golden.h"
#include "common/driverproject.h"
#include "loads/core/largestmotor.h"

#include <QFile>
#include <QTest>

namespace {

using Cells = cablefixture::RowCells;

// The stored rows: inputs as the screen's input step leaves them, with the starting method and
// the fed-panel values a stored row carries.
const QList<Cells> kRows = {
    {{2, "MDB"}, {3, "PNL-1"}, {4, "L3P"}, {6, "100"}, {8, "3"}, {9, "4"}, {10, "0.38"},
     {23, "1.00"}, {30, "50"}, {33, "A"}, {44, "1"}, {51, "10.000"}, {71, "LSM"}, {103, "8.000"},
     {105, "FCV"}},
    {{2, "MCC-1"}, {3, "M-101"}, {4, "M"}, {5, "37"}, {8, "3"}, {9, "3"}, {10, "0.38"}, {14, "DOL"},
     {23, "1"}, {30, "80"}, {33, "E"}, {44, "1"}, {51, "16"}, {71, "LSS"}, {103, "20"},
     {105, "FCV"}},
    {{2, "LP-1"}, {3, "L-1"}, {4, "L1"}, {6, "3"}, {8, "1"}, {9, "2"}, {10, "0.22"}, {23, "1"},
     {30, "30"}, {33, "B"}, {44, "1"}, {51, "5.00kA"}, {71, "HG"}, {103, "5"}, {105, "FR8"}},
    {{2, "MDB"}, {3, "MCC-1"}, {4, "L3P"}, {6, "400"}, {8, "3"}, {9, "4"}, {10, "0.38"},
     {23, "0.8"}, {25, "250"}, {26, "150"}, {27, "10"}, {28, "Y-D"}, {29, "0.90"}, {30, "60"},
     {33, "E"}, {44, "2"}, {51, "25"}, {71, "LSM"}, {103, "30"}, {105, "FCV"}},
    // Imported from another schedule: no maker, no fault currents yet.
    {{2, "MDB"}, {3, "LP-1"}, {4, "L3P"}, {6, "20"}, {8, "3"}, {9, "4"}, {10, "0.38"},
     {23, "1"}, {30, "40"}, {33, "B"}, {44, ""}, {105, "FCV"}},
};

// The messages of a run's warning line, with "%W" for the cable workbook's path and "%P" for
// the project file's (Expected puts them in).
using Said = QStringList;

// A refused stored input of schedule row `row` (sheet "Data"), as every screen and the driver
// say it.
QString Cell(int column, const QString& caption, const QString& text, int row = 1)
{
    return RefusedInputMessage({QStringLiteral("%W"), QStringLiteral("Data"), row, column, caption, text});
}

// A typed design condition of the project file that the cable engine cannot read.
QString Condition(const QString& key, const QString& caption, const QString& text,
                  const QString& section = QStringLiteral("Cabinet_Sizing"))
{
    return QStringLiteral("저장된 값을 읽을 수 없습니다: %P 섹션 %4 키 %1 (%2 \"%3\"). "
                          "이 값에 따른 결과는 \"-\"입니다.")
        .arg(key, caption, text, section);
}

// The stderr of a run that says `said`: one line, or nothing.
QString Expected(const Said& said, const CommandProject& p)
{
    if (said.isEmpty())
        return QString();
    QString line = QStringLiteral("sevrin-calc: ") + said.join(QStringLiteral("; ")) + '\n';
    line.replace(QStringLiteral("%W"), p.app().CompanionPath(CSevrinApp::CableWorkbook));
    line.replace(QStringLiteral("%P"), p.project());
    return line;
}

}  // namespace

class TestCablesCommand : public QObject
{
    Q_OBJECT

private slots:
    void recomputesEveryStoredRow();
    void nonsenseRowsPrintNoFigure();
    void storedEdgesPrintNoFigure_data();
    void storedEdgesPrintNoFigure();
    void motorWithoutWiresPrintsNoFigureOnThem_data();
    void motorWithoutWiresPrintsNoFigureOnThem();
    void refusedInputGivesNoFigureBuiltOnIt_data();
    void refusedInputGivesNoFigureBuiltOnIt();
    void fedPanelWithoutMotorHasNoStart_data();
    void fedPanelWithoutMotorHasNoStart();
    void timeWithoutStartingKvaIsNoFigure_data();
    void timeWithoutStartingKvaIsNoFigure();
    void storedUnknownInputPrintedAsListed_data();
    void storedUnknownInputPrintedAsListed();
    void refusedInputsSaidOnePerCell();
    void motorWithoutStartingData_data();
    void motorWithoutStartingData();
    void unknownDesignConditionGivesNoSize_data();
    void unknownDesignConditionGivesNoSize();
    void unreadableReactorTapLeavesReactorMotorsUnsized_data();
    void unreadableReactorTapLeavesReactorMotorsUnsized();
    void unknownCorrectionFactorGivesNoSize_data();
    void unknownCorrectionFactorGivesNoSize();
    void unknownAirAmbientOnTheProgramsLibrary_data();
    void unknownAirAmbientOnTheProgramsLibrary();
    void unknownMakerLeavesNoSize_data();
    void unknownMakerLeavesNoSize();
    void parallelCountIsWhole_data();
    void parallelCountIsWhole();
    void startingMethodIsReadWithoutItsBlanks_data();
    void startingMethodIsReadWithoutItsBlanks();
    void emptyRequiredCellIsNamed_data();
    void emptyRequiredCellIsNamed();
    void scheduleMissingPrintsNothingUnreadableFails();
};

void TestCablesCommand::recomputesEveryStoredRow()
{
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(cablefixture::WriteStoredCableRows(app, kRows));
    // A row with an empty number ends the schedule: neither it nor the row after it is read, and
    // the run says so, naming that row.
    app.CableScheduleBlock.CableRow = CableRow{};
    app.CableScheduleBlock.CableRow[3] = "ORPHAN";
    QVERIFY(app.WriteCableRow(kRows.size(), false));
    app.CableScheduleBlock.CableRow[0] = "7";
    QVERIFY(app.WriteCableRow(kRows.size() + 1, false));

    const CalcRun r = p.run("cables");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The imported row without a maker (row 5) has no rating, so no size: its maker cell is
    // said, as every input the figures lack.
    QCOMPARE(r.err, Expected({Cell(71, "메이커", "", 4),
                              companion::RowGapMessage(app.CompanionPath(CSevrinApp::CableWorkbook),
                                                       QStringLiteral("Data"), int(kRows.size()))
                                  .replace('\n', ' ')},
                             p));

    const QString diff = GoldenDifference(r.out, TestDataDir() + QStringLiteral("/cable/golden/cables.txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The driver computes what the engine computes in this process from the same rows.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kRows.size());
    const CableConditions cond = CableConditionsFromApp(app);
    AppCableLookup lookup(app);
    for (int i = 0; i < lines.size(); ++i) {
        CableRow row = cablefixture::StoredCableRow(i, kRows[i]);
        RecalcStoredCableRow(row, cond, lookup);
        const QStringList fields = lines[i].split('\t');
        QCOMPARE(fields.size(), kCableColumnCount);
        for (int c = 0; c < kCableColumnCount; ++c)
            QCOMPARE(fields[c], row[std::size_t(c)]);
    }
}

// Stored rows of nonsense (a damaged or hand-edited schedule): negative, infinite, NaN and
// overflowing loads, voltages, lengths, counts and fault currents. Every figure built on one
// is "-", the nonsense inputs themselves show "-", and nothing prints nan, inf, a negative
// figure or a number of 14 digits. A huge but readable load (1e11 kVA) still prints figures
// of sane length.
void TestCablesCommand::nonsenseRowsPrintNoFigure()
{
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    const Cells feeder = {{2, "MDB"}, {3, "P-A"}, {4, "L3P"}, {6, "100"}, {8, "3"}, {9, "4"},
                          {10, "0.38"}, {23, "1"}, {30, "50"}, {33, "A"}, {44, "1"}, {51, "10"},
                          {71, "LSM"}, {103, "8"}, {105, "FCV"}};
    const auto with = [&feeder](const Cells& changes) {
        Cells c = feeder;
        for (const auto& change : changes)
            c.append(change);
        return c;
    };
    const QList<Cells> rows = {
        with({{6, "-50"}}),
        with({{6, "1e308"}}),
        with({{6, "nan"}, {10, "inf"}, {30, "-5"}, {44, "nan"}}),
        with({{4, "M"}, {5, "-inf"}, {6, ""}, {14, "DOL"}}),
        with({{8, "abc"}, {9, "-4"}, {23, "1e13"}, {51, "nan"}, {103, "-5kA"}}),
        with({{25, "nan"}, {26, "-150"}, {27, "1e308s"}, {28, "Y-D"}}),
        with({{6, "12,5"}, {30, "1e999"}, {44, "-2"}}),
        with({{6, "99999999999"}}),
    };
    // Later changes overwrite the feeder's cells.
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), rows));

    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), rows.size());
    const auto cell = [&r](int row, int col) { return r.field(row, col); };
    // The load that is no number shows "-", and so do the design current and the size.
    for (int i : {0, 1, 2, 6}) {
        QCOMPARE(cell(i, 6), QStringLiteral("-"));
        QCOMPARE(cell(i, 13), QStringLiteral("-"));
        QCOMPARE(cell(i, 45), QStringLiteral("-"));
    }
    QCOMPARE(cell(2, 10), QStringLiteral("-"));   // voltage
    QCOMPARE(cell(2, 30), QStringLiteral("-"));   // length
    QCOMPARE(cell(2, 44), QStringLiteral("-"));   // parallel count
    QCOMPARE(cell(3, 5), QStringLiteral("-"));    // kW of the motor
    QCOMPARE(cell(3, 19), QStringLiteral("-"));   // no starting current from it
    QCOMPARE(cell(4, 8), QStringLiteral("-"));    // phases
    QCOMPARE(cell(4, 9), QStringLiteral("-"));    // wires
    QCOMPARE(cell(4, 51), QStringLiteral("-"));   // ISMIN: no SSC criterion
    QCOMPARE(cell(4, 103), QStringLiteral("-"));  // ISMAX
    // The fed panel's figures: unknown, printed "-" as every unknown figure, and never taken
    // for a panel without a motor: the feeder has no size.
    for (int col : {25, 26, 27, 60})
        QCOMPARE(cell(5, col), QStringLiteral("-"));
    QCOMPARE(cell(5, 68), QStringLiteral("Check"));
    QCOMPARE(cell(6, 30), QStringLiteral("-"));
    QCOMPARE(cell(6, 111), QStringLiteral("CD|-"));  // no size, no conduit
    // 99999999999 kVA: IB = 99999999999 / (sqrt3 x 0.38) = 151934281364.17 A, twelve digits.
    QCOMPARE(cell(7, 13), QStringLiteral("151934281364.17"));
    // The checker itself sees what it must.
    QVERIFY(!FindUnprintableFigure("a\t-58.0V").isEmpty());
    QVERIFY(!FindUnprintableFigure("x\tNaN").isEmpty());
    QVERIFY(!FindUnprintableFigure("12345678901234.5").isEmpty());
    QVERIFY(!FindUnprintableFigure("a\t(-5)").isEmpty());
    QVERIFY(!FindUnprintableFigure("infkA").isEmpty());
    QVERIFY(!FindUnprintableFigure("b\t1234567.123456789").isEmpty());
    QVERIFY(!FindUnprintableFigure("0.30000000000000004").isEmpty());
    QVERIFY(FindUnprintableFigure("TR-1\t-\t0.38\tCD|-\tE-16\t151934281364.17").isEmpty());
}

// Stored texts the row echoes rather than computes: the fed panel's combined starting power
// factor (column 29) is treated as its neighbours 25 to 27 are, "-" for what is no power
// factor (nan, negative, 1e308, above 1); a zero stored with a minus shows as 0; the No. is
// echoed when it is a label or a number of at least 0, and a number the program would refuse
// (nan, inf, -5, 21 digits) prints the row's number as the list shows it (the case row is the
// third).
void TestCablesCommand::storedEdgesPrintNoFigure_data()
{
    QTest::addColumn<Cells>("changes");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    const Cells fed = {{25, "250"}, {26, "150"}, {27, "10"}, {28, "Y-D"}};
    const auto withPf = [&fed](const QString& pf) { return fed + Cells{{29, pf}}; };
    QTest::newRow("power factor nan") << withPf("nan") << 29 << "-";
    QTest::newRow("power factor negative") << withPf("-0.9") << 29 << "-";
    QTest::newRow("power factor 1e308") << withPf("1e308") << 29 << "-";
    QTest::newRow("power factor above 1") << withPf("1.5") << 29 << "-";
    QTest::newRow("power factor sound") << withPf("0.90") << 29 << "0.90";
    QTest::newRow("its neighbour kept") << withPf("nan") << 25 << "250";
    QTest::newRow("fed load -0") << Cells{{25, "-0"}, {26, "150"}, {27, "10"}, {28, "Y-D"}} << 25 << "0";
    QTest::newRow("No. nan") << Cells{{0, "nan"}} << 0 << "3";
    QTest::newRow("No. inf") << Cells{{0, "inf"}} << 0 << "3";
    QTest::newRow("No. negative") << Cells{{0, "-5"}} << 0 << "3";
    QTest::newRow("No. of 21 digits") << Cells{{0, "123456789012345678901"}} << 0 << "3";
    QTest::newRow("No. -0") << Cells{{0, "-0"}} << 0 << "0";
    QTest::newRow("No. a label") << Cells{{0, "A-1"}} << 0 << "A-1";
    QTest::newRow("No. a number") << Cells{{0, "17"}} << 0 << "17";
}

void TestCablesCommand::storedEdgesPrintNoFigure()
{
    QFETCH(Cells, changes);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[0], kRows[0], kRows[0] + changes}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), 3);
    QCOMPARE(r.field(2, column), expected);
}

// A motor row whose number of wires is empty, started star-delta: the figure that rests on the
// wires is "-", never a negative or made-up count. Below the single-core threshold that is the
// cores of the multi-core cable (the lines are the one run doubled for star-delta: "2L"); from
// it on, each wire is a single-core cable and the lines (wires x runs x 2) are "-".
// Hand calculation with the row's eta 0.9 and cos 0.8: 5.5 kW -> 5.5 / 0.8 / 0.9 = 7.64 kVA,
// IB = 7.64 / (sqrt3 x 0.38) = 11.61 A, 1.5 mm2 (below the threshold); 250 kW -> 347.22 kVA,
// IB 527.55 A, 300 mm2 (above it). ISMIN 1 kA keeps the short-circuit size out of the way.
void TestCablesCommand::motorWithoutWiresPrintsNoFigureOnThem_data()
{
    QTest::addColumn<QString>("kw");
    QTest::addColumn<int>("noFigure");  // the column that rests on the wires
    QTest::addColumn<int>("other");     // its neighbour, which does not
    QTest::addColumn<QString>("otherText");
    // Columns 108 CORE and 109 LINE of the cable specification.
    QTest::newRow("multi-core 5.5 kW") << "5.5" << 108 << 109 << "2L";
    QTest::newRow("single-core 250 kW") << "250" << 109 << 108 << "1C";
}

void TestCablesCommand::motorWithoutWiresPrintsNoFigureOnThem()
{
    QFETCH(QString, kw);
    QFETCH(int, noFigure);
    QFETCH(int, other);
    QFETCH(QString, otherText);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    const Cells motor = {{2, "MCC-1"}, {3, "M-201"}, {4, "M"}, {5, kw}, {8, "3"}, {9, ""},
                         {10, "0.38"}, {14, "Y-D"}, {23, "1"}, {30, "80"}, {33, "E"}, {44, "1"},
                         {51, "1"}, {71, "LSS"}, {103, "20"}, {105, "FCV"}};
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {motor}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 1);
    QCOMPARE(r.field(0, 9), QStringLiteral("-"));  // the wires as printed
    QCOMPARE(r.field(0, noFigure), QStringLiteral("-"));
    QCOMPARE(r.field(0, other), otherText);
}

// A stored row with one refused input (a hand-edited schedule, or an import from a load whose
// figure is refused) beside the sound feeder of the first stored row. Every figure that rests
// on the refused input is "-": with the design current goes the size that carries it, with
// that the selected size and everything built on it (IZ, cores, lines, PE, conduit, tZ), with
// the rating the frame and the breaking capacity; the verdicts that lose their figures are
// "Check", as for a row whose maker is unknown. What does not rest on it keeps its figure: the
// short-circuit size rests on ISMIN alone, the breaker on the design current alone, the size
// on no length. The refused input (a cell, or a design condition of the project file) is said
// on the run's warning line, and nothing else is.
// The sound feeder beside them (the worked feeder of tst_cablesizing.cpp): L3P, eta = cos = 1,
// S = 100 kVA, IB = S / (sqrt3 x U) = 100 / (sqrt3 x 0.38) = 151.93 A; SB: CABLE3A, 50 mm2
// carries 141 + 10 = 151 A (too little), 70 mm2 carries 179 + 10 = 189 A -> 70 mm2 and IZ 189 A;
// ATB: first LSM rating >= 151.93 A = 175 AT; SCB: 175 A -> 70 mm2; SSC: 10 kA x 1000 x
// sqrt(0.01 s) / 143 = 6.99 mm2 -> 10 mm2; S = max(70, 70, 10) = 70 mm2; IZ 189 > 175 -> OK.
void TestCablesCommand::refusedInputGivesNoFigureBuiltOnIt_data()
{
    QTest::addColumn<int>("base");               // the stored row of kRows the case changes
    QTest::addColumn<Cells>("changes");
    QTest::addColumn<QStringList>("conditions"); // load power factor and efficiency
    QTest::addColumn<QList<int>>("dashes");      // columns that must print "-"
    QTest::addColumn<QList<int>>("checks");      // verdicts that must print "Check"
    QTest::addColumn<Cells>("kept");             // figures that do not rest on the input
    QTest::addColumn<Said>("said");              // the warning line's messages

    const QStringList sound = {"0.9", "0.95"};
    // No size: the sizes the drops are computed at, the selected size, IZ, tZ and the cable
    // specification (method code, size, cores, lines, PE).
    const QList<int> noSize = {32, 50, 57, 60, 61, 88, 106, 107, 108, 109, 110};
    // No design current, so no SB, no rating (ATB, ATTh, AT, the SCB beside it, ISC/IN), no
    // frame and no breaking capacity; the running drop has no current.
    const auto noCurrent = [&noSize](int makerIndex) {
        QList<int> c = noSize + QList<int>{13, 45, 46, 47, 49, 67, 69, 89, 96, 97, 102};
        c << 63 + makerIndex << 92 + makerIndex << 98 + makerIndex;
        return c;
    };
    const QList<int> verdicts = {68, 70, 90};
    constexpr int LSM = 0, LSS = 1, HG = 2;

    // The kVA "nan" of the issue: no input load, no demand load, no current; SSC stays.
    QTest::newRow("kVA nan") << 0 << Cells{{6, "nan"}} << sound
                             << (noCurrent(LSM) << 6 << 7 << 24) << verdicts
                             << Cells{{12, "1.00"}, {51, "10.00kA"}, {54, "10㎟"}, {111, "CD|-"}}
            << Said{Cell(6, "용량 kVA", "nan")};
    // Both capacities: a 750 kVA feeder (alone 750 / (sqrt3 x 0.38) = 1139.51 A) with "1" in its
    // kW cell is no load anybody can tell, never a 1 kW load of 1.52 A; both cells are said.
    QTest::newRow("kW and kVA both") << 0 << Cells{{5, "1"}, {6, "750"}} << sound
                                     << (noCurrent(LSM) << 7 << 24) << verdicts
                                     << Cells{{51, "10.00kA"}, {54, "10㎟"}}
            << Said{Cell(5, "용량 kW", "1"), Cell(6, "용량 kVA", "750")};
    QTest::newRow("kVA negative") << 0 << Cells{{6, "-50"}} << sound
                                  << (noCurrent(LSM) << 6 << 7 << 24) << verdicts
                                  << Cells{{54, "10㎟"}, {111, "CD|-"}}
            << Said{Cell(6, "용량 kVA", "-50")};
    // A motor whose kW is refused: no motor data, so no efficiency, power factor, starting
    // characteristics, and nothing of the starting criteria (SMSTh, SMSVD%, ATMI, ATMS, delta).
    QTest::newRow("motor kW nan")
        << 1 << Cells{{5, "nan"}} << sound
        << (noCurrent(LSS) << 5 << 7 << 11 << 12 << 15 << 16 << 17 << 18 << 19 << 20 << 21
                           << 22 << 24 << 56 << 58 << 59 << 74 << 80 << 82 << 85 << 86)
        << verdicts << Cells{{14, "DOL"}, {55, "15.0%"}, {54, "16㎟"}, {111, "ST|-"}}
            << Said{Cell(5, "용량 kW", "nan")};
    // A motor whose voltage is refused: its own current, and so its starting and inrush
    // currents, are unknown; the motor data (beta 6.5, time 6 s) and the input load are not.
    QTest::newRow("motor voltage nan")
        << 1 << Cells{{10, "nan"}} << sound
        << (noCurrent(LSS) << 10 << 19 << 20 << 56 << 58 << 59 << 74 << 80 << 82 << 85 << 86)
        << verdicts << Cells{{7, "46.26"}, {15, "6.500"}, {21, "6.000"}}
            << Said{Cell(10, "전압", "nan")};
    // A phase count that is no number: no current, and no short-circuit size either (the
    // fault's share, 1 or 0.866, rests on the phases; never 6.06 mm2 / 10 mm2 of a single-phase
    // row). The input load and the demand load do not rest on it.
    QTest::newRow("phases abc") << 0 << Cells{{8, "abc"}} << sound << (noCurrent(LSM) << 8 << 53 << 54)
                                << verdicts << Cells{{7, "100.00"}, {24, "100.00"}, {111, "CD|-"}}
            << Said{Cell(8, "상", "abc")};
    QTest::newRow("phases nan") << 0 << Cells{{8, "nan"}} << sound << (noCurrent(LSM) << 8 << 53 << 54)
                                << verdicts << Cells{{7, "100.00"}, {24, "100.00"}}
            << Said{Cell(8, "상", "nan")};
    // A fed panel's starting currents rest on the phases as well: no starting heat (SMSTh),
    // starting drop, ATMI or ATMS, and no multiple without a rating.
    QTest::newRow("fed panel, phases abc")
        << 3 << Cells{{8, "abc"}} << sound
        << (noCurrent(LSM) << 8 << 53 << 54 << 56 << 58 << 59 << 73 << 80 << 81 << 85 << 86)
        << verdicts << Cells{{7, "400.00"}, {24, "320.00"}, {26, "150"}}
            << Said{Cell(8, "상", "abc")};
    // An installation method the engine does not know: no ampacity table, so no SB, SCB, size
    // or IZ and no method code (empty); the current and the breaker rest on the load alone
    // (IB 151.93 A -> 175 AT).
    QTest::newRow("installation method unknown")
        << 0 << Cells{{33, "F"}} << sound
        << QList<int>{45, 47, 50, 57, 60, 61, 88, 106, 108, 109, 110} << verdicts
        << Cells{{13, "151.93"}, {32, "-"}, {54, "10㎟"}, {67, "175"}, {97, "175"}, {107, "-"}, {111, "-|-"}}
            << Said{Cell(33, "공사방법", "F")};
    QTest::newRow("demand factor nan") << 0 << Cells{{23, "nan"}} << sound
                                       << (noCurrent(LSM) << 23 << 24) << verdicts
                                       << Cells{{7, "100.00"}}
            << Said{Cell(23, "수용률", "nan")};
    // The parallel count divides the current per cable and the short-circuit area, and
    // multiplies IZ; it does not enter IB = 100 / (sqrt3 x 0.38) = 151.93 A, nor the breaker
    // chosen for IB (LSM 175 AT, 225 AF, 35 kA; ISC/IN = 10 x 1000 / 175 = 57), which stand.
    QTest::newRow("parallel count nan")
        << 0 << Cells{{44, "nan"}} << sound
        << (QList<int>(noSize) << 44 << 45 << 47 << 49 << 53 << 54) << verdicts
        << Cells{{7, "100.00"}, {13, "151.93"}, {46, "175AT"}, {67, "175"}, {69, "175"},
                 {89, "57"}, {96, "225AF"}, {97, "175"}, {102, "35kA"}, {111, "CD|-"}}
            << Said{Cell(44, "병렬도체수", "nan")};
    // A load type nobody can read (E2 "abc" on the 37 kW DOL motor): whether the row is a
    // motor, a branch or a feeder is unknown, so are its efficiency, power factor, current and
    // drop limits (never the branch's 3.0 % for a motor's 5.0 %), and its starting figures.
    // The starting method is kept as stored; the short-circuit size rests on ISMIN and the
    // phases alone (16 x 1000 x sqrt(0.01) / 143 = 11.19 mm2 -> 16 mm2).
    const QList<int> noStart = {15, 16, 17, 18, 19, 20, 21, 22, 48, 55, 56, 58, 59, 80, 85, 86};
    QTest::newRow("motor load type abc")
        << 1 << Cells{{4, "abc"}} << sound
        << (noCurrent(LSS) << 7 << 11 << 12 << 24 << noStart << 74 << 82) << verdicts
        << Cells{{4, "abc"}, {14, "DOL"}, {53, "11.19㎟"}, {54, "16㎟"}}
            << Said{Cell(4, "부하종류", "abc")};
    // The same of a fed panel's feeder: its start (ATMI, the starting heat and drop, the
    // feeder's 10 % starting limit) applies only to a row that is no motor.
    QTest::newRow("fed panel, load type abc")
        << 3 << Cells{{4, "abc"}} << sound
        << (noCurrent(LSM) << 7 << 11 << 12 << 24 << noStart << 73 << 81) << verdicts
        << Cells{{4, "abc"}, {26, "150"}, {28, "Y-D"}}
            << Said{Cell(4, "부하종류", "abc")};
    // The cable type, empty or of blanks (DB2): the row is sized (70 mm2), but the cable's
    // area, and so its conduit, rests on the type: no conduit, never the smallest (CD 16).
    for (const char* type : {"", " "})
        QTest::addRow("cable type \"%s\"", type)
            << 0 << Cells{{105, type}} << sound << QList<int>{} << QList<int>{}
            << Cells{{60, "70㎟"}, {106, "70㎟"}, {111, "CD|-"}}
            << Said{Cell(105, "CABLE TYPE", type)};
    // A refused ISMIN leaves the fault current's criterion unknown: no size, tN<tZ "Check";
    // the breaker (IB 151.93 A -> 175 AT, 35 kA) rests on IB only.
    QTest::newRow("ISMIN nan") << 0 << Cells{{51, "nan"}} << sound
                               << (QList<int>(noSize) << 51 << 53 << 54 << 89) << verdicts
                               << Cells{{13, "151.93"}, {45, "70㎟"}, {67, "175"},
                                        {97, "175"}, {102, "35kA"}}
            << Said{Cell(51, "ISMIN[kA]", "nan")};
    // The fed panel's largest-load figure: no starting heat, drop, ATMI or ATMS of the panel,
    // and the size would lack its starting criterion; IB and the breaker stay. The figure
    // prints "-", as every unknown figure (the stored row keeps the mark of an unknown figure,
    // which reads back as unknown). A "-" there is what the panel calculation stores for a
    // demand it could not sum (a panel without loads stores 0): unknown as well, never a
    // demand of 1 kVA.
    const QList<int> noPanelStart = QList<int>(noSize) << 56 << 58 << 59 << 85 << 86 << 81;
    const QString mark = UnknownMotorText();
    for (const QString& z : {QStringLiteral("nan"), QStringLiteral("-"), mark}) {
        QTest::addRow("fed panel load %s", qPrintable(z))
            << 3 << Cells{{25, z}} << sound << (QList<int>(noPanelStart) << 25) << verdicts
            << Cells{{13, "486.19"}, {67, "500"}, {80, "8.00"}, {111, "ST|-"}}
            << Said{Cell(25, "최대부하 제외용량", z)};
    }
    // The largest motor's starting kVA unknown: nothing of the panel's start either.
    for (const QString& a : {QStringLiteral("nan"), mark}) {
        QTest::addRow("fed panel start kVA %s", qPrintable(a))
            << 3 << Cells{{26, a}} << sound << (QList<int>(noPanelStart) << 26) << verdicts
            << Cells{{13, "486.19"}, {67, "500"}}
            << Said{Cell(26, "최대M기동용량", a)};
    }
    // Its starting time: no operating multiple (delta), so no ATMS, and no starting heat.
    for (const QString& t : {QStringLiteral("nan"), mark}) {
        QTest::addRow("fed panel time %s", qPrintable(t))
            << 3 << Cells{{27, t}} << sound
            << (QList<int>(noSize) << 27 << 58 << 59 << 73 << 80 << 81 << 85 << 56) << verdicts
            << Cells{{13, "486.19"}, {67, "500"}, {86, "100"}}
            << Said{Cell(27, "최대M기동시간", t)};
    }
    // The design conditions' power factor and efficiency of a load (not L3P, not a motor of
    // kW given); the sound L3P feeder uses neither. A load in kW needs both for its input load
    // (kW / cos / eta); a load in kVA only the efficiency (kVA / eta = 3 / 0.95 = 3.16 kVA,
    // IB = 3.16 / 0.22 = 14.35 A), and the power factor for its running drop alone.
    QTest::newRow("load power factor nan, load in kW")
        << 2 << Cells{{5, "3"}, {6, ""}} << QStringList{"nan", "0.95"}
        << (noCurrent(HG) << 7 << 12 << 24) << verdicts
        << Cells{{5, "3.00"}, {11, "0.95"}, {54, "4㎟"}, {111, "ST|-"}}
            << Said{Condition("IDC_PRO_2_4_EDIT1", "부하 역률", "nan")};
    QTest::newRow("load power factor nan, load in kVA")
        << 2 << Cells{} << QStringList{"nan", "0.95"} << QList<int>{12, 49} << QList<int>{}
        << Cells{{7, "3.16"}, {13, "14.35"}, {60, "4.0㎟"}, {61, "40A"}, {68, "OK"}}
            << Said{Condition("IDC_PRO_2_4_EDIT1", "부하 역률", "nan")};
    QTest::newRow("load efficiency nan")
        << 2 << Cells{} << QStringList{"0.9", "nan"} << (noCurrent(HG) << 7 << 11 << 24)
        << verdicts << Cells{{12, "0.90"}, {54, "4㎟"}}
            << Said{Condition("IDC_PRO_2_4_EDIT2", "부하 효율", "nan")};
    // The length feeds the drops only: they are "-", the size and the verdicts are not.
    QTest::newRow("length nan") << 0 << Cells{{30, "nan"}} << sound << QList<int>{30, 49}
                                << QList<int>{}
                                << Cells{{60, "70㎟"}, {61, "189A"}, {68, "OK"}, {70, "OK"},
                                         {90, "OK"}, {111, "CD|28"}}
            << Said{Cell(30, "거리", "nan")};
    // The wires give the poles and, from the threshold on, the lines of single-core cables.
    QTest::newRow("motor wires nan") << 1 << Cells{{9, "nan"}} << sound << QList<int>{9, 91, 109}
                                     << QList<int>{}
                                     << Cells{{60, "16.0㎟"}, {97, "80"}, {108, "1C"}}
            << Said{Cell(9, "선", "nan")};
}

void TestCablesCommand::refusedInputGivesNoFigureBuiltOnIt()
{
    QFETCH(int, base);
    QFETCH(Cells, changes);
    QFETCH(QStringList, conditions);
    QFETCH(QList<int>, dashes);
    QFETCH(QList<int>, checks);
    QFETCH(Cells, kept);
    QFETCH(Said, said);
    const CommandProject p([&conditions](CSevrinApp& app, const TempDriverProject& where) {
        if (!cablefixture::ReplaceLibrary(where.root() + "/LIB"))
            return false;
        cablefixture::UseLibrary(app, where.root() + "/LIB");
        cablefixture::SetConditions(app);
        app.CabinetSizingBlock.ConductorCriteriaText[0] = conditions[0];
        app.CabinetSizingBlock.ConductorCriteriaText[1] = conditions[1];
        app.ProjectPathTable.CurrentProjectPath = where.project();
        return app.SaveMotorControlCenterSection(where.project()) &&
               app.SaveCabinetSizingSection(where.project());
    });
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[0], kRows[base] + changes}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // The refused input is said on the warning line, naming where it lies; nothing else is.
    QCOMPARE(r.run.err, Expected(said, p));
    QCOMPARE(r.lines.size(), 2);

    // The sound feeder, by hand above.
    const Cells feeder = {{7, "100.00"}, {13, "151.93"}, {45, "70㎟"}, {60, "70㎟"}, {61, "189A"},
                          {67, "175"}, {68, "OK"}, {70, "OK"}, {97, "175"}, {106, "70㎟"}};
    for (const auto& [col, text] : feeder)
        QCOMPARE(r.field(0, col), text);

    for (int col : dashes) {
        const QString got = r.field(1, col);
        QVERIFY2(got == QStringLiteral("-"),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(got)));
    }
    for (int col : checks)
        QCOMPARE(r.field(1, col), QStringLiteral("Check"));
    for (const auto& [col, text] : kept)
        QCOMPARE(r.field(1, col), text);
}

// The feeder MDB/MCC-1 of the golden schedule (400 kVA L3P at DF 0.8 on two cables, method E,
// 60 m, LSM) when its panel has no motor: the starting kVA "-" as the panel record stores it
// ("-999" in older files). No motor starts, so none of the starting criteria applies: SMSVD% (limit, figure, size), SMSTh (area, size), the operating multiple delta, ATMS
// and ATMI are "-" and decide nothing (never a start of 1 kVA for 1 s read from the "-"); the
// feeder is sized on the rest, as the golden file's row 4 shows them: SB 95 mm2 for IB
// 486.19 A, SCB 120 mm2 for 500 AT over two cables, so 120 mm2 and IZ 570 A, every verdict met.
// The panel's other figures (a time, a method left from before) are no start either.
void TestCablesCommand::fedPanelWithoutMotorHasNoStart_data()
{
    QTest::addColumn<Cells>("changes");
    QTest::newRow("starting kVA -") << Cells{{26, "-"}, {27, "-"}, {28, ""}};
    QTest::newRow("starting kVA -999") << Cells{{26, "-999"}, {27, "-999s"}, {28, ""}};
    QTest::newRow("time and method left") << Cells{{26, "-"}, {27, "10"}, {28, "Y-D"}};
}

void TestCablesCommand::fedPanelWithoutMotorHasNoStart()
{
    QFETCH(Cells, changes);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[3] + changes}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), 1);
    // The one spelling of a panel without a motor, and no combined starting power factor.
    QCOMPARE(QStringList({r.field(0, 25), r.field(0, 26), r.field(0, 27), r.field(0, 28),
                          r.field(0, 29)}),
             QStringList({"250", "-", "-", "", ""}));
    for (int col : {55, 56, 57, 58, 59, 73, 80, 81, 85, 86})
        QVERIFY2(r.field(0, col) == QStringLiteral("-"),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(r.field(0, col))));
    const Cells sized = {{13, "486.19"}, {45, "95㎟"}, {46, "500AT"}, {47, "120㎟"},
                         {60, "120㎟"},  {61, "570A"}, {67, "500"},   {68, "OK"},
                         {70, "OK"},     {90, "OK"}};
    for (const auto& [col, text] : sized)
        QCOMPARE(r.field(0, col), text);
}

// A fed panel whose starting kVA is empty (nothing given) has no start, whatever its time
// cell holds; a time that is no number ("nan", "inf", "abc", a negative one) prints "-", never
// the stored text as if it were a time, and is not said (nothing reads it). A number is echoed
// as stored. The feeder is sized as the panel without a motor above: 120 mm2, 500 AT.
void TestCablesCommand::timeWithoutStartingKvaIsNoFigure_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("printed");
    QTest::newRow("nan") << "nan" << "-";
    QTest::newRow("inf") << "inf" << "-";
    QTest::newRow("abc") << "abc" << "-";
    QTest::newRow("-5") << "-5" << "-";
    QTest::newRow("a number") << "10" << "10";
    QTest::newRow("empty") << "" << "";
}

void TestCablesCommand::timeWithoutStartingKvaIsNoFigure()
{
    QFETCH(QString, time);
    QFETCH(QString, printed);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[3] + Cells{{26, ""}, {27, time}, {28, ""}}}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), 1);
    QCOMPARE(QStringList({r.field(0, 26), r.field(0, 27)}), QStringList({"", printed}));
    for (const auto& [col, text] : Cells{{45, "95㎟"}, {46, "500AT"}, {60, "120㎟"}, {68, "OK"}})
        QCOMPARE(r.field(0, col), text);
}

// A row computed and stored by an earlier run, one of whose inputs is then edited by hand in
// "_40" into one the engine cannot build on: `sevrin-calc cables` prints "-" where the earlier
// run stored a figure resting on it, and every reader of a stored row (the cable list, the
// report, the MCC feeder, the board's breaker, the tray's cable picker: StoredCableRowShown)
// shows exactly the figures printed, the engine's one list of unknown inputs deciding for
// all. The sound row beside it prints what it stored. The run says the edited input on one
// warning line, naming the workbook, the sheet and the cell (a computed row: also an input
// emptied, as the length or the method).
void TestCablesCommand::storedUnknownInputPrintedAsListed_data()
{
    QTest::addColumn<int>("base");       // the stored row of kRows, computed
    QTest::addColumn<int>("column");     // the input edited after the run
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dependent");  // a figure the run stored that rests on it
    QTest::addColumn<int>("named");      // the input the warning line names
    QTest::addColumn<QString>("caption");
    QTest::newRow("installation method unknown") << 0 << 33 << "F" << 60 << 33 << "공사방법";
    QTest::newRow("installation method Q") << 0 << 33 << "Q" << 60 << 33 << "공사방법";
    QTest::newRow("installation method empty") << 0 << 33 << "" << 45 << 33 << "공사방법";
    QTest::newRow("maker unknown") << 0 << 71 << "XYZ" << 97 << 71 << "메이커";
    QTest::newRow("phases nan") << 0 << 8 << "nan" << 54 << 8 << "상";
    QTest::newRow("phases abc") << 0 << 8 << "abc" << 13 << 8 << "상";
    QTest::newRow("phases x") << 0 << 8 << "x" << 13 << 8 << "상";
    QTest::newRow("kVA nan") << 0 << 6 << "nan" << 13 << 6 << "용량 kVA";
    QTest::newRow("voltage 0") << 0 << 10 << "0" << 13 << 10 << "전압";
    QTest::newRow("demand factor abc") << 0 << 23 << "abc" << 24 << 23 << "수용률";
    // A computed row whose length is removed: its drops have no length (the screen never
    // stores a row without one).
    QTest::newRow("length removed") << 0 << 30 << "" << 49 << 30 << "거리";
    // A length of blanks (any Unicode space) is a length removed, kept as stored.
    QTest::newRow("length of blanks") << 0 << 30 << " \u00a0" << 49 << 30 << "거리";
    QTest::newRow("parallel count nan") << 0 << 44 << "nan" << 45 << 44 << "병렬도체수";
    QTest::newRow("ISMIN abc") << 0 << 51 << "abc" << 60 << 51 << "ISMIN[kA]";
    // A motor whose kW is removed, and no kVA given: no load at all (the kVA is named).
    QTest::newRow("motor kW removed") << 1 << 5 << "" << 13 << 6 << "용량 kVA";
    QTest::newRow("fed panel time nan") << 3 << 27 << "nan" << 59 << 27 << "최대M기동시간";
}

void TestCablesCommand::storedUnknownInputPrintedAsListed()
{
    QFETCH(int, base);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, dependent);
    QFETCH(int, named);
    QFETCH(QString, caption);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const CableConditions cond = CableConditionsFromApp(app);
    AppCableLookup lookup(app);
    CableRow sound = cablefixture::StoredCableRow(0, kRows[0]);
    RecalcStoredCableRow(sound, cond, lookup);
    CableRow edited = cablefixture::StoredCableRow(1, kRows[base]);
    RecalcStoredCableRow(edited, cond, lookup);
    const QString before = edited[std::size_t(dependent)];
    QVERIFY2(!before.isEmpty() && before != QStringLiteral("-"), qPrintable(before));
    edited[std::size_t(column)] = text;
    for (const auto& [i, row] : {std::pair{0, &sound}, std::pair{1, &edited}}) {
        app.CableScheduleBlock.CableRow = *row;
        QVERIFY(app.WriteCableRow(i, false));
    }

    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // One warning, naming the workbook, the sheet and the cell of the input, and what it holds.
    QCOMPARE(r.run.err, Expected({Cell(named, caption, edited[std::size_t(named)])}, p));
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.field(1, dependent), QStringLiteral("-"));
    if (IsOpenEntry(text))
        QCOMPARE(r.field(1, column), text);  // an entry left open is echoed as stored

    const CableRow shown[2] = {StoredCableRowShown(app, sound), StoredCableRowShown(app, edited)};
    QCOMPARE(shown[0], sound);
    QCOMPARE(shown[1][std::size_t(dependent)], QStringLiteral("-"));
    const auto& columns = CableColumns();
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < kCableColumnCount; ++c) {
            const CableColumnKind kind = columns[std::size_t(c)].kind;
            if (kind != CableColumnKind::Result && kind != CableColumnKind::Manual)
                continue;
            QVERIFY2(r.field(i, c) == shown[i][std::size_t(c)],
                     qPrintable(QStringLiteral("row %1 column %2: printed %3, listed %4")
                                    .arg(i).arg(c).arg(r.field(i, c), shown[i][std::size_t(c)])));
        }
    }
}

// Several refused stored inputs in one run: one warning each, in row order, each naming its
// cell. The run computes every row, so each is said for every input its figures lack: a row
// the calculation had not reached before (as stored by hand) also for a required cell it
// leaves empty (row 2's length).
void TestCablesCommand::refusedInputsSaidOnePerCell()
{
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const CableConditions cond = CableConditionsFromApp(app);
    AppCableLookup lookup(app);
    CableRow computed = cablefixture::StoredCableRow(1, kRows[1]);
    RecalcStoredCableRow(computed, cond, lookup);
    QVERIFY(IsComputedCableRow(computed));
    computed[8] = QStringLiteral("x");
    computed[33] = QStringLiteral("Q");
    const QList<CableRow> rows = {
        cablefixture::StoredCableRow(0, kRows[0] + Cells{{6, "nan"}}),
        computed,
        cablefixture::StoredCableRow(2, kRows[2] + Cells{{30, ""}, {23, "abc"}}),
        cablefixture::StoredCableRow(3, kRows[3] + Cells{{103, "abc"}}),
    };
    for (int i = 0; i < rows.size(); ++i) {
        app.CableScheduleBlock.CableRow = rows[i];
        QVERIFY(app.WriteCableRow(i, false));
    }

    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, Expected({Cell(6, "용량 kVA", "nan", 0), Cell(8, "상", "x", 1),
                                  Cell(33, "공사방법", "Q", 1), Cell(23, "수용률", "abc", 2),
                                  Cell(30, "거리", "", 2),
                                  Cell(103, "ISMAX[kA]", "abc", 3)},
                                 p));
    QCOMPARE(r.lines.size(), 4);
    QCOMPARE(r.field(0, 13), QStringLiteral("-"));  // no load, no current
    QCOMPARE(r.field(1, 13), QStringLiteral("-"));  // no phases, no current
    QCOMPARE(r.field(1, 60), QStringLiteral("-"));  // no method, no size
    QCOMPARE(r.field(2, 24), QStringLiteral("-"));  // no demand factor, no demand load
    QCOMPARE(r.field(2, 49), QStringLiteral("-"));  // no length, no drop
    // No maximum fault current: nothing to check the breaking capacity (50 kA) against.
    QCOMPARE(r.field(3, 103), QStringLiteral("-"));
    QCOMPARE(r.field(3, 102), QStringLiteral("50kA"));
}

// A motor without starting data, through `sevrin-calc cables` (the stored motor feeder of
// kRows: MCC-1/M-101, 3P3W 0.38 kV, method E on one tier (x 0.80), 80 m, LSS, ISMIN 16 kA).
// Given in kVA only it is a load of its kVA, with the design conditions' cos 0.90 and eta 0.95,
// "-" in columns 14 to 22 and for every starting figure, and its size, breaker and verdicts
// from the criteria that are known. A motor the tables do not know keeps 0.9 / 0.8 for its
// running current, and its starting figures are "-" as well (never a starting time of 1 s read
// from "-": SMSTh 0 mm2 -> 1.5 mm2, delta 0.00, ATMS at the maker's largest rating, ATMI of
// 0.12 A). A motor whose kW is given but is no number stays refused, and is said.
// Hand figures (fixture tables of cablefixture.h):
//  kVA only: S = 40 / 0.95 = 42.11 kVA, IB = 42.11 / (sqrt3 x 0.38) = 63.97 A. SB: 10 mm2
//   3-core 75 x 0.8 = 60 A (too little), 16 mm2 single-core (100 + 10) x 0.8 = 88 A -> 16 mm2;
//   ATB LSS 80 AT; SCB 80 A -> 16 mm2; SSC 16 x 1000 x sqrt(0.01) / 143 = 11.19 mm2 -> 16 mm2;
//   S = 16 mm2, IZ 88 A > 80 OK; I2 1.45 x 88 = 127.6 > 1.37 x 80 = 109.6 OK;
//   tZ = (16 x 143 / 16000)^2 = 0.0204 s > 0.02 s OK; ISC/IN = 16000 / 80 = 200.
//   SVD% = 63.97 x sqrt3 x 0.08 km x (1.15 x 0.90 + 0.10 x 0.436) / 380 V x 100 = 2.52 -> 2.5 %.
//   LSS frame 100 AF, 37 kA. 1C, 3 x 1 = 3L (no star-delta: the stored "DOL" is no starting
//   method of a load), PE 16 mm2, ST: 3 x (2 x 16 + 40) + (1.5 x 16 + 10) = 250 -> 22.
//  9.9 kW DOL, unknown: S = 9.9 / 0.8 / 0.9 = 13.75 kVA, IB = 20.89 A. SB: 1.5 mm2 23 x 0.8 =
//   18.4 A, 2.5 mm2 32 x 0.8 = 25.6 A -> 2.5 mm2; ATB LSS 25 AT; SCB 25 A -> 2.5 mm2; SSC
//   16 mm2; S = 16 mm2, IZ 88 A; I2 1.45 x 88 > 1.3 x 25; ISC/IN = 16000 / 25 = 640;
//   SVD% = 20.89 x sqrt3 x 0.08 x (1.15 x 0.8 + 0.10 x 0.6) / 380 x 100 = 0.75 -> 0.7 %.
void TestCablesCommand::motorWithoutStartingData_data()
{
    QTest::addColumn<Cells>("changes");
    QTest::addColumn<Cells>("expected");
    QTest::addColumn<QList<int>>("dashes");
    QTest::addColumn<Said>("said");
    // Every figure that needs the motor's starting data.
    const QList<int> starting = {56, 57, 58, 59, 72, 73, 74, 75, 76, 77, 78, 79, 80,
                                 81, 82, 83, 84, 85, 86};
    QTest::newRow("motor in kVA only")
        << Cells{{5, ""}, {6, "40"}}
        << Cells{{5, ""},         {6, "40.00"},   {7, "42.11"},   {11, "0.95"},  {12, "0.90"},
                 {13, "63.97"},   {14, "-"},      {24, "42.11"},  {45, "16㎟"},  {46, "80AT"},
                 {47, "16㎟"},    {49, "2.5%"},   {50, "16㎟"},   {53, "11.19㎟"}, {54, "16㎟"},
                 {55, "15.0%"},   {60, "16.0㎟"}, {61, "88A"},    {64, "80"},    {67, "80"},
                 {68, "OK"},      {70, "OK"},     {88, "0.02s"},  {89, "200"},   {90, "OK"},
                 {96, "100AF"},   {97, "80"},     {102, "37kA"},  {106, "16.0㎟"}, {108, "1C"},
                 {109, "3L"},     {110, "16.0㎟"}, {111, "ST|22"}}
        << (QList<int>{15, 16, 17, 18, 19, 20, 21, 22} + starting) << Said{};
    QTest::newRow("motor the tables do not know, 9.9 kW DOL")
        << Cells{{5, "9.9"}}
        << Cells{{5, "9.90"},    {7, "13.75"},  {11, "0.90"},   {12, "0.80"},  {13, "20.89"},
                 {14, "DOL"},    {22, "0.300"}, {45, "2.5㎟"},  {47, "2.5㎟"}, {49, "0.7%"},
                 {54, "16㎟"},   {60, "16.0㎟"}, {61, "88A"},    {67, "25"},    {68, "OK"},
                 {70, "OK"},     {89, "640"},   {90, "OK"},     {96, "100AF"}, {102, "37kA"}}
        << (QList<int>{15, 16, 17, 18, 19, 20, 21} + starting) << Said{};
    // A kW that is given but is no number: no motor data, no load, nothing built on it.
    QTest::newRow("motor kW abc stays refused")
        << Cells{{5, "abc"}} << Cells{{14, "DOL"}, {54, "16㎟"}, {68, "Check"}, {90, "Check"}}
        << (QList<int>{5, 7, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 24, 45, 60, 61, 67}
            + starting)
        << Said{Cell(5, "용량 kW", "abc")};
}

void TestCablesCommand::motorWithoutStartingData()
{
    QFETCH(Cells, changes);
    QFETCH(Cells, expected);
    QFETCH(QList<int>, dashes);
    QFETCH(Said, said);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[0], kRows[1] + changes}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, Expected(said, p));
    QCOMPARE(r.lines.size(), 2);
    for (const auto& [col, text] : expected)
        QVERIFY2(r.field(1, col) == text,
                 qPrintable(QStringLiteral("column %1: %2, expected %3").arg(col).arg(r.field(1, col), text)));
    for (int col : dashes)
        QVERIFY2(r.field(1, col) == QStringLiteral("-"),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(r.field(1, col))));
}

namespace {
struct RowCell
{
    int row;
    int col;
    QString text;
};
}  // namespace

Q_DECLARE_METATYPE(QList<RowCell>)

// A typed design condition of the project file that is no number in its range, with the five
// stored rows of kRows (the golden file's: 0 the L3P feeder with ISMIN, 1 the DOL motor,
// 2 LP-1/L-1, 3 the fed panel, 4 a feeder without ISMIN, here given its maker LSM: IB =
// 20 / (sqrt3 x 0.38) = 30.39 A, SB 4 mm2 (37 A on B), 40 AT, SCB 6 mm2 (48 A) -> 6 mm2,
// which its golden line lacks, having no maker). A criterion that applies and rests on
// it is unknown, so is the size it would give and the selected size with everything built on
// it ("-", verdicts "Check"), never a smaller size chosen without it; a row the criterion does
// not apply to keeps its figures. The condition is said once, naming the project file, its
// section and key. Without it LP-1/L-1 would come out 1.5 mm2 / 23 A with a drop of 5.5 %,
// where 4 mm2 / 40 A is its size (golden file; SSC 5 x 0.866 x 1000 x 0.1 / 143 = 3.03 mm2
// -> 4 mm2).
void TestCablesCommand::unknownDesignConditionGivesNoSize_data()
{
    QTest::addColumn<int>("block");  // 0 conductor, 1 motor starting, 2 breaker criteria
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("unsized");  // rows without a size
    QTest::addColumn<QList<RowCell>>("cells");
    QTest::addColumn<Said>("said");
    // The sizes of the five rows (the golden file's, and the last row's with its maker).
    const QStringList sizes = {"70㎟", "16.0㎟", "4.0㎟", "120㎟", "6.0㎟"};
    const auto sized = [&sizes](const QList<int>& rows) {
        QList<RowCell> c;
        for (int r : rows)
            c.append({r, 60, sizes[r]});
        return c;
    };
    // SSC margin: every row with ISMIN has no SSC and no size; the breaker and SB stand.
    for (const char* text : {"abc", "-", "", "-5"}) {
        QList<RowCell> cells = sized({4});
        for (int r : {0, 1, 2, 3})
            cells << RowCell{r, 53, "-"} << RowCell{r, 54, "-"} << RowCell{r, 61, "-"};
        cells << RowCell{2, 45, "1.5㎟"} << RowCell{2, 49, "-"} << RowCell{2, 67, "15"}
              << RowCell{0, 13, "151.93"} << RowCell{0, 67, "175"};
        QTest::addRow("SSC margin \"%s\"", text)
            << 0 << 6 << text << QList<int>{0, 1, 2, 3} << cells
            << Said{Condition("IDC_PRO_2_4_EDIT7", "SSC 여유계수", text)};
    }
    // SMSTh margin: the motor's start and the fed panel's have no size; the others keep theirs.
    QTest::newRow("SMSTh margin abc")
        << 1 << 2 << "abc" << QList<int>{1, 3}
        << (sized({0, 2, 4}) << RowCell{1, 58, "-"} << RowCell{1, 59, "-"}
                             << RowCell{3, 58, "-"} << RowCell{3, 59, "-"}
                             << RowCell{1, 54, "16㎟"} << RowCell{1, 97, "80"})
        << Said{Condition("IDC_PRO_2_5_EDIT3", "SMSTh 여유계수", "abc")};
    // ATMI margin: ATMI is shown only; it decides no size.
    QTest::newRow("ATMI margin abc")
        << 2 << 0 << "abc" << QList<int>{}
        << (sized({0, 1, 2, 3, 4}) << RowCell{1, 86, "-"} << RowCell{3, 86, "-"})
        << Said{Condition("IDC_PRO_2_6_EDIT1", "ATMI 여유계수", "abc")};
    // The load efficiency: the single-phase load in kVA has no input load and no current; the
    // L3P feeders (eta 1) and the motor (its own data) keep theirs.
    QTest::newRow("load efficiency abc")
        << 0 << 1 << "abc" << QList<int>{2}
        << (sized({0, 1, 3, 4}) << RowCell{2, 11, "-"} << RowCell{2, 13, "-"})
        << Said{Condition("IDC_PRO_2_4_EDIT2", "부하 효율", "abc")};
    // The feeder's drop limit: shown "-", deciding nothing; the size never rested on it.
    QTest::newRow("feeder drop limit -1")
        << 0 << 2 << "-1" << QList<int>{} << (sized({0, 1, 2, 3, 4}) << RowCell{0, 48, "-"})
        << Said{Condition("IDC_PRO_2_4_EDIT3", "허용전압강하 간선 (%)", "-1")};
}

void TestCablesCommand::unknownDesignConditionGivesNoSize()
{
    QFETCH(int, block);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QList<int>, unsized);
    QFETCH(QList<RowCell>, cells);
    QFETCH(Said, said);
    const CommandProject p([&](CSevrinApp& app, const TempDriverProject& where) {
        if (!cablefixture::ReplaceLibrary(where.root() + "/LIB"))
            return false;
        cablefixture::UseLibrary(app, where.root() + "/LIB");
        cablefixture::SetConditions(app);
        auto& b = app.CabinetSizingBlock;
        QString& cell = block == 0   ? b.ConductorCriteriaText[std::size_t(index)]
                        : block == 1 ? b.MotorStartCriteriaText[std::size_t(index)]
                                     : b.BreakerCriteriaText[std::size_t(index)];
        cell = text;
        app.ProjectPathTable.CurrentProjectPath = where.project();
        return app.SaveMotorControlCenterSection(where.project()) &&
               app.SaveCabinetSizingSection(where.project());
    });
    QVERIFY(p.ok());
    QList<Cells> rows = kRows;
    rows[4] += Cells{{71, "LSM"}};
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), rows));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, Expected(said, p));
    QCOMPARE(r.lines.size(), kRows.size());
    for (int row : unsized) {
        // No size, and nothing built on one.
        for (int col : {50, 60, 61, 106, 110})
            QVERIFY2(r.field(row, col) == QStringLiteral("-"),
                     qPrintable(QStringLiteral("row %1 column %2: %3").arg(row).arg(col).arg(r.field(row, col))));
        for (int col : {68, 70, 90})
            QCOMPARE(r.field(row, col), QStringLiteral("Check"));
    }
    for (const RowCell& c : cells)
        QVERIFY2(r.field(c.row, c.col) == c.text,
                 qPrintable(QStringLiteral("row %1 column %2: %3, expected %4")
                                .arg(c.row).arg(c.col).arg(r.field(c.row, c.col), c.text)));
}

// Six motors started by reactor (3.7 to 37 kW, 50 m, method E) on the program's own library,
// the SMSTh margin 2.0. Their start rests on the reactor tap (C = tap): with the tap 0.65 each
// has its size; with a tap nothing can read the start applies and is unknown, so the size is
// "-" and the verdicts "Check", and the key is said, never the smaller size chosen without the
// starting criteria. By hand, IMS = IB x beta 6.5 x C 0.65 (3.7 kW: 7.66 x 4.225 = 32.36 A) and
// SMSTh = sqrt(tm 10 s) x IMS x 2.0 / 143: 1.43, 2.03, 3.98, 5.33, 7.76, 12.78 mm2, so
// 1.5 / 2.5 / 4 / 6 / 10 / 16 mm2, the 37 kW motor's 25 mm2 coming from its breaker (SCB).
void TestCablesCommand::unreadableReactorTapLeavesReactorMotorsUnsized_data()
{
    QTest::addColumn<QString>("tap");
    QTest::newRow("0.65") << "0.65";
    for (const char* tap : {"abc", "", "nan", "-"})
        QTest::addRow("\"%s\"", tap) << tap;
}

void TestCablesCommand::unreadableReactorTapLeavesReactorMotorsUnsized()
{
    QFETCH(QString, tap);
    const CommandProject p([&](CSevrinApp& app, const TempDriverProject& where) {
        cablefixture::SetConditions(app);
        app.CabinetSizingBlock.MotorStartMarginFactor() = QStringLiteral("2.0");
        app.MotorControlCenterBlock.MccReactorTap() = tap;
        app.ProjectPathTable.CurrentProjectPath = where.project();
        return UseDriverProject(app, where) && app.SaveMotorControlCenterSection(where.project()) &&
               app.SaveCabinetSizingSection(where.project());
    });
    QVERIFY(p.ok());
    const QStringList kw = {"3.7", "5.5", "11", "15", "22", "37"};
    QList<Cells> rows;
    for (int i = 0; i < kw.size(); ++i)
        rows.append({{2, "MCC-1"}, {3, QStringLiteral("M-%1").arg(i + 1)}, {4, "M"}, {5, kw[i]},
                     {8, "3"}, {9, "3"}, {10, "0.38"}, {14, "리액터"}, {23, "1"}, {30, "50"},
                     {33, "E"}, {44, "1"}, {71, "LSS"}, {105, "FCV"}});
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), rows));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), kw.size());
    const bool known = tap == QLatin1String("0.65");
    QStringList sizes;
    for (int i = 0; i < kw.size(); ++i)
        sizes << r.field(i, 60);
    if (known) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(sizes, QStringList({"1.5㎟", "2.5㎟", "4.0㎟", "6.0㎟", "10㎟", "25.0㎟"}));
        return;
    }
    QCOMPARE(sizes, QStringList(kw.size(), QStringLiteral("-")));
    for (int i = 0; i < kw.size(); ++i)
        for (int col : {68, 70})
            QCOMPARE(r.field(i, col), QStringLiteral("Check"));
    QCOMPARE(r.run.err, Expected({Condition("IDC_PRO_1_1_EDIT1", "리액터 TAP", tap, "Motor_Control_Center")}, p));
}

namespace {

// The rows of the correction-factor table, on the fixture library and the worked conditions
// (30 degC in air, TDF 1.00; 20 degC in the ground, UGTDF 1.00; one tray tier, TRAYDF 0.80;
// 2.5 K.m/W, UGDF 1.00; 0.6 m, UGDDF 1.00): two in air on a tray (method E), one in air
// (A), one in the ground (D). By hand, with the fixture's ampacities (three-core + 10 A for a
// single-core cable from 16 mm2):
// 0 MDB/MCC-1, E, N 2: IB = 400 x 0.8 / (sqrt3 x 0.38) = 486.19 A -> 500 AT; SCB for 500 / 2 =
//   250 A on E: 95 mm2 (298 + 10) x 0.80 = 246.4 A is short, 120 mm2 (346 + 10) x 0.80 =
//   284.8 A carries it -> 120 mm2, IZ 2 x 284.8 = 569.6 -> 570 A; total 0.80 x 1.00 = 0.80.
// 1 MCC-1/M-101, 37 kW DOL motor, E: IB = 37 / (0.86 x 0.93) / (sqrt3 x 0.38) = 70.29 A;
//   10 mm2 (75 x 0.80 = 60 A) is short, 16 mm2 (100 + 10) x 0.80 = 88 A -> 16 mm2, IZ 88 A.
// 2 MDB/PNL-1, 100 kVA, A: IB = 100 / (sqrt3 x 0.38) = 151.93 A -> 175 AT; 50 mm2
//   (141 + 10 = 151 A) is short, 70 mm2 (179 + 10 = 189 A) -> 70 mm2, IZ 189 A; total 1.00.
// 3 MDB/PNL-2, the same in the ground (D): SB 50 mm2 (144 + 10 = 154 A >= 151.93), SCB for
//   175 AT: 70 mm2 (178 + 10 = 188 A) -> 70 mm2, IZ 188 A; total 1.00 x 1.00 x 1.00 = 1.00.
const QList<Cells> kFactorRows = {
    kRows[3],
    kRows[1],
    kRows[0],
    {{2, "MDB"}, {3, "PNL-2"}, {4, "L3P"}, {6, "100"}, {8, "3"}, {9, "4"}, {10, "0.38"},
     {23, "1"}, {30, "50"}, {33, "D"}, {44, "1"}, {51, "10"}, {71, "LSM"}, {103, "8"},
     {105, "FCV"}},
};
// Size (60), IZ (61) and total factor (42) of each row with every factor known.
const QStringList kFactorSizes = {"120㎟", "16.0㎟", "70㎟", "70㎟"};
const QStringList kFactorIz = {"570A", "88A", "189A", "188A"};
const QStringList kFactorTotals = {"0.80", "0.80", "1.00", "1.00"};

}  // namespace

// A correction factor that applies to a row and is unknown (a stored choice that is no
// position in its list) leaves the row's total factor, size, IZ and everything built on them
// "-" and its verdicts "Check", never the size of a factor left out; a factor the row's method
// does not take (the ground's of a cable in air, the tray's of a cable in the ground) is left
// out, and that row keeps its figures. The key is said with the text the file holds.
void TestCablesCommand::unknownCorrectionFactorGivesNoSize_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");  // empty: the key as the fixture stores it
    QTest::addColumn<QList<int>>("unsized");
    QTest::newRow("all known") << "" << "" << "" << QList<int>{};
    for (const char* text : {"abc", "", "nan", "3 kA", "99"})
        QTest::addRow("air ambient \"%s\"", text)
            << "IDC_PRO_2_3_COMBO1" << "기중 주위온도" << text << QList<int>{0, 1, 2};
    for (const char* text : {"abc", "-1"})
        QTest::addRow("ground ambient \"%s\"", text)
            << "IDC_PRO_2_3_COMBO2" << "지중 주위온도" << text << QList<int>{3};
    for (const char* text : {"abc", "6"})
        QTest::addRow("tray tiers \"%s\"", text)
            << "IDC_PRO_2_3_COMBO3" << "트레이 단수" << text << QList<int>{0, 1};
    for (const char* text : {"nan", "7"})
        QTest::addRow("soil resistivity \"%s\"", text)
            << "IDC_PRO_2_3_COMBO4" << "토양 열저항률" << text << QList<int>{3};
    for (const char* text : {"", "3"})
        QTest::addRow("burial depth \"%s\"", text)
            << "IDC_PRO_2_3_COMBO5" << "매설깊이" << text << QList<int>{3};
}

void TestCablesCommand::unknownCorrectionFactorGivesNoSize()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QList<int>, unsized);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), kFactorRows));
    if (!key.isEmpty())
        QVERIFY(EditProjectKey(p.project(), key.toLatin1(), text.toUtf8()));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.err, key.isEmpty() ? QString() : Expected({Condition(key, caption, text)}, p));
    QCOMPARE(r.lines.size(), kFactorRows.size());
    for (int row = 0; row < kFactorRows.size(); ++row) {
        const auto cell = [&r, row](int col) { return r.field(row, col); };
        const QString where = QStringLiteral("row %1: ").arg(row);
        if (!unsized.contains(row)) {
            QCOMPARE(cell(60), kFactorSizes[row]);
            QCOMPARE(cell(61), kFactorIz[row]);
            QCOMPARE(cell(42), kFactorTotals[row]);
            continue;
        }
        // The total factor, the sizes, IZ and the cable built on them.
        for (int col : {42, 45, 47, 50, 60, 61, 106, 110})
            QVERIFY2(cell(col) == QStringLiteral("-"),
                     qPrintable(where + QStringLiteral("column %1: %2").arg(col).arg(cell(col))));
        for (int col : {68, 70, 90})
            QVERIFY2(cell(col) == QStringLiteral("Check"),
                     qPrintable(where + QStringLiteral("column %1: %2").arg(col).arg(cell(col))));
        // The design current and the breaker rest on no factor.
        QVERIFY2(cell(13) != QStringLiteral("-") && cell(97) != QStringLiteral("-"),
                 qPrintable(where + cell(13) + QLatin1Char(' ') + cell(97)));
    }
}

// The same on the program's own library: the feeder MDB/MCC-1 (method E, code F, in air) and
// the motor beside it, on the worked conditions (30 degC: TDF 1.00; one tier, nine or more
// circuits: 0.73). By hand, with the library's single-core XLPE ampacities on method E:
// feeder IB = 400 x 0.8 / (sqrt3 x 0.38) = 486.19 A, N 2: 243.10 A a cable (500 AT: 250 A);
// 95 mm2 carries 328 x 0.73 = 239.44 A, too little, 120 mm2 383 x 0.73 = 279.59 A -> 120 mm2,
// IZ 2 x 279.59 = 559.18 -> 559 A. The motor's 80 AT: 16 mm2 100 x 0.73 = 73 A is short,
// 25 mm2 135 x 0.73 = 98.55 -> IZ 99 A. With the air ambient unknown both have no size ("-",
// "Check"): never the 95 mm2, IZ 518 A that the first ambient of the list gives (TDF 1.08:
// factor 1.08 x 0.73 = 0.79, 328 x 0.79 = 259.12 A carries 250 A; 2 x 259.12 = 518 A).
void TestCablesCommand::unknownAirAmbientOnTheProgramsLibrary_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("30 degC") << QString();
    for (const char* text : {"abc", "", "nan", "3 kA", "99"})
        QTest::addRow("\"%s\"", text) << text;
}

void TestCablesCommand::unknownAirAmbientOnTheProgramsLibrary()
{
    QFETCH(QString, text);
    const CommandProject p([&](CSevrinApp& app, const TempDriverProject& where) {
        cablefixture::SetConditions(app);
        app.ProjectPathTable.CurrentProjectPath = where.project();
        return UseDriverProject(app, where) && app.SaveMotorControlCenterSection(where.project()) &&
               app.SaveCabinetSizingSection(where.project());
    });
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[3], kRows[1]}));
    const bool known = text.isNull();
    if (!known)
        QVERIFY(EditProjectKey(p.project(), "IDC_PRO_2_3_COMBO1", text.toUtf8()));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    if (known) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(r.field(0, 32), QStringLiteral("F"));
        QCOMPARE(r.field(0, 42), QStringLiteral("0.73"));
        QCOMPARE(r.field(0, 60), QStringLiteral("120㎟"));
        QCOMPARE(r.field(0, 61), QStringLiteral("559A"));
        QCOMPARE(r.field(1, 61), QStringLiteral("99A"));
        return;
    }
    QCOMPARE(r.run.err, Expected({Condition("IDC_PRO_2_3_COMBO1", "기중 주위온도", text)}, p));
    for (int row : {0, 1}) {
        for (int col : {42, 60, 61})
            QCOMPARE(r.field(row, col), QStringLiteral("-"));
        for (int col : {68, 70})
            QCOMPARE(r.field(row, col), QStringLiteral("Check"));
    }
}

namespace {

// The worked motor feeder (kRows' MCC-1/M-101) on the program's own library and the worked
// conditions, as its schedule's row 2 beside the L3P feeder of row 1.
CommandProject MotorOnProgramLibrary()
{
    return CommandProject([](CSevrinApp& app, const TempDriverProject& where) {
        cablefixture::SetConditions(app);
        app.ProjectPathTable.CurrentProjectPath = where.project();
        return UseDriverProject(app, where) && app.SaveMotorControlCenterSection(where.project()) &&
               app.SaveCabinetSizingSection(where.project());
    });
}

}  // namespace

// The 37 kW DOL motor feeder on the program's library, its maker cell BT2 edited: a maker
// nobody can read leaves the rating unknown, so the size that carries the rating (SCB) is
// unknown, and with it the size: "-", "Check", never the size the other criteria choose.
// Hand calculation (data/MotorTable2.csv 37DOL: eta 0.945, cos 0.87; data/XlpeAmpacityTable.csv
// on method E, 30 degC TDF 1.00 x one tier of nine circuits TRAYDF 0.73; single-core from the
// 16 mm2 threshold): input 37 / 0.87 / 0.945 = 45.00 kVA, IB = 45.00 / (sqrt3 x 0.38) =
// 68.38 A. SB: 10 mm2 three-core 75 x 0.73 = 54.75 A is short, 16 mm2 single-core 100 x 0.73 =
// 73 A -> 16 mm2. LSS rating: 80 AT (63 < 68.38 <= 80). SCB for 80 A: 16 mm2 73 A is short,
// 25 mm2 135 x 0.73 = 98.55 A -> 25 mm2. SSC: 16 kA x 1000 x sqrt(0.01) / 143 = 11.19 mm2 ->
// 16 mm2. SMSTh: IMS = 68.38 x 6.5 x 1.0 = 444.45 A, sqrt(6 s) x 444.45 / 143 = 7.61 mm2 ->
// 10 mm2. S = max(16, 25, 16, 10) = 25 mm2, IZ = 98.55 -> 99 A. Without SCB the others would
// choose 16 mm2 and IZ 73 A: a smaller cable than the feeder's breaker needs.
void TestCablesCommand::unknownMakerLeavesNoSize_data()
{
    QTest::addColumn<QString>("maker");
    QTest::newRow("LSS") << "LSS";
    for (const char* maker : {"-", "XYZ", "5 kW", "-1", "", "lss"})
        QTest::addRow("\"%s\"", maker) << maker;
}

void TestCablesCommand::unknownMakerLeavesNoSize()
{
    QFETCH(QString, maker);
    const CommandProject p = MotorOnProgramLibrary();
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[0], kRows[1] + Cells{{71, maker}}}));
    const PrintedRun r = RunPrinting(p, "cables");
    // The maker's text is echoed as stored: "-1" there is no figure printed.
    const QString echoed = QStringLiteral("printed line 2, field 71: \"-1\" in -1");
    QVERIFY2(r.failure.isEmpty() || (maker == QLatin1String("-1") && r.failure == echoed),
             qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    const auto cell = [&r](int col) { return r.field(1, col); };
    // What rests on the load alone stands.
    QCOMPARE(cell(13), QStringLiteral("68.38"));
    QCOMPARE(cell(45), QStringLiteral("16㎟"));
    QCOMPARE(cell(54), QStringLiteral("16㎟"));
    QCOMPARE(cell(59), QStringLiteral("10㎟"));
    if (maker == QLatin1String("LSS")) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        const Cells sized = {{46, "80AT"}, {47, "25㎟"}, {60, "25.0㎟"}, {61, "99A"},
                             {97, "80"},   {68, "OK"},  {70, "OK"},     {106, "25.0㎟"}};
        for (const auto& [col, text] : sized)
            QCOMPARE(cell(col), text);
        return;
    }
    QCOMPARE(r.run.err, Expected({Cell(71, "메이커", maker)}, p));
    // No rating, so no SCB, no size and nothing built on one.
    for (int col : {46, 47, 50, 60, 61, 67, 96, 97, 102, 106, 108, 109, 110})
        QVERIFY2(cell(col) == QStringLiteral("-"),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(cell(col))));
    for (int col : {68, 70, 90})
        QCOMPARE(cell(col), QStringLiteral("Check"));
}

// The same motor feeder with its parallel count (AS2) edited: a count of conductors is a whole
// number; anything else is named, and every figure divided by it is "-", never the figures of
// a count rounded for the list. Two cables, by hand (tables as above): IB / 2 = 34.19 A: 4 mm2
// 42 x 0.73 = 30.66 A is short, 6 mm2 54 x 0.73 = 39.42 A -> SB 6 mm2; SCB for 80 / 2 = 40 A:
// 6 mm2 is short, 10 mm2 75 x 0.73 = 54.75 A -> 10 mm2; SSC 11.19 / 2 = 5.60 -> 6 mm2; SMSTh
// 7.61 / 2 = 3.80 -> 4 mm2; S = 10 mm2 (multi-core, one line a cable: 2L), IZ = 2 x 54.75 =
// 109.5 -> 110 A.
void TestCablesCommand::parallelCountIsWhole_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<Cells>("expected");  // empty: the count is refused
    const Cells one = {{44, "1"}, {45, "16㎟"}, {47, "25㎟"}, {60, "25.0㎟"}, {61, "99A"}, {109, "3L"}};
    const Cells two = {{44, "2"}, {45, "6㎟"}, {47, "10㎟"}, {54, "6㎟"}, {59, "4㎟"},
                       {60, "10㎟"}, {61, "110A"}, {109, "2L"}};
    QTest::newRow("1") << "1" << one;
    QTest::newRow("empty") << "" << one;
    QTest::newRow("2") << "2" << two;
    QTest::newRow("2.0") << "2.0" << two;
    for (const char* count : {"1.5", "0.5", "2.5", "1e-3"})
        QTest::addRow("%s", count) << count << Cells{};
}

void TestCablesCommand::parallelCountIsWhole()
{
    QFETCH(QString, count);
    QFETCH(Cells, expected);
    const CommandProject p = MotorOnProgramLibrary();
    QVERIFY(p.ok());
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[0], kRows[1] + Cells{{44, count}}}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 2);
    const auto cell = [&r](int col) { return r.field(1, col); };
    if (!expected.isEmpty()) {
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        for (const auto& [col, text] : expected)
            QVERIFY2(cell(col) == text, qPrintable(QStringLiteral("column %1: %2, expected %3")
                                                       .arg(col).arg(cell(col), text)));
        return;
    }
    QCOMPARE(r.run.err, Expected({Cell(44, "병렬도체수", count)}, p));
    // IB and the breaker for it do not rest on the count.
    for (const auto& [col, text] : Cells{{13, "68.38"}, {46, "80AT"}, {97, "80"}})
        QCOMPARE(cell(col), text);
    // The count, the current per cable and every size divided by the count.
    for (int col : {44, 45, 47, 53, 54, 58, 59, 60, 61, 109})
        QVERIFY2(cell(col) == QStringLiteral("-"),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(cell(col))));
    for (int col : {68, 70})
        QCOMPARE(cell(col), QStringLiteral("Check"));
}

// A motor's starting method (O3) with blanks around it, M-303 of 0.75 kW on the program's
// library: read as its rule reads it, without the blanks, it is the reactor start the motor
// tables hold, never an unknown motor whose efficiency and power factor fall back to 0.90
// and 0.80 (1.04 kVA, 1.58 A, and nothing said). By hand (data/MotorTable2.csv 0.75리액터:
// eta 0.855, cos 0.72): input = 0.75 / 0.72 / 0.855 = 1.218 kVA, IB = 1.218 / (sqrt3 x 0.38)
// = 1.85 A.
void TestCablesCommand::startingMethodIsReadWithoutItsBlanks_data()
{
    QTest::addColumn<QString>("method");
    for (const char* method : {"리액터", " 리액터", "리액터 ", "  리액터  "})
        QTest::addRow("\"%s\"", method) << QString::fromUtf8(method);
}

void TestCablesCommand::startingMethodIsReadWithoutItsBlanks()
{
    QFETCH(QString, method);
    const CommandProject p = MotorOnProgramLibrary();
    QVERIFY(p.ok());
    const Cells motor = {{2, "MCC-3"}, {3, "M-303"}, {4, "M"}, {5, "0.75"}, {8, "3"}, {9, "3"},
                         {10, "0.38"}, {14, method}, {23, "1"}, {30, "21"}, {33, "A"},
                         {44, "1"}, {71, "LSM"}, {105, "FCV"}};
    QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {motor}));
    const PrintedRun r = RunPrinting(p, "cables");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    QCOMPARE(r.lines.size(), 1);
    const Cells expected = {{7, "1.22"}, {11, "0.85"}, {12, "0.72"}, {13, "1.85"}, {14, "리액터"}};
    for (const auto& [col, text] : expected)
        QVERIFY2(r.field(0, col) == text, qPrintable(QStringLiteral("column %1: %2, expected %3")
                                                         .arg(col).arg(r.field(0, col), text)));
}

// A stored row the calculation has not reached (typed into "_40" by hand, or an imported row
// filled in there) with a required cell left empty: the run computes the row, so it says the
// cell as it says "abc" there, and the figures resting on it are "-". The row is the sound
// feeder of kRows (70 mm2 by hand in refusedInputGivesNoFigureBuiltOnIt).
void TestCablesCommand::emptyRequiredCellIsNamed_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("dependent");  // a figure that rests on the cell
    QTest::newRow("load kind") << 4 << "부하종류" << 13;
    QTest::newRow("phases") << 8 << "상" << 13;
    QTest::newRow("wires") << 9 << "선" << 91;
    QTest::newRow("voltage") << 10 << "전압" << 13;
    QTest::newRow("distance") << 30 << "거리" << 49;
    QTest::newRow("method") << 33 << "공사방법" << 60;
    QTest::newRow("maker") << 71 << "메이커" << 60;
}

void TestCablesCommand::emptyRequiredCellIsNamed()
{
    QFETCH(int, column);
    QFETCH(QString, caption);
    QFETCH(int, dependent);
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    for (const QString& text : {QStringLiteral(""), QStringLiteral("abc")}) {
        QVERIFY(cablefixture::WriteStoredCableRows(p.app(), {kRows[0], kRows[0] + Cells{{column, text}}}));
        const PrintedRun r = RunPrinting(p, "cables");
        QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
        QCOMPARE(r.run.err, Expected({Cell(column, caption, text)}, p));
        QCOMPARE(r.lines.size(), 2);
        QCOMPARE(r.field(0, 60), QStringLiteral("70㎟"));
        QCOMPARE(r.field(1, dependent), QStringLiteral("-"));
    }
}

void TestCablesCommand::scheduleMissingPrintsNothingUnreadableFails()
{
    const CommandProject p(cablefixture::StoreFixtureLibraryAndWorkedConditions);
    QVERIFY(p.ok());
    VerifyWorkbookMissingThenUnreadable(p, "P1_40.xlsx", "cables");
}

QTEST_GUILESS_MAIN(TestCablesCommand)
#include "tst_cablescmd.moc"
