// Stored inputs the fault calculation cannot read, said. The network is the small radial one
// of tst_faultdriver (expected output tests/fault/golden/fault.txt): TR-1 (1000 kVA, 5 %,
// 0.38 kV) with one 110 kW motor and the bus MCC-1, TR-2 (2000 kVA, 6 %, 0.44 kV, NGR 10 ohm)
// with the bus MCC-2, one distribution line, breaker time 0.02 s. One stored input at a time is
// edited into something nothing can read: `sevrin-calc fault` prints "-" (an empty field) for
// every figure resting on it, keeps the figures that do not, and says it in exactly one
// warning naming the project file's key or the workbook, sheet and cell. The screen's "계산"
// and the report's warnings say the same text.
#include "faultfixture.h"

#include "app/core/companionrows.h"
#include "app/core/companionworkbook.h"
#include "common/calcdriver.h"
#include "common/golden.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "common/unprintable.h"
#include "fault/core/faultrefused.h"
#include "fault/gui/faultscreen.h"
#include "platform/profile.h"
#include "platform/xlsxbook.h"

#include <QFile>
#include <QTest>

using namespace fault;
using faultfixture::BuildRadialNetwork;
using faultfixture::Project;
using faultfixture::UnknownResult;

namespace {

struct Network
{
    QTemporaryDir rootDir;
    Project p;
    CSevrinApp& a = *p.app;
    QString project;

