// The grounding calculation over the grounding block and a fixture library: a worked example
// after IEEE Std 80-2000, the grid shapes, the verdicts at equal values, grids without rods,
// soil layers, undefined inputs, index ranges, and the driver's output.
#include "grounding/core/groundingdesign.h"
#include "grounding/core/groundinginputs.h"
#include "grounding/core/groundingrefused.h"
#include "grounding/groundingfixture.h"

#include "common/commadecimallocale.h"
#include "common/calcdriver.h"
#include "common/testpaths.h"
#include "common/unprintable.h"
#include "common/testsupport.h"
#include "common/golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>
#include <limits>

namespace {

// The sentence on the ground potential rise when a figure is unknown: no comparison claimed.
const QString kRiseUnknown = QStringLiteral("대지전위 상승 값을 알 수 없어 허용 접촉전압 %1[V]와 비교하지 못했다.");
const QString kTouchUnknown = QStringLiteral("허용 접촉전압을 알 수 없어 대지전위 상승 값 %1[V]와 비교하지 못했다.");
const QString kBothUnknown = QStringLiteral("대지전위 상승 값과 허용 접촉전압을 알 수 없어 비교하지 못했다.");

GroundingLibBlockT& Lib()
{
    static GroundingLibBlockT lib;
    static bool filled = false;
    if (!filled) {
        FillGroundingFixtureLibrary(lib);
        filled = true;
    }
    return lib;
}

GroundingSummaryValues Calc(GroundingDesignBlockT& b)
{
    ApplyGroundingDesignInputs(b, Lib());
    GroundingSummaryValues s = CalcGroundingDesign(b, Lib());
    ApplyGroundingDisplayCopies(b);
    return s;
}

bool NoNumberWordIn(const GroundingDesignBlockT& b, const GroundingSummaryValues& s, QString* where)
{
    for (const GroundingResultField& f : GroundingResultFields(b)) {
        if (!FindUnprintableFigure(f.text).isEmpty()) {
            *where = f.group + QLatin1Char('.') + f.field + QLatin1Char('=') + f.text;
            return false;
        }
    }
    for (int i = 0; i < kGroundingSummaryRows; ++i) {
        if (!FindUnprintableFigure(s[i]).isEmpty()) {
            *where = QStringLiteral("summary %1=%2").arg(i).arg(s[i]);
            return false;
        }
    }
    return true;
}

// A quantity left undefined: neither step nor touch voltage reads safe, and the sentence on the
// ground potential rise is `sentence` (it compares the rise with the touch voltage only when
// both are figures).
void CheckNothingReadsSafe(const GroundingDesignBlockT& b, const QString& sentence)
{
    QCOMPARE(b.VoltageResults[9], QStringLiteral("CHECK"));
    QCOMPARE(b.VoltageResults[12], QStringLiteral("CHECK"));
    QCOMPARE(b.VoltageResults[3], sentence);
}

// The worked example G1.pro (worked through below) with some KEY=value lines of its
// [Grounding_Design] section replaced (or added, for a key it lacks), run through the driver.
CalcRun RunWorkedExampleWith(const QStringList& inputs)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    QStringList lines =
        QString::fromUtf8(ReadFile(TestDataDir() + QStringLiteral("/grounding/golden/G1.pro")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& input : inputs) {
        const QString key = input.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&key](const QString& l) { return l.startsWith(key); });
        if (at != lines.end())
            *at = input;
        else
            lines << input;  // the section is the file's last
    }
    const QString project = dir.filePath(QStringLiteral("G5.pro"));
    if (!WriteFile(project, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()))
        return {};
    return RunSevrinCalc(ProgramDir(), project, QStringLiteral("grounding"));
}

// The line of the driver's output that starts with `check`'s head (all but its last field),
// "missing" when there is none.
QString OutputLineLike(const QString& out, const QString& check)
{
    const QString head = check.section(QLatin1Char('\t'), 0, -2) + QLatin1Char('\t');
    for (const QString& l : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (l.startsWith(head))
            return l;
    return QStringLiteral("missing");
}

// A run of the driver that ends well: when `said`, its warning line names one stored input,
// `named` (its key, caption and text), else it says nothing; and it prints each line of `checks`.
void CheckRun(const CalcRun& run, bool said, const QString& named, const QStringList& checks)
{
    QCOMPARE(run.exitCode, 0);
    if (said) {
        QCOMPARE(run.err.count(QStringLiteral("저장된 값을 읽을 수 없습니다")), 1);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
    } else {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }
    for (const QString& check : checks)
        QCOMPARE(OutputLineLike(run.out, check), check);
}

}  // namespace

class TestGroundingDesign : public QObject
{
    Q_OBJECT
private slots:
    void workedExample_data();
    void workedExample();
    void gridShapes_data();
    void gridShapes();
    void verdictsAtEqualValues_data();
    void verdictsAtEqualValues();
    void gridWithoutRods_data();
    void gridWithoutRods();
    void plainGridNeedsNoRodLength_data();
    void plainGridNeedsNoRodLength();
    void soilLayers_data();
    void soilLayers();
    void undefinedInputsAreChecked_data();
    void undefinedInputsAreChecked();
    void conductorSizeAndDiameter_data();
    void conductorSizeAndDiameter();
    void indexesOutsideTheirListsAreUnknown();
    void driverSaysUnknownChoices();
    void commaDecimalLocaleChangesNothing();
    void driverPrintsTheGoldenFile();
    void rodOfTheTypedLength_data();
    void rodOfTheTypedLength();
    void fewConductorsGiveNoNegativeVoltage();
    void driverPrintsNoFigureFromNonsense();
    void driverPrintsNoFigureAtAPole_data();
    void driverPrintsNoFigureAtAPole();
    void driverSaysEachRefusedInput_data();
    void driverSaysEachRefusedInput();
    void refusedInputsOfStoredProjects_data();
    void refusedInputsOfStoredProjects();
    void rodCountIsAWholeNumber_data();
    void rodCountIsAWholeNumber();
    void refusedRodCountLeavesRodsUnknown_data();
    void refusedRodCountLeavesRodsUnknown();
    void rodDesignationMatchingNoRod_data();
    void rodDesignationMatchingNoRod();
    void riseSentenceComparesOnlyKnownFigures_data();
    void riseSentenceComparesOnlyKnownFigures();
    void layerWithoutThicknessNeedsNoResistivity_data();
    void layerWithoutThicknessNeedsNoResistivity();
};

// IEEE Std 80-2000 worked through by hand for the fixture's grid (groundingfixture.h): a square
// grid 70 m × 70 m of 10 × 10 conductors, D = 7 m, Lc = 1540 m, Lp = 280 m, h = 0.5 m,
// d = 9.00 mm (50 mm² stranded copper), twenty 20 mm rods of Lr = 3 m, ρ = 400 Ω·m,
// ρs = 2500 Ω·m, hs = 0.102 m, tf = 0.5 s, If = 3180 A, Sf = 0.6 (IG = 1908 A, Df = 1).
// Each figure is rounded as the program shows it (Cs and Km raised, Em and Es raised).
//  - n = na = 2·Lc/Lp = 3080/280 = 11 (eq. 85; nb = nc = nd = 1 for a square).
//  - Ki = 0.644 + 0.148·n = 2.272 (eq. 89), as in the standard's Annex B square grid.
//  - Ks = (1/π)·(1/(2h) + 1/(D + h) + (1/D)·(1 − 0.5^(n−2))) = 0.318310·(1 + 0.133333 +
//    0.142578) = 0.406135 → 0.406 (eq. 94), as in Annex B.
//  - Kh = √(1 + h/h0) = √1.5 = 1.2247 (eq. 83); Kii = 1, rods on the perimeter (eq. 82).
//  - Km = (1/2π)·[ln(D²/(16hd) + (D + 2h)²/(8Dd) − h/(4d)) + (Kii/Kh)·ln(8/(π(2n − 1)))]
//    = 0.159155·[ln(680.556 + 126.984 − 13.889) + 0.816526·ln(0.121261)]
//    = 0.159155·(6.676644 − 1.722722) = 0.788442 → 0.789 (eq. 81).
//  - Cs = 1 − 0.09·(1 − ρ/ρs)/(2hs + 0.09) = 1 − 0.0756/0.294 = 0.742857 → 0.743 (eq. 27;
//    Annex B shows 0.74).
//  - Estep50 = (1000 + 6·Cs·ρs)·0.116/√ts = 12145·0.164049 = 1992.37 V (eq. 29);
//    Etouch50 = (1000 + 1.5·Cs·ρs)·0.116/√ts = 3786.25·0.164049 = 621.13 V (eq. 32).
//  - Schwarz (eqs. 53 to 56), K1 = −0.04·1 + 1.41 = 1.37 and K2 = 0.15·1 + 5.5 = 5.65 (Fig. 25,
//    Lx/Ly = 1), a' = √(a·2h) = √(0.0045) = 0.067 m, √A = 70 m, ρ/(π·Lc) = 0.082678:
//    R1 = 0.082678·(ln(3080/0.067) + 1.37·1540/70 − 5.65) = 0.082678·35.2257 = 2.91 Ω;
//    R2 (with the total rod length N·Lr = 60 m in the logarithm) = ρ/(2π·20·3)·(ln(4·60/0.010)
//    − 1 + 2·1.37·3/70·(√20 − 1)²) = 1.061033·(10.085809 − 1 + 1.415687) = 11.14 Ω;
//    Rm = 0.082678·(ln(3080/3) + 30.14 − 5.65 + 1) = 0.082678·32.424073 = 2.68 Ω;
//    Rg = (R1·R2 − Rm²)/(R1 + R2 − 2Rm) = (32.4174 − 7.1824)/8.69 = 2.90 Ω.
//  - GPR = IG·Rg = 1908·2.90 = 5533.20 V (eq. 64 with Df = 1).
//  - LM = Lc + (1.55 + 1.22·Lr/√(Lx² + Ly²))·LR = 1540 + (1.55 + 3.66/98.995)·60 = 1635.22 m
//    (eq. 91); Em = ρ·Km·Ki·IG/LM = 400·0.789·2.272·1908/1635.22 = 836.657 → 836.66 V (eq. 80).
//  - LS = 0.75·Lc + 0.85·LR = 1155 + 51 = 1206 m (eq. 93); Es = ρ·Ks·Ki·IG/LS =
//    400·0.406·2.272·1908/1206 = 583.748 → 583.75 V (eq. 92).
//  - Em 836.66 V > Etouch50 621.13 V: the touch verdict is CHECK; Es 584 V < Estep50 1992 V: OK;
//    GPR 5533.20 V > Etouch50: the sentence says it is higher, hence dangerous.
void TestGroundingDesign::workedExample_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    const GroundingSummaryValues s = Calc(b);
    const auto& sc = b.SafetyConditions;
    const auto& vr = b.VoltageResults;
    QTest::newRow("n") << b.GridFactors[0] << QStringLiteral("11.0000");
    QTest::newRow("Km") << sc[12] << QStringLiteral("0.789");
    QTest::newRow("Ki") << b.StepFactors[3] << QStringLiteral("2.272");
    QTest::newRow("Ks") << b.StepFactors[7] << QStringLiteral("0.4060");
    QTest::newRow("Kii") << sc[16] << QStringLiteral("1.00");
    QTest::newRow("Kii summary") << s[18] << QStringLiteral("1.0000");
    QTest::newRow("Kh") << sc[17] << QStringLiteral("1.2247");
    QTest::newRow("Cs") << sc[2] << QStringLiteral("0.743");
    QTest::newRow("R1") << b.ResistanceResults[0] << QStringLiteral("2.91");
    QTest::newRow("R2") << b.ResistanceResults[2] << QStringLiteral("11.14");
    QTest::newRow("Rm") << b.ResistanceResults[4] << QStringLiteral("2.68");
    QTest::newRow("Rg") << b.ResistanceResults[6] << QStringLiteral("2.90");
    QTest::newRow("GPR") << vr[2] << QStringLiteral("5533.20");
    QTest::newRow("Em") << vr[4] << QStringLiteral("836.66");
    QTest::newRow("Es") << vr[5] << QStringLiteral("583.75");
    QTest::newRow("Etouch50") << vr[1] << QStringLiteral("621.13");
    QTest::newRow("Estep50") << vr[0] << QStringLiteral("1992.37");
    QTest::newRow("touch verdict") << vr[9] << QStringLiteral("CHECK");
    QTest::newRow("step verdict") << vr[12] << QStringLiteral("OK");
    QTest::newRow("sentence") << vr[3]
                              << QStringLiteral("대지전위 상승 값 5533.20[V]는 허용 접촉전압 621.13[V] 보다 "
                                                "높으므로 위험하다.");
}

