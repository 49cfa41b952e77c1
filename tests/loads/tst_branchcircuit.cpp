// Branch-circuit sizing worked by hand over the fixture tables (boardfixture.h: HFIX and XLPE
// ampacities of IEC 60364-5-52, HFIX impedances, breaker ratings 10..125 A), and the list
// rules of the circuit area: row kinds, subtotal groups, the four-case delete, the input checks,
// and rows whose inputs or design conditions are no numbers.
#include "loads/core/boardcircuitinputs.h"
#include "loads/core/boardschedule.h"
#include "loads/core/branchcircuit.h"

#include "boardfixture.h"
#include "circuitinputs.h"
#include "common/unprintable.h"
#include "app/core/sevrin.h"

#include <QTest>

#include <limits>

namespace {

using Cells = QList<QPair<int, QString>>;

// pf 0.9, tN 0.01 s, expected fault current 80 % of the breaking capacity, SSC margin 1.0,
// single-core from 16 mm2.
BranchCircuitConditions Conditions()
{
    BranchCircuitConditions c;
    c.singleCoreThreshold = 16;
    c.breakerTripTime = 0.01;
    c.loadPowerFactor = 0.9;
    c.faultCurrentRatingPct = 80;
    c.conductorMarginFactor = 1.0;
    return c;
}

QList<QStringList> Rows(const QList<QPair<QString, QString>>& keys)
{
    QList<QStringList> rows;
    for (const auto& [no, subtotal] : keys) {
        QStringList cells(kCircuitColumnCount);
        cells[CcNo] = no;
        cells[CcSubtotal] = subtotal;
        rows.append(cells);
    }
    return rows;
}

std::vector<QStringList> Vec(const QList<QStringList>& rows)
{
    return {rows.begin(), rows.end()};
}

}  // namespace

class TestBranchCircuit : public QObject
{
    Q_OBJECT

private slots:
    void sizesCircuits_data();
    void sizesCircuits();
    void i2FactorsAroundSixtyThreeAmps_data();
    void i2FactorsAroundSixtyThreeAmps();
    void noFaultCurrentGivesNoFiniteTz();
    void manualSizeReplacesOnlyTheSelectedSize();
    void rowKinds();
    void rowKindOfAWholeKey_data();
    void rowKindOfAWholeKey();
    void subtotalGroupLoad();
    void onlyAClosingRowRestsOnTheRowsAbove_data();
    void onlyAClosingRowRestsOnTheRowsAbove();
    void deletePlans_data();
    void deletePlans();
    void inputCheck_data();
    void inputCheck();
    void quantityCheckNamesTheField_data();
    void quantityCheckNamesTheField();
    void nonsenseInputsGiveNoFigures_data();
    void nonsenseInputsGiveNoFigures();
    void refusedPhaseKeepsOnlyTheLoad_data();
    void refusedPhaseKeepsOnlyTheLoad();
    void poleCountThatIsNoNumberKeepsOnlyTheLoad_data();
    void poleCountThatIsNoNumberKeepsOnlyTheLoad();
    void sizeNeedsTheShortCircuitCriterion_data();
    void sizeNeedsTheShortCircuitCriterion();
    void figuresNoTableGives_data();
    void figuresNoTableGives();
    void currentAtTheLargestAmpacityTakesTheLargestSize_data();
    void currentAtTheLargestAmpacityTakesTheLargestSize();
    void conductorBeyondItsTableIsNamed_data();
    void conductorBeyondItsTableIsNamed();
    void unreadableKindIsNamed_data();
    void unreadableKindIsNamed();
    void sectionStepsKeepTheTableAnswer_data();
    void sectionStepsKeepTheTableAnswer();
    void ratingIsTheFirstNotBelowTheCurrent_data();
    void ratingIsTheFirstNotBelowTheCurrent();
    void designConditionsThatAreNoNumber();
    void airTemperatureDeratesHfixInAir_data();
    void airTemperatureDeratesHfixInAir();
    void refusedDesignConditionsNameTheirKey();
    void onlyComputedCircuitsReadTheConditions_data();
    void onlyComputedCircuitsReadTheConditions();
    void recomputeKeepsSubtotalsAndLinkedLoads();
    void closingRowRefusalNamesEveryUnreadableMemberCell_data();
    void closingRowRefusalNamesEveryUnreadableMemberCell();
    void groupRowsFollowOneWalk_data();
    void groupRowsFollowOneWalk();
};

void TestBranchCircuit::sizesCircuits_data()
{
    QTest::addColumn<CircuitCells>("row");
    QTest::addColumn<Cells>("expected");

    // Lighting, 56 VA x 10 on L2, 20 m, CBR curve 10, two poles, HFIX method A, ISMIN 1.9586 kA:
    //  SL = 560 VA; IB = 560 / 220 = 2.545 A; CBR rating for 2.545 A = 10 A (100 AF, 25 kA,
    //  expected 25 x 0.8 = 20 kA); SB = SCB = 1.5 (HFIX2A 19 A); Ssc = 1958.6 x sqrt(0.01) / 143
    //  = 1.37 mm2 -> SSC 1.5; S = 1.5; I2 = 1.3 x 10 = 13 < 1.45 x 19 = 27.55: OK;
    //  SCR = 1958.6 / 10 = 196; tZ = (143 x 1.5 / 1958.6)^2 = 0.0120 s > 0.01: OK.
    //  Voltage drop, IEC 60364-5-52 Annex G, u = b (rho L / S cos + lambda L sin) IB with b = 2:
    //  R = 15.4287 ohm/km x 0.020 km = 0.3086 ohm, X = 0.1239 x 0.020 = 0.0025 ohm,
    //  sin = sqrt(1 - 0.81) = 0.4359; u = 2 x 2.545 x (0.3086 x 0.9 + 0.0025 x 0.4359)
    //  = 1.42 V; 1.42 / 220 = 0.65 %. Method A with HFIX: "A1".
    QTest::addRow("single-phase HFIX on CBR")
        << CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586")
        << Cells{{4, "560.00"}, {6, "-"}, {7, "560.00"}, {8, "-"}, {9, "2.55"}, {13, "100.00"},
                 {14, "10.00"}, {15, "10.00"}, {16, "OK"}, {17, "OK"}, {19, "1.50"}, {20, "A1"},
                 {22, "1.50"}, {23, "1.50"}, {24, "-"}, {25, "1.50"}, {26, "1.50"}, {27, "-"},
                 {28, "0.65"}, {29, "1.50"}, {32, "-"}, {33, "-"}, {34, "-"}, {35, "1.30"},
                 {36, "13.00"}, {37, "27.55"}, {38, "0.01"}, {39, "10"}, {40, "196"}, {41, "0.01"},
                 {42, "20.00"}, {44, "1.96"}, {46, "2.55"}, {47, "10.00"}, {48, "19.00"},
                 {49, "-"}, {50, "19.00"}, {51, "20.00"}, {52, "0.65"}, {53, "1.42"},
                 {54, "0.31"}, {55, "0.90"}, {56, "0.0025"}, {57, "0.44"}, {58, "1.37"}};

    // Three-phase, 1000 VA x 3 on all phases, 50 m, MCCB curve C, three poles, FCV method B,
    // ISMIN 5 kA: IB = 3000 / (sqrt3 x 380) = 4.56 A; MCCB3 10 A (100 AF, 35 kA -> 28 kA);
    // SB = SCB = 1.5 (CABLE3B 19.5 A); Ssc = 5000 x 0.1 / 143 = 3.50 -> SSC 4 wins; IZ of 4 mm2
    // (3B) = 35 A, 1.45 IZ = 50.75 > I2 = 13; tZ = (143 x 4 / 5000)^2 = 0.0131 s: OK.
    // Annex G, three-phase line-to-line: u = sqrt3 x IB x (R cos + X sin), IB x sqrt3 = 7.895 A;
    // R = 5.8783 x 0.05 = 0.2939 ohm, X = 0.1126 x 0.05 = 0.0056 ohm; u = 7.895 x (0.2645 +
    // 0.0025) = 2.11 V, 2.11 / 380 = 0.55 %. Method B, FCV below 16 mm2: "B2".
    QTest::addRow("three-phase FCV on MCCB, SSC governs")
        << CircuitInputs("1000", "3", "A", "50", "MCCB|C", "3", "FCV", "B", "5")
        << Cells{{4, "3000.00"}, {6, "1000.00"}, {7, "1000.00"}, {8, "1000.00"}, {9, "4.56"},
                 {13, "100.00"}, {14, "10.00"}, {16, "OK"}, {17, "OK"}, {19, "4.00"}, {20, "B2"},
                 {22, "1.50"}, {23, "-"}, {24, "1.50"}, {25, "1.50"}, {29, "4.00"}, {34, "1.30"},
                 {36, "13.00"}, {37, "50.75"}, {39, "10"}, {40, "500"}, {41, "0.01"}, {42, "28.00"},
                 {44, "5.00"}, {48, "-"}, {49, "35.00"}, {50, "35.00"}, {52, "0.55"}, {53, "2.11"},
                 {54, "0.29"}, {56, "0.0056"}, {58, "3.50"}};

    // MCB above 63 A: 15 kVA single-phase on L1, 10 m, HFIX method B, ISMIN 6 kA:
    // IB = 68.18 A -> 80 A (100 AF, 6 kA); SB = 10 (HFIX2B 75 A), SCB = 16 (100 A for 80 A),
    // SSC = 6 (Ssc = 6000 x 0.1 / 143 = 4.20); S = 16; I2 = 1.52 x 80 = 121.6 < 1.45 x 100:
    // OK; SCR = 75; tZ = (143 x 16 / 6000)^2 = 0.15 s; curve D: 20 x.
    // Annex G: u = 2 x 68.18 x (0.014666 x 0.9 + 0.001018 x 0.4359) = 1.86 V = 0.85 %.
    QTest::addRow("MCB above 63 A, SCB governs")
        << CircuitInputs("15000", "1", "L1", "10", "MCB|D", "2", "HFIX", "B", "6")
        << Cells{{6, "15000.00"}, {7, "-"}, {9, "68.18"}, {13, "100.00"}, {14, "80.00"},
                 {16, "OK"}, {17, "OK"}, {19, "16.00"}, {20, "B1"}, {22, "10.00"}, {25, "16.00"},
                 {29, "6.00"}, {32, "1.52"}, {36, "121.60"}, {37, "145.00"}, {39, "20"},
                 {40, "75"}, {41, "0.15"}, {42, "4.80"}, {53, "1.86"}, {52, "0.85"},
                 {56, "0.0010"}};

    // The adiabatic check failing: the lighting circuit with 25 kA at its terminals:
    // Ssc = 25000 x 0.1 / 143 = 17.48 -> SSC 25 governs; tZ = (143 x 25 / 25000)^2 = 0.0204 s,
    // just above tN.
    QTest::addRow("large fault current, SSC 25")
        << CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "25")
        << Cells{{17, "OK"}, {19, "25.00"}, {29, "25.00"}, {41, "0.02"}, {58, "17.48"}};

    // Two-pole MCCB reads the two-pole tables (14 kA -> 11.2 kA expected); no ISMIN: the
    // expected fault current is used (column 44 = column 42). IB = 2200 / 220 = 10 A -> 10 A;
    // Ssc = 11200 x 0.1 / 143 = 7.83 -> SSC 10 mm2, whose two-core D1 ampacity is 71 A.
    QTest::addRow("two-pole MCCB, no ISMIN")
        << CircuitInputs("2200", "1", "L3", "0", "MCCB|C", "2", "FCV", "D", "")
        << Cells{{9, "10.00"}, {14, "10.00"}, {8, "2200.00"}, {20, "D1"}, {42, "11.20"},
                 {44, "11.20"}, {24, "1.50"}, {29, "10.00"}, {19, "10.00"}, {49, "71.00"}, {53, "0.00"}};

    // Method E with a single-core size (25 mm2 at the 16 mm2 threshold) gives "F".
    QTest::addRow("method E single-core")
        << CircuitInputs("1000", "1", "L1", "10", "MCB|C", "2", "FCV", "E", "25")
        << Cells{{19, "25.00"}, {20, "F"}};
}