    CalcRun runFault() const { return RunSevrinCalc(rootDir.path(), project, QStringLiteral("fault")); }
};

// The network of tst_faultdriver, stored with its project file beside the workbooks; its one
// feeder cable (S/S to MCC-1, on both buses) has `parallel` conductors per phase.
void StoreNetwork(Network& g, const QString& parallel = QStringLiteral("1"))
{
    QVERIFY(g.rootDir.isValid());
    QVERIFY(CopyProgramFolder(g.rootDir.path()));
    CSevrinApp& a = g.a;
    a.CabinetSizingBlock.ConductorCriteriaIndex[2] = 1;  // 0.02 s
    g.project = a.ProjectPathTable.CurrentProjectPath;
    QVERIFY(QFile::copy(g.rootDir.path() + "/FORM/form.pro", g.project));
    QFile::setPermissions(g.project, QFile::ReadOwner | QFile::WriteOwner);
    QList<QPair<QString, QString>> keys;
    for (int i = 0; i < 6; ++i)
        keys.append({QStringLiteral("IDC_PRO_8_1_EDIT%1").arg(i + 1), a.FaultCurrentBlock.UtilityInput[std::size_t(i)]});
    for (int i = 0; i < 12; ++i)
        keys.append({QStringLiteral("IDC_PRO_8_2_EDIT%1").arg(i + 1), a.FaultCurrentBlock.FaultConditionText[std::size_t(i)]});
    QVERIFY(WriteProfileStrings(g.project, QStringLiteral("Fault_Current"), keys));
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Cabinet_Sizing"), QStringLiteral("IDC_PRO_2_4_COMBO3"), QStringLiteral("1")));
    BuildRadialNetwork(g.p, true, QStringLiteral("0"), parallel);
    g.p.SetTransformer(1, "2000", "6", "0.44", "10");
    QVERIFY(CalcFaultCurrent(a, g.p.pages).ok());
    QVERIFY(g.p.AddBus(1, 2, QStringLiteral("MCC-2"), 0));
    QVERIFY(CalcFaultCurrent(a, g.p.pages).ok());
}

QStringList GoldenLines()
{
    return QString::fromUtf8(ReadFile(TestDataDir() + QStringLiteral("/fault/golden/fault.txt")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The line whose first fields are `head` ("INCOMING", "TR\t1", "BUS\t1\t1\tMCC-1").
QString LineOf(const QStringList& lines, const QString& head)
{
    for (const QString& l : lines)
        if (l.startsWith(head + QLatin1Char('\t')))
            return l;
    return QStringLiteral("missing");
}

// Result `i` (BusResult order) of the line with `head`.
QString ResultOf(const QStringList& lines, const QString& head, int i)
{
    return LineOf(lines, head).mid(head.size() + 1).section(QLatin1Char('\t'), i, i);
}

int RefusalsSaid(const QString& text)
{
    return int(text.count(QStringLiteral("저장된 값을 읽을 수 없습니다")));
}

// Stores `text` in cell (row, col) of sheet `sheet` of the workbook at `path`.
bool EditCell(const QString& path, int sheet, int row, int col, const QString& text)
{
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Write);
    Sheet* s = wb.sheet(sheet);
    if (!s)
        return false;
    s->writeStr(row, col, text);
    return wb.save();
}

}  // namespace

class TestFaultRefused : public QObject
{
    Q_OBJECT

private slots:
    void init() { RecordingPrompt::Install(); }
    void refusedInputIsSaidOnce_data();
    void refusedInputIsSaidOnce();
    void breakerTimeOutsideItsChoices_data();
    void breakerTimeOutsideItsChoices();
    void dcComponentOfABusWithoutReactance_data();
    void dcComponentOfABusWithoutReactance();
    void incomingFiguresOnAnUnreadableInput_data();
    void incomingFiguresOnAnUnreadableInput();
    void dataRowCellsReadByTheirColumn_data();
    void dataRowCellsReadByTheirColumn();
    void feederCableParallelCount_data();
    void feederCableParallelCount();
    void motorAdmittanceIsOnePair_data();
    void motorAdmittanceIsOnePair();
    void wireCountIsItsLines_data();
    void wireCountIsItsLines();
    void linePerKmDashIsNamed();
    void screenCalculationSaysTheSame();
    void screenCalculationSaysIt_data();
    void screenCalculationSaysIt();
};

// Each row: where the edit goes ("project" key of Fault_Current, or a workbook: "data" for
// "_80", "bus2" for TR-2's bus workbook, with sheet, row and column), the text, what the
// warning names, a result line whose Ik'' must now be unknown (UnknownResult), and one that keeps its golden
// Ik''. By the golden file: INCOMING Ik'' 12.813 kA, TR 1 31.983, TR 2 44.503, MCC-1 19.276,
// MCC-2 24.894.
void TestFaultRefused::refusedInputIsSaidOnce_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");  // the place the warning names
    QTest::addColumn<QString>("said");   // caption and text
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("kept");
    const QString tr1 = QStringLiteral("TR\t1");
    const QString tr2 = QStringLiteral("TR\t2");
    const QString incoming = QStringLiteral("INCOMING");
    const QString mcc1 = QStringLiteral("BUS\t1\t1\tMCC-1");
    const QString mcc2 = QStringLiteral("BUS\t2\t3\tMCC-2");
    // The design conditions of the project file.
    QTest::newRow("utility %R1 abc") << "project" << 0 << 0 << 0 << "IDC_PRO_8_1_EDIT3" << "abc"
                                     << "섹션 Fault_Current 키 IDC_PRO_8_1_EDIT3"
                                     << "계통 정상분 %R \"abc\"" << incoming << "";
    QTest::newRow("alpha of delta20 empty") << "project" << 0 << 0 << 0 << "IDC_PRO_8_2_EDIT1" << ""
                                            << "섹션 Fault_Current 키 IDC_PRO_8_2_EDIT1"
                                            << "도체저항온도계수 (α) \"\"" << "" << incoming;
    QTest::newRow("T90 nan") << "project" << 0 << 0 << 0 << "IDC_PRO_8_2_EDIT2" << "nan"
                             << "섹션 Fault_Current 키 IDC_PRO_8_2_EDIT2"
                             << "도체온도 (T90 [℃]) \"nan\"" << "" << incoming;
    QTest::newRow("Cmax up to 1 kV -") << "project" << 0 << 0 << 0 << "IDC_PRO_8_2_EDIT7" << "-"
                                       << "섹션 Fault_Current 키 IDC_PRO_8_2_EDIT7"
                                       << "Cmax(최대전압계수) \"-\"" << tr1 << incoming;
    QTest::newRow("Cmin above 1 kV abc") << "project" << 0 << 0 << 0 << "IDC_PRO_8_2_EDIT10" << "abc"
                                         << "섹션 Fault_Current 키 IDC_PRO_8_2_EDIT10"
                                         << "Cmin(최소전압계수) \"abc\"" << "" << tr1;
    // The cells of "_80": the line (sheet 0), the transformers (sheet 2), TR-1's motors
    // (sheet 3).
    QTest::newRow("line %R1 abc") << "data" << 0 << 0 << 8 << "" << "abc"
                                  << "시트 0 셀 I1" << "%R1 \"abc\"" << incoming << "";
    QTest::newRow("line %R1 -") << "data" << 0 << 0 << 8 << "" << "-"
                                << "시트 0 셀 I1" << "%R1 \"-\"" << incoming << "";
    QTest::newRow("line %X0 empty") << "data" << 0 << 0 << 11 << "" << ""
                                    << "시트 0 셀 L1" << "%X0 \"\"" << "" << incoming;
    QTest::newRow("TR-2 capacity abc") << "data" << 2 << 1 << 1 << "" << "abc"
                                       << "시트 2 셀 B2" << "용량 (PT[kVA]) \"abc\"" << tr2 << tr1;
    QTest::newRow("TR-2 %Z -6") << "data" << 2 << 1 << 2 << "" << "-6"
                                << "시트 2 셀 C2" << "%임피던스 (%Z [%]) \"-6\"" << tr2 << tr1;
    QTest::newRow("TR-2 voltage 0") << "data" << 2 << 1 << 4 << "" << "0"
                                    << "시트 2 셀 E2" << "2차전압 (V[kV]) \"0\"" << tr2 << tr1;
    QTest::newRow("TR-1 RT abc") << "data" << 2 << 0 << 10 << "" << "abc"
                                 << "시트 2 셀 K1" << "RT [Ω] \"abc\"" << tr1 << tr2;
    QTest::newRow("TR-1 motor 1/Rm abc") << "data" << 3 << 0 << 24 << "" << "abc"
                                         << "시트 3 셀 Y1" << "1/Rm \"abc\"" << tr1 << incoming;
    // TR-2's bus page of MCC-2 (sheet "2" of "_852"): its one cable at sheet row 1.
    QTest::newRow("MCC-2 cable R20 abc") << "bus2" << 2 << 1 << 11 << "" << "abc"
                                         << "시트 2 셀 L2" << "R20 [Ω] \"abc\"" << mcc2 << mcc1;
    QTest::newRow("MCC-2 cable X -") << "bus2" << 2 << 1 << 13 << "" << "-"
                                     << "시트 2 셀 N2" << "X [Ω] \"-\"" << mcc2 << mcc1;
    // The cable's impedances were divided by its parallel count: a count that is no whole
    // number leaves them resting on nothing anyone can tell.
    QTest::newRow("MCC-2 cable N 1.5") << "bus2" << 2 << 1 << 9 << "" << "1.5"
                                       << "시트 2 셀 J2" << "N \"1.5\"" << mcc2 << mcc1;
}

void TestFaultRefused::refusedInputIsSaidOnce()
{
    QFETCH(QString, where);
    QFETCH(int, sheet);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, named);
    QFETCH(QString, said);
    QFETCH(QString, empty);
    QFETCH(QString, kept);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    CSevrinApp& a = g.a;
    QString file = g.project;
    if (where == QLatin1String("project")) {
        QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"), key, text));
    } else {
        file = where == QLatin1String("data") ? a.CompanionPath(CSevrinApp::FaultDataWorkbook)
                                              : a.BusWorkbookPath(1);
        QVERIFY(EditCell(file, sheet, row, col, text));
    }
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    QCOMPARE(RefusalsSaid(run.err), 1);
    QVERIFY2(run.err.contains(file + QLatin1Char(' ') + named), qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1Char('(') + said + QLatin1Char(')')), qPrintable(run.err));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList golden = GoldenLines();
    if (!empty.isEmpty()) {
        QVERIFY(!ResultOf(golden, empty, ResIk).isEmpty());
        QCOMPARE(ResultOf(lines, empty, ResIk), UnknownResult(empty));
    }
    // A refused cell of a transformer's row: RST250 and XST-MIN of its bus (the system and the
    // transformer without the motors) rest on its impedance as well, but for RT (K), which
    // only the resistance takes.
    if (where == QLatin1String("data") && sheet == TransformerSheet) {
        QCOMPARE(ResultOf(lines, empty, ResRst250), UnknownResult(empty));
        if (col != 10)
            QCOMPARE(ResultOf(lines, empty, ResXstMin), UnknownResult(empty));
        else
            QCOMPARE(ResultOf(lines, empty, ResXstMin), ResultOf(golden, empty, ResXstMin));
    }
    if (!kept.isEmpty())
        QCOMPARE(ResultOf(lines, kept, ResIk), ResultOf(golden, kept, ResIk));
}