void TestGroundingDesign::workedExample()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// n = na·nb·nc·nd by shape (IEEE Std 80-2000 eqs. 84 to 88), the grid area taken as Lx·Ly so
// nc = 1, and nd of "other shapes" taken with the spacing D: a 60 m × 40 m grid, Lc = 1000 m,
// Lp = 200 m, D = 5 m. Hand calculation: na = 2·1000/200 = 10; nb = √(Lp/(4·√A)) =
// √(200/(4·48.98979)) = √1.020621 = 1.010258; nd = D/√(Lx² + Ly²) = 5/72.11103 = 0.069338;
// na·nb = 10.102578; na·nb·nd = 0.700488.
void TestGroundingDesign::gridShapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("n");
    QTest::newRow("square: na") << 0 << "10.0000";
    QTest::newRow("rectangle: na·nb") << 1 << "10.1026";
    QTest::newRow("L shape: na·nb·nc, nc = 1") << 2 << "10.1026";
    QTest::newRow("other: na·nb·nc·nd") << 3 << "0.7005";
}

void TestGroundingDesign::gridShapes()
{
    QFETCH(int, shape);
    QFETCH(QString, n);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    b.GroundingConditionIndex[2] = shape;
    auto& t = b.GroundingConditionInput;
    t[12] = "1000";
    t[13] = "200";
    t[14] = "60";
    t[15] = "40";
    t[16] = "5";
    const GroundingSummaryValues s = Calc(b);
    QCOMPARE(b.GridFactors[0], n);
    QCOMPARE(s[15], n);
    QCOMPARE(b.SafetyConditions[19], n);
    QCOMPARE(b.SafetyVoltageIndex, shape);
    const QString nb = QStringLiteral("1.0103");
    const QString nd = QStringLiteral("0.0693");
    // The shape table always shows every row's factors; the n boxes show the factors n is
    // computed with, 1 for each one the shape leaves out.
    QCOMPARE(b.ShapeFactorTable[0], QStringLiteral("1.0000"));
    QCOMPARE(b.ShapeFactorTable[3], nb);
    QCOMPARE(b.ShapeFactorTable[11], nd);
    QCOMPARE(b.GridFactors[2], shape >= 1 ? nb : QStringLiteral("1.0000"));
    QCOMPARE(b.GridFactors[3], QStringLiteral("1.0000"));
    QCOMPARE(b.GridFactors[4], shape >= 3 ? nd : QStringLiteral("1.0000"));
}

void TestGroundingDesign::verdictsAtEqualValues_data()
{
    QTest::addColumn<double>("rg");
    QTest::addColumn<double>("gpr");
    QTest::addColumn<double>("etouch");
    QTest::addColumn<double>("em");
    QTest::addColumn<double>("estepWhole");
    QTest::addColumn<double>("esWhole");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("touch");
    QTest::addColumn<QString>("step");
    const QString safe100 = QStringLiteral("대지전위 상승 값 100.00[V]는 허용 접촉전압 600.00[V] 보다 낮으므로 안전하다.");
    QTest::newRow("GPR equal to Etouch is safe")
        << 1.0 << 600.0 << 600.0 << 500.0 << 2000.0 << 700.0
        << "대지전위 상승 값 600.00[V]는 허용 접촉전압 600.00[V] 보다 낮으므로 안전하다." << "OK" << "OK";
    QTest::newRow("GPR a hundredth above")
        << 1.0 << 600.01 << 600.0 << 500.0 << 2000.0 << 700.0
        << "대지전위 상승 값 600.01[V]는 허용 접촉전압 600.00[V] 보다 높으므로 위험하다." << "OK" << "OK";
    QTest::newRow("Etouch equal to Em") << 1.0 << 100.0 << 600.0 << 600.0 << 2000.0 << 700.0 << safe100 << "CHECK" << "OK";
    QTest::newRow("same whole step volts") << 1.0 << 100.0 << 600.0 << 500.0 << 700.0 << 700.0 << safe100 << "OK" << "CHECK";
    QTest::newRow("Em above Etouch") << 1.0 << 100.0 << 600.0 << 600.01 << 699.0 << 700.0 << safe100 << "CHECK" << "CHECK";
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The touch side (Rg, GPR, Etouch, Em) unknown leaves the step verdict judged by Estep and
    // Es alone; Es unknown leaves the touch verdict judged. The sentence compares GPR with
    // Etouch when both are figures (a GPR below Etouch is safe whatever Em is: IEEE Std
    // 80-2000, 16.1, step 6 of the design procedure), and claims no comparison otherwise.
    QTest::newRow("no positive resistance")
        << 0.0 << 0.0 << 600.0 << 500.0 << 2000.0 << 700.0
        << kRiseUnknown.arg(QStringLiteral("600.00")) << "CHECK" << "OK";
    QTest::newRow("undefined GPR") << nan << nan << 621.13 << 500.0 << 2000.0 << 700.0
                                   << kRiseUnknown.arg(QStringLiteral("621.13")) << "CHECK" << "OK";
    QTest::newRow("infinite Etouch") << 1.0 << 100.0 << inf << 500.0 << inf << 700.0
                                     << kTouchUnknown.arg(QStringLiteral("100.00")) << "CHECK" << "CHECK";
    QTest::newRow("undefined GPR and Etouch") << nan << nan << nan << nan << 2000.0 << 700.0 << kBothUnknown
                                              << "CHECK" << "OK";
    QTest::newRow("undefined Em") << 1.0 << 100.0 << 600.0 << nan << 2000.0 << 700.0 << safe100 << "CHECK" << "OK";
    QTest::newRow("undefined Em, Es above Estep") << 1.0 << 100.0 << 600.0 << nan << 2000.0 << 2001.0 << safe100 << "CHECK" << "CHECK";
    QTest::newRow("undefined Es") << 1.0 << 100.0 << 600.0 << 500.0 << 2000.0 << nan << safe100 << "OK" << "CHECK";
}

void TestGroundingDesign::verdictsAtEqualValues()
{
    QFETCH(double, rg);
    QFETCH(double, gpr);
    QFETCH(double, etouch);
    QFETCH(double, em);
    QFETCH(double, estepWhole);
    QFETCH(double, esWhole);
    QFETCH(QString, sentence);
    QFETCH(QString, touch);
    QFETCH(QString, step);
    const GroundingVerdicts v = JudgeGroundingVoltages(rg, gpr, etouch, em, estepWhole, esWhole);
    QCOMPARE(v.sentence, sentence);
    QCOMPARE(v.touch, touch);
    QCOMPARE(v.step, step);
    QVERIFY2(FindUnprintableFigure(v.sentence).isEmpty(), qPrintable(v.sentence));
}

// IEEE Std 80-2000 for grids without rods: Rg = R1 (Schwarz's Rg, eq. 53, reduces to the grid
// term, 2.91 Ω in the worked example) and Kii = 1/(2n)^(2/n) (eq. 82): hand calculation,
// 1/22^(2/11) = exp(−0.181818·3.091042) = 0.570063; GPR = 1908 A·2.91 Ω = 5552.28 V (eq. 64).
// N = 0 is such a grid, whatever the rod designation (rods counted whose designation matches no
// rod are unknown, not none: rodDesignationMatchingNoRod).
void TestGroundingDesign::gridWithoutRods_data()
{
    QTest::addColumn<QString>("rodText");
    QTest::addColumn<QString>("rodCount");
    QTest::newRow("no rods counted") << "20Φ" << "0";
    QTest::newRow("rod text matching no designation, no rods counted") << "99Φ" << "0";
}

void TestGroundingDesign::gridWithoutRods()
{
    QFETCH(QString, rodText);
    QFETCH(QString, rodCount);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    b.GroundingConditionInput[6] = rodText;
    b.GroundingConditionInput[8] = rodCount;
    const GroundingSummaryValues s = Calc(b);
    const auto& rr = b.ResistanceResults;
    QCOMPARE(rr[0], QStringLiteral("2.91"));
    QCOMPARE(rr[6], QStringLiteral("2.91"));      // Rg = R1
    QCOMPARE(rr[2], GroundingUndefinedText());    // no rod resistance
    QCOMPARE(rr[4], GroundingUndefinedText());
    QCOMPARE(s[18], QStringLiteral("0.5701"));
    QCOMPARE(b.SafetyConditions[16], QStringLiteral("0.57"));
    QCOMPARE(s[30], rr[6]);
    // LR = 0, so LM, Ls and Lt reduce to their grid terms.
    QCOMPARE(b.SafetyConditions[10], QStringLiteral("1540.00"));
    QCOMPARE(b.StepFactors[5], QStringLiteral("1155.000"));
    QCOMPARE(b.ConductorResults[16], QStringLiteral("1540.000"));
    // A finite GPR and a real verdict: 3180 A × 0.6 × Rg.
    QCOMPARE(b.VoltageResults[2], QStringLiteral("5552.28"));
    QVERIFY(b.VoltageResults[3].endsWith(QStringLiteral("높으므로 위험하다.")));
    // Fewer corner effects, a larger Km than with Kii = 1.
    GroundingDesignBlockT withRods;
    SetWorkedExampleInputs(withRods);
    Calc(withRods);
    QVERIFY(b.SafetyConditions[12].toDouble() > withRods.SafetyConditions[12].toDouble());
}