void TestBranchCircuit::sizesCircuits()
{
    QFETCH(CircuitCells, row);
    QFETCH(Cells, expected);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    const CircuitCells inputs = row;
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    for (const auto& [col, text] : expected)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: \"%2\", expected \"%3\"")
                                .arg(col).arg(row[std::size_t(col)], text)));
    // The inputs stay as typed.
    for (int col : {0, 1, 2, 3, 5, 10, 11, 12, 18, 21, 31, 43, 45})
        QCOMPARE(row[std::size_t(col)], inputs[std::size_t(col)]);
    for (const QString& cell : row) {
        QVERIFY2(FindUnprintableFigure(cell).isEmpty(), qPrintable(cell));
    }
}

// The fixture library with its conductor tables cut after the first `sizes` sizes: a current
// above the ampacity of the last size left is beyond them, and they answer it with their last
// row.
static boardfixture::TableLookup LibraryEndingAt(int sizes)
{
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    for (const char* name : {"HFIX2A", "HFIX2B", "HFIX3A", "HFIX3B", "HFIXAC", "CABLEC", "CABLE1A",
                             "CABLE1B", "CABLE1D", "CABLE1E", "CABLE3A", "CABLE3B", "CABLE3D",
                             "CABLE3E"})
        lookup.tables[name] = lookup.tables[name].mid(0, sizes);
    return lookup;
}

// The fixture library cut after its fifth size (10 mm2).
static boardfixture::TableLookup LibraryEndingAtTenSquare()
{
    return LibraryEndingAt(5);
}

void TestBranchCircuit::figuresNoTableGives_data()
{
    QTest::addColumn<bool>("shortLibrary");
    QTest::addColumn<double>("manualSize");  // NO_VALUE: sized by the rules
    QTest::addColumn<CircuitCells>("row");
    QTest::addColumn<Cells>("expected");

    // 33 kVA on all phases, MCCB curve C, three poles, FCV method A, ISMIN 3 kA:
    //  IB = 33000 / (sqrt3 x 380) = 50.14 A -> MCCB3 63 A; SB = 10 mm2 (CABLE3A: 51 A >= 50.14),
    //  SCB = 16 mm2 (68 A >= 63); Ssc = 3000 x sqrt(0.01) / 143 = 2.10 -> SSC 2.5; S = 16;
    //  IZ (CABLEC 3A, 16 mm2) = 68 A, 1.45 x 68 = 98.60 > I2 = 1.3 x 63 = 81.90: OK;
    //  tZ = (143 x 16 / 3000)^2 = 0.58 s > 0.01 s: OK. 16 mm2 is single-core at the threshold 16:
    //  "A1".
    const CircuitCells fcv = CircuitInputs("33000", "1", "A", "20", "MCCB|C", "3", "FCV", "A", "3");
    QTest::addRow("FCV within its table") << false << NO_VALUE << fcv
        << Cells{{9, "50.14"}, {14, "63.00"}, {22, "10.00"}, {24, "10.00"}, {25, "16.00"},
                 {27, "16.00"}, {29, "2.50"}, {19, "16.00"}, {20, "A1"}, {34, "1.30"},
                 {36, "81.90"}, {49, "68.00"}, {50, "68.00"}, {37, "98.60"}, {41, "0.58"},
                 {16, "OK"}, {17, "OK"}};
    // The same circuit on a library ending at 10 mm2 (CABLE3A up to 51 A): IB 50.14 A still has
    // its 10 mm2, the rating 63 A has none. The last row's 10 mm2 was taken for SCB (S = 10,
    // IZ 51).
    QTest::addRow("FCV rating beyond its table") << true << NO_VALUE << fcv
        << Cells{{22, "10.00"}, {24, "10.00"}, {25, "-"}, {27, "-"}, {19, "-"}, {49, "-"},
                 {50, "-"}, {37, "-"}, {36, "81.90"}, {14, "63.00"}, {16, "Chk"}, {17, "Chk"}};
    // 15 kVA on L1, MCB curve D, two poles, HFIX method B, 6 kA: IB = 15000 / 220 = 68.18 A ->
    // 80 A. HFIX2B up to 10 mm2 carries 75 A: SB 10 mm2, the rating 80 A beyond.
    QTest::addRow("HFIX rating beyond its table")
        << true << NO_VALUE << CircuitInputs("15000", "1", "L1", "10", "MCB|D", "2", "HFIX", "B", "6")
        << Cells{{22, "10.00"}, {23, "10.00"}, {25, "-"}, {26, "-"}, {19, "-"}, {48, "-"},
                 {50, "-"}, {37, "-"}, {36, "121.60"}, {16, "Chk"}, {17, "Chk"}};
    // The 33 kVA circuit with 400 mm2 chosen by hand: beyond CABLEC (300 mm2 the largest), whose
    // last row gave IZ 396 A and an OK.
    QTest::addRow("manual size beyond the ampacities") << false << 400.0 << fcv
        << Cells{{19, "400.00"}, {25, "16.00"}, {49, "-"}, {50, "-"}, {37, "-"}, {36, "81.90"},
                 {16, "Chk"}, {52, "-"}, {54, "-"}};
    // HFIX in the ground (method D): no HFIX table and no cable one serves it. SB, SCB and IZ
    // were the product of two absent values, 1 (IZ 1.00, S = SSC 2.5).
    // IB = 1000 / 220 = 4.55 A -> MCB 10 A, I2 = 1.45 x 10 = 14.50; Ssc = 3000 x 0.1 / 143 =
    // 2.10 -> SSC 2.5.
    const CircuitCells hfixD = CircuitInputs("1000", "1", "L1", "10", "MCB|C", "2", "HFIX", "D", "3");
    QTest::addRow("HFIX method D") << false << NO_VALUE << hfixD
        << Cells{{22, "-"}, {23, "-"}, {24, "-"}, {25, "-"}, {26, "-"}, {27, "-"}, {29, "2.50"},
                 {19, "-"}, {48, "-"}, {49, "-"}, {50, "-"}, {37, "-"}, {36, "14.50"},
                 {20, "D1"}, {16, "Chk"}, {17, "Chk"}};
    QTest::addRow("HFIX method D, size by hand") << false << 2.5 << hfixD
        << Cells{{19, "2.50"}, {22, "-"}, {50, "-"}, {37, "-"}, {16, "Chk"}};
    // The lighting circuit of sizesCircuits (HFIX method A, 2.55 A on a 10 A CBR) with 400 mm2
    // chosen by hand: beyond HFIXAC and the HFIX impedances (300 mm2 the largest). Their last
    // rows gave IZ 486 A, 1.45 IZ 704.70 and an OK, and the drop of 300 mm2. tZ rests on the
    // section alone: (143 x 400 / 1958.6)^2 = 852.90 s > tN: OK.
    QTest::addRow("manual HFIX size beyond its tables") << false << 400.0
        << CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586")
        << Cells{{19, "400.00"}, {22, "1.50"}, {48, "-"}, {50, "-"}, {37, "-"}, {16, "Chk"},
                 {28, "-"}, {52, "-"}, {53, "-"}, {54, "-"}, {56, "-"}, {41, "852.90"},
                 {17, "OK"}, {20, "A1"}};
    // A breaker of none of the four types has no I2 factor; I2 was the rating itself (63.00,
    // OK against 98.60). The size does not rest on it: 16 mm2 as above.
    QTest::addRow("breaker type with no I2 factor") << false << NO_VALUE
        << CircuitInputs("33000", "1", "A", "20", "ACB|C", "3", "FCV", "A", "3")
        << Cells{{32, "-"}, {33, "-"}, {34, "-"}, {35, "-"}, {36, "-"}, {37, "98.60"},
                 {19, "16.00"}, {16, "Chk"}};
}

void TestBranchCircuit::figuresNoTableGives()
{
    QFETCH(bool, shortLibrary);
    QFETCH(double, manualSize);
    QFETCH(CircuitCells, row);
    QFETCH(Cells, expected);
    boardfixture::TableLookup lookup = shortLibrary ? LibraryEndingAtTenSquare() : boardfixture::MakeLookup();
    CalcBranchCircuitRow(row, IsNoValue(manualSize) ? 0 : 2, 0.0, manualSize, Conditions(), lookup);
    for (const auto& [col, text] : expected)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: \"%2\", expected \"%3\"")
                                .arg(col).arg(row[std::size_t(col)], text)));
    // No criterion, ampacity or I2 factor is ever the 1 of an empty product.
    for (int col : {22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 48, 49, 50})
        QVERIFY2(row[std::size_t(col)] != QStringLiteral("1.00"), qPrintable(QString::number(col)));
}