// The breaker's instantaneous operating time is one of five choices, 0.01 s to 0.05 s (index
// 0 to 4). A stored index outside them is a time nobody knows: IDC = √2 Ik'' e^(−2π f t R/X)
// and Ib(IF-MAX) = √(Ik''² + IDC²) rest on it and are "-"; Ik'' does not and keeps the golden
// 12.813 kA at the incoming bus. Said once, naming the key of the design conditions. Index 4
// (0.05 s) is a choice: nothing is said and IDC has a figure.
void TestFaultRefused::breakerTimeOutsideItsChoices_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("known");
    QTest::newRow("index 5") << "5" << false;
    QTest::newRow("index -1") << "-1" << false;
    QTest::newRow("index 4") << "4" << true;
}

void TestFaultRefused::breakerTimeOutsideItsChoices()
{
    QFETCH(QString, index);
    QFETCH(bool, known);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Cabinet_Sizing"),
                               QStringLiteral("IDC_PRO_2_4_COMBO3"), index));
    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString incoming = QStringLiteral("INCOMING");
    QCOMPARE(ResultOf(lines, incoming, ResIk), ResultOf(GoldenLines(), incoming, ResIk));
    QCOMPARE(RefusalsSaid(run.err), known ? 0 : 1);
    QCOMPARE(ResultOf(lines, incoming, ResIdc) == QLatin1String("-"), !known);
    QCOMPARE(ResultOf(lines, incoming, ResIbMax) == QLatin1String("-"), !known);
    if (!known)
        QVERIFY2(run.err.contains(QStringLiteral("섹션 Cabinet_Sizing 키 IDC_PRO_2_4_COMBO3")),
                 qPrintable(run.err));
}

// IDC = √2 Ik'' e^(−2π f t R/X) (IEC 60909-0) at the incoming bus, t 0.02 s, R 0.1311 ohm
// (2.5 %) and X 1.1275 ohm (golden). With the utility's and the line's %X1 at 0 (the form
// accepts a %X1 of 0) the bus has no reactance: R/X → ∞, the DC component has no time constant
// and IDC = 0.000000, so Ib(IF-MAX) = √(Ik''² + IDC²) is Ik'' = 1.1 x 22.9 / √3 / 0.1311 =
// 110.9 kA. A ratio that decays IDC past every figure gives the same: with %R1 100000 %,
// R ≈ 5244 ohm and R/X ≈ 4651, IDC is 0.000000 (as a valid project's long small cables give
// it). The golden 2.0 % keeps 7.540622. Nothing is said: every input was read.
void TestFaultRefused::dcComponentOfABusWithoutReactance_data()
{
    QTest::addColumn<QString>("utilityR1");
    QTest::addColumn<QString>("reactance");  // utility's and line's %X1
    QTest::addColumn<QString>("idc");
    QTest::newRow("no reactance") << "2.0" << "0" << "0.000000";
    QTest::newRow("R/X 4651: decayed") << "100000" << "" << "0.000000";
    QTest::newRow("golden") << "2.0" << "" << "7.540622";
}

void TestFaultRefused::dcComponentOfABusWithoutReactance()
{
    QFETCH(QString, utilityR1);
    QFETCH(QString, reactance);
    QFETCH(QString, idc);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"),
                               QStringLiteral("IDC_PRO_8_1_EDIT3"), utilityR1));
    if (!reactance.isEmpty()) {
        QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"),
                                   QStringLiteral("IDC_PRO_8_1_EDIT4"), reactance));
        QVERIFY(EditCell(g.a.CompanionPath(CSevrinApp::FaultDataWorkbook), LineSheet, 0, 9, reactance));
    }
    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString incoming = QStringLiteral("INCOMING");
    QCOMPARE(ResultOf(lines, incoming, ResIdc), idc);
    if (reactance == QLatin1String("0")) {
        QVERIFY(qAbs(ResultOf(lines, incoming, ResIk).toDouble() - 110.9) < 0.05);
        QCOMPARE(ResultOf(lines, incoming, ResIbMax), ResultOf(lines, incoming, ResIk));
    }
}