// A grid without rods needs no rod length: LR = N·Lr = 0, so LM = Lc (IEEE Std 80-2000 eq. 90)
// whatever the rod fields hold. Hand calculation for the plain grid (groundingfixture.h),
// d = 5.1 mm (the diameter table's first row serves 10 mm²), each figure as the program shows it:
//  - na = 2·890/180 = 9.888889 (eq. 85), nb = √(180/(4·√2000)) = √1.006231 = 1.003110 (eq. 86),
//    n = na·nb = 9.9196 (rectangle, eq. 84).
//  - Kh = √(1 + 0.5) = 1.2247 (eq. 83); without rods Kii = 1/(2n)^(2/n) = 1/19.8392^0.201621 =
//    0.547510 (eq. 82).
//  - Km = (1/2π)·[ln(25/(16·0.5·0.0051) + 36/(8·5·0.0051) − 0.5/(4·0.0051)) + (Kii/Kh)·
//    ln(8/(π(2n − 1)))] = 0.159155·[ln(612.745 + 176.471 − 24.510) + 0.447056·ln(0.135168)]
//    = 0.159155·(6.639491 − 0.894663) = 0.914318 → 0.915 (eq. 81).
//  - Ki = 0.644 + 0.148·9.9196 = 2.112 (eq. 89).
//  - Em = ρ·Km·Ki·IG/LM = 100·0.915·2.112·10000/890 = 2171.326 → 2171.33 V (eq. 80).
//  - Ks = (1/π)·(1/(2·0.5) + 1/(5 + 0.5) + (1/5)·(1 − 0.5^(n − 2))) = 0.318310·1.380992 =
//    0.439583 → 0.440 (eq. 94); LS = 0.75·890 + 0.85·0 = 667.5 m (eq. 93);
//    Es = 100·0.440·2.112·10000/667.5 = 1392.18 V (eq. 92).
//  - Cs = 1 − 0.09·(1 − 100/3000)/(2·0.1 + 0.09) = 0.700 (eq. 27); Estep50 = (1000 + 6·0.7·3000)·
//    0.116/√0.5 = 2231.06 V (eq. 29); Etouch50 = (1000 + 1.5·0.7·3000)·0.116/√0.5 = 680.80 V
//    (eq. 32).
//  - Em 2171 V > Etouch50 681 V: touch CHECK; Es 1392 V < Estep50 2231 V: step OK.
// The same project with an empty rod length prints the same, its Lr the first rod's own 1.0 m.
// Nothing is refused: without rods the rod length is not needed.
void TestGroundingDesign::plainGridNeedsNoRodLength_data()
{
    QTest::addColumn<QString>("rodText");
    QTest::addColumn<QString>("rodLength");
    QTest::addColumn<QString>("rodCount");
    QTest::addColumn<QString>("lr");
    QTest::newRow("the form's defaults 0, 0, 0") << "0" << "0" << "0" << "0.0";
    QTest::newRow("diameter 14, length 0") << "14" << "0" << "0" << "0.0";
    QTest::newRow("rod count empty") << "0" << "0" << "" << "0.0";
    QTest::newRow("rod length empty") << "0" << "" << "0" << "1.0";
}

void TestGroundingDesign::plainGridNeedsNoRodLength()
{
    QFETCH(QString, rodText);
    QFETCH(QString, rodLength);
    QFETCH(QString, rodCount);
    QFETCH(QString, lr);
    GroundingDesignBlockT b;
    SetPlainGridInputs(b);
    auto& t = b.GroundingConditionInput;
    t[6] = rodText;
    t[7] = rodLength;
    t[8] = rodCount;
    const GroundingSummaryValues s = Calc(b);
    const auto& sc = b.SafetyConditions;
    const auto& vr = b.VoltageResults;
    QCOMPARE(b.ConductorResults[10], lr);
    QCOMPARE(sc[6], lr);
    QCOMPARE(sc[9], QStringLiteral("0.0"));       // LR
    QCOMPARE(sc[10], QStringLiteral("890.00"));   // LM
    QCOMPARE(b.StepFactors[5], QStringLiteral("667.500"));
    QCOMPARE(b.GridFactors[0], QStringLiteral("9.9196"));
    QCOMPARE(sc[16], QStringLiteral("0.55"));     // Kii
    QCOMPARE(sc[12], QStringLiteral("0.915"));    // Km
    QCOMPARE(b.StepFactors[3], QStringLiteral("2.112"));
    QCOMPARE(b.StepFactors[7], QStringLiteral("0.4400"));
    QCOMPARE(sc[2], QStringLiteral("0.700"));
    QCOMPARE(vr[4], QStringLiteral("2171.33"));   // Em
    QCOMPARE(vr[5], QStringLiteral("1392.18"));   // Es
    QCOMPARE(vr[0], QStringLiteral("2231.06"));   // Estep50
    QCOMPARE(vr[1], QStringLiteral("680.80"));    // Etouch50
    QCOMPARE(vr[8], QStringLiteral("2171"));
    QCOMPARE(vr[11], QStringLiteral("1392"));
    QCOMPARE(vr[9], QStringLiteral("CHECK"));
    QCOMPARE(vr[12], QStringLiteral("OK"));
    QCOMPARE(s[32], QStringLiteral("2171"));
    QVERIFY(RefusedGroundingInputs(b, Lib()).empty());
}

// ρ = Σh / Σ(h/ρ) × margin over the layers that have a thickness.
void TestGroundingDesign::soilLayers_data()
{
    QTest::addColumn<QStringList>("h");
    QTest::addColumn<QStringList>("rho");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("average");
    // 5 / (2/100 + 3/300) = 166.67
    QTest::newRow("zero-thickness layers left out")
        << QStringList{"2", "0", "3", "0", "0"} << QStringList{"100", "0", "300", "0", "0"} << "1" << "166.67";
    QTest::newRow("zero thickness with a resistivity adds nothing")
        << QStringList{"2", "0", "3", "0", "0"} << QStringList{"100", "50", "300", "0", "0"} << "1" << "166.67";
    // 10 / (4/100 + 6/200) × 1.2 = 171.43
    QTest::newRow("two layers with a margin")
        << QStringList{"4", "6", "", "", ""} << QStringList{"100", "200", "", "", ""} << "1.2" << "171.43";
    QTest::newRow("a layer with thickness but no resistivity")
        << QStringList{"2", "3", "0", "0", "0"} << QStringList{"100", "0", "0", "0", "0"} << "1"
        << GroundingUndefinedText();
    QTest::newRow("no layer at all") << QStringList{"0", "0", "0", "0", "0"}
                                     << QStringList{"0", "0", "0", "0", "0"} << "1" << GroundingUndefinedText();
}

void TestGroundingDesign::soilLayers()
{
    QFETCH(QStringList, h);
    QFETCH(QStringList, rho);
    QFETCH(QString, margin);
    QFETCH(QString, average);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    for (int i = 0; i < 5; ++i) {
        b.GroundingConditionInput[17 + i] = h[i];
        b.GroundingConditionInput[22 + i] = rho[i];
    }
    b.GroundingConditionInput[27] = margin;
    const GroundingSummaryValues s = Calc(b);
    QCOMPARE(b.GridFactors[5], average);
    QCOMPARE(b.AverageResistivityFields[11], average);
    QCOMPARE(b.AverageResistivityFields[12], average);
    QCOMPARE(b.ConductorResults[7], average);
    QString where;
    QVERIFY2(NoNumberWordIn(b, s, &where), qPrintable(where));
    // No average: Rg (eqs. 53 to 56) and Cs (eq. 27) rest on it, so GPR and Etouch are unknown.
    if (average == GroundingUndefinedText())
        CheckNothingReadsSafe(b, kBothUnknown);
}

// Inputs that leave a quantity undefined: nothing that rests on it may read "safe" and no text
// reads nan/inf. The square grid's Es (eqs. 92 to 94: ρ, Ks of h, D and n = na, Ki, Ls) rests
// on neither Lx nor the area, so without an area the step verdict is still judged; the touch
// side (Rg, GPR, and LM through √(Lx² + Ly²)) is not. The sentence on the rise compares
// GPR = 100 A × 0.6 × 2.90 Ω = 174.00 V (eq. 64) with Etouch50 = 621.13 V (eq. 32) where both
// are figures: D enters neither (Schwarz's Rg, eqs. 53 to 56, has no spacing); ρs and ts enter
// only Etouch; Lx, Lc and h only Rg; ρ both.
void TestGroundingDesign::undefinedInputsAreChecked_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("stepJudged");
    QTest::addColumn<QString>("sentence");
    const QString noRise = kRiseUnknown.arg(QStringLiteral("621.13"));
    const QString noTouch = kTouchUnknown.arg(QStringLiteral("174.00"));
    QTest::newRow("zero area (Lx = 0)") << 14 << "0" << true << noRise;
    QTest::newRow("zero spacing D")
        << 16 << "0" << false
        << QStringLiteral("대지전위 상승 값 174.00[V]는 허용 접촉전압 621.13[V] 보다 낮으므로 안전하다.");
    QTest::newRow("zero soil resistivity") << 22 << "0" << false << kBothUnknown;
    QTest::newRow("zero surface resistivity") << 9 << "0" << false << noTouch;
    QTest::newRow("zero fault duration") << 1 << "0" << false << noTouch;
    QTest::newRow("zero grid length") << 12 << "0" << false << noRise;
    QTest::newRow("burial depth not a number") << 5 << "abc" << false << noRise;
    QTest::newRow("all inputs empty") << -1 << "" << false << kBothUnknown;
}