// A current equal to the largest ampacity of its column is carried by the largest size: it is
// within the table, not beyond it. A hair above has no size. Ampacities of IEC 60364-5-52
// (fixture tables, boardfixture.h): Table B.52.3, HFIX two loaded conductors method B1, 10 mm2
// 75 A; Table B.52.12, XLPE two-core method E, 6 mm2 63 A. The library is cut after that size.
void TestBranchCircuit::currentAtTheLargestAmpacityTakesTheLargestSize_data()
{
    QTest::addColumn<int>("sizes");  // sizes left in the conductor tables
    QTest::addColumn<CircuitCells>("row");
    QTest::addColumn<Cells>("expected");
    // 16500 VA on L1, two poles: IB = 16500 / 220 = 75.00 A = the 75 A of 10 mm2 (HFIX2B):
    // SB 10 mm2. The rating, MCCB2 80 A, is beyond 75 A: SCB and the size "-".
    QTest::addRow("HFIX B1 at 75 A")
        << 5 << CircuitInputs("16500", "1", "L1", "10", "MCCB|C", "2", "HFIX", "B", "3")
        << Cells{{9, "75.00"}, {14, "80.00"}, {22, "10.00"}, {23, "10.00"}, {25, "-"}, {19, "-"}};
    // 16502.2 VA: IB = 75.01 A, above 75 A: no size.
    QTest::addRow("HFIX B1 at 75.01 A")
        << 5 << CircuitInputs("16502.2", "1", "L1", "10", "MCCB|C", "2", "HFIX", "B", "3")
        << Cells{{9, "75.01"}, {22, "-"}, {23, "-"}, {19, "-"}};
    // 13860 VA on L1, two poles: IB = 13860 / 220 = 63.00 A, MCCB2 63 A: both equal the 63 A
    // of 6 mm2 (CABLE1E): SB = SCB = 6 mm2. SSC: 3000 x sqrt(0.01) / 143 = 2.10 -> 2.5 mm2.
    // S = 6 mm2, IZ 63 A; I2 = 1.3 x 63 = 81.90 < 1.45 x 63 = 91.35: OK; tZ = (143 x 6 /
    // 3000)^2 = 0.08 s > 0.01 s: OK; multi-core below 16 mm2 in method E: "E". Annex G, b = 2:
    // R = 3.9274 x 0.010 = 0.0393 ohm, X = 0.1078 x 0.010 = 0.0011 ohm; u = 2 x 63 x (0.0393 x
    // 0.9 + 0.0011 x 0.4359) = 4.51 V = 2.05 % of 220 V.
    QTest::addRow("FCV two-core E at 63 A")
        << 4 << CircuitInputs("13860", "1", "L1", "10", "MCCB|C", "2", "FCV", "E", "3")
        << Cells{{9, "63.00"}, {14, "63.00"}, {22, "6.00"}, {24, "6.00"}, {25, "6.00"},
                 {27, "6.00"}, {29, "2.50"}, {19, "6.00"}, {49, "63.00"}, {50, "63.00"},
                 {36, "81.90"}, {37, "91.35"}, {16, "OK"}, {41, "0.08"}, {17, "OK"}, {20, "E"},
                 {53, "4.51"}, {52, "2.05"}};
    // 13862.2 VA: IB = 63.01 A (MCCB2 80 A), above 63 A: no size.
    QTest::addRow("FCV two-core E at 63.01 A")
        << 4 << CircuitInputs("13862.2", "1", "L1", "10", "MCCB|C", "2", "FCV", "E", "3")
        << Cells{{9, "63.01"}, {14, "80.00"}, {22, "-"}, {25, "-"}, {19, "-"}, {50, "-"},
                 {16, "Chk"}, {17, "Chk"}};
}

void TestBranchCircuit::currentAtTheLargestAmpacityTakesTheLargestSize()
{
    QFETCH(int, sizes);
    QFETCH(CircuitCells, row);
    QFETCH(Cells, expected);
    boardfixture::TableLookup lookup = LibraryEndingAt(sizes);
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    for (const auto& [col, text] : expected)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: \"%2\", expected \"%3\"")
                                .arg(col).arg(row[std::size_t(col)], text)));
}

// A current the conductor must carry above the largest ampacity of its table is said with
// the table, the current and that ampacity; one within the rounding of its own computation of
// that ampacity is carried by the largest size. Ampacities of IEC 60364-5-52 (fixture tables,
// boardfixture.h), the library cut after 10 mm2: Table B.52.3 HFIX method A1 two loaded
// conductors 61 A, three 54 A; Table B.52.12 XLPE three-core A2 51 A.
void TestBranchCircuit::conductorBeyondItsTableIsNamed_data()
{
    QTest::addColumn<CircuitCells>("row");
    QTest::addColumn<QString>("sb");          // column 22
    QTest::addColumn<QString>("table");       // the conductor table said, "" for none
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("largest");
    // By hand, 35544.65 VA / (sqrt3 x 380 V) = 54.0045 A, 0.0045 A above the 54 A of HFIX3A
    // (shown 54.00): no size for IB. MCCB3 63 A.
    QTest::addRow("HFIX3A, IB 0.0045 A above its largest")
        << CircuitInputs("35544.65", "1", "A", "10", "MCCB|C", "3", "HFIX", "A", "3")
        << "-" << "HFIX3A" << "IB" << 35544.65 / (1.7320508075688772 * 380.0) << 54.0;
    // By hand, 8.8 VA x 1525 = 13420 VA (13420.000000000002 in binary), / 220 V = 61 A, the
    // largest of HFIX2A: 10 mm2 carries it. The rating, MCB 63 A, does not.
    QTest::addRow("HFIX2A, IB at its largest as computed in binary")
        << CircuitInputs("8.8", "1525", "L1", "10", "MCB|C", "2", "HFIX", "A", "3")
        << "10.00" << "HFIX2A" << "AT" << 63.0 << 61.0;
    // By hand, 33000 VA / (sqrt3 x 380 V) = 50.14 A within CABLE3A's 51 A (10 mm2); MCCB3 63 A
    // beyond it.
    QTest::addRow("CABLE3A, the rating beyond")
        << CircuitInputs("33000", "1", "A", "20", "MCCB|C", "3", "FCV", "A", "3")
        << "10.00" << "CABLE3A" << "AT" << 63.0 << 51.0;
    // By hand, 11000 VA / 220 V = 50 A: 10 mm2 of HFIX2A (61 A); MCB 50 A too. Nothing said.
    QTest::addRow("HFIX2A, within") << CircuitInputs("11000", "1", "L1", "10", "MCB|C", "2", "HFIX", "A", "3")
                                    << "10.00" << "" << "" << 0.0 << 0.0;
}

void TestBranchCircuit::conductorBeyondItsTableIsNamed()
{
    QFETCH(CircuitCells, row);
    QFETCH(QString, sb);
    QFETCH(QString, table);
    QFETCH(QString, currentName);
    QFETCH(double, current);
    QFETCH(double, largest);
    boardfixture::TableLookup lookup = LibraryEndingAtTenSquare();
    const BreakerBeyondTable b = CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    QVERIFY(!b.beyond());
    QCOMPARE(row[22], sb);
    QCOMPARE(b.conductorTable, table);
    QCOMPARE(b.conductorCurrentName, currentName);
    QCOMPARE(b.conductorCurrent, current);
    QCOMPARE(b.conductorLargest, largest);
    // Beyond the table, the size and what rests on it are unknown.
    if (!table.isEmpty())
        QCOMPARE(row[CcSize], QStringLiteral("-"));
}

// A breaker type, conductor type or installation method none of the form's (an empty cell, a
// text in another case or with blanks, one no table knows) is named by its cell, and what rests
// on it is "-" with "Chk": for the conductor and the method, the size (no table serves an
// unknown one; it is not a method that "does not apply"); for the breaker type, I2 (no factor).
// The load, its current and the board's sums stay. Before, nothing named the cell. The
// lighting circuit of sizesCircuits: 560 VA, IB 2.55 A, CBR 10 A, 1.5 mm2, I2 13.00.
void TestBranchCircuit::unreadableKindIsNamed_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");  // the cell's text
    QTest::addColumn<Cells>("expected");
    // The size unknown: SB, SCB, IZ, 1.45 IZ, the drop and tZ "-"; the breaker stays (10 A)
    // and so does SSC (1.37 -> 1.5 mm2), which rests on the fault current alone.
    const Cells noSize = {{19, "-"}, {22, "-"}, {23, "-"}, {24, "-"}, {25, "-"}, {26, "-"},
                          {27, "-"}, {29, "1.50"}, {37, "-"}, {41, "-"}, {48, "-"}, {49, "-"},
                          {50, "-"}, {52, "-"}, {14, "10.00"}, {36, "13.00"}, {16, "Chk"},
                          {17, "Chk"}, {20, "-"}};
    for (const QString& method : {QString(), QStringLiteral(" "), QStringLiteral("-"),
                                  QStringLiteral("a"), QStringLiteral("A A"), QStringLiteral("C"),
                                  QStringLiteral("A1")})
        QTest::addRow("method \"%s\"", qPrintable(method)) << int(CcMethod) << method << noSize;
    for (const QString& conductor : {QString(), QStringLiteral("hfix"), QStringLiteral("HF IX"),
                                     QStringLiteral("XYZ"), QStringLiteral("FR8")})
        QTest::addRow("conductor \"%s\"", qPrintable(conductor)) << int(CcConductor) << conductor << noSize;
    // No I2 factor: I2 and 1.45 IZ against it unknown, the thermal verdict "Chk". Any type but
    // the four takes the three-pole MCCB table: 10 A (100 AF, 35 kA, expected 28 kA). The size
    // does not rest on the type: 1.5 mm2 (IZ 19 A), and tZ = (143 x 1.5 / 1958.6)^2 = 0.0120 s:
    // OK.
    const Cells noI2 = {{32, "-"}, {33, "-"}, {34, "-"}, {35, "-"}, {36, "-"}, {16, "Chk"},
                        {14, "10.00"}, {42, "28.00"}, {19, "1.50"}, {50, "19.00"}, {17, "OK"}};
    for (const QString& breaker : {QStringLiteral("|10"), QStringLiteral("ACB|10"),
                                   QStringLiteral("cbr|10"), QStringLiteral("C BR|10"),
                                   QStringLiteral("CBR")})
        QTest::addRow("breaker \"%s\"", qPrintable(breaker)) << int(CcBreaker) << breaker << noI2;
    // A curve none of C, D, 10 has no instantaneous multiple (never the 10 of a C curve); all
    // else stands as the worked "CBR|10" above: 10 A, I2 = 1.3 x 10 = 13 A, S 1.5, both OK.
    const Cells noMultiple = {{39, "-"}, {14, "10.00"}, {36, "13.00"}, {16, "OK"}, {17, "OK"}, {19, "1.50"}};
    for (const QString& breaker : {QStringLiteral("CBR|d"), QStringLiteral("CBR|B"), QStringLiteral("CBR|"),
                                   QStringLiteral("CBR|1 0")})
        QTest::addRow("curve \"%s\"", qPrintable(breaker)) << int(CcBreaker) << breaker << noMultiple;
}