// The incoming bus's figures as the INCOMING line prints them. One resting on a utility input
// nobody can read is "-", as on the TR and BUS lines; one a valid network leaves without a
// figure stays empty. By the formulas of IEC 60909-0 the engine uses at 22.9 kV: Ik'' =
// c U / (√3 √(R20² + X²)), K and IP on R20/X, IDC on R20/X and t, IF-MAX on Ik'' and IDC,
// IF-MIN on R250 and X, IG-MAX on RGT = R0 + 2 R20 and XGT = X0 + 2 X.
// - %R1 "abc": R20 and R250 are unknown: Ik'', IF-MAX, IF-MIN, IP, IG-MAX, K, IDC, RST20,
//   RST250 and RGT (10 figures) "-"; Cmax, Cmin, XST-MAX, XST-MIN and XGT keep theirs.
// - %R0 "abc": the zero sequence alone: IG-MAX and RGT (2).
// - %R1 and %X1 of the utility and the line 0 (a valid ideal source): R20 = X = 0, so Ik'',
//   IF-MAX, IF-MIN, IP, K and IDC have no bound and stay empty; nothing is "-".
// - the ideal source with %R0 "abc": the same six empty, IG-MAX and RGT "-".
void TestFaultRefused::incomingFiguresOnAnUnreadableInput_data()
{
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r0");
    QTest::addColumn<bool>("idealSource");
    QTest::addColumn<QList<int>>("dashed");
    QTest::addColumn<QList<int>>("empty");
    const QList<int> onR20 = {ResIk, ResIbMax, ResIbMin, ResIp, ResIgMax, ResK, ResIdc, ResRst20, ResRst250, ResRgt};
    const QList<int> unbounded = {ResIk, ResIbMax, ResIbMin, ResIp, ResK, ResIdc};
    QTest::newRow("%R1 abc") << "abc" << "4.0" << false << onR20 << QList<int>{};
    QTest::newRow("%R0 abc") << "2.0" << "abc" << false << QList<int>{ResIgMax, ResRgt} << QList<int>{};
    QTest::newRow("ideal source") << "0" << "4.0" << true << QList<int>{} << unbounded;
    QTest::newRow("ideal source, %R0 abc") << "0" << "abc" << true << QList<int>{ResIgMax, ResRgt} << unbounded;
}

void TestFaultRefused::incomingFiguresOnAnUnreadableInput()
{
    QFETCH(QString, r1);
    QFETCH(QString, r0);
    QFETCH(bool, idealSource);
    QFETCH(QList<int>, dashed);
    QFETCH(QList<int>, empty);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    QList<QPair<QString, QString>> keys = {{QStringLiteral("IDC_PRO_8_1_EDIT3"), r1},
                                           {QStringLiteral("IDC_PRO_8_1_EDIT5"), r0}};
    if (idealSource) {
        keys.append({QStringLiteral("IDC_PRO_8_1_EDIT4"), QStringLiteral("0")});
        const QString data = g.a.CompanionPath(CSevrinApp::FaultDataWorkbook);
        QVERIFY(EditCell(data, LineSheet, 0, 8, QStringLiteral("0")));
        QVERIFY(EditCell(data, LineSheet, 0, 9, QStringLiteral("0")));
    }
    QVERIFY(WriteProfileStrings(g.project, QStringLiteral("Fault_Current"), keys));
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(RefusalsSaid(run.err), r1 == QLatin1String("abc") || r0 == QLatin1String("abc") ? 1 : 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString incoming = QStringLiteral("INCOMING");
    for (int i = 0; i < kBusResults; ++i) {
        const QString result = ResultOf(lines, incoming, i);
        const QString expected = dashed.contains(i) ? QStringLiteral("-") : QString();
        if (dashed.contains(i) || empty.contains(i))
            QVERIFY2(result == expected, qPrintable(QStringLiteral("%1: %2").arg(i).arg(LineOf(lines, incoming))));
        else
            QVERIFY2(!result.isEmpty() && result != QLatin1String("-"),
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(LineOf(lines, incoming))));
    }
}