void TestGroundingDesign::undefinedInputsAreChecked()
{
    QFETCH(int, input);
    QFETCH(QString, value);
    QFETCH(bool, stepJudged);
    QFETCH(QString, sentence);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    // A small fault current: every verdict of the example would be safe.
    b.GroundingConditionInput[0] = "0.1";
    if (input < 0)
        b.GroundingConditionInput.fill(QString());
    else
        b.GroundingConditionInput[input] = value;
    const GroundingSummaryValues s = Calc(b);
    if (stepJudged) {
        QCOMPARE(b.VoltageResults[9], QStringLiteral("CHECK"));
        QCOMPARE(b.VoltageResults[3], sentence);
        QVERIFY(b.VoltageResults[5] != GroundingUndefinedText());
        QCOMPARE(b.VoltageResults[12], QStringLiteral("OK"));
    } else {
        CheckNothingReadsSafe(b, sentence);
    }
    QString where;
    QVERIFY2(NoNumberWordIn(b, s, &where), qPrintable(where));

    // The example with the same small current is safe, so the inputs above made the difference.
    GroundingDesignBlockT ok;
    SetWorkedExampleInputs(ok);
    ok.GroundingConditionInput[0] = "0.1";
    Calc(ok);
    QCOMPARE(ok.VoltageResults[9], QStringLiteral("OK"));
    QCOMPARE(ok.VoltageResults[12], QStringLiteral("OK"));
    QVERIFY(ok.VoltageResults[3].endsWith(QStringLiteral("낮으므로 안전하다.")));
}

// Standard size from the computed area, the final size settled before the diameter, the
// diameter row of the final size ("2.5" looked up as 2, sizes past the table take its last row).
void TestGroundingDesign::conductorSizeAndDiameter_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previousStandard");
    QTest::addColumn<int>("chosenIndex");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("finalIndex");
    QTest::addColumn<QString>("d");
    // A = I·√(tC·αr·ρr·10⁴/TCAP/ln((Tm−Ta)/(K0+Ta)+1)) = I × 2.5089 for the example's copper
    // (tC = 0.5 s, Tm = 1083 ℃, Ta = 40 ℃), cut to whole mm².
    QTest::newRow("first display keeps the loaded choice") << "3.18" << "" << 7 << "10" << 7 << "0.0090";
    QTest::newRow("unchanged standard keeps a smaller choice") << "3.18" << "10" << 0 << "10" << 0 << "0.0051";
    QTest::newRow("changed standard is followed") << "25" << "10" << 0 << "70" << 8 << "0.0107";
    QTest::newRow("below the second limit: first size") << "1" << "10" << 3 << "2.5" << 0 << "0.0051";
    QTest::newRow("above every limit: last size") << "300" << "" << 14 << "400" << 14 << "0.0226";
    QTest::newRow("a size past the diameter table") << "3.18" << "10" << 14 << "10" << 14 << "0.0226";
}

void TestGroundingDesign::conductorSizeAndDiameter()
{
    QFETCH(QString, current);
    QFETCH(QString, previousStandard);
    QFETCH(int, chosenIndex);
    QFETCH(QString, standard);
    QFETCH(int, finalIndex);
    QFETCH(QString, d);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    b.GroundingConditionInput[0] = current;
    b.ConductorResults[5] = previousStandard;
    b.ConductorSizeIndex[1] = chosenIndex;
    const GroundingSummaryValues s = Calc(b);
    QCOMPARE(b.ConductorResults[5], standard);
    QCOMPARE(b.ConductorSizeIndex[1], finalIndex);
    QCOMPARE(b.ConductorResults[8], d);
    QCOMPARE(b.SafetyConditions[15], d);
    QCOMPARE(s[11], d);
}

// Positions outside their lists are no choice, never the first: the block keeps them as stored,
// the copies hold none (-1) and what rests on each is "-" (system kind, material constants and
// the conductor area, n with its shape factors, d); the rest of the worked example stands
// (Rg = 2.90 Ω does not rest on the material or the shape, but on d through a').
void TestGroundingDesign::indexesOutsideTheirListsAreUnknown()
{
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    b.GroundingConditionIndex = {5, 42, 7};
    const GroundingSummaryValues s = Calc(b);
    QCOMPARE(b.GroundingConditionIndex[0], 5);
    QCOMPARE(b.GroundingConditionIndex[1], 42);
    QCOMPARE(b.GroundingConditionIndex[2], 7);
    QCOMPARE(b.ConductorSizeIndex[0], -1);
    QCOMPARE(b.SafetyVoltageIndex, -1);
    const QString none = GroundingUndefinedText();
    QCOMPARE(s[0], none);
    QCOMPARE(s[27], none);
    QCOMPARE(b.ConductorSizeInput[12], none);
    QCOMPARE(b.ConductorResults[0], none);
    QCOMPARE(b.ConductorResults[4], none);  // conductor area
    QCOMPARE(b.GridFactors[0], none);       // n
    QCOMPARE(b.GridFactors[2], none);       // nb: the shape says whether it enters n
    QCOMPARE(b.VoltageResults[4], none);    // Em rests on Km and Ki, which rest on n
    QCOMPARE(b.VoltageResults[9], QStringLiteral("CHECK"));
    QCOMPARE(b.ResistanceResults[6], QStringLiteral("2.90"));
    QCOMPARE(b.ConductorResults[8], QStringLiteral("0.0090"));  // d of 50 mm², the final size chosen
    for (const GroundingResultField& f : GroundingResultFields(b)) {
        if (f.field == QLatin1String("material_index") || f.field == QLatin1String("shape_index"))
            QCOMPARE(f.text, none);
    }

    // A final size outside its list leaves d unknown, and everything built on it.
    SetWorkedExampleInputs(b);
    b.ConductorSizeIndex[1] = 99;
    const GroundingSummaryValues t = Calc(b);
    QCOMPARE(b.ConductorSizeIndex[1], 99);
    QCOMPARE(b.ConductorResults[8], none);
    QCOMPARE(t[11], none);
    QCOMPARE(b.ResistanceResults[6], none);  // Rg rests on a' = √(d·h)
    QCOMPARE(t[27], QStringLiteral("연동선"));
}