void TestBranchCircuit::unreadableKindIsNamed()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Cells, expected);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    const CircuitCells sound = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
    CircuitCells row = sound;
    row[std::size_t(column)] = text;
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    QCOMPARE(row[CcSubtotal], QStringLiteral("560.00"));
    QCOMPARE(row[CcL2], QStringLiteral("560.00"));
    QCOMPARE(row[CcIb], QStringLiteral("2.55"));
    for (const auto& [col, figure] : expected)
        QVERIFY2(row[std::size_t(col)] == figure,
                 qPrintable(QStringLiteral("column %1: \"%2\", expected \"%3\"")
                                .arg(col).arg(row[std::size_t(col)], figure)));
    // No figure is the 1 of an empty product.
    for (int col : {22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 48, 49, 50})
        QVERIFY2(row[std::size_t(col)] != QStringLiteral("1.00"), qPrintable(QString::number(col)));
    // Named by its cell; the load is known, so the board sums it.
    QCOMPARE(RefusedCircuitColumns(row), std::vector<int>{column});
    QVERIFY(!CircuitLoadRefused(row));
    // A row an earlier run computed with a sound cell shows the same, whatever it stored.
    CircuitCells stored = sound;
    CalcBranchCircuitRow(stored, 0, 0.0, NO_VALUE, Conditions(), lookup);
    stored[std::size_t(column)] = text;
    const CircuitCells shown = ShownCircuitRow(stored);
    for (const auto& [col, figure] : expected)
        if (figure == QLatin1String("-") || figure == QLatin1String("Chk"))
            QVERIFY2(shown[std::size_t(col)] == figure,
                     qPrintable(QStringLiteral("shown column %1: \"%2\"").arg(col).arg(shown[std::size_t(col)])));
    QCOMPARE(shown[CcSubtotal], QStringLiteral("560.00"));
    QCOMPARE(shown[CcIb], QStringLiteral("2.55"));
    // Beside the known type CBR a curve takes the multiple alone: the list keeps the I2 factor
    // 1.3, I2 = 13.00 A and its verdict OK.
    if (column == CcBreaker && text.startsWith(QLatin1String("CBR|"))) {
        QCOMPARE(shown[35], QStringLiteral("1.30"));
        QCOMPARE(shown[36], QStringLiteral("13.00"));
        QCOMPARE(shown[CcThermal], QStringLiteral("OK"));
    }
    // The form refuses it by the field's name; a curve (its combo offers only the list) by the
    // curve's rule.
    QString type, curve;
    SplitBreakerText(row[CcBreaker], type, curve);
    const bool curveRefused = column == CcBreaker && type == QLatin1String("CBR");
    const QString refusal = curveRefused
                                ? ColumnRefusal(CircuitInputColumnOf(CircuitInput::Curve), curve)
                                : CheckCircuitKinds(type, row[CcConductor], row[CcMethod]);
    const QString field = curveRefused              ? QStringLiteral("차단기 곡선")
                          : column == CcBreaker   ? QStringLiteral("차단기 TYPE")
                          : column == CcConductor ? QStringLiteral("도체 TYPE")
                                                  : QStringLiteral("공사방법");
    QVERIFY2(refusal.startsWith(field + QStringLiteral(" 값은 ")), qPrintable(refusal));
    QCOMPARE(CheckCircuitKinds(QStringLiteral("CBR"), QStringLiteral("HFIX"), QStringLiteral("A")), QString());
}

void TestBranchCircuit::i2FactorsAroundSixtyThreeAmps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("load");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("i2");
    // IB = 13200 / 220 = 60 A takes 63 A, 15400 / 220 = 70 A takes 80 A. I2 = factor x AT.
    QTest::addRow("MCB 63") << "MCB" << "13200" << 32 << "1.45" << "91.35";
    QTest::addRow("MCB 80") << "MCB" << "15400" << 32 << "1.52" << "121.60";
    QTest::addRow("RCBO 63") << "RCBO" << "13200" << 33 << "1.45" << "91.35";
    QTest::addRow("RCBO 80") << "RCBO" << "15400" << 33 << "1.52" << "121.60";
    QTest::addRow("MCCB 63") << "MCCB" << "13200" << 34 << "1.30" << "81.90";
    QTest::addRow("MCCB 80") << "MCCB" << "15400" << 34 << "1.37" << "109.60";
    QTest::addRow("CBR 63") << "CBR" << "13200" << 35 << "1.30" << "81.90";
    QTest::addRow("CBR 80") << "CBR" << "15400" << 35 << "1.37" << "109.60";
}

void TestBranchCircuit::i2FactorsAroundSixtyThreeAmps()
{
    QFETCH(QString, type);
    QFETCH(QString, load);
    QFETCH(int, column);
    QFETCH(QString, factor);
    QFETCH(QString, i2);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = CircuitInputs(load, "1", "L1", "10", type + "|C", "2", "HFIX", "B", "5");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    for (int c = 32; c <= 35; ++c)
        QCOMPARE(row[std::size_t(c)], c == column ? factor : QStringLiteral("-"));
    QCOMPARE(row[36], i2);
}

void TestBranchCircuit::noFaultCurrentGivesNoFiniteTz()
{
    // ISMIN "0": no current to heat the conductor, so tZ has no finite value; it shows "-" and
    // the short-circuit verdict cannot be OK. A fault current of 0 is no value: ISC/IN and ISC
    // show "-" too (they once showed 0 and 0.00), and so does the size SSC would decide.
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "0");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    QCOMPARE(row[41], QStringLiteral("-"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    QCOMPARE(row[40], QStringLiteral("-"));
    QCOMPARE(row[44], QStringLiteral("-"));
    QCOMPARE(row[CcSize], QStringLiteral("-"));
    // The rest of the circuit does not depend on it: the load and its breaker stay (2.55 A on
    // the 10 A CBR of the fixture table).
    QCOMPARE(row[CcSubtotal], QStringLiteral("560.00"));
    QCOMPARE(row[CcAt], QStringLiteral("10.00"));
}

void TestBranchCircuit::manualSizeReplacesOnlyTheSelectedSize()
{
    // The 25 kA lighting circuit with 1.5 mm2 chosen by hand: tZ = (143 x 1.5 / 25000)^2 =
    // 0.00007 s < tN: "Chk"; the criteria columns still show what the rules ask for (SSC 25).
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "25");
    CalcBranchCircuitRow(row, 2, 0.0, 1.5, Conditions(), lookup);
    QCOMPARE(row[CcSize], QStringLiteral("1.50"));
    QCOMPARE(row[29], QStringLiteral("25.00"));
    QCOMPARE(row[22], QStringLiteral("1.50"));
    QCOMPARE(row[41], QStringLiteral("0.00"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    QCOMPARE(row[50], QStringLiteral("19.00"));  // IZ of 1.5 mm2
    QCOMPARE(row[54], QStringLiteral("0.31"));   // R of 1.5 mm2, 20 m
}

void TestBranchCircuit::rowKinds()
{
    QCOMPARE(ClassifyCircuitRow("3", "560.00"), CircuitRowKind::Calculated);
    QCOMPARE(ClassifyCircuitRow("3", ""), CircuitRowKind::SubtotalLine);
    QCOMPARE(ClassifyCircuitRow("", ""), CircuitRowKind::SubtotalLine);
    QCOMPARE(ClassifyCircuitRow("", "1200.00"), CircuitRowKind::GroupClosing);
    QCOMPARE(ClassifyCircuitRow("_____", "56.00"), CircuitRowKind::Placeholder);
    QCOMPARE(ClassifyCircuitRow("PNL", "12000"), CircuitRowKind::LinkedPanel);
    // A NO. or 소계 of blanks only (a space, a tab, a no-break, ideographic or zero-width space)
    // is an empty cell.
    for (const char* blank : {" ", "\t", "\u00a0", "\u3000", "\u200b", " \ufeff"}) {
        const QString b = QString::fromUtf8(blank);
        QCOMPARE(ClassifyCircuitRow("3", b), CircuitRowKind::SubtotalLine);
        QCOMPARE(ClassifyCircuitRow(b, b), CircuitRowKind::SubtotalLine);
        QCOMPARE(ClassifyCircuitRow(b, "1200.00"), CircuitRowKind::GroupClosing);
    }
}

// The NO. that makes a row a fed panel's ("PNL") or the placeholder "+" inserts ("_____") is
// the whole text without the blanks around it (any Unicode space): a NO. that only begins with
// it is a circuit's own.
void TestBranchCircuit::rowKindOfAWholeKey_data()
{
    QTest::addColumn<QString>("no");
    QTest::addColumn<int>("kind");
    QTest::newRow("\" PNL\u00a0\"") << " PNL\u00a0" << int(CircuitRowKind::LinkedPanel);
    QTest::newRow("PNL1") << "PNL1" << int(CircuitRowKind::Calculated);
    QTest::newRow("PNL-2") << "PNL-2" << int(CircuitRowKind::Calculated);
    QTest::newRow("\" _____ \"") << " _____ " << int(CircuitRowKind::Placeholder);
    QTest::newRow("\"\u3000_____\"") << "\u3000_____" << int(CircuitRowKind::Placeholder);
    QTest::newRow("_____1") << "_____1" << int(CircuitRowKind::Calculated);
}

void TestBranchCircuit::rowKindOfAWholeKey()
{
    QFETCH(QString, no);
    QFETCH(int, kind);
    QCOMPARE(int(ClassifyCircuitRow(no, QStringLiteral("560.00"))), kind);
}

void TestBranchCircuit::subtotalGroupLoad()
{
    // A group: numbered row 2 (100 VA x 2), two lines (50 x 3, 10 x 1); the closing row
    // carries 200 + 150 + 10 = 360 VA. The walk stops at the numbered row: row 1 above it
    // does not count.
    QList<QStringList> rows = Rows({{"1", "500.00"}, {"2", ""}, {"", ""}, {"", ""}});
    const QList<QPair<QString, QString>> loads = {{"500", "1"}, {"100", "2"}, {"50", "3"}, {"10", "1"}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i][CcUnitLoad] = loads[i].first;
        rows[i][CcQuantity] = loads[i].second;
    }
    QCOMPARE(SubtotalGroupLoad(Vec(rows), 4), 360.0);
    QCOMPARE(SubtotalGroupLoad(Vec(rows), 2), 200.0);
    QCOMPARE(SubtotalGroupLoad(Vec(rows), 0), 0.0);
    // Lines whose NO. holds blanks only are lines of the group all the same.
    rows[2][CcNo] = " ";
    rows[3][CcNo] = "\u3000";
    QCOMPARE(SubtotalGroupLoad(Vec(rows), 4), 360.0);
    // NO. 2 a computed circuit (소계 200.00): it is its own load, and the lines below carry
    // 150 + 10 = 160 VA; a 용량 of it that cannot be read is no cell of their group.
    rows[1][CcSubtotal] = "200.00";
    QCOMPARE(SubtotalGroupLoad(Vec(rows), 4), 160.0);
    rows[1][CcUnitLoad] = "abc";
    QVERIFY(UnreadableGroupCells(Vec(rows), 4).empty());
    rows[2][CcUnitLoad] = "5O";
    QCOMPARE(UnreadableGroupCells(Vec(rows), 4), (std::vector<std::pair<int, int>>{{2, int(CcUnitLoad)}}));

    // A closing row carries what its 소계 holds above its own load.
    CircuitCells closing;
    closing[CcUnitLoad] = "20";
    closing[CcQuantity] = "2";
    closing[CcSubtotal] = "400.00";
    QCOMPARE(CarriedLoadOf(closing), 360.0);
    // A numbered row carries nothing, whatever its 소계 says.
    closing[CcNo] = "4";
    QCOMPARE(CarriedLoadOf(closing), 0.0);
}

// A row rests on the rows above it only as a group's closing row: a numbered row right after
// a row whose 용량 or 수량 cannot be read is its own circuit and is computed. The circuits: MCB
// C, two poles, HFIX A, 10 m; by hand, 100 VA / 220 V = 0.45 A.
void TestBranchCircuit::onlyAClosingRowRestsOnTheRowsAbove_data()
{
    QTest::addColumn<QString>("aboveUnitLoad");
    QTest::addColumn<QString>("aboveQuantity");
    QTest::addColumn<QString>("aboveSubtotal");  // "" makes the row above a group's first row
    QTest::addColumn<QString>("no");              // of the row computed; "" a closing row
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("ib");
    QTest::addRow("numbered row after 용량 abc") << "abc" << "1" << "-" << "2" << "100.00" << false << "0.45";
    QTest::addRow("numbered row after 수량 1.5") << "100" << "1.5" << "-" << "2" << "100.00" << false << "0.45";
    QTest::addRow("numbered row after a group's first row of 용량 abc")
        << "abc" << "1" << "" << "3" << "100.00" << false << "0.45";
    // The closing row of that group carries a load nobody can read.
    QTest::addRow("closing row after 용량 abc") << "abc" << "1" << "" << "" << "100.00" << true << "-";
    // A closing row right under a computed circuit carries nothing of it: that circuit's 용량
    // is its own concern, and the closing row is its own 100 VA.
    QTest::addRow("closing row after a circuit of 용량 abc")
        << "abc" << "1" << "100.00" << "" << "100.00" << false << "0.45";
}

void TestBranchCircuit::onlyAClosingRowRestsOnTheRowsAbove()
{
    QFETCH(QString, aboveUnitLoad);
    QFETCH(QString, aboveQuantity);
    QFETCH(QString, aboveSubtotal);
    QFETCH(QString, no);
    QFETCH(QString, subtotal);
    QFETCH(bool, unreadable);
    QFETCH(QString, ib);
    std::vector<CircuitCells> rows(2, CircuitInputs("100", "1", "L1", "10", "MCB|C", "2", "HFIX", "A", ""));
    rows[0][CcUnitLoad] = aboveUnitLoad;
    rows[0][CcQuantity] = aboveQuantity;
    rows[0][CcSubtotal] = aboveSubtotal;
    rows[1][CcNo] = no;
    rows[1][CcSubtotal] = subtotal;
    QCOMPARE(GroupLoadUnreadable(rows, 1), unreadable);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    RecalcStoredCircuitRow(rows, 1, Conditions(), lookup);
    QCOMPARE(rows[1][CcIb], ib);
    QCOMPARE(ShownCircuitRow(rows, 1)[CcIb], ib);
}

void TestBranchCircuit::deletePlans_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("note");
    const auto none = int(CircuitDeletePlan::Note::None);
    // 0 calculated, 1 group head, 2 line, 3 closing, 4 calculated
    const QList<QStringList> list =
        Rows({{"1", "10.00"}, {"2", ""}, {"", ""}, {"", "30.00"}, {"3", "10.00"}});
    QTest::addRow("calculated row") << list << 0 << 1 << none;
    QTest::addRow("group head takes its group") << list << 1 << 3 << none;
    QTest::addRow("subtotal line") << list << 2 << 1 << int(CircuitDeletePlan::Note::RecalcSubtotal);
    QTest::addRow("closing row refused") << list << 3 << 0 << int(CircuitDeletePlan::Note::DeleteFromTop);
    // The last group of the list goes to the end of the list.
    QTest::addRow("last group") << Rows({{"1", "10.00"}, {"2", ""}, {"", ""}, {"", "30.00"}}) << 1
                                << 3 << none;
    QTest::addRow("no row") << list << 7 << 0 << none;
    // NO. and 소계 of blanks only are empty cells: the same plans.
    const QList<QStringList> blanks =
        Rows({{"1", "10.00"}, {"2", " "}, {"\u00a0", "\u3000"}, {"\t", "30.00"}, {"3", "10.00"}});
    QTest::addRow("group head of blank lines") << blanks << 1 << 3 << none;
    QTest::addRow("blank subtotal line") << blanks << 2 << 1 << int(CircuitDeletePlan::Note::RecalcSubtotal);
    QTest::addRow("blank-numbered closing row") << blanks << 3 << 0 << int(CircuitDeletePlan::Note::DeleteFromTop);
    // A circuit right above a group without a head of its own (lines under it, or its closing
    // row): a 소계 stored by an earlier build took it in, and a group under an open head grows
    // by the head once it is gone. The group's 소계 is to be computed again.
    const auto recalc = int(CircuitDeletePlan::Note::RecalcSubtotal);
    const QList<QStringList> headless = Rows({{"1", "10.00"}, {"2", "300.00"}, {"", ""}, {"", "200.00"}});
    QTest::addRow("circuit above a headless group") << headless << 1 << 1 << recalc;
    QTest::addRow("circuit above a closing row")
        << Rows({{"1", "10.00"}, {"2", "300.00"}, {"", "200.00"}}) << 1 << 1 << recalc;
    QTest::addRow("circuit between an open head and lines")
        << Rows({{"1", ""}, {"2", "300.00"}, {"", ""}, {"", "200.00"}}) << 1 << 1 << recalc;
    QTest::addRow("circuit above a group's head") << list << 0 << 1 << none;
    // A closing row with no head in its group has no top to delete from: it goes alone, and
    // the lines it carried are an open group again.
    QTest::addRow("headless closing row") << headless << 3 << 1 << recalc;
    QTest::addRow("closing row right under a circuit")
        << Rows({{"1", "10.00"}, {"", "200.00"}}) << 1 << 1 << none;
    QTest::addRow("closing row under a closed group")
        << Rows({{"2", ""}, {"", "500.00"}, {"", "100.00"}}) << 2 << 1 << none;
    QTest::addRow("head above a closed group's closing row")
        << Rows({{"2", ""}, {"", "500.00"}, {"", "100.00"}}) << 0 << 2 << none;
}