// The cells of "_80" whose empty or "-" text the calculation could once take for 0. Each row
// edits one cell of the golden network (TR-2 NGR 10 ohm, TR-1's motor in sheet 3 row 1) and
// tells what the run must say (the cell, or "" for nothing), a result that must be empty and
// one that keeps a figure.
// - NGR: left empty it is a neutral without resistor, 0 ohm (the page's own blank entry); a
//   "-" is nothing the transformer page stores or a reader can tell apart from an NGR that was
//   lost, so it is named and IG-MAX, the one figure resting on it, is empty at TR-2 and MCC-2.
//   Before, "-" read as 0 and TR-2's IG-MAX went from 0.028 to 45.515 kA in silence.
// - A motor's 1/Rm and 1/Xm (columns Y and AA): both empty (a motor brought in from the MCC and
//   not completed) or both "-" (the mark of a motor without contribution) add nothing; one of
//   the two alone empty or "-" beside a figure is no row the page writes: named, and every
//   reference system that takes the motors in parallel (TR-1's own, TR-2's through the others'
//   motors) has no figure; the incoming bus has no motors and keeps its own.
// Hand calculation (IEC 60909-0, Ik1'' = √3·c·Un / |2Z1 + Z0|, the earth loop of the bus page
// RGT = 3·NGR + RT + 2·RS, XGT = XT + 2·XS; golden TR 2: RGT 30.002277 = 30 + 0.002277,
// XGT 0.018277): NGR 0 gives √3·1.1·0.44 / √(0.002277² + 0.018277²) = 0.838313 / 0.018418 =
// 45.515 kA, against the golden 0.028 kA of NGR 10.
// - A motor's Pole (column K) is a count its q = 0.79 + 0.12·ln(P / Pole) rests on: one that is
//   no whole number from 1 under a contribution figure makes it unknown, named, as a lone 1/Rm
//   is; " 4 " is 4. A Pole left empty is not read (the stored figures stand as built), and a
//   row not completed (both reciprocals empty) keeps adding nothing.
// - A feeder cable's N (column K of sheet 8) is a count its impedances were divided by: one
//   that is no whole number from 1 is named. The buses hold their own copy of the cable's
//   figures, so nothing the run prints rests on the list's cell, and MCC-1 keeps its figure.
// Without TR-1's motor its secondary bus sees RB, XB (golden TR 1 RST250 0.001241, XST-MIN
// 0.007538): Ik'' = c·Un / (√3·|Z|) = 1.1·0.38 / √3 / 0.007640 = 31.59 kA (golden with the motor
// 31.983).
void TestFaultRefused::dataRowCellsReadByTheirColumn_data()
{
    QTest::addColumn<QStringList>("cells");  // "row,col,text" on `sheet`
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("named");      // "" when nothing is said
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("emptyLine");
    QTest::addColumn<int>("emptyResult");
    QTest::addColumn<QString>("keptLine");
    QTest::addColumn<int>("keptResult");
    QTest::addColumn<double>("expected");    // the kept figure by hand, or -1 for the golden one
    const QString tr1 = QStringLiteral("TR\t1");
    const QString tr2 = QStringLiteral("TR\t2");
    const QString incoming = QStringLiteral("INCOMING");
    const QString mcc2 = QStringLiteral("BUS\t2\t3\tMCC-2");
    QTest::newRow("NGR -") << QStringList{"1,7,-"} << 2 << "시트 2 셀 H2" << "NGR [Ω] \"-\""
                           << tr2 << int(ResIgMax) << tr2 << int(ResIk) << -1.0;
    QTest::newRow("NGR ' - '") << QStringList{"1,7, - "} << 2 << "시트 2 셀 H2" << "NGR [Ω] \" - \""
                               << mcc2 << int(ResIgMax) << mcc2 << int(ResIk) << -1.0;
    QTest::newRow("NGR abc") << QStringList{"1,7,abc"} << 2 << "시트 2 셀 H2" << "NGR [Ω] \"abc\""
                             << tr2 << int(ResIgMax) << tr2 << int(ResIk) << -1.0;
    QTest::newRow("NGR empty: 0 ohm") << QStringList{"1,7,"} << 2 << "" << ""
                                      << "" << 0 << tr2 << int(ResIgMax) << 45.515;
    QTest::newRow("NGR ' ': 0 ohm") << QStringList{"1,7, "} << 2 << "" << ""
                                    << "" << 0 << tr2 << int(ResIgMax) << 45.515;
    QTest::newRow("motor 1/Rm ' - ' alone") << QStringList{"0,24, - "} << 3 << "시트 3 셀 Y1" << "1/Rm \" - \""
                                            << tr2 << int(ResIk) << incoming << int(ResIk) << -1.0;
    QTest::newRow("motor 1/Xm - alone") << QStringList{"0,26,-"} << 3 << "시트 3 셀 AA1" << "1/Xm \"-\""
                                        << tr1 << int(ResIk) << incoming << int(ResIk) << -1.0;
    QTest::newRow("motor 1/Rm empty alone") << QStringList{"0,24,"} << 3 << "시트 3 셀 Y1" << "1/Rm \"\""
                                            << tr1 << int(ResIk) << incoming << int(ResIk) << -1.0;
    QTest::newRow("motor both -: no contribution") << QStringList{"0,24,-", "0,26,-"} << 3 << "" << ""
                                                   << "" << 0 << tr1 << int(ResIk) << 31.59;
    QTest::newRow("motor both empty: not completed") << QStringList{"0,24,", "0,26,"} << 3 << "" << ""
                                                     << "" << 0 << tr1 << int(ResIk) << 31.59;
    QTest::newRow("motor Pole 1.5") << QStringList{"0,10,1.5"} << 3 << "시트 3 셀 K1" << "Pole \"1.5\""
                                    << tr1 << int(ResIk) << incoming << int(ResIk) << -1.0;
    QTest::newRow("motor Pole -") << QStringList{"0,10,-"} << 3 << "시트 3 셀 K1" << "Pole \"-\""
                                  << tr1 << int(ResIk) << incoming << int(ResIk) << -1.0;
    // A refused Pole beside a lone "-" is one cause, said once: the Pole, not the "-" as well.
    QTest::newRow("motor Pole 1.5 beside 1/Xm -") << QStringList{"0,10,1.5", "0,26,-"} << 3 << "시트 3 셀 K1"
                                                  << "Pole \"1.5\"" << tr1 << int(ResIk) << incoming
                                                  << int(ResIk) << -1.0;
    QTest::newRow("motor Pole abc beside 1/Rm x") << QStringList{"0,10,abc", "0,24,x"} << 3 << "시트 3 셀 K1"
                                                  << "Pole \"abc\"" << tr2 << int(ResIk) << incoming
                                                  << int(ResIk) << -1.0;
    QTest::newRow("motor Pole ' 4 '") << QStringList{"0,10, 4 "} << 3 << "" << ""
                                      << "" << 0 << tr1 << int(ResIk) << -1.0;
    QTest::newRow("motor Pole empty: not read") << QStringList{"0,10,"} << 3 << "" << ""
                                                << "" << 0 << tr1 << int(ResIk) << -1.0;
    QTest::newRow("motor not completed, Pole empty") << QStringList{"0,24,", "0,26,", "0,10,"} << 3 << "" << ""
                                                     << "" << 0 << tr1 << int(ResIk) << 31.59;
    QTest::newRow("cable N 1.5") << QStringList{"0,10,1.5"} << 8 << "시트 8 셀 K1" << "N \"1.5\""
                                 << "" << 0 << QStringLiteral("BUS\t1\t1\tMCC-1") << int(ResIk) << -1.0;
    QTest::newRow("cable N empty: not read") << QStringList{"0,10,"} << 8 << "" << ""
                                             << "" << 0 << QStringLiteral("BUS\t1\t1\tMCC-1") << int(ResIk) << -1.0;
    QTest::newRow("cable N 0") << QStringList{"0,10,0"} << 8 << "시트 8 셀 K1" << "N \"0\""
                               << "" << 0 << QStringLiteral("BUS\t1\t1\tMCC-1") << int(ResIk) << -1.0;
}

void TestFaultRefused::dataRowCellsReadByTheirColumn()
{
    QFETCH(QStringList, cells);
    QFETCH(int, sheet);
    QFETCH(QString, named);
    QFETCH(QString, said);
    QFETCH(QString, emptyLine);
    QFETCH(int, emptyResult);
    QFETCH(QString, keptLine);
    QFETCH(int, keptResult);
    QFETCH(double, expected);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    const QString data = g.a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    for (const QString& cell : cells)
        QVERIFY(EditCell(data, sheet, cell.section(',', 0, 0).toInt(), cell.section(',', 1, 1).toInt(),
                         cell.section(',', 2)));
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    if (named.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        QCOMPARE(RefusalsSaid(run.err), 1);
        QVERIFY2(run.err.contains(data + QLatin1Char(' ') + named + QStringLiteral(" (") + said + QLatin1Char(')')),
                 qPrintable(run.err));
    }
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList golden = GoldenLines();
    if (!emptyLine.isEmpty()) {
        QVERIFY(!ResultOf(golden, emptyLine, emptyResult).isEmpty());
        QCOMPARE(ResultOf(lines, emptyLine, emptyResult), UnknownResult(emptyLine));
    }
    const QString kept = ResultOf(lines, keptLine, keptResult);
    if (expected < 0)
        QCOMPARE(kept, ResultOf(golden, keptLine, keptResult));
    else
        QVERIFY2(!kept.isEmpty() && qAbs(kept.toDouble() - expected) < 0.02, qPrintable(kept));
}