// The worked example of G1.pro with choices hand-edited into texts no list holds: the warning
// line names each key with the text the file holds, what rests on each choice prints "-", and
// the grid resistance that rests on neither keeps its figure of the golden run (2.90 Ω).
void TestGroundingDesign::driverSaysUnknownChoices()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile golden(TestDataDir() + QStringLiteral("/grounding/golden/G1.pro"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QByteArray body = golden.readAll();
    body.replace("IDC_PRO_9_9_COMBO2=0", "IDC_PRO_9_9_COMBO2=abc");
    body.replace("IDC_PRO_9_9_COMBO3=0", "IDC_PRO_9_9_COMBO3=4");
    const QString project = dir.filePath(QStringLiteral("G1.pro"));
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
    file.close();
    const CalcRun run = RunSevrinCalc(ProgramDir(), project, QStringLiteral("grounding"));
    QCOMPARE(run.exitCode, 0);
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Grounding_Design 키 %2 (%3 \"%4\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.");
    // One warning line, the messages in key order.
    QCOMPARE(run.err.trimmed(),
             QStringLiteral("sevrin-calc: ") +
                 said.arg(project, QStringLiteral("IDC_PRO_9_9_COMBO2"), QStringLiteral("도체 종류"),
                          QStringLiteral("abc")) +
                 QStringLiteral("; ") +
                 said.arg(project, QStringLiteral("IDC_PRO_9_9_COMBO3"), QStringLiteral("접지망 형태"),
                          QStringLiteral("4")));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto value = [&lines](const QString& head) {
        for (const QString& l : lines)
            if (l.startsWith(head + QLatin1Char('\t')))
                return l.mid(head.size() + 1);
        return QStringLiteral("missing");
    };
    QCOMPARE(value(QStringLiteral("SUMMARY\t27")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tConductorResults\tA_conductor")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tConductorInputs\tmaterial_index")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tGridFactors\tn")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tSafetyInputs\tshape_index")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tVoltageResults\ttouch_verdict")), QStringLiteral("CHECK"));
    QCOMPARE(value(QStringLiteral("RESULT\tResistanceResults\tRg")), QStringLiteral("2.90"));
}

// Texts are read and written without the desktop's locale: a comma-decimal locale gives the
// same results as the C locale.
void TestGroundingDesign::commaDecimalLocaleChangesNothing()
{
    GroundingDesignBlockT plain;
    SetWorkedExampleInputs(plain);
    const GroundingSummaryValues expected = Calc(plain);

    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    GroundingDesignBlockT german;
    GroundingSummaryValues got;
    {
        const CommaDecimalLocale comma;  // where installed; Qt's default changes either way
        SetWorkedExampleInputs(german);
        got = Calc(german);
    }
    QLocale::setDefault(previous);

    for (int i = 0; i < kGroundingSummaryRows; ++i)
        QCOMPARE(got[i], expected[i]);
    const auto a = GroundingResultFields(german);
    const auto b = GroundingResultFields(plain);
    QCOMPARE(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        QCOMPARE(a[i].text, b[i].text);
}

// The driver computes as an entry to the screen does, on the shipped library.
void TestGroundingDesign::driverPrintsTheGoldenFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("G1.pro"));
    QVERIFY(QFile::copy(TestDataDir() + QStringLiteral("/grounding/golden/G1.pro"), project));
    const CalcRun run = RunSevrinCalc(ProgramDir(), project, QStringLiteral("grounding"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QString diff = GoldenDifference(run.out, TestDataDir() + QStringLiteral("/grounding/golden/G1.expected"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// The rod: the row of the typed diameter and length, else the diameter's row with the typed
// length, else (no length typed) the row's own length; the length used is what every Lr field
// shows. Eight rods on a grid of Lc = 550 m. Hand calculation, "14Φ × 2.4 m" (the table has
// no 14 mm rod of 2.4 m): 2b = 14 mm = 0.0140 m, Lr = 2.4 m, LR = 8 × 2.4 = 19.2 m,
// Lt = N·Lr + Lc = 8 × 2.4 + 550 = 569.2 m (not 8 × 1.0 + 550 = 558 m of the first 14 mm row).
void TestGroundingDesign::rodOfTheTypedLength_data()
{
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("b2");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("lR");
    QTest::addColumn<QString>("lt");
    QTest::newRow("14 Φ × 2.4 m: the diameter's row, the typed length")
        << "14Φ" << "2.4" << "0.0140" << "2.4" << "19.2" << "569.200";
    // 14Φ×1.5M matches both: 8 × 1.5 + 550 = 562.
    QTest::newRow("14 Φ × 1.5 m: the row of both") << "14Φ" << "1.5" << "0.0140" << "1.5" << "12.0" << "562.000";
    // 16Φ×2.4M: 16 mm, 8 × 2.4 + 550 = 569.2 m.
    QTest::newRow("16 Φ × 2.4 m: the row of both") << "16Φ" << "2.4" << "0.0160" << "2.4" << "19.2" << "569.200";
    // No length typed: the first 16 mm row, 1.5 m: 8 × 1.5 + 550 = 562.
    QTest::newRow("16 Φ, no length: the row's own") << "16Φ" << "" << "0.0160" << "1.5" << "12.0" << "562.000";
    // A typed length that is no positive number: the rods have no length, nothing rests on it.
    QTest::newRow("14 Φ × nan") << "14Φ" << "nan" << "0.0140" << "-" << "-" << "-";
    QTest::newRow("14 Φ × -2.4") << "14Φ" << "-2.4" << "0.0140" << "-" << "-" << "-";
}

void TestGroundingDesign::rodOfTheTypedLength()
{
    QFETCH(QString, diameter);
    QFETCH(QString, length);
    QFETCH(QString, b2);
    QFETCH(QString, lr);
    QFETCH(QString, lR);
    QFETCH(QString, lt);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    auto& t = b.GroundingConditionInput;
    t[6] = diameter;
    t[7] = length;
    t[8] = "8";
    t[12] = "550";
    const GroundingSummaryValues s = Calc(b);
    QCOMPARE(b.ConductorResults[9], b2);
    QCOMPARE(b.ConductorResults[10], lr);   // Lr of the resistance page
    QCOMPARE(b.SafetyConditions[6], lr);    // Lr of the safety-voltage page
    QCOMPARE(s[22], lr);                    // Lr of the summary
    QCOMPARE(b.SafetyConditions[9], lR);
    QCOMPARE(b.ConductorResults[16], lt);
    QCOMPARE(s[24], lt);
    if (lr == GroundingUndefinedText()) {
        QCOMPARE(b.ResistanceResults[6], GroundingUndefinedText());  // no Rg without the rods
        QCOMPARE(b.VoltageResults[9], QStringLiteral("CHECK"));
        QCOMPARE(b.VoltageResults[12], QStringLiteral("CHECK"));
    } else {
        // The rod box beside the diameter shows the length used too.
        QCOMPARE(b.ConductorSizeInput[9], lr);
        QVERIFY(b.ResistanceResults[6] != GroundingUndefinedText());
    }
    QString where;
    QVERIFY2(NoNumberWordIn(b, s, &where), qPrintable(where));
}

// An "other shape" grid of few conductors: Lc = 1000 m, Lp = 200 m, 60 m × 40 m, D = 0.5 m.
// n = na·nb·nc·nd = 10 × 1.0103 × 1 × 0.5/72.11 = 0.070 (below 0.5): Km takes ln of a negative
// number (no value, so Em none), and Ks = (1/π)(1/(2·0.5) + 1/(0.5 + 0.5) + (1 − 0.5^(0.07 − 2))
// /0.5) = (1/π)(1 + 1 − 5.62) < 0, so Es would come out negative. Both are "-", both verdicts
// "CHECK", in the results and in the summary's Em.
void TestGroundingDesign::fewConductorsGiveNoNegativeVoltage()
{
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    b.GroundingConditionIndex[2] = 3;
    auto& t = b.GroundingConditionInput;
    t[12] = "1000";
    t[13] = "200";
    t[14] = "60";
    t[15] = "40";
    t[16] = "0.5";
    const GroundingSummaryValues s = Calc(b);
    QCOMPARE(b.GridFactors[0], QStringLiteral("0.0700"));
    QCOMPARE(b.StepFactors[7], GroundingUndefinedText());     // Ks is no factor either
    QCOMPARE(b.SafetyConditions[12], GroundingUndefinedText());  // nor is Km
    const auto& vr = b.VoltageResults;
    QCOMPARE(vr[4], GroundingUndefinedText());  // Em
    QCOMPARE(vr[5], GroundingUndefinedText());  // Es
    QCOMPARE(vr[8], GroundingUndefinedText());
    QCOMPARE(vr[11], GroundingUndefinedText());
    QCOMPARE(vr[9], QStringLiteral("CHECK"));
    QCOMPARE(vr[12], QStringLiteral("CHECK"));
    QCOMPARE(s[32], GroundingUndefinedText());
    QVERIFY(vr[3].endsWith(QStringLiteral("높으므로 위험하다.")));
}

// A project whose grounding inputs are all nonsense (NaN, infinities, overflows, negative
// lengths and counts, a decimal comma): the driver's summary and results show "-" for every
// figure that rests on them and echo no input that is no number of its sign.
void TestGroundingDesign::driverPrintsNoFigureFromNonsense()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("G2.pro"));
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Project_Introduce]\nProjectName=Nonsense\n[Grounding_Design]\n"
               "IDC_PRO_9_9_COMBO3=3\n"
               "IDC_PRO_9_9_EDIT1=nan\nIDC_PRO_9_9_EDIT2=-0.5\nIDC_PRO_9_9_EDIT3=inf\n"
               "IDC_PRO_9_9_EDIT4=1e308\nIDC_PRO_9_9_EDIT5=-inf\nIDC_PRO_9_9_EDIT6=-1\n"
               "IDC_PRO_9_9_EDIT7=14\xce\xa6\nIDC_PRO_9_9_EDIT8=nan\nIDC_PRO_9_9_EDIT9=-3\n"
               "IDC_PRO_9_9_EDITA=1e999\nIDC_PRO_9_9_EDITB=-0.1\nIDC_PRO_9_9_EDITC=abc\n"
               "IDC_PRO_9_9_EDITD=0\nIDC_PRO_9_9_EDITE=-280\nIDC_PRO_9_9_EDITF=1e13\n"
               "IDC_PRO_9_9_EDITG=70\nIDC_PRO_9_9_EDITH=nan\nIDC_PRO_9_9_EDITI=5\n"
               "IDC_PRO_9_9_EDITN=-400\nIDC_PRO_9_9_EDITS=12,5\n");
    file.close();
    const CalcRun run = RunSevrinCalc(ProgramDir(), project, QStringLiteral("grounding"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto value = [&lines](const QString& head) {
        for (const QString& l : lines)
            if (l.startsWith(head + QLatin1Char('\t')))
                return l.mid(head.size() + 1);
        return QStringLiteral("missing");
    };
    QCOMPARE(value(QStringLiteral("SUMMARY\t1")), QStringLiteral("-"));   // IF
    QCOMPARE(value(QStringLiteral("SUMMARY\t21")), QStringLiteral("-"));  // LP
    QCOMPARE(value(QStringLiteral("SUMMARY\t30")), QStringLiteral("-"));  // Rg
    QCOMPARE(value(QStringLiteral("RESULT\tConductorInputs\tI")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tVoltageResults\tEs")), QStringLiteral("-"));
    QCOMPARE(value(QStringLiteral("RESULT\tVoltageResults\ttouch_verdict")), QStringLiteral("CHECK"));
    QCOMPARE(value(QStringLiteral("RESULT\tVoltageResults\tstep_verdict")), QStringLiteral("CHECK"));
}

// The worked example of G1.pro with inputs the screen accepts that drive a formula to a pole,
// run through the driver: what rests on it is "-", never a figure that looks valid.
//  - Conductor area, A = I·α·√(tC·αr·ρr·10⁴ / (TCAP·ln((K0 + Tm)/(K0 + Ta)))) (IEEE Std 80-2000
//    eq. 37): annealed copper has K0 = 234 (Table 1), so Ta = −234 °C divides by zero (the area
//    came out 0 mm² and the standard size 2.5 mm²); Ta below −K0, Tm equal to Ta, and Tm below
//    a Ta below −K0 (a quotient of two negatives above 1, so a finite area) have no area either.
//  - Km (eq. 81) with h = D = 1 mm and d = 9 mm: ln(D²/(16hd) + (D + 2h)²/(8Dd) − h/(4d)) =
//    ln(0.0069 + 0.125 − 0.0278) = −2.26 and Kii/Kh·ln(8/(π(2n − 1))) = ln(8/(21π)) = −2.11
//    with n = 11, so Km = (−2.26 − 2.11)/(2π) = −0.695: no factor.
//  - Rg with 100000 rods of 0.1 m (20 mm): R1 = 2.91, R2 = 2.57, Rm = 2.96 Ω by Schwarz's
//    equations (eqs. 53 to 56, as shown), so R1 + R2 − 2Rm = −0.44 and R1·R2 − Rm² = −1.28:
//    their quotient 2.92 Ω would look like a grid resistance, above that of the grid alone.
//  - A temperature typed "-0" is repeated as 0.
void TestGroundingDesign::driverPrintsNoFigureAtAPole_data()
{
    QTest::addColumn<QStringList>("inputs");  // KEY=value lines of [Grounding_Design]
    QTest::addColumn<QStringList>("checks");  // output line head, a tab, the text it must end with
    const QString area = QStringLiteral("RESULT\tConductorResults\tA_conductor\t-");
    const QString size = QStringLiteral("RESULT\tConductorResults\tstandard_size\t-");
    QTest::newRow("Ta = -K0") << QStringList{"IDC_PRO_9_9_EDIT5=-234"} << QStringList{area, size};
    QTest::newRow("Ta just below -K0") << QStringList{"IDC_PRO_9_9_EDIT5=-234.0001"}
                                       << QStringList{area, size};
    QTest::newRow("Tm = Ta") << QStringList{"IDC_PRO_9_9_EDIT4=40"} << QStringList{area, size};
    QTest::newRow("Tm below Ta below -K0")
        << QStringList{"IDC_PRO_9_9_EDIT4=-400", "IDC_PRO_9_9_EDIT5=-300"} << QStringList{area, size};
    QTest::newRow("Km below 0: h and D of 1 mm")
        << QStringList{"IDC_PRO_9_9_EDIT6=0.001", "IDC_PRO_9_9_EDITH=0.001"}
        << QStringList{"RESULT\tSafetyConditions\tKm\t-", "SUMMARY\t16\t-",
                       "RESULT\tVoltageResults\tEm\t-",
                       "RESULT\tVoltageResults\ttouch_verdict\tCHECK"};
    QTest::newRow("Rg over a negative denominator")
        << QStringList{"IDC_PRO_9_9_EDIT8=0.1", "IDC_PRO_9_9_EDIT9=100000"}
        << QStringList{"RESULT\tResistanceResults\tR1\t2.91", "RESULT\tResistanceResults\tR2\t2.57",
                       "RESULT\tResistanceResults\tRm\t2.96", "RESULT\tResistanceResults\tRg\t-",
                       "SUMMARY\t30\t-", "RESULT\tVoltageResults\tGPR\t-"};
    QTest::newRow("Ta typed -0") << QStringList{"IDC_PRO_9_9_EDIT5=-0"}
                                 << QStringList{"RESULT\tConductorInputs\tTa\t0", "SUMMARY\t28\t0.0"};
}

void TestGroundingDesign::driverPrintsNoFigureAtAPole()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, checks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList lines =
        QString::fromUtf8(ReadFile(TestDataDir() + QStringLiteral("/grounding/golden/G1.pro")))
            .split(QLatin1Char('\n'));
    for (const QString& input : inputs) {
        const QString key = input.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&key](const QString& l) { return l.startsWith(key); });
        QVERIFY2(at != lines.end(), qPrintable(key));
        *at = input;
    }
    const QString project = dir.filePath(QStringLiteral("G3.pro"));
    QVERIFY(WriteFile(project, lines.join(QLatin1Char('\n')).toUtf8()));
    const CalcRun run = RunSevrinCalc(ProgramDir(), project, QStringLiteral("grounding"));
    QCOMPARE(run.exitCode, 0);
    // Nothing prints nan, inf, a negative or an overlong figure, but for the temperatures the
    // pages repeat (any figure may be one).
    QStringList out = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList figures = out;
    figures.removeIf([](const QString& l) {
        return l.startsWith(QLatin1String("SUMMARY\t28\t")) || l.startsWith(QLatin1String("SUMMARY\t29\t")) ||
               l.startsWith(QLatin1String("RESULT\tConductorInputs\tT"));
    });
    const QString unprintable = FindUnprintableFigure(figures.join(QLatin1Char('\n')));
    QVERIFY2(unprintable.isEmpty(), qPrintable(unprintable));
    for (const QString& check : checks) {
        const QString head = check.section(QLatin1Char('\t'), 0, -2) + QLatin1Char('\t');
        QString got = QStringLiteral("missing");
        for (const QString& l : out)
            if (l.startsWith(head))
                got = l;
        QCOMPARE(got, check);
    }
}

// One design input of the worked example G1.pro (worked through above) replaced by a text the
// calculation cannot read: the driver's warning line says that key once, with its text, and
// the figures built on it print "-". A zero and the rod count "0" (no rods, the grid alone)
// are inputs, not refusals; a rod length of 0 with rods counted is no length.
void TestGroundingDesign::driverSaysEachRefusedInput_data()
{
    QTest::addColumn<QStringList>("inputs");  // KEY=value lines of [Grounding_Design]
    QTest::addColumn<QStringList>("keys");    // the keys said, in order
    QTest::addColumn<QStringList>("checks");  // output line head, a tab, the text it must end with
    const QString rg = QStringLiteral("SUMMARY\t30\t-");
    QTest::newRow("I not a number")
        << QStringList{"IDC_PRO_9_9_EDIT1=abc"} << QStringList{"IDC_PRO_9_9_EDIT1"}
        << QStringList{"SUMMARY\t1\t-", "RESULT\tConductorInputs\tI\t-",
                       "RESULT\tVoltageResults\tGPR\t-"};
    QTest::newRow("rho_s not a number")
        << QStringList{"IDC_PRO_9_9_EDITA=abc"} << QStringList{"IDC_PRO_9_9_EDITA"}
        << QStringList{"SUMMARY\t5\t-", "RESULT\tSafetyConditions\tCs\t-",
                       "RESULT\tVoltageResults\tEtouch\t-"};
    QTest::newRow("rho1 negative")
        << QStringList{"IDC_PRO_9_9_EDITN=-400"} << QStringList{"IDC_PRO_9_9_EDITN"}
        << QStringList{"RESULT\tGridFactors\trho\t-", rg, "RESULT\tVoltageResults\tEm\t-"};
    QTest::newRow("Tm empty")
        << QStringList{"IDC_PRO_9_9_EDIT4="} << QStringList{"IDC_PRO_9_9_EDIT4"}
        << QStringList{"RESULT\tConductorResults\tA_conductor\t-", "SUMMARY\t29\t-"};
    QTest::newRow("D a decimal comma")
        << QStringList{"IDC_PRO_9_9_EDITH=7,5"} << QStringList{"IDC_PRO_9_9_EDITH"}
        << QStringList{"SUMMARY\t13\t-", "RESULT\tSafetyConditions\tKm\t-"};
    QTest::newRow("margin and Lx, two keys")
        << QStringList{"IDC_PRO_9_9_EDITS=x", "IDC_PRO_9_9_EDITF=nan"}
        << QStringList{"IDC_PRO_9_9_EDITF", "IDC_PRO_9_9_EDITS"}
        << QStringList{"RESULT\tGridFactors\trho\t-", "RESULT\tConductorResults\tA_grid\t-", rg};
    QTest::newRow("rod length refused with rods counted")
        << QStringList{"IDC_PRO_9_9_EDIT8=-3"} << QStringList{"IDC_PRO_9_9_EDIT8"}
        << QStringList{"RESULT\tConductorResults\tLr\t-", rg};
    // No rods: the rod length is not needed, and the grid alone has its resistance R1 = 2.91 Ω.
    QTest::newRow("rod length without rods")
        << QStringList{"IDC_PRO_9_9_EDIT8=-3", "IDC_PRO_9_9_EDIT9=0"} << QStringList{}
        << QStringList{"RESULT\tResistanceResults\tRg\t2.91"};
    // Rods counted need a length: a 0 has none, and is said by its field.
    QTest::newRow("rod length 0 with rods counted")
        << QStringList{"IDC_PRO_9_9_EDIT8=0"} << QStringList{"IDC_PRO_9_9_EDIT8"}
        << QStringList{"RESULT\tConductorResults\tLr\t-", "RESULT\tSafetyConditions\tLM\t-",
                       "RESULT\tVoltageResults\tEm\t-", rg};
    // Without rods LM = Lc = 1540 m, and nothing is said.
    QTest::newRow("rod length 0 without rods")
        << QStringList{"IDC_PRO_9_9_EDIT8=0", "IDC_PRO_9_9_EDIT9=0"} << QStringList{}
        << QStringList{"RESULT\tConductorResults\tLr\t0.0", "RESULT\tSafetyConditions\tLM\t1540.00",
                       "RESULT\tResistanceResults\tRg\t2.91"};
    QTest::newRow("I zero") << QStringList{"IDC_PRO_9_9_EDIT1=0"} << QStringList{}
                            << QStringList{"SUMMARY\t1\t-"};
    QTest::newRow("sound G1") << QStringList{} << QStringList{}
                              << QStringList{"RESULT\tResistanceResults\tRg\t2.90"};
}

void TestGroundingDesign::driverSaysEachRefusedInput()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, checks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList lines =
        QString::fromUtf8(ReadFile(TestDataDir() + QStringLiteral("/grounding/golden/G1.pro")))
            .split(QLatin1Char('\n'));
    for (const QString& input : inputs) {
        const QString key = input.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&key](const QString& l) { return l.startsWith(key); });
        QVERIFY2(at != lines.end(), qPrintable(key));
        *at = input;
    }
    const QString project = dir.filePath(QStringLiteral("G4.pro"));
    QVERIFY(WriteFile(project, lines.join(QLatin1Char('\n')).toUtf8()));
    const CalcRun run = RunSevrinCalc(ProgramDir(), project, QStringLiteral("grounding"));
    QCOMPARE(run.exitCode, 0);
    if (keys.isEmpty()) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    } else {
        // The driver joins the run's messages into one line; each names its key once.
        QCOMPARE(run.err.count(QStringLiteral("저장된 값을 읽을 수 없습니다")), keys.size());
        qsizetype from = 0;
        for (const QString& key : keys) {
            const qsizetype at = run.err.indexOf(QStringLiteral(" 키 ") + key + QLatin1Char(' '), from);
            QVERIFY2(at >= from, qPrintable(key + QStringLiteral(" in ") + run.err));
            from = at + 1;
            QCOMPARE(run.err.count(key), 1);
        }
        QVERIFY2(run.err.contains(QStringLiteral("Grounding_Design")), qPrintable(run.err));
        for (const QString& input : inputs) {
            const QString text = input.section(QLatin1Char('='), 1);
            QVERIFY2(run.err.contains(QLatin1Char('"') + text + QLatin1Char('"')), qPrintable(run.err));
        }
    }
    const QStringList out = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& check : checks) {
        const QString head = check.section(QLatin1Char('\t'), 0, -2) + QLatin1Char('\t');
        QString got = QStringLiteral("missing");
        for (const QString& l : out)
            if (l.startsWith(head))
                got = l;
        QCOMPARE(got, check);
    }
}