void TestBranchCircuit::deletePlans()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, note);
    const CircuitDeletePlan plan = PlanCircuitDelete(Vec(rows), selected);
    QCOMPARE(plan.count, count);
    QCOMPARE(int(plan.note), note);
}

void TestBranchCircuit::inputCheck_data()
{
    QTest::addColumn<QString>("supply");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("isMin");
    QTest::addColumn<int>("warning");
    QTest::addRow("three-phase board") << "3P4W" << "A" << "1.9586" << -1;
    QTest::addRow("A on 1P2W") << "1P2W" << "A" << "1.9586" << 0;
    QTest::addRow("A on 1P3W") << "1P3W" << "A" << "5" << 0;
    QTest::addRow("L1 on 1P2W") << "1P2W" << "L1" << "5" << -1;
    QTest::addRow("empty ISMIN") << "3P4W" << "L1" << "" << 7;
    QTest::addRow("zero ISMIN") << "3P4W" << "L1" << "0.000" << 7;
    QTest::addRow("text ISMIN") << "3P4W" << "L1" << "abc" << 7;
    QTest::addRow("infinite ISMIN") << "3P4W" << "L1" << "inf" << 7;
    // A negative ISMIN passes this check and is refused by the quantity check, by its name.
    QTest::addRow("negative ISMIN") << "3P4W" << "L1" << "-2" << -1;
}

void TestBranchCircuit::inputCheck()
{
    QFETCH(QString, supply);
    QFETCH(QString, phase);
    QFETCH(QString, isMin);
    QFETCH(int, warning);
    QCOMPARE(CheckCircuitInput(supply, phase, isMin), warning);
}

void TestBranchCircuit::quantityCheckNamesTheField_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("isMin");
    QTest::addColumn<QString>("field");
    QTest::addRow("accepted") << "56" << "10" << "20.0" << "1.9586" << "";
    // A spare circuit of 0 VA, a device on the board itself, ISMIN left to the expected value.
    QTest::addRow("zeros and no ISMIN") << "0" << "0" << "0" << "" << "";
    QTest::addRow("load nan") << "nan" << "10" << "20" << "1" << "용량[VA]";
    QTest::addRow("load negative") << "-56" << "10" << "20" << "1" << "용량[VA]";
    QTest::addRow("load empty") << "" << "10" << "20" << "1" << "용량[VA]";
    QTest::addRow("quantity comma") << "56" << "12,5" << "20" << "1" << "수량[EA]";
    QTest::addRow("quantity 1e308") << "56" << "1e308" << "20" << "1" << "수량[EA]";
    QTest::addRow("length negative") << "56" << "10" << "-20" << "1" << "거리[m]";
    QTest::addRow("length -inf") << "56" << "10" << "-inf" << "1" << "거리[m]";
    QTest::addRow("ISMIN negative") << "56" << "10" << "20" << "-1.9" << "ISMIN[kA]";
}

void TestBranchCircuit::quantityCheckNamesTheField()
{
    QFETCH(QString, unit);
    QFETCH(QString, qty);
    QFETCH(QString, length);
    QFETCH(QString, isMin);
    QFETCH(QString, field);
    const QString message = CheckCircuitQuantities(unit, qty, length, isMin);
    QCOMPARE(message.isEmpty(), field.isEmpty());
    if (!field.isEmpty())
        QVERIFY2(message.startsWith(field), qPrintable(message));
}

void TestBranchCircuit::nonsenseInputsGiveNoFigures_data()
{
    QTest::addColumn<CircuitCells>("row");
    // The worked lighting circuit of sizesCircuits with one input spoiled at a time.
    const auto spoil = [](int column, const QString& text) {
        CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
        row[std::size_t(column)] = text;
        return row;
    };
    QTest::addRow("load nan") << spoil(CcUnitLoad, "nan");
    QTest::addRow("load -inf") << spoil(CcUnitLoad, "-inf");
    QTest::addRow("load negative") << spoil(CcUnitLoad, "-56");
    QTest::addRow("load 1e308") << spoil(CcUnitLoad, "1e308");
    QTest::addRow("quantity comma") << spoil(CcQuantity, "12,5");
    QTest::addRow("quantity empty") << spoil(CcQuantity, "");
    // A quantity is a count: 1.5 luminaires is none (it was 56 x 1.5 = 84 VA).
    QTest::addRow("quantity 1.5") << spoil(CcQuantity, "1.5");
    QTest::addRow("length negative") << spoil(CcLength, "-20");
    QTest::addRow("length inf") << spoil(CcLength, "inf");
    // Readable, but 1e12 VA x 1e12 lies beyond every quantity.
    QTest::addRow("product beyond") << [] {
        CircuitCells row = CircuitInputs("1000000000000", "1000000000000", "L2", "20", "CBR|10", "2",
                                  "HFIX", "A", "1.9586");
        return row;
    }();
    // 1 MVA on one phase: IB = 4545 A, above the largest CBR of the table, whose last row
    // would be far too small.
    QTest::addRow("beyond every breaker") << spoil(CcUnitLoad, "1000000");
}