// The feeder cable S/S to MCC-1 (FCV 240 mm², 50 m, on MCC-1 and MCC-2) built with a parallel
// count N, picked onto both buses, then run. N divides every impedance of the cable: a count
// that is no whole number from 1 gives the cable no figures, and the list's cell and both
// buses' copies are named; the buses' figures are empty and the transformers keep theirs.
// Z of n cables in parallel is Z/n (IEC 60909-0). Hand calculation, N = 2: the cable's
// R20 = 0.05 km x 23.52 / 240 ohm/km / 2 x δ20 (1 / (1 + 0.00393 x 70) = 0.784252) =
// 0.001921 ohm, X = 0.05 x 0.080 / 2 = 0.002 ohm; with TR-1's reference system (golden TR 1
// RST20 0.001235, XST-MAX 0.007444): |Z| = √(0.003156² + 0.009444²) = 0.009957 ohm and
// Ik'' = 1.1 x 0.38 / √3 / 0.009957 = 24.236 kA (golden N = 1: 19.276).
void TestFaultRefused::feederCableParallelCount_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<double>("mcc1");  // MCC-1's Ik'' by hand, or -1 for none
    QTest::newRow("1.5") << "1.5" << -1.0;
    QTest::newRow("0") << "0" << -1.0;
    QTest::newRow("2") << "2" << 24.236;
}

void TestFaultRefused::feederCableParallelCount()
{
    QFETCH(QString, n);
    QFETCH(double, mcc1);
    Network g;
    StoreNetwork(g, n);
    if (QTest::currentTestFailed())
        return;
    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList golden = GoldenLines();
    const QString tr1 = QStringLiteral("TR\t1");
    const QString mcc1Line = QStringLiteral("BUS\t1\t1\tMCC-1");
    const QString mcc2Line = QStringLiteral("BUS\t2\t3\tMCC-2");
    QCOMPARE(ResultOf(lines, tr1, ResIk), ResultOf(golden, tr1, ResIk));
    if (mcc1 > 0) {
        QCOMPARE(run.err, QString());
        const QString ik = ResultOf(lines, mcc1Line, ResIk);
        QVERIFY2(qAbs(ik.toDouble() - mcc1) < 0.002, qPrintable(ik));
        return;
    }
    const QString said = QStringLiteral(" (N \"%1\")").arg(n);
    QCOMPARE(RefusalsSaid(run.err), 3);
    for (const QString& cell : {g.a.CompanionPath(CSevrinApp::FaultDataWorkbook) + " 시트 8 셀 K1",
                                g.a.BusWorkbookPath(0) + " 시트 0 셀 J2", g.a.BusWorkbookPath(1) + " 시트 2 셀 J2"})
        QVERIFY2(run.err.contains(cell + said), qPrintable(run.err));
    for (const QString& bus : {mcc1Line, mcc2Line}) {
        QCOMPARE(ResultOf(lines, bus, ResIk), UnknownResult(bus));
        QCOMPARE(ResultOf(lines, bus, ResIbMin), UnknownResult(bus));
    }
}

// A motor's 1/Rm (Y) and 1/Xm (AA) are one admittance, written together by the motor page:
// a motor without contribution holds "-" in both. The reproduction: TR-1's motor so marked,
// then one cell given a figure by hand ("1.5" beside "-"). The lone "-" is named, and no
// figure may rest on the figure beside it either: every sum that takes TR-1's motors (TR-1's
// own bus, R as well as X; TR-2 through the other transformers' motors; the bus MCC-1 stored
// in "_851") is "-", never one computed from the 1.5. The minimum currents take no motors
// (IEC 60909-0) and keep theirs; the incoming bus has no motors and keeps its figures.
// Before, Y1 1.5 entered the resistance sum: TR 1 RST20 = 1 / (1/RB + 1.5) with RB 0.001241
// (golden, no motor) = 1 / (805.80 + 1.5) = 0.001239 Ω, printed and stored while X was "-".
// Both "-" is the motor that adds nothing: TR 1 Ik'' = c·Un / (√3·|Z|) = 1.1·0.38 / √3 /
// √(0.001241² + 0.007538²) = 0.241336 / 0.007639 = 31.59 kA (IEC 60909-0 eq. 29).
void TestFaultRefused::motorAdmittanceIsOnePair_data()
{
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("named");  // "" when nothing is said
    QTest::newRow("Y1 1.5 beside AA1 -") << "1.5" << "-" << "시트 3 셀 AA1 (1/Xm \"-\")";
    QTest::newRow("AA1 1.5 beside Y1 -") << "-" << "1.5" << "시트 3 셀 Y1 (1/Rm \"-\")";
    QTest::newRow("Y1 1.5 beside AA1 empty") << "1.5" << "" << "시트 3 셀 AA1 (1/Xm \"\")";
    QTest::newRow("both -: no contribution") << "-" << "-" << "";
}