// The stored projects that say nothing: the blank project (a zero in every field, and its
// figures "-" because a grid of no size cannot be computed) and the worked example.
void TestGroundingDesign::refusedInputsOfStoredProjects_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("said");
    QTest::newRow("blank project") << QStringLiteral("FORM") << 0;
    QTest::newRow("worked example") << QStringLiteral("G1") << 0;
}

void TestGroundingDesign::refusedInputsOfStoredProjects()
{
    QFETCH(QString, project);
    QFETCH(int, said);
    const QString path = project == QLatin1String("FORM")
                             ? ProgramDir() + QStringLiteral("/FORM/form.pro")
                             : TestDataDir() + QStringLiteral("/grounding/golden/G1.pro");
    QVERIFY(QFile::exists(path));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("P.pro"));
    QVERIFY(QFile::copy(path, copy));
    const CalcRun run = RunSevrinCalc(ProgramDir(), copy, QStringLiteral("grounding"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(int(run.err.count(QStringLiteral("저장된 값을 읽을 수 없습니다"))), said);
    if (said == 0)
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

// The rod count N of the worked example G1.pro is a count: a whole number, 0 for none. A count
// of 2.5 is named by its key on the warning line and every figure built on it is "-" (it gave
// LR = 2.5 × 3.0 = 7.5 m without a word); so is Rm (IEEE Std 80-2000 eq. 55), which has a
// figure only when there are rods, and Kii (eq. 82), 1 with rods and 1/(2n)^(2/n) without
// (refusedRodCountLeavesRodsUnknown). The rod's own figures, 2b and Lr, stay. Hand calculation for two rods of 3.0 m (20 mm), the rest as the worked
// example: LR = 2 × 3.0 = 6.0 m, LT = LR + Lc = 1546 m, LM = 1540 + (1.55 + 1.22·3.0/98.995)·6.0
// = 1549.52 m (eq. 91), LS = 0.75·1540 + 0.85·6.0 = 1160.1 m (eq. 93), R2 = 400/(2π·2·3.0)·
// (ln(4·6.0/0.010) − 1 + 2·1.37·3.0/70·(√2 − 1)²) = 10.610330·6.803371 = 72.19 Ω (eq. 54).
void TestGroundingDesign::rodCountIsAWholeNumber_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("said");
    QTest::addColumn<QStringList>("checks");  // output line head, a tab, the text it must end with
    const QString none = QStringLiteral("-");
    QStringList unknown;
    for (const char* line : {"RESULT\tConductorInputs\tN", "RESULT\tSafetyConditions\tLR",
                             "RESULT\tConductorResults\tLt", "RESULT\tResistanceResults\tR2",
                             "RESULT\tResistanceResults\tRg", "RESULT\tResistanceResults\tR_sverak",
                             "RESULT\tVoltageResults\tGPR", "RESULT\tSafetyConditions\tLM",
                             "RESULT\tStepFactors\tLs", "RESULT\tVoltageResults\tEm",
                             "RESULT\tVoltageResults\tEs", "SUMMARY\t23", "SUMMARY\t24", "SUMMARY\t30",
                             "SUMMARY\t31", "SUMMARY\t32"})
        unknown << QString::fromUtf8(line) + QLatin1Char('\t') + none;
    // Whether there are rods at all rests on the count too: no Rm, no Kii and no Km.
    unknown << "RESULT\tConductorResults\t2b\t0.0200" << "RESULT\tConductorResults\tLr\t3.0"
            << "RESULT\tResistanceResults\tRm\t-" << "RESULT\tSafetyConditions\tKii\t-"
            << "RESULT\tSafetyConditions\tKm\t-"
            << "RESULT\tVoltageResults\tverdict\t" + kRiseUnknown.arg(QStringLiteral("621.13"))
            << "RESULT\tVoltageResults\ttouch_verdict\tCHECK" << "RESULT\tVoltageResults\tstep_verdict\tCHECK";
    QTest::newRow("2.5 rods") << "2.5" << true << unknown;
    QTest::newRow("0.5 rods") << "0.5" << true << unknown;
    QTest::newRow("two rods") << "2" << false
                              << QStringList{"RESULT\tSafetyConditions\tLR\t6.0",
                                             "RESULT\tConductorResults\tLt\t1546.000",
                                             "RESULT\tSafetyConditions\tLM\t1549.52",
                                             "RESULT\tStepFactors\tLs\t1160.100",
                                             "RESULT\tResistanceResults\tR2\t72.19"};
    // A whole number written with its decimals is the worked example's twenty rods.
    QTest::newRow("20.0 rods") << "20.0" << false
                               << QStringList{"RESULT\tSafetyConditions\tLR\t60.0",
                                              "RESULT\tResistanceResults\tRg\t2.90",
                                              "RESULT\tVoltageResults\tGPR\t5533.20"};
}

void TestGroundingDesign::rodCountIsAWholeNumber()
{
    QFETCH(QString, count);
    QFETCH(bool, said);
    QFETCH(QStringList, checks);
    const CalcRun run = RunWorkedExampleWith({QStringLiteral("IDC_PRO_9_9_EDIT9=") + count});
    CheckRun(run, said, QStringLiteral("키 IDC_PRO_9_9_EDIT9 (N : 총 접지봉의 개수 \"") + count + QStringLiteral("\")"),
             checks);
    if (QTest::currentTestFailed())
        return;

    // The design-inputs page's check names the field with the rule of a count.
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    GroundingInputs t = b.GroundingConditionInput;
    t[8] = count;
    QCOMPARE(GroundingInputsRefusal(t),
             said ? QStringLiteral("N : 총 접지봉의 개수 값은 0 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.")
                  : QString());
}

// The rod count says whether the grid has rods and how many: empty or 0 is none, a whole
// number from 1 is that many, and anything its rule refuses ("abc", "-1", "-", 2.5) is unknown,
// never none and never rods. The reproduction is the corpus grid without rods
// (SetRodlessCorpusGridInputs, rod fields 20Φ × 3.0 m, count 0) with the count edited.
// Without rods, by hand (IEEE Std 80-2000): n = na = 2·72/36 = 4 (eq. 85, square);
// Kii = 1/(2n)^(2/n) = 1/8^0.5 = 0.353553 → 0.35 (eq. 82, no rods); Kh = √(1 + 1.1) = 1.4491
// (eq. 83); Km = (1/2π)·[ln(9/(16·1.1·0.0126) + 5.2²/(8·3·0.0126) − 1.1/(4·0.0126)) +
// (Kii/Kh)·ln(8/(π·7))] = 0.159155·(4.683769 − 0.243976·1.011198) = 0.706180 → 0.707
// (eq. 81, raised); no rods, no Rm; Rg = R1 = 110/(π·72)·(ln(144/0.118) + 1.37·72/9 − 5.65) =
// 0.486309·12.4167 = 6.04 Ω (Schwarz, eq. 53 to 56); LR = 0 and LM = Lc = 72 m (eq. 91).
// A refused count leaves all that rests on the rods unknown: Kii (1 with rods, eq. 82, or the
// figure above without), Km, R2, Rm, Rg, GPR, LR, LT, LM, LS, Em, Es and Sverak's resistance
// are "-" and the count is named once. Before, such a count gave the figures of a grid with
// rods: Kii 1.00, Km = 0.159155·(4.683769 − 1.011198/1.4491) = 0.635 and
// Rm = 0.486309·(ln(144/3) + 10.96 − 5.65 + 1) = 4.95 Ω. What rests on no rod keeps its figure:
// R1 6.04, Kh, n, Ks and Etouch50 = (1000 + 1.5·0.654·3000)·0.116/√0.4 = 723.19 V (eq. 32).
void TestGroundingDesign::refusedRodCountLeavesRodsUnknown_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("said");
    QTest::addColumn<QStringList>("checks");  // output line head, a tab, the text it must end with
    QStringList unknown;
    for (const char* head :
         {"RESULT\tSafetyConditions\tKii", "RESULT\tSafetyConditions\tKm", "RESULT\tResistanceResults\tR2",
          "RESULT\tResistanceResults\tRm", "RESULT\tResistanceResults\tRg", "RESULT\tResistanceResults\tR_sverak",
          "RESULT\tVoltageResults\tGPR", "RESULT\tSafetyConditions\tLR", "RESULT\tConductorResults\tLt",
          "RESULT\tSafetyConditions\tLM", "RESULT\tStepFactors\tLs", "RESULT\tVoltageResults\tEm",
          "RESULT\tVoltageResults\tEs", "SUMMARY\t16", "SUMMARY\t18", "SUMMARY\t30"})
        unknown << QString::fromUtf8(head) + QStringLiteral("\t-");
    const QStringList kept{"RESULT\tResistanceResults\tR1\t6.04", "RESULT\tSafetyConditions\tKh\t1.4491",
                           "RESULT\tSafetyConditions\tn\t4.0000", "RESULT\tStepFactors\tKs\t0.3020",
                           "RESULT\tVoltageResults\tEtouch\t723.19", "RESULT\tConductorResults\t2b\t0.0200",
                           "RESULT\tConductorResults\tLr\t3.0"};
    for (const char* count : {"abc", "-1", "-", "2.5"})
        QTest::newRow(count) << QString::fromLatin1(count) << true << unknown + kept;
    const QStringList none{"RESULT\tSafetyConditions\tKii\t0.35", "RESULT\tSafetyConditions\tKm\t0.707",
                           "RESULT\tResistanceResults\tRm\t-", "RESULT\tResistanceResults\tRg\t6.04",
                           "RESULT\tSafetyConditions\tLR\t0.0", "RESULT\tSafetyConditions\tLM\t72.00"};
    QTest::newRow("0: none") << "0" << false << none + kept;
    QTest::newRow("empty: none") << "" << false << none + kept;
}