void TestBranchCircuit::nonsenseInputsGiveNoFigures()
{
    QFETCH(CircuitCells, row);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    for (int c : {int(CcSubtotal), int(CcL2), int(CcIb), int(CcAt), int(CcAtb), int(CcSize), 22,
                  28, 36, 37, 41, 44, 50, 52, 53})
        QVERIFY2(row[std::size_t(c)] == "-", qPrintable(QString("column %1: %2").arg(c).arg(row[std::size_t(c)])));
    QCOMPARE(row[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    // Nothing computed shows a figure that must not be trusted (the inputs are echoed as typed).
    QString computed;
    for (int c = 0; c < kCircuitColumnCount; ++c)
        if (c != CcUnitLoad && c != CcQuantity && c != CcLength && c != CcIsMin)
            computed += row[std::size_t(c)] + '\t';
    const QString bad = FindUnprintableFigure(computed);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

// A phase none the form offers carries the load on no phase: no current, so no breaker, no
// size, no drop; "-" and both verdicts "Chk" (before, IB 0.00 passed both checks). The load
// (with a group's carried load) stays in 소계. The phase check names the field and the phases.
void TestBranchCircuit::refusedPhaseKeepsOnlyTheLoad_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<double>("carried");
    QTest::addColumn<QString>("subtotal");
    QTest::addRow("no phase") << "" << 0.0 << "560.00";
    QTest::addRow("L9") << "L9" << 0.0 << "560.00";
    QTest::addRow("lower case") << "l2" << 0.0 << "560.00";
    QTest::addRow("neutral") << "N" << 0.0 << "560.00";
    QTest::addRow("a dash") << "-" << 0.0 << "560.00";
    QTest::addRow("closing row carrying 300 VA") << "L0" << 300.0 << "860.00";
}

void TestBranchCircuit::refusedPhaseKeepsOnlyTheLoad()
{
    QFETCH(QString, phase);
    QFETCH(double, carried);
    QFETCH(QString, subtotal);
    QCOMPARE(CheckCircuitPhase(phase),
             QStringLiteral("Ph 값은 L1, L2, L3, A 중 하나여야 합니다. 값을 확인하시기 바랍니다."));
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = CircuitInputs("56", "10", phase, "20", "CBR|10", "2", "HFIX", "A", "1.9586");
    CalcBranchCircuitRow(row, 0, carried, NO_VALUE, Conditions(), lookup);
    QCOMPARE(row[CcSubtotal], subtotal);
    QCOMPARE(row[CcPhase], phase);
    for (int c : {int(CcL1), int(CcL2), int(CcL3), int(CcIb), int(CcAf), int(CcAt), int(CcAtb),
                  int(CcSize), 22, 25, 28, 29, 36, 37, 41, 42, 44, 46, 50, 52, 53})
        QVERIFY2(row[std::size_t(c)] == "-", qPrintable(QString("column %1: %2").arg(c).arg(row[std::size_t(c)])));
    QCOMPARE(row[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    // The phases the form offers pass.
    for (const QString& ok : CircuitPhases())
        QCOMPARE(CheckCircuitPhase(ok), QString());
}

// A pole count none of the form's "2", "3", "4" ("", nan, abc, 2P, 1, 5, 2.0) leaves it unknown
// whether the circuit is single-phase at 220 V or three-phase at 380 V: no current, no breaker,
// no size, no drop; "-" and both verdicts "Chk", the load kept. Before, such a count was read as
// three-phase: the worked lighting circuit's 560 VA gave IB 0.85 A instead of 2.55 A and no
// conductor table (size 1.00 instead of 1.50), in silence. By hand: 560 / 220 = 2.55 A on two
// poles, 560 / (sqrt3 x 380) = 0.85 A on three.
void TestBranchCircuit::poleCountThatIsNoNumberKeepsOnlyTheLoad_data()
{
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("ib");  // "" when refused
    QTest::addRow("no pole count") << "" << "";
    QTest::addRow("nan") << "nan" << "";
    QTest::addRow("abc") << "abc" << "";
    QTest::addRow("2P") << "2P" << "";
    QTest::addRow("inf") << "inf" << "";
    // Numbers the combo does not offer: "1" or "5" read as a number would be three-phase.
    QTest::addRow("0") << "0" << "";
    QTest::addRow("1") << "1" << "";
    QTest::addRow("5") << "5" << "";
    QTest::addRow("-1") << "-1" << "";
    QTest::addRow("2.0") << "2.0" << "";
    QTest::addRow("3.5") << "3.5" << "";
    QTest::addRow("2") << "2" << "2.55";
    QTest::addRow("3") << "3" << "0.85";
    QTest::addRow("4") << "4" << "0.85";
}

void TestBranchCircuit::poleCountThatIsNoNumberKeepsOnlyTheLoad()
{
    QFETCH(QString, poles);
    QFETCH(QString, ib);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", poles, "HFIX", "A", "1.9586");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    QCOMPARE(row[CcSubtotal], QStringLiteral("560.00"));
    QCOMPARE(row[CcPoles], poles);
    if (!ib.isEmpty()) {
        QCOMPARE(CheckCircuitPoles(poles), QString());
        QCOMPARE(row[CcIb], ib);
        QCOMPARE(row[CcSize], QStringLiteral("1.50"));
        return;
    }
    QCOMPARE(CheckCircuitPoles(poles),
             QStringLiteral("P 값은 2, 3, 4 중 하나여야 합니다. 값을 확인하시기 바랍니다."));
    for (int c : {int(CcL1), int(CcL2), int(CcL3), int(CcIb), int(CcAf), int(CcAt), int(CcAtb),
                  int(CcSize), 22, 25, 28, 29, 36, 37, 41, 42, 44, 46, 50, 52, 53})
        QVERIFY2(row[std::size_t(c)] == "-", qPrintable(QString("column %1: %2").arg(c).arg(row[std::size_t(c)])));
    QCOMPARE(row[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    // Listed and summed as no circuit of a known current, whatever an earlier run stored.
    QVERIFY(CircuitLoadRefused(row));
    QCOMPARE(RefusedCircuitColumns(row), std::vector<int>{CcPoles});
}

// SSC applies to every circuit: the conductor must carry the fault current for tN. A fault
// current that cannot be known (an ISMIN given but no number above 0; no ISMIN and a
// percentage or margin of the design conditions that is no number) or a section beyond the
// largest of the table leaves the size unknown, never the larger of SB and SCB alone: the size,
// its ampacity, drop and tZ "-", both verdicts "Chk". The load, the current and the breaker
// stay (2.55 A on the 10 A CBR of the fixture). Control, sizesCircuits: 1.5 mm2.
void TestBranchCircuit::sizeNeedsTheShortCircuitCriterion_data()
{
    QTest::addColumn<QString>("isMin");
    QTest::addColumn<double>("pct");
    QTest::addColumn<double>("margin");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("size");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addRow("ISMIN 1.9586") << "1.9586" << 80.0 << 1.0 << 0 << "1.50";
    QTest::addRow("ISMIN abc") << "abc" << 80.0 << 1.0 << 0 << "-";
    QTest::addRow("ISMIN -1.9") << "-1.9" << 80.0 << 1.0 << 0 << "-";
    QTest::addRow("ISMIN 0") << "0" << 80.0 << 1.0 << 0 << "-";
    QTest::addRow("no ISMIN, percentage no number") << "" << nan << 1.0 << 0 << "-";
    QTest::addRow("margin no number") << "1.9586" << 80.0 << nan << 0 << "-";
    // ISMIN given: the percentage enters only the expected fault current shown.
    QTest::addRow("ISMIN given, percentage no number") << "1.9586" << nan << 1.0 << 0 << "1.50";
    // A size chosen by hand stays; its short-circuit check still has no current.
    QTest::addRow("manual 2.5 mm2, ISMIN abc") << "abc" << 80.0 << 1.0 << 2 << "2.50";
}

void TestBranchCircuit::sizeNeedsTheShortCircuitCriterion()
{
    QFETCH(QString, isMin);
    QFETCH(double, pct);
    QFETCH(double, margin);
    QFETCH(int, mode);
    QFETCH(QString, size);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    BranchCircuitConditions c = Conditions();
    c.faultCurrentRatingPct = pct;
    c.conductorMarginFactor = margin;
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", isMin);
    CalcBranchCircuitRow(row, mode, 0.0, mode == 2 ? 2.5 : NO_VALUE, c, lookup);
    QCOMPARE(row[CcSubtotal], QStringLiteral("560.00"));
    QCOMPARE(row[CcIb], QStringLiteral("2.55"));
    QCOMPARE(row[CcAt], QStringLiteral("10.00"));
    QCOMPARE(row[22], QStringLiteral("1.50"));  // SB
    QCOMPARE(row[CcSize], size);
    if (size == "-") {
        // Neither an ampacity of 1 nor a method code that needs the size: "-".
        for (int col : {28, 29, 37, 41, 48, 50, 52, 53, 54})
            QVERIFY2(row[std::size_t(col)] == "-", qPrintable(QString("column %1: %2").arg(col).arg(row[std::size_t(col)])));
        QCOMPARE(row[CcThermal], QStringLiteral("Chk"));
        QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
        QCOMPARE(row[CcMethodCode], QStringLiteral("A1"));  // HFIX in method A, whatever the size
    } else {
        QCOMPARE(row[CcThermal], QStringLiteral("OK"));
    }
    // The list shows a stored row with that ISMIN the same way, whatever an earlier run stored.
    if (mode == 0 && !isMin.isEmpty()) {
        CircuitCells stored = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
        CalcBranchCircuitRow(stored, 0, 0.0, NO_VALUE, Conditions(), lookup);
        stored[CcIsMin] = isMin;
        const CircuitCells shown = ShownCircuitRow(stored);
        double v = 0.0;
        const bool refused = !ReadValue(isMin, &v) || !(v > 0.0);
        QCOMPARE(shown[CcSize], refused ? QStringLiteral("-") : QStringLiteral("1.50"));
        QCOMPARE(shown[CcSubtotal], QStringLiteral("560.00"));
    }
}

// The short-circuit section S = I sqrt(tN) / k x margin (IEC 60364-5-54 adiabatic equation,
// k = 143 for the HFIX insulation), tN 0.01 s, margin 1.0, for 100 VA on L1 (SB = SCB = 1.5 mm2,
// so SSC decides). The section table's keys are bucket keys, each size's key the previous size
// + 0.01 mm2: a section up to 0.01 above a size takes that size. tZ = (k S / I)^2 then falls a
// hair below tN: the short-circuit verdict "Chk", the size and its figures kept.
void TestBranchCircuit::sectionStepsKeepTheTableAnswer_data()
{
    QTest::addColumn<QString>("isMin");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QString>("ssc");     // column 58, mm2
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("verdict");  // short circuit
    // 8594 x 0.1 / 143 = 6.0098 -> 6; tZ = (143 x 6 / 8594)^2 = 0.00997 s < 0.01.
    QTest::addRow("8.594 kA, at the 6 mm2 step") << "8.594" << 1.0 << "6.01" << "6.00" << "Chk";
    // 8587 x 0.1 / 143 = 6.0049 -> 6; tZ = (858 / 8587)^2 = 0.00998 s.
    QTest::addRow("8.587 kA, at the 6 mm2 step") << "8.587" << 1.0 << "6.00" << "6.00" << "Chk";
    // 8500 x 0.1 / 143 = 5.944 -> 6; tZ = (858 / 8500)^2 = 0.0102 s: OK.
    QTest::addRow("8.5 kA, below the 6 mm2 step") << "8.5" << 1.0 << "5.94" << "6.00" << "OK";
    // 8600 x 0.1 / 143 = 6.0140, past the key 6.01 -> 10; tZ = (1430 / 8600)^2 = 0.0277 s.
    QTest::addRow("8.6 kA, past the 6 mm2 step") << "8.6" << 1.0 << "6.01" << "10.00" << "OK";
    // 3580 x 0.1 / 143 = 2.5035 -> 2.5; tZ = (357.5 / 3580)^2 = 0.00997 s.
    QTest::addRow("3.580 kA, at the 2.5 mm2 step") << "3.580" << 1.0 << "2.50" << "2.50" << "Chk";
    // 3585 x 0.1 / 143 = 2.5070 -> 2.5; tZ = (357.5 / 3585)^2 = 0.00994 s.
    QTest::addRow("3.585 kA, at the 2.5 mm2 step") << "3.585" << 1.0 << "2.51" << "2.50" << "Chk";
    // 3600 x 0.1 / 143 = 2.5175 -> 4; tZ = (572 / 3600)^2 = 0.0252 s.
    QTest::addRow("3.6 kA, past the 2.5 mm2 step") << "3.6" << 1.0 << "2.52" << "4.00" << "OK";
    // 2146 x 0.1 / 143 = 1.5007 -> 1.5; tZ = (214.5 / 2146)^2 = 0.00999 s.
    QTest::addRow("2.146 kA, at the 1.5 mm2 step") << "2.146" << 1.0 << "1.50" << "1.50" << "Chk";
    // 2150 x 0.1 / 143 = 1.5035 -> 1.5; tZ = (214.5 / 2150)^2 = 0.00995 s.
    QTest::addRow("2.150 kA, at the 1.5 mm2 step") << "2.150" << 1.0 << "1.50" << "1.50" << "Chk";
    // 2160 x 0.1 / 143 = 1.5105 -> 2.5; tZ = (357.5 / 2160)^2 = 0.0274 s.
    QTest::addRow("2.16 kA, past the 1.5 mm2 step") << "2.16" << 1.0 << "1.51" << "2.50" << "OK";
    // Beyond the table: 1000 kA x 0.1 / 143 = 699 mm2, above the 300 mm2 of HFIXSQ. The table's
    // last size; tZ = (143 x 300 / 1e6)^2 = 0.0018 s.
    QTest::addRow("1000 kA, beyond the table") << "1000" << 1.0 << "699.30" << "300.00" << "Chk";
    // Beyond the table only through the margin: 400 kA x 0.1 / 143 x 1.2 = 335.7 mm2. 300 mm2
    // withstands the fault itself (tZ = (42900 / 400000)^2 = 0.0115 s > tN) but not with the
    // margin the design asks: "Chk".
    QTest::addRow("400 kA, margin 1.2, beyond the table") << "400" << 1.2 << "335.66" << "300.00" << "Chk";
}

void TestBranchCircuit::sectionStepsKeepTheTableAnswer()
{
    QFETCH(QString, isMin);
    QFETCH(double, margin);
    QFETCH(QString, ssc);
    QFETCH(QString, size);
    QFETCH(QString, verdict);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    BranchCircuitConditions c = Conditions();
    c.conductorMarginFactor = margin;
    CircuitCells row = CircuitInputs("100", "1", "L1", "10", "MCB|C", "2", "HFIX", "A", isMin);
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, c, lookup);
    QCOMPARE(row[58], ssc);
    QCOMPARE(row[29], size);  // SSC, the table's answer
    QCOMPARE(row[CcSize], size);
    QCOMPARE(row[CcShortCircuit], verdict);
    QCOMPARE(row[CcThermal], QStringLiteral("OK"));
    // The size is known, and so is all that rests on it.
    for (int col : {28, 37, 41, 48, 50, 52, 53, 54})
        QVERIFY2(row[std::size_t(col)] != "-", qPrintable(QString("column %1").arg(col)));
}

// The breaker rating is the first of the type's table not below IB, IB as computed: the
// fixture's ratings 10, 16, 20, ... 125 A (boardfixture.h), keyed "previous rating + 0.01".
// Two poles, IB = S / 220 V.
void TestBranchCircuit::ratingIsTheFirstNotBelowTheCurrent_data()
{
    QTest::addColumn<QString>("unitLoad");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("at");       // column 14; "-" when no breaker serves
    QTest::addColumn<QString>("beyond");   // the table said, "" for none
    // 35.2 VA x 100 = 3520 VA, 16 A; in binary 3520.0000000000005 VA and 16.000000000000004 A,
    // which is 16 A: the 16 A breaker, not "-" nor 20 A.
    QTest::newRow("16 A as computed in binary") << "35.2" << "100" << "16.00" << "";
    // 3521 / 220 = 16.0045 A, in the step above 16 A: 20 A.
    QTest::newRow("16.0045 A") << "3521" << "1" << "20.00" << "";
    // 3522.2 / 220 = 16.01 A (16.009999999999998 in binary): 20 A.
    QTest::newRow("16.01 A") << "3522.2" << "1" << "20.00" << "";
    // 27500 / 220 = 125 A, the largest rating.
    QTest::newRow("125 A, the largest") << "27500" << "1" << "125.00" << "";
    // 27501 / 220 = 125.0045 A, in the step above the largest: beyond the table, said.
    QTest::newRow("125.0045 A, beyond") << "27501" << "1" << "-" << "MCB";
}

void TestBranchCircuit::ratingIsTheFirstNotBelowTheCurrent()
{
    QFETCH(QString, unitLoad);
    QFETCH(QString, quantity);
    QFETCH(QString, at);
    QFETCH(QString, beyond);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = CircuitInputs(unitLoad, quantity, "L1", "10", "MCB|C", "2", "FCV", "B", "3");
    const BreakerBeyondTable b = CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    QCOMPARE(row[CcAt], at);
    QCOMPARE(row[CcAtb], at);
    QCOMPARE(b.table, beyond);
    if (!beyond.isEmpty())
        QCOMPARE(b.largest, 125.0);
}

void TestBranchCircuit::designConditionsThatAreNoNumber()
{
    // A load power factor that is no number (or above 1) leaves the voltage drop "-"; a fault
    // rating or margin that is no number leaves the short-circuit size "-" and its verdict
    // "Chk"; the load and its breaker stay as computed.
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    BranchCircuitConditions c = Conditions();
    c.loadPowerFactor = std::numeric_limits<double>::quiet_NaN();
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, c, lookup);
    QCOMPARE(row[CcSubtotal], QStringLiteral("560.00"));
    for (int col : {28, 52, 53, 55, 57})
        QCOMPARE(row[std::size_t(col)], QStringLiteral("-"));

    c = Conditions();
    c.faultCurrentRatingPct = std::numeric_limits<double>::quiet_NaN();
    row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, c, lookup);
    QCOMPARE(row[CcAt], QStringLiteral("10.00"));
    QCOMPARE(row[29], QStringLiteral("-"));
    QCOMPARE(row[42], QStringLiteral("-"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    QCOMPARE(row[CcSize], QStringLiteral("-"));  // never the 1.5 of SB and SCB alone
}

// The air temperature derates the HFIX wires on methods A and B: their tables are built from
// IEC 60364-5-52 Tables B.52.3 / B.52.5 (data/HfixAmpacityTable.csv) times the factor of
// Table B.52.14 (data/TDF.csv: 1.00 at 30 degC, 0.91 at 40 degC). 12500 VA three-phase on
// HFIX, MCCB, ISMIN 1.5 kA: IB = 12500 / (sqrt3 x 380) = 18.99 A, MCCB 20 A; SSC = 1500 x
// sqrt(0.01) / 143 = 1.05 -> 1.5 mm2. Method B, three loaded conductors: 1.5 mm2 carries 20 A,
// 2.5 mm2 28 A; at 40 degC 18.20 and 25.48 A, so IB and the rating ask 2.5 mm2 (IZ 25.48 A)
// where at 30 degC 1.5 mm2 served (IZ 20 A). An air temperature that cannot be read leaves
// the tables holding the first option's figures: no size rests on them, on method A or B.
void TestBranchCircuit::airTemperatureDeratesHfixInAir_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<double>("factor");  // of the tables the library holds
    QTest::addColumn<bool>("airKnown");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("iz");
    QTest::newRow("B at 30 degC") << "B" << 1.0 << true << "1.50" << "20.00";
    QTest::newRow("B at 40 degC") << "B" << 0.91 << true << "2.50" << "25.48";
    QTest::newRow("B, air temperature unreadable") << "B" << 0.91 << false << "-" << "-";
    QTest::newRow("A, air temperature unreadable") << "A" << 0.91 << false << "-" << "-";
}

void TestBranchCircuit::airTemperatureDeratesHfixInAir()
{
    QFETCH(QString, method);
    QFETCH(double, factor);
    QFETCH(bool, airKnown);
    QFETCH(QString, size);
    QFETCH(QString, iz);
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    const char* names[4] = {"HFIX2A", "HFIX2B", "HFIX3A", "HFIX3B"};
    for (int c = 0; c < 4; ++c) {
        QList<double> currents;
        for (qsizetype i = 0; i < boardfixture::kHfix.size(); ++i) {
            currents.append(boardfixture::kHfix[i][c] * factor);
            lookup.tables["HFIXAC"][i][c + 1] = boardfixture::kHfix[i][c] * factor;
        }
        lookup.tables[names[c]] = boardfixture::Buckets(currents, boardfixture::kSizes, 0.0, 2);
    }
    BranchCircuitConditions cond = Conditions();
    if (!airKnown)
        cond.airAmbient = std::numeric_limits<double>::quiet_NaN();
    CircuitCells row = CircuitInputs("12500", "1", "A", "20", "MCCB|C", "3", "HFIX", method, "1.5");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, cond, lookup);
    QCOMPARE(row[CcIb], QStringLiteral("18.99"));
    QCOMPARE(row[CcAt], QStringLiteral("20.00"));
    QCOMPARE(row[29], QStringLiteral("1.50"));
    QCOMPARE(row[CcSize], size);
    QCOMPARE(row[50], iz);
    QCOMPARE(row[CcThermal], QString::fromLatin1(airKnown ? "OK" : "Chk"));
}

// The conditions every circuit reads, stored as no number in their range, are said naming the
// project file's section and key (the conductor page's edits 1, 6 and 7); those that read are
// not.
void TestBranchCircuit::refusedDesignConditionsNameTheirKey()
{
    CSevrinApp app;
    app.ProjectPathTable.CurrentProjectPath = QStringLiteral("/p/P1.pro");
    auto& b = app.CabinetSizingBlock;
    // One circuit sized, in HFIX on method A.
    std::vector<CircuitCells> rows = {CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586")};
    rows[0][CcNo] = "1";
    rows[0][CcSubtotal] = "560.00";
    b.ConductorCriteriaText = {"0.9", "0.95", "3", "3", "5", "100", "1.0"};
    QCOMPARE(RefusedBranchCircuitConditions(app, rows), QStringList());
    b.ConductorCriteriaText = {"1.2", "0.95", "3", "3", "5", "abc", ""};
    const QString text = QStringLiteral("저장된 값을 읽을 수 없습니다: /p/P1.pro 섹션 Cabinet_Sizing 키 %1 (%2 \"%3\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.");
    QCOMPARE(RefusedBranchCircuitConditions(app, rows),
             (QStringList{text.arg("IDC_PRO_2_4_EDIT1", "부하 역률", "1.2"),
                          text.arg("IDC_PRO_2_4_EDIT6", "예상단락전류[%]", "abc"),
                          text.arg("IDC_PRO_2_4_EDIT7", "SSC 여유계수", "")}));
    // What the circuits are sized with: no number where the text is refused.
    const BranchCircuitConditions c = BranchCircuitConditionsFromApp(app);
    QVERIFY(IsNoValue(c.loadPowerFactor) && IsNoValue(c.faultCurrentRatingPct) &&
            IsNoValue(c.conductorMarginFactor));
}

// A design condition is said where a circuit sized with it is: linked panels (a fed board's
// load) and the lines of a group left open compute nothing, so a board holding only those reads
// no condition, whatever the project file holds; one computed circuit beside them reads every
// condition its sizing rests on (load power factor, fault-current percentage, SSC margin).
void TestBranchCircuit::onlyComputedCircuitsReadTheConditions_data()
{
    QTest::addColumn<QStringList>("rows");  // "PNL", "line" (a numbered row without 소계), "circuit"
    QTest::addColumn<int>("said");
    QTest::newRow("linked panels only") << QStringList{"PNL", "PNL"} << 0;
    QTest::newRow("a group left open") << QStringList{"line", "line"} << 0;
    QTest::newRow("linked panel and a circuit") << QStringList{"PNL", "circuit"} << 3;
    QTest::newRow("open group and a circuit") << QStringList{"line", "circuit"} << 3;
}

void TestBranchCircuit::onlyComputedCircuitsReadTheConditions()
{
    QFETCH(QStringList, rows);
    QFETCH(int, said);
    CSevrinApp app;
    app.ProjectPathTable.CurrentProjectPath = QStringLiteral("/p/P1.pro");
    app.CabinetSizingBlock.ConductorCriteriaText = {"1.2", "0.95", "3", "3", "5", "abc", ""};
    std::vector<CircuitCells> board;
    for (const QString& kind : rows) {
        if (kind == "PNL") {
            board.push_back(MakeLinkedPanelRow(QStringLiteral("LN-%1").arg(board.size() + 2), "3000"));
            continue;
        }
        CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
        row[CcNo] = QString::number(board.size() + 1);
        row[CcSubtotal] = kind == "line" ? QString() : QStringLiteral("560.00");
        board.push_back(row);
    }
    QCOMPARE(RefusedBranchCircuitConditions(app, board).size(), said);
}

void TestBranchCircuit::recomputeKeepsSubtotalsAndLinkedLoads()
{
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    // A subtotal line and a linked panel stay as stored.
    CircuitCells line = CircuitInputs("50", "2", "L1", "10", "MCB|C", "2", "HFIX", "A", "3");
    line[CcNo].clear();
    CircuitCells before = line;
    RecalcStoredCircuitRow(line, Conditions(), lookup);
    QCOMPARE(line, before);
    CircuitCells pnl = MakeLinkedPanelRow("LN-2", "12000");
    before = pnl;
    RecalcStoredCircuitRow(pnl, Conditions(), lookup);
    QCOMPARE(pnl, before);
    QCOMPARE(pnl[CcSubtotal], QStringLiteral("12000"));
    QCOMPARE(pnl[CcQuantity], QStringLiteral("1"));

    // A closing row keeps its group's 360 VA above its own 40 VA.
    CircuitCells closing = CircuitInputs("20", "2", "L1", "10", "MCB|C", "2", "HFIX", "A", "3");
    closing[CcNo].clear();
    closing[CcSubtotal] = "400.00";
    RecalcStoredCircuitRow(closing, Conditions(), lookup);
    QCOMPARE(closing[CcSubtotal], QStringLiteral("400.00"));
    QCOMPARE(closing[CcL1], QStringLiteral("400.00"));
    QCOMPARE(closing[CcIb], QStringLiteral("1.82"));  // 400 / 220
}

// What "추가", "수정" and "소계처리" say before they would compute a closing row after the last
// row of LN-1: every 용량 and 수량 of the group it carries that cannot be read, in the list's
// order (a row's 용량 before its 수량), each naming its cell; none of the rows above the
// group's numbered first row. The list: row 0 a circuit (NO. 1), row 1 the group's first row
// (NO. 2, 150 VA x 2), row 2 a line (50 VA x 3). Circuit row r is sheet row r + 7: C is 용량,
// D is 수량.
void TestBranchCircuit::closingRowRefusalNamesEveryUnreadableMemberCell_data()
{
    QTest::addColumn<Cells>("edits");        // {list row * 100 + column, text}
    QTest::addColumn<QStringList>("named");  // "cell caption \"text\"" in the order said
    QTest::addRow("head 수량 only") << Cells{{100 + CcQuantity, "1.5"}}
                                  << QStringList{"D8 수량[EA] \"1.5\""};
    QTest::addRow("line 수량 only") << Cells{{200 + CcQuantity, "two"}}
                                  << QStringList{"D9 수량[EA] \"two\""};
    QTest::addRow("line 용량 only") << Cells{{200 + CcUnitLoad, "nan"}}
                                  << QStringList{"C9 용량[VA] \"nan\""};
    QTest::addRow("four cells, in the list's order")
        << Cells{{200 + CcQuantity, "2.5"}, {100 + CcQuantity, "1.5"}, {200 + CcUnitLoad, "x"},
                 {100 + CcUnitLoad, "abc"}}
        << QStringList{"C8 용량[VA] \"abc\"", "D8 수량[EA] \"1.5\"", "C9 용량[VA] \"x\"",
                       "D9 수량[EA] \"2.5\""};
    QTest::addRow("head 수량 and line 용량")
        << Cells{{200 + CcUnitLoad, "x"}, {100 + CcQuantity, "1.5"}}
        << QStringList{"D8 수량[EA] \"1.5\"", "C9 용량[VA] \"x\""};
    // The circuit above the group is no member: the group's load reads.
    QTest::addRow("circuit above the group") << Cells{{0 + CcUnitLoad, "300x"}, {0 + CcQuantity, "1.5"}}
                                             << QStringList{};
}

void TestBranchCircuit::closingRowRefusalNamesEveryUnreadableMemberCell()
{
    QFETCH(Cells, edits);
    QFETCH(QStringList, named);
    QList<QStringList> rows = Rows({{"1", "560.00"}, {"2", ""}, {"", ""}});
    const QList<QPair<QString, QString>> loads = {{"56", "10"}, {"150", "2"}, {"50", "3"}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i][CcName] = QStringLiteral("콘센트");
        rows[i][CcUnitLoad] = loads[i].first;
        rows[i][CcQuantity] = loads[i].second;
    }
    for (const auto& [where, text] : edits)
        rows[where / 100][where % 100] = text;
    QStringList said;
    for (const RefusedInput& r : RefusedGroupLoadCells("/p/P1_20.xlsx", "LN-1", Vec(rows), 3)) {
        QCOMPARE(r.workbook, QStringLiteral("/p/P1_20.xlsx"));
        QCOMPARE(r.sheet, QStringLiteral("LN-1"));
        said << QStringLiteral("%1 %2 \"%3\"").arg(RefusedInputCell(r), r.caption, r.text);
    }
    QCOMPARE(said, named);
}

// Which rows a closing row carries: upward from the row above it up to and including the
// first numbered row, or to the list's top. The group sum, the rows named, the head's delete and
// every screen action read this one walk. `carriers`: for each row, the closing row that
// carries it (-1 none); `deletes`: rows "삭제" takes from a group's head (0: no head).
void TestBranchCircuit::groupRowsFollowOneWalk_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("carriers");
    QTest::addColumn<QList<int>>("deletes");
    QTest::newRow("two rows") << Rows({{"1", "500.00"}, {"2", ""}, {"", "400.00"}})
                              << QList<int>{-1, 2, -1} << QList<int>{0, 2, 0};
    QTest::newRow("three rows, then a circuit")
        << Rows({{"2", ""}, {"", ""}, {"", "500.00"}, {"3", "1000.00"}}) << QList<int>{2, 2, -1, -1}
        << QList<int>{3, 0, 0, 0};
    QTest::newRow("adjacent groups")
        << Rows({{"1", ""}, {"", ""}, {"", "220.00"}, {"2", ""}, {"", ""}, {"", "245.00"}})
        << QList<int>{2, 2, -1, 5, 5, -1} << QList<int>{3, 0, 0, 3, 0, 0};
    QTest::newRow("an open head above a closed group")
        << Rows({{"1", ""}, {"2", ""}, {"", "300.00"}}) << QList<int>{-1, 2, -1} << QList<int>{1, 2, 0};
    QTest::newRow("lines from the list's top") << Rows({{"", ""}, {"", ""}, {"", "30.00"}})
                                               << QList<int>{2, 2, -1} << QList<int>{0, 0, 0};
    // A closing row holds a 소계: its group's loads are on its own breaker, so the walk of the
    // closing row below stops before it and carries nothing.
    QTest::newRow("two closing rows in a row") << Rows({{"1", ""}, {"", "100.00"}, {"", "200.00"}})
                                               << QList<int>{1, -1, -1} << QList<int>{2, 0, 1};
    // A computed circuit is its own load, never a group's head: the lines below it are carried
    // by their closing row alone. (추가 of NO. 2, then 소계추가 and 추가 under the same NO.)
    QTest::newRow("a circuit above lines")
        << Rows({{"1", "200.00"}, {"2", "300.00"}, {"", ""}, {"", "200.00"}}) << QList<int>{-1, -1, 3, -1}
        << QList<int>{1, 1, 1, 1};
    // A group closed, then lines without a NO. and a closing row: the closed group stays with
    // its own closing row.
    QTest::newRow("a closed group above lines")
        << Rows({{"2", ""}, {"", ""}, {"", "500.00"}, {"", ""}, {"", "300.00"}})
        << QList<int>{2, 2, -1, 4, -1} << QList<int>{3, 1, 0, 1, 1};
    // A fed panel and a "+" circuit hold their own 소계 too.
    QTest::newRow("a linked panel and a placeholder above lines")
        << Rows({{"PNL", "1000.00"}, {"", ""}, {"", "100.00"}, {"_____", "1.00"}, {"", ""}, {"", "50.00"}})
        << QList<int>{-1, 2, -1, -1, 5, -1} << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("a line of blanks") << Rows({{"1", ""}, {" ", ""}, {"\u3000", "100.00"}})
                                      << QList<int>{2, 2, -1} << QList<int>{3, 0, 0};
}

void TestBranchCircuit::groupRowsFollowOneWalk()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, carriers);
    QFETCH(QList<int>, deletes);
    std::vector<CircuitCells> cells(std::size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kCircuitColumnCount; ++c)
            cells[std::size_t(r)][std::size_t(c)] = rows[r][c];
    const std::vector<int> found = CarryingClosingRows(cells);
    QCOMPARE(QList<int>(found.begin(), found.end()), carriers);
    QCOMPARE(CarryingClosingRows(Vec(rows)), found);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QCOMPARE(CarriedByClosingRow(cells, std::size_t(r)), carriers[r] >= 0);
        if (carriers[r] >= 0)
            QVERIFY(CarriedRowsOf(cells, carriers[r]).contains(int(r)));
        if (deletes[r] > 0)
            QCOMPARE(PlanCircuitDelete(Vec(rows), int(r)).count, deletes[r]);
    }
}

QTEST_GUILESS_MAIN(TestBranchCircuit)
#include "tst_branchcircuit.moc"