void TestFaultRefused::motorAdmittanceIsOnePair()
{
    QFETCH(QString, r);
    QFETCH(QString, x);
    QFETCH(QString, named);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    const QString data = g.a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    QVERIFY(EditCell(data, FirstMotorSheet, 0, 24, r));
    QVERIFY(EditCell(data, FirstMotorSheet, 0, 26, x));
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString incoming = QStringLiteral("INCOMING");
    const QString tr1 = QStringLiteral("TR\t1");
    const QString tr2 = QStringLiteral("TR\t2");
    const QString mcc1 = QStringLiteral("BUS\t1\t1\tMCC-1");
    QCOMPARE(LineOf(lines, incoming), LineOf(GoldenLines(), incoming));
    if (named.isEmpty()) {
        QCOMPARE(run.err, QString());
        const QString ik = ResultOf(lines, tr1, ResIk);
        QVERIFY2(qAbs(ik.toDouble() - 31.59) < 0.02, qPrintable(ik));
        return;
    }
    QCOMPARE(RefusalsSaid(run.err), 1);
    QVERIFY2(run.err.contains(data + QLatin1Char(' ') + named), qPrintable(run.err));
    // The maximum side takes the motors: Ik'', IP, R at 20 °C and X. The minimum side (R at
    // 250 °C, Ib(IF-MIN)) takes none and keeps the golden figures.
    const QStringList golden = GoldenLines();
    for (const QString& head : {tr1, tr2, mcc1}) {
        for (int result : {int(ResIk), int(ResIp), int(ResRst20), int(ResXstMax)})
            QVERIFY2(ResultOf(lines, head, result) == UnknownResult(head), qPrintable(head + ": " + LineOf(lines, head)));
        for (int result : {int(ResIbMin), int(ResRst250), int(ResXstMin)})
            QCOMPARE(ResultOf(lines, head, result), ResultOf(golden, head, result));
    }
    // MCC-1's results as "_851" holds them (row 1 of its first page, one result a column).
    companion::DropCache();
    companion::WorkbookAccess bus(g.a.BusWorkbookPath(0), companion::WorkbookAccess::Mode::Read);
    QVERIFY(bus.ok());
    const Sheet* page = bus.sheet(0);
    QVERIFY(page);
    for (int result : {int(ResIk), int(ResIp), int(ResRst20), int(ResXstMax)})
        QCOMPARE(companion::CellText(*page, 0, result), QStringLiteral("-"));
    QCOMPARE(companion::CellText(*page, 0, ResRst250), ResultOf(golden, mcc1, ResRst250));
}

// An "HFIX" wire's impedances rest on its lines (LINE, two double it), never on the parallel
// count N, which the wire's row keeps but nothing reads: an N nobody can read is not said and
// changes no figure, on the feeder list (sheet 8, N in K) and on a bus page's copy (N in J, LINE
// in I). A LINE nobody can read is named instead. The network's one feeder cable, made a wire
// by hand, keeps the figures stored from it: MCC-1 and MCC-2 as golden.
void TestFaultRefused::wireCountIsItsLines_data()
{
    QTest::addColumn<QString>("where");     // "data" (sheet 8, row 1) or "bus2" (sheet 2, row 2)
    QTest::addColumn<QStringList>("cells");  // "col,text"
    QTest::addColumn<QString>("named");     // "" when nothing is said
    QTest::addColumn<QString>("empty");     // a bus whose Ik'' must be empty, or ""
    const QString mcc2 = QStringLiteral("BUS\t2\t3\tMCC-2");
    QTest::newRow("list: HFIX, N abc") << "data" << QStringList{"5,HFIX", "10,abc"} << "" << "";
    QTest::newRow("list: HFIX, N 0") << "data" << QStringList{"5,HFIX", "10,0"} << "" << "";
    // Blanks around the type (any Unicode space) are no part of it: a wire still.
    QTest::newRow("list: \"HFIX \", N abc") << "data" << QStringList{"5,HFIX ", "10,abc"} << "" << "";
    QTest::newRow("bus: \"\u00a0HFIX\", N 1.5") << "bus2" << QStringList{"4,\u00a0HFIX", "9,1.5"} << "" << "";
    QTest::newRow("list: HFIX, LINE 2.5") << "data" << QStringList{"5,HFIX", "8,2.5"} << "시트 8 셀 I1 (LINE \"2.5\")"
                                          << "";
    QTest::newRow("list: FCV, N abc") << "data" << QStringList{"10,abc"} << "시트 8 셀 K1 (N \"abc\")" << "";
    QTest::newRow("bus: HFIX, N 1.5") << "bus2" << QStringList{"4,HFIX", "9,1.5"} << "" << "";
    QTest::newRow("bus: HFIX, LINE abc") << "bus2" << QStringList{"4,HFIX", "7,abc"} << "시트 2 셀 H2 (LINE \"abc\")"
                                         << mcc2;
    QTest::newRow("bus: FCV, N 1.5") << "bus2" << QStringList{"9,1.5"} << "시트 2 셀 J2 (N \"1.5\")" << mcc2;
}

void TestFaultRefused::wireCountIsItsLines()
{
    QFETCH(QString, where);
    QFETCH(QStringList, cells);
    QFETCH(QString, named);
    QFETCH(QString, empty);
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    const bool list = where == QLatin1String("data");
    const QString file = list ? g.a.CompanionPath(CSevrinApp::FaultDataWorkbook) : g.a.BusWorkbookPath(1);
    for (const QString& cell : cells)
        QVERIFY(EditCell(file, list ? int(CableSheet) : 2, list ? 0 : 1, cell.section(',', 0, 0).toInt(),
                         cell.section(',', 1)));
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList golden = GoldenLines();
    if (named.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        QCOMPARE(RefusalsSaid(run.err), 1);
        QVERIFY2(run.err.contains(file + QLatin1Char(' ') + named), qPrintable(run.err));
    }
    for (const QString& bus : {QStringLiteral("BUS\t1\t1\tMCC-1"), QStringLiteral("BUS\t2\t3\tMCC-2")}) {
        if (bus == empty)
            QCOMPARE(ResultOf(lines, bus, ResIk), UnknownResult(bus));
        else
            QCOMPARE(LineOf(lines, bus), LineOf(golden, bus));
    }
}