void TestGroundingDesign::refusedRodCountLeavesRodsUnknown()
{
    QFETCH(QString, count);
    QFETCH(bool, said);
    QFETCH(QStringList, checks);
    GroundingDesignBlockT b;
    SetRodlessCorpusGridInputs(b, count);
    const GroundingInputs& t = b.GroundingConditionInput;
    QStringList inputs{QStringLiteral("IDC_PRO_9_1_COMBO2=9"), GroundingRodKey() + QLatin1Char('=') + t[6]};
    for (const GroundingInput& g : GroundingInputTable())
        inputs << QLatin1String(g.key) + QLatin1Char('=') + t[std::size_t(g.index)];
    const CalcRun run = RunWorkedExampleWith(inputs);
    CheckRun(run, said, QStringLiteral("키 IDC_PRO_9_9_EDIT9 (N : 총 접지봉의 개수 \"") + count + QStringLiteral("\")"),
             checks);
    if (QTest::currentTestFailed())
        return;

    // The screen's check reads the count by the same rule: it refuses what the calculation
    // takes as unknown. A rod designation no rod holds is then still needed (rods may be
    // there), as the calculation needs it, and is named with the count.
    QCOMPARE(GroundingInputsRefusal(t, &Lib()).isEmpty(), !said);
    GroundingDesignBlockT noRod = b;
    noRod.GroundingConditionInput[6] = QStringLiteral("99Φ");
    QStringList named;
    for (const GroundingRefusedInput& r : RefusedGroundingInputs(noRod, Lib()))
        named << r.key;
    const QStringList expected =
        said ? QStringList{QStringLiteral("IDC_PRO_9_9_EDIT7"), QStringLiteral("IDC_PRO_9_9_EDIT9")} : QStringList();
    QCOMPARE(named, expected);
    Calc(noRod);
    QCOMPARE(noRod.ResistanceResults[4], GroundingUndefinedText());
}