// A line built from the line table takes the table's per-km %R1, %X1, %R0 and %X0 times the
// distance. A per-km figure the table gives as "-" is none: the row's %R1 is "-" (never
// 0 × 5 km = 0.0000, which would drop the line's resistance from the supply), "계산" names the
// row's cell and the incoming bus, whose R rests on it, has no Ik'' ("-"). With the table's 0.1 %/km
// the row holds 0.1 × 5 = 0.5000 % and the incoming bus a figure.
void TestFaultRefused::linePerKmDashIsNamed()
{
    for (const QString& perKm : {QStringLiteral("-"), QStringLiteral("0.1000")}) {
        const bool dash = perKm == QLatin1String("-");
        Project p;
        CSevrinApp& a = p.app.operator*();
        a.CableLibBlock.LineImpedanceTable.Cell(0, 6) = perKm;
        FillFaultList(a, LineSheet);
        LineRowInputs line;
        line.Spec = QStringLiteral("ACSR-OC|OW");
        line.Distance = QStringLiteral("5");
        QVERIFY(AddUtilityRow(a, LineSheet, line));
        QVERIFY(a.ReadFaultDataRow(LineSheet, 0));
        QCOMPARE(a.FaultCurrentBlock.LineRow[8], dash ? QStringLiteral("-") : QStringLiteral("0.5000"));
        const std::vector<RefusedInput> refused = RefusedFaultDataInputs(a);
        QCOMPARE(int(refused.size()), dash ? 1 : 0);
        if (dash) {
            QCOMPARE(refused[0].sheet, QStringLiteral("0"));
            QCOMPARE(refused[0].sheetRow, 0);
            QCOMPARE(refused[0].col, 8);
            QCOMPARE(refused[0].text, QStringLiteral("-"));
        }
        QVERIFY(LoadFaultBusData(a, p.pages).ok());
        QVERIFY(CalcFaultCurrent(a, p.pages).ok());
        const QString ik = p.pages.Incoming.Results[ResIk];
        QVERIFY2(dash ? ik == QLatin1String("-") : !ik.isEmpty() && ik != QLatin1String("-"), qPrintable(ik));
    }
}

// The list the screen's "계산" says, the report's fault-current sheet says and the driver
// says are one text: a refused motor contribution of TR-1 and a refused cable of MCC-2,
// each named once, in the messages the calculation gives all three.
void TestFaultRefused::screenCalculationSaysTheSame()
{
    Network g;
    StoreNetwork(g);
    if (QTest::currentTestFailed())
        return;
    CSevrinApp& a = g.a;
    const QString data = a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    QVERIFY(EditCell(data, 3, 0, 26, QStringLiteral("x")));
    QVERIFY(EditCell(a.BusWorkbookPath(1), 2, 1, 12, QStringLiteral("nan")));
    companion::DropCache();
    const QStringList said = RefusedFaultMessages(a);
    QCOMPARE(said.size(), 2);
    QVERIFY(said[0].contains(data + QStringLiteral(" 시트 3 셀 AA1 (1/Xm \"x\")")));
    QVERIFY(said[1].contains(a.BusWorkbookPath(1) + QStringLiteral(" 시트 2 셀 M2 (R250 [Ω] \"nan\")")));
    // The report's fault-current sheet leaves the bus pages to theirs.
    QCOMPARE(RefusedFaultMessages(a, false), QStringList{said[0]});
    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(RefusalsSaid(run.err), 2);
    for (const QString& message : said)
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// The screen's "계산" on TR-1 (1000 kVA, 5 %, 0.38 kV, NGR 0) alone: nothing to say at first;
// with one of TR-1's stored cells edited into something nothing can read the run says it in
// one message naming the data workbook, sheet "2" and the cell, and TR-1's bus shows "-" for
// the figure resting on it: with XT "abc" Ik'' (never one of a transformer without reactance),
// with NGR "-" IG-MAX while Ik'' stays.
void TestFaultRefused::screenCalculationSaysIt_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("emptyResult");
    QTest::addColumn<int>("keptResult");
    QTest::newRow("XT abc") << 11 << "abc" << " 시트 2 셀 L1 (XT [Ω] \"abc\")" << int(ResIk) << int(ResCmax);
    QTest::newRow("NGR -") << 7 << "-" << " 시트 2 셀 H1 (NGR [Ω] \"-\")" << int(ResIgMax) << int(ResIk);
}

void TestFaultRefused::screenCalculationSaysIt()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, said);
    QFETCH(int, emptyResult);
    QFETCH(int, keptResult);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    companion::DropCache();
    theApp.FaultCurrentBlock = CSevrinApp::FaultCurrentBlockT{};
    theApp.ProjectPathTable.CompanionSuffixTable = faultfixture::kSuffixes;
    theApp.ProjectPathTable.CurrentProjectPath = dir.filePath(QStringLiteral("P1.pro"));
    theApp.CabinetSizingBlock.ConductorCriteriaIndex[2] = 0;  // 0.01 s
    faultfixture::FillLibrary(theApp);
    faultfixture::SetFactors(theApp);
    theApp.FaultCurrentBlock.UtilityInput = {"변전소", "00 S/S", "2.0", "20.0", "4.0", "40.0"};
    CFaultScreen view;
    view.OnInitialUpdate();
    FillFaultList(theApp, LineSheet);
    QVERIFY(ModifyTransformer(theApp, view.BusPages(), 0, "1000", "5", "0.38", "0"));
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QVERIFY(view.CalcFaultCurrent().ok());
    QVERIFY2(prompt->messages.isEmpty(), qPrintable(prompt->messages.join('\n')));
    QVERIFY(!view.BusPages().Columns[0].TransformerCell.Results[ResIk].isEmpty());

    const QString data = theApp.CompanionPath(CSevrinApp::FaultDataWorkbook);
    QVERIFY(EditCell(data, TransformerSheet, 0, col, text));
    companion::DropCache();
    QVERIFY(view.CalcFaultCurrent().ok());
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].contains(data + said), qPrintable(prompt->messages[0]));
    const auto& results = view.BusPages().Columns[0].TransformerCell.Results;
    QCOMPARE(results[std::size_t(emptyResult)], QStringLiteral("-"));
    QVERIFY(!results[std::size_t(keptResult)].isEmpty());
}

QTEST_MAIN(TestFaultRefused)
#include "tst_faultrefused.moc"