// The rod designation typed on the design-inputs page picks the first row of the rod table
// whose designation contains it (an empty text is in every one). With rods counted, a text that
// is in none is named by its key on the warning line, and every figure that needs the rod's
// diameter is "-", and those that need its length too when no length is typed (the rods
// vanished: Rg 2.91 Ω of the grid alone, Kii 0.57, LR 0). Without rods nothing needs it. Of the
// rows that hold the text, the one of the typed length is taken, else the first with the typed
// length. Hand calculation for twenty rods of 3.0 m as the worked example (see workedExample:
// R2 = 11.14 Ω for 20 mm, Rm = 2.68 Ω, LR = 60 m, LM = 1635.22 m, LS = 1206 m, Em = 836.66 V
// and Es = 583.75 V, none of them resting on the rod's diameter), with Schwarz's R2 (IEEE Std
// 80-2000 eq. 54) = 400/(2π·20·3.0)·(ln(4·60/b) − 1 + 2·1.37·3.0/70·(√20 − 1)²): 14 mm
// (b = 0.007 m) gives 1.061033·(10.442484 − 1 + 1.415687) = 11.52 Ω, 10 mm (b = 0.005 m)
// 1.061033·(10.778956 − 1 + 1.415687) = 11.88 Ω; LT = 20·3.0 + 1540 = 1600 m.
void TestGroundingDesign::rodDesignationMatchingNoRod_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("said");
    QTest::addColumn<QStringList>("checks");
    const auto dashed = [](std::initializer_list<const char*> heads) {
        QStringList lines;
        for (const char* head : heads)
            lines << QString::fromUtf8(head) + QStringLiteral("\t-");
        return lines;
    };
    // Rods are counted: Kii = 1 (eq. 82, rods on the perimeter) whatever their size.
    const QStringList common{"RESULT\tSafetyConditions\tKii\t1.00", "RESULT\tResistanceResults\tR1\t2.91",
                             "RESULT\tVoltageResults\tverdict\t" + kRiseUnknown.arg(QStringLiteral("621.13")),
                             "RESULT\tVoltageResults\ttouch_verdict\tCHECK"};
    const QStringList noDiameter =
        dashed({"RESULT\tConductorResults\t2b", "RESULT\tResistanceResults\tR2", "RESULT\tResistanceResults\tRg",
                "RESULT\tVoltageResults\tGPR", "SUMMARY\t30", "SUMMARY\t31"}) +
        common +
        QStringList{"RESULT\tConductorResults\tLr\t3.0", "RESULT\tSafetyConditions\tLR\t60.0",
                    "RESULT\tConductorResults\tLt\t1600.000", "RESULT\tResistanceResults\tRm\t2.68",
                    "RESULT\tSafetyConditions\tLM\t1635.22", "RESULT\tStepFactors\tLs\t1206.000",
                    "RESULT\tVoltageResults\tEm\t836.66", "RESULT\tVoltageResults\tEs\t583.75"};
    const QStringList noRod =
        dashed({"RESULT\tConductorResults\t2b", "RESULT\tConductorResults\tLr", "RESULT\tSafetyConditions\tLr",
                "RESULT\tSafetyConditions\tLR", "RESULT\tConductorResults\tLt", "RESULT\tResistanceResults\tR2",
                "RESULT\tResistanceResults\tRm", "RESULT\tResistanceResults\tRg", "RESULT\tVoltageResults\tGPR",
                "RESULT\tSafetyConditions\tLM", "RESULT\tStepFactors\tLs", "RESULT\tVoltageResults\tEm",
                "RESULT\tVoltageResults\tEs", "SUMMARY\t22", "SUMMARY\t30", "SUMMARY\t31"}) +
        common;
    QTest::newRow("99Φ × 3.0 m, twenty rods") << "99Φ" << "3.0" << "20" << true << noDiameter;
    QTest::newRow("22Φ×3.0M × 3.0 m, twenty rods") << "22Φ×3.0M" << "3.0" << "20" << true << noDiameter;
    QTest::newRow("99Φ, no length, twenty rods") << "99Φ" << "" << "20" << true << noRod;
    QTest::newRow("99Φ, no rods counted") << "99Φ" << "3.0" << "0" << false
                                          << QStringList{"RESULT\tResistanceResults\tRg\t2.91",
                                                         "RESULT\tSafetyConditions\tLR\t0.0",
                                                         "RESULT\tSafetyConditions\tKii\t0.57"};
    QTest::newRow("99Φ, the count empty") << "99Φ" << "3.0" << "" << false
                                          << QStringList{"RESULT\tResistanceResults\tRg\t2.91"};
    QTest::newRow("14: in 14Φ×1.0M") << "14" << "3.0" << "20" << false
                                     << QStringList{"RESULT\tConductorResults\t2b\t0.0140",
                                                    "RESULT\tConductorResults\tLr\t3.0",
                                                    "RESULT\tConductorResults\tLt\t1600.000",
                                                    "RESULT\tResistanceResults\tR2\t11.52"};
    QTest::newRow("empty: in every designation") << "" << "3.0" << "20" << false
                                                 << QStringList{"RESULT\tConductorResults\t2b\t0.0200",
                                                                "RESULT\tResistanceResults\tR2\t11.14"};
    QTest::newRow("10: in 10Φ×1.0M") << "10" << "3.0" << "20" << false
                                     << QStringList{"RESULT\tConductorResults\t2b\t0.0100",
                                                    "RESULT\tConductorResults\tLr\t3.0",
                                                    "RESULT\tResistanceResults\tR2\t11.88"};
    // Blanks around a designation are no part of it.
    QTest::newRow("blanks around 20Φ") << " 20Φ " << "3.0" << "20" << false
                                       << QStringList{"RESULT\tConductorResults\t2b\t0.0200",
                                                      "RESULT\tResistanceResults\tRg\t2.90",
                                                      "RESULT\tVoltageResults\tGPR\t5533.20"};
}

void TestGroundingDesign::rodDesignationMatchingNoRod()
{
    QFETCH(QString, designation);
    QFETCH(QString, length);
    QFETCH(QString, count);
    QFETCH(bool, said);
    QFETCH(QStringList, checks);
    const CalcRun run = RunWorkedExampleWith(
        {QStringLiteral("IDC_PRO_9_9_EDIT7=\"") + designation + QLatin1Char('"'),
         QStringLiteral("IDC_PRO_9_9_EDIT8=") + length, QStringLiteral("IDC_PRO_9_9_EDIT9=") + count});
    CheckRun(run, said, QStringLiteral("키 IDC_PRO_9_9_EDIT7 (접지봉 지름 \"") + designation + QStringLiteral("\")"),
             checks);
}

// The sentence on the ground potential rise compares GPR with the tolerable touch voltage only
// when both are figures; with either unknown it names what is unknown and claims no comparison.
// The worked example's figures (see workedExample): Etouch50 = 621.13 V (IEEE Std 80-2000
// eq. 32) rests on ρs, not on the fault current; GPR = IG·Rg = 1908 A × 2.90 Ω = 5533.20 V
// (eq. 64) rests on the current, not on ρs.
void TestGroundingDesign::riseSentenceComparesOnlyKnownFigures_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("fault current abc: GPR unknown")
        << QStringList{"IDC_PRO_9_9_EDIT1=abc"} << kRiseUnknown.arg(QStringLiteral("621.13"));
    QTest::newRow("surface resistivity abc: Etouch unknown")
        << QStringList{"IDC_PRO_9_9_EDITA=abc"} << kTouchUnknown.arg(QStringLiteral("5533.20"));
    QTest::newRow("both unknown") << QStringList{"IDC_PRO_9_9_EDIT1=abc", "IDC_PRO_9_9_EDITA=abc"}
                                  << kBothUnknown;
    QTest::newRow("both known")
        << QStringList{}
        << QStringLiteral("대지전위 상승 값 5533.20[V]는 허용 접촉전압 621.13[V] 보다 높으므로 위험하다.");
}

void TestGroundingDesign::riseSentenceComparesOnlyKnownFigures()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, sentence);
    const CalcRun run = RunWorkedExampleWith(inputs);
    QCOMPARE(run.exitCode, 0);
    const QString line = QStringLiteral("RESULT\tVoltageResults\tverdict\t") + sentence;
    QCOMPARE(OutputLineLike(run.out, line), line);
    QCOMPARE(OutputLineLike(run.out, QStringLiteral("RESULT\tVoltageResults\ttouch_verdict\tCHECK")),
             QStringLiteral("RESULT\tVoltageResults\ttouch_verdict\tCHECK"));
}

// Two-layer soil whose upper layer has no thickness: the layer takes no part in the average
// resistivity, so its resistivity is not needed and whatever it holds is neither said nor
// checked. The worked example's 10 m of 400 Ω-m soil moved to the second layer gives the same
// grid (hand calculation): ρ = Σh / Σ(h/ρ) × margin = 10 / (10/400) × 1.0 = 400.00 Ω-m;
// Cs = 1 − 0.09·(1 − 400/2500)/(2·0.102 + 0.09) = 0.743 (IEEE Std 80-2000 eq. 27);
// Etouch50 = (1000 + 1.5·0.743·2500)·0.116/√0.5 = 621.13 V (eq. 32); Rg = 2.90 Ω (eqs. 53
// to 56, as the worked example). With a thickness, the same resistivity is needed and said.
void TestGroundingDesign::layerWithoutThicknessNeedsNoResistivity_data()
{
    QTest::addColumn<QString>("h1");
    QTest::addColumn<QString>("rho1");
    QTest::addColumn<bool>("needed");
    QTest::newRow("h1 0, ρ1 empty") << "0" << "" << false;
    QTest::newRow("h1 0, ρ1 abc") << "0" << "abc" << false;
    QTest::newRow("h1 0, ρ1 -5") << "0" << "-5" << false;
    QTest::newRow("h1 empty, ρ1 abc") << "" << "abc" << false;
    QTest::newRow("h1 2, ρ1 empty") << "2" << "" << true;
    QTest::newRow("h1 2, ρ1 abc") << "2" << "abc" << true;
}

void TestGroundingDesign::layerWithoutThicknessNeedsNoResistivity()
{
    QFETCH(QString, h1);
    QFETCH(QString, rho1);
    QFETCH(bool, needed);
    GroundingDesignBlockT b;
    SetWorkedExampleInputs(b);
    auto& t = b.GroundingConditionInput;
    t[17] = h1;
    t[18] = QStringLiteral("10");
    t[22] = rho1;
    t[23] = QStringLiteral("400");
    const GroundingInputs typed = t;
    Calc(b);
    const std::vector<GroundingRefusedInput> said = RefusedGroundingInputs(b, Lib());
    const QString refusal = GroundingInputsRefusal(typed);
    if (needed) {
        QCOMPARE(said.size(), std::size_t(1));
        QCOMPARE(said[0].key, QStringLiteral("IDC_PRO_9_9_EDITN"));
        QCOMPARE(refusal, QStringLiteral("ρ1 : 대지 1층 대지저항률 값은 0보다 큰 숫자여야 합니다. "
                                         "값을 확인하시기 바랍니다."));
        QCOMPARE(b.GridFactors[5], GroundingUndefinedText());
        QCOMPARE(b.ResistanceResults[6], GroundingUndefinedText());
        return;
    }
    QVERIFY(said.empty());
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QCOMPARE(b.GridFactors[5], QStringLiteral("400.00"));
    QCOMPARE(b.SafetyConditions[2], QStringLiteral("0.743"));
    QCOMPARE(b.VoltageResults[1], QStringLiteral("621.13"));
    QCOMPARE(b.ResistanceResults[6], QStringLiteral("2.90"));
    QCOMPARE(b.VoltageResults[2], QStringLiteral("5533.20"));
}

QTEST_GUILESS_MAIN(TestGroundingDesign)
#include "tst_groundingdesign.moc"
