// Standby generator capacity without the screen: row demands, both cases of the output formula
// worked by hand, undefined factors, the import of generator-marked loads and boards, the
// generator workbook's life and the driver's "generator" command.
#include "loads/core/generatorsizing.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "platform/profile.h"
#include "common/calcdriver.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "common/unprintable.h"
#include "sourcesfixture.h"
#include "common/golden.h"
#include "common/driverproject.h"
#include "common/generatorflags.h"
#include "common/mccloadgaps.h"
#include "app/core/companionworkbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace sourcesfixture;

namespace {

// A generator row as "추가" builds it on MCC-FA: type, kW, kVA, start, outage %, fire %.
GeneratorLoadRowT Load(const QString& type, const QString& kw, const QString& kva,
                       const QString& start, const QString& outagePct, const QString& firePct)
{
    return GeneratorLoad(1, QStringLiteral("MCC-FA"), type, kw, kva, start, outagePct, firePct);
}

}  // namespace

class TestGeneratorCapacity : public QObject
{
    Q_OBJECT

private slots:
    void rowDemand();
    void capacityCheckMessages();
    void bothCasesByHand();
    void specExampleSingleMotorAndLighting();
    void undefinedFactorsNeverSize_data();
    void undefinedFactorsNeverSize();
    void largestMotorAndRoundingToThreeDecimals();
    void importMarkedLoadsAndBoards();
    void importTakesWhatEachPanelLists_data();
    void importTakesWhatEachPanelLists();
    void importNamesLoadsWithoutCapacity_data();
    void importNamesLoadsWithoutCapacity();
    void importReadsTheFlagByItsList_data();
    void importReadsTheFlagByItsList();
    void driverGeneratorCommand();
    void driverPrintsNoFigureFromNonsense();
    void driverLoadWithoutCapacityPrintsDash_data();
    void driverLoadWithoutCapacityPrintsDash();
    void driverSaysEveryRefusedFactor_data();
    void driverSaysEveryRefusedFactor();
    void driverCountsBothCapacitiesOfALoadBroughtIn();
};

void TestGeneratorCapacity::rowDemand()
{
    // 110 kW at 0 % outage, 100 % fire; 50 kVA at 80 % outage (40 kVA); empty % leaves empty.
    const GeneratorLoadRowT m = Load("M", "110", "", "리액터", "0", "100");
    QCOMPARE(m[gencol::kOutageKw], QString("0.000"));
    QCOMPARE(m[gencol::kOutageKva], QString("0.000"));
    QCOMPARE(m[gencol::kFireKw], QString("110.000"));
    QCOMPARE(m[gencol::kFireKva], QString("0.000"));
    const GeneratorLoadRowT l = Load("L3P", "", "50", "-", "80", "");
    QCOMPARE(l[gencol::kOutageKw], QString("0.000"));
    QCOMPARE(l[gencol::kOutageKva], QString("40.000"));
    QVERIFY(l[gencol::kFireKw].isEmpty());
    QVERIFY(l[gencol::kFireKva].isEmpty());
    // A capacity or demand factor that is no number in its range has no demand: "-".
    const GeneratorLoadRowT bad = Load("M", "inf", "", "DOL", "100", "100");
    QCOMPARE(bad[gencol::kOutageKw], QString("-"));
    for (const char* pct : {"nan", "-50", "12,5", "1e308"}) {
        const GeneratorLoadRowT r = Load("L3P", "", "50", "-", pct, "100");
        QCOMPARE(r[gencol::kOutageKva], QString("-"));
        QCOMPARE(r[gencol::kFireKva], QString("50.000"));
    }
    QCOMPARE(Load("L3P", "", "1e308", "-", "100", "")[gencol::kOutageKva], QString("-"));
    // 1e12 kVA is a quantity, 1e12 % of it is beyond every quantity.
    QCOMPARE(Load("L3P", "", "1000000000000", "-", "1000000000000", "")[gencol::kOutageKva],
             QString("-"));
}

void TestGeneratorCapacity::capacityCheckMessages()
{
    QString msg;
    QVERIFY(!ValidateGeneratorLoadCapacity("10", "5", &msg));
    QCOMPARE(msg, QString("용량 값을 하나만 지정해 주세요!!!"));
    QVERIFY(!ValidateGeneratorLoadCapacity("", "", &msg));
    QCOMPARE(msg, QString("용량 값을 하나를 지정해 주세요!!!"));
    QVERIFY(ValidateGeneratorLoadCapacity("10", "", &msg));
    QVERIFY(ValidateGeneratorLoadCapacity("", "5", &msg));

    // The whole row check names the field refused; an empty demand factor is allowed.
    struct Case { const char* kw; const char* kva; const char* outage; const char* fire; const char* field; };
    const Case cases[] = {{"10", "", "100", "", ""},
                          {"", "5", "0", "50", ""},
                          {"10", "5", "100", "100", "용량 값을 하나만"},
                          {"-10", "", "100", "100", "용량[kW]"},
                          {"nan", "", "100", "100", "용량[kW]"},
                          {"", "1e308", "100", "100", "용량[kVA]"},
                          {"", "0", "100", "100", "용량[kVA]"},
                          {"10", "", "-1", "100", "정전시 수용률[%]"},
                          {"10", "", "100", "12,5", "화재시 수용률[%]"},
                          {"10", "", "", "inf", "화재시 수용률[%]"}};
    for (const Case& c : cases) {
        msg.clear();
        const bool ok = ValidateGeneratorLoadInput(c.kw, c.kva, c.outage, c.fire, &msg);
        QCOMPARE(ok, QByteArray(c.field).isEmpty());
        QVERIFY2(msg.contains(QString::fromUtf8(c.field)), qPrintable(msg));
    }
}

void TestGeneratorCapacity::bothCasesByHand()
{
    // Outage: ΣPm = 37 + 15 = 52 kW, PL = 37 kW, ΣP = 20 kVA; a 1.45, c 6 (DOL), k 1.1:
    //   GP = [20 + (52 − 37) × 1.45 + 37 × 1.45 × 6] × 1.1 = 363.65 × 1.1 = 400.015 kVA,
    //   output 0.8 × GP = 320.012 kW.
    // Fire: ΣPm = 37 + 110 = 147 kW, PL = 110 kW, ΣP = 10 kVA; a 1.38, c 3.9 (reactor 65 %),
    //   k 1.1: GP = [10 + 37 × 1.38 + 110 × 1.38 × 3.9] × 1.1 = 653.08 × 1.1 = 718.388 kVA,
    //   output 574.710 kW.
    // The larger output, 574.71 kW, takes the 600 kW set (750 kVA).
    const GeneratorCapacity c = CalcGeneratorOutput(HandWorkedGeneratorLoads(), {"1.45", "6", "1.1"},
                                                    {"1.38", "3.9", "1.1"}, GeneratorTable(),
                                                    GeneratorKvaTable());
    QCOMPARE(c.outage.kwSum, QString("52.000"));
    QCOMPARE(c.outage.kvaSum, QString("20.000"));
    QCOMPARE(c.outage.maxKw, QString("37.000"));
    QVERIFY(std::fabs(c.outage.gp - 400.015) < 1e-9);
    QVERIFY(std::fabs(c.outage.output - 320.012) < 1e-9);
    QCOMPARE(c.fire.kwSum, QString("147.000"));
    QCOMPARE(c.fire.kvaSum, QString("10.000"));
    QCOMPARE(c.fire.maxKw, QString("110.000"));
    QVERIFY(std::fabs(c.fire.gp - 718.388) < 1e-9);
    QCOMPARE(c.rating, 600.0);
    QCOMPARE(c.ratingKva, 750.0);
    QCOMPARE(c.summary[0], QString("▣ 정전 시 부하를 고려한 발전기 출력 용량 : 400KVA (320.0kW)"));
    QCOMPARE(c.summary[1], QString("▣ 화재 시 부하를 고려한 발전기 출력 용량 : 718KVA (574.7kW)"));
    QCOMPARE(c.summary[2], QString("▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : 600kW (750KVA)로 선정"));
    QCOMPARE(c.gpLine[0], QString("GP : 발전기 출력 용량 (kVA) 400 (kVA)"));
    QCOMPARE(c.gpLine[1], QString("GP : 발전기 출력 용량 (kVA) 718 (kVA)"));
    const std::array<QString, 6> hidden = {"400", "718", "400", "718", "600", "750"};
    QCOMPARE(c.hidden, hidden);

    // Equal outputs (the same factors on a set whose cases match) pick the same rating.
    const std::vector<GeneratorLoadRowT> same = {Load("M", "30", "", "DOL", "100", "100")};
    const GeneratorCapacity e = CalcGeneratorOutput(same, {"1.45", "6", "1.1"}, {"1.45", "6", "1.1"},
                                                    GeneratorTable(), GeneratorKvaTable());
    QCOMPARE(e.outage.gpText, e.fire.gpText);
    // 30 × 1.45 × 6 × 1.1 = 287.1 kVA, 229.68 kW -> 250 kW.
    QCOMPARE(e.rating, 250.0);
}

void TestGeneratorCapacity::specExampleSingleMotorAndLighting()
{
    // 100 kW motor and 50 kVA lighting, both 100 %; a 1.45, c 6, k 1.1:
    // GP = (50 + 0 × 1.45 + 100 × 1.45 × 6) × 1.1 = 1012 kVA, output 809.6 kW -> 1000 kW.
    const std::vector<GeneratorLoadRowT> rows = {Load("M", "100", "", "DOL", "100", ""),
                                                 Load("L3P", "", "50", "-", "100", "")};
    const GeneratorCapacity c = CalcGeneratorOutput(rows, {"1.45", "6", "1.1"}, {"1.45", "6", "1.1"},
                                                    GeneratorTable(), GeneratorKvaTable());
    QVERIFY(std::fabs(c.outage.gp - 1012.0) < 1e-9);
    QCOMPARE(c.outage.outputText, QString("809.6"));
    // The fire case has no loads: GP 0.
    QCOMPARE(c.fire.gpText, QString("0"));
    QCOMPARE(c.rating, 1000.0);
    QCOMPARE(c.ratingKva, 1250.0);
}

void TestGeneratorCapacity::undefinedFactorsNeverSize_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("k");
    QTest::newRow("k empty") << "1.45" << "6" << "";
    QTest::newRow("k 0 (new project)") << "1.38" << "0" << "0";
    QTest::newRow("no a selected") << "" << "6" << "1.1";
    QTest::newRow("c text") << "1.45" << "abc" << "1.1";
    QTest::newRow("k inf") << "1.45" << "6" << "inf";
    QTest::newRow("c nan") << "1.45" << "nan" << "1.1";
    QTest::newRow("k negative") << "1.45" << "6" << "-1.1";
}

void TestGeneratorCapacity::undefinedFactorsNeverSize()
{
    QFETCH(QString, a);
    QFETCH(QString, c);
    QFETCH(QString, k);
    const GeneratorCapacity r = CalcGeneratorOutput(HandWorkedGeneratorLoads(), {a, c, k}, {"1.38", "3.9", "1.1"},
                                                    GeneratorTable(), GeneratorKvaTable());
    QVERIFY(!r.outage.defined);
    QVERIFY(r.fire.defined);
    QCOMPARE(r.outage.gpText, QString("-"));
    QCOMPARE(r.summary[0], QString("▣ 정전 시 부하를 고려한 발전기 출력 용량 : -KVA (-kW)"));
    QCOMPARE(r.rating, NO_VALUE);
    QCOMPARE(r.summary[2], QString("▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : -kW (-KVA)로 선정"));
    for (const QString& s : r.hidden)
        QVERIFY2(FindUnprintableFigure(s).isEmpty() && s != "-999", qPrintable(s));
}

void TestGeneratorCapacity::largestMotorAndRoundingToThreeDecimals()
{
    // A demand below 0.0005 shows 0.000 and counts 0: PL = 0, GP = 10 kVA of lighting alone.
    std::vector<GeneratorLoadRowT> rows = {Load("M", "0.0004", "", "DOL", "100", "100"),
                                           Load("L3P", "", "10", "-", "100", "100")};
    const GeneratorCapacity c = CalcGeneratorOutput(rows, {"1.45", "6", "1"}, {"1.45", "6", "1"},
                                                    GeneratorTable(), GeneratorKvaTable());
    QCOMPARE(c.outage.maxKw, QString("0.000"));
    QCOMPARE(c.outage.kwSum, QString("0.000"));
    QVERIFY(std::fabs(c.outage.gp - 10.0) < 1e-9);

    // A negative motor is no load: its demand is "-", and the case it enters has no GP rather
    // than one short of that motor (it once gave GP = 10 + (−5) × 1.45 = 2.75 kVA).
    rows.push_back(Load("M", "-5", "", "DOL", "100", ""));
    QCOMPARE(rows.back()[gencol::kOutageKw], QString("-"));
    const GeneratorCapacity neg = CalcGeneratorOutput(rows, {"1.45", "6", "1"}, {"1.45", "6", "1"},
                                                      GeneratorTable(), GeneratorKvaTable());
    QCOMPARE(neg.outage.kwSum, QString("-"));
    QCOMPARE(neg.outage.gpText, QString("-"));
    QVERIFY(neg.fire.defined);  // no fire demand factor: the motor is not in that case
    QCOMPARE(neg.rating, NO_VALUE);

    // No rows: placeholders, empty totals, no rating.
    const GeneratorCapacity none = CalcGeneratorOutput({}, {"1.45", "6", "1"}, {"1.45", "6", "1"},
                                                       GeneratorTable(), GeneratorKvaTable());
    QVERIFY(!none.hasRows);
    QVERIFY(none.outage.kwSum.isEmpty());
    QCOMPARE(none.summary[2], QString("▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : _____kW (_______KVA)로 선정"));
    QCOMPARE(none.gpLine[0], QString("GP : 발전기 출력 용량 (kVA) ______ (kVA)"));
}

void TestGeneratorCapacity::importMarkedLoadsAndBoards()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto app = NewApp(dir.path());
    QVERIFY(WriteMccPanel(*app, {"MCC-FA", "TR-1", "O", "150", "80", "120", {},
                                 {{{"스프링클러 주펌프", "FP-7", "M", "110", "", "리액터"}},
                                  {{"제연팬", "SF-1", "M", "37", "46.5", "DOL"}}}}));
    QVERIFY(WriteMccPanel(*app, {"MCC-2", "TR-1", "X", "10", "80", "8", {},
                                 {{{"급수펌프", "P-1", "M", "15", "", "Y-D"}}}}));
    QVERIFY(WriteBoard(*app, {"LP-E", "TR-1", "O", "25000", "60", "15.3"}));
    QVERIFY(WriteBoard(*app, {"LP-1", "TR-1", "o", "1000", "60", "0.6"}));
    QVERIFY(WriteBoard(*app, {"LP-2", "TR-1", "X", "1000", "60", "0.6"}));

    const GeneratorImport imp = BuildGeneratorImport(*app, 4);
    QCOMPARE(imp.mccLoads, 2);
    QCOMPARE(imp.boards, 1);
    QCOMPARE(int(imp.rows.size()), 3);
    // Loads keep their kW and kVA as the schedule holds them; no demand factors.
    const GeneratorLoadRowT fp = {"4", "MCC-FA", "스프링클러 주펌프", "FP-7", "M", "110", "", "리액터",
                                  "", "", "", "", "", ""};
    const GeneratorLoadRowT sf = {"5", "MCC-FA", "제연팬", "SF-1", "M", "37", "46.5", "DOL",
                                  "", "", "", "", "", ""};
    // A board's demand (kVA) goes into the kVA column unchanged.
    const GeneratorLoadRowT lp = {"6", "LP-E", "-", "-", "L3P", "", "15.3", "-",
                                  "", "", "", "", "", ""};
    QCOMPARE(imp.rows[0], fp);
    QCOMPARE(imp.rows[1], sf);
    QCOMPARE(imp.rows[2], lp);

    // Without the schedules nothing is imported.
    QTemporaryDir empty;
    auto none = NewApp(empty.path());
    QVERIFY(BuildGeneratorImport(*none, 1).rows.empty());
}

// Two panels marked for the generator hold the case's rows, and a third, not marked, holds
// rows below a gap too: the import brings the rows each marked panel lists, never a row below
// its end, and its message names, once per marked panel, the workbook, the sheet and the
// first row left out. The unmarked panel is not walked and not named.
void TestGeneratorCapacity::importTakesWhatEachPanelLists_data()
{
    mccloadgaps::AddCases();
}

void TestGeneratorCapacity::importTakesWhatEachPanelLists()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, listed);
    QFETCH(int, leftOut);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto app = NewApp(dir.path());
    const QStringList panels = {"MCC-A", "MCC-X", "MCC-B"};
    for (int i = 0; i < panels.size(); ++i) {
        QVERIFY(WriteMccPanel(*app, {panels[i], "TR-1", i == 1 ? "X" : "O", "", "", "", {}, {}}));
        QVERIFY(mccloadgaps::WriteRows(*app, i, rows));
    }
    QVERIFY(mccloadgaps::WriteRows(*app, 1, {"", "", "", "", "", "히터|X-6"}));

    const GeneratorImport imp = BuildGeneratorImport(*app, 1);
    QStringList brought;
    for (const GeneratorLoadRowT& row : imp.rows)
        brought << row[gencol::kPanel] + ' ' + row[gencol::kTag];
    QStringList expected;
    for (const QString& panel : {"MCC-A", "MCC-B"})
        for (const QString& number : listed)
            expected << panel + ' ' + number;
    QCOMPARE(brought, expected);
    QCOMPARE(imp.mccLoads, expected.size());

    const QString path = app->CompanionPath(CSevrinApp::MccWorkbook);
    QString message = QStringLiteral("동력 %1, 부하 0가 연계 되었습니다.").arg(expected.size());
    if (leftOut >= 0)
        for (const QString& panel : {"MCC-A", "MCC-B"})
            message += '\n' + companion::RowGapMessage(path, panel, 6 + leftOut);
    QCOMPARE(GeneratorImportMessage(imp), message);
    QVERIFY(leftOut < 0 || message.contains(path));
}

// The capacities an import brings: an MCC load's kW and kVA as stored when they are numbers
// above 0, blanks as an empty cell, anything else "-"; a board's demand (kVA) likewise, a board
// never computed (its demand empty or blanks) "-". A load whose capacities are both empty or
// blanks, or one of them "-", has no capacity: the import names it ("MCC-G SF-1", "LP-G").
void TestGeneratorCapacity::importNamesLoadsWithoutCapacity_data()
{
    QTest::addColumn<QString>("kw");      // of the MCC load
    QTest::addColumn<QString>("kva");
    QTest::addColumn<QString>("demand");  // of the board, kVA
    QTest::addColumn<QStringList>("brought");  // kW, kVA of the load; kVA of the board
    QTest::addColumn<QStringList>("withoutLoad");
    QTest::newRow("37 kW, 15.3 kVA") << "37" << "" << "15.3" << QStringList{"37", "", "15.3"} << QStringList{};
    QTest::newRow("kW and kVA of blanks")
        << " " << QString::fromUtf16(u"\u3000") << "15.3" << QStringList{" ", QString::fromUtf16(u"\u3000"), "15.3"}
        << QStringList{"MCC-G SF-1"};
    QTest::newRow("kW of a zero-width space, kVA empty")
        << QString::fromUtf16(u"\u200b") << "" << "15.3" << QStringList{QString::fromUtf16(u"\u200b"), "", "15.3"}
        << QStringList{"MCC-G SF-1"};
    QTest::newRow("kW ' - ', kVA 46.5") << " - " << "46.5" << "15.3" << QStringList{"-", "46.5", "15.3"}
                                          << QStringList{"MCC-G SF-1"};
    QTest::newRow("board demand of blanks")
        << "37" << "" << QString::fromUtf16(u" \u00a0") << QStringList{"37", "", "-"} << QStringList{"LP-G"};
    QTest::newRow("board demand ' -'") << "37" << "" << " -" << QStringList{"37", "", "-"} << QStringList{"LP-G"};
    QTest::newRow("board demand empty") << "37" << "" << "" << QStringList{"37", "", "-"} << QStringList{"LP-G"};
}

void TestGeneratorCapacity::importNamesLoadsWithoutCapacity()
{
    QFETCH(QString, kw);
    QFETCH(QString, kva);
    QFETCH(QString, demand);
    QFETCH(QStringList, brought);
    QFETCH(QStringList, withoutLoad);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto app = NewApp(dir.path());
    QVERIFY(WriteMccPanel(*app, {"MCC-G", "TR-1", "O", "37", "100", "37", {},
                                 {{{"제연팬", "SF-1", "M", kw, kva, "DOL"}}}}));
    QVERIFY(WriteBoard(*app, {"LP-G", "TR-1", "O", "25000", "60", demand}));

    const GeneratorImport imp = BuildGeneratorImport(*app, 1);
    QCOMPARE(int(imp.rows.size()), 2);
    QCOMPARE((QStringList{imp.rows[0][gencol::kKw], imp.rows[0][gencol::kKva], imp.rows[1][gencol::kKva]}),
             brought);
    QCOMPARE(imp.withoutLoad, withoutLoad);
}

// "비상발전기 연결" (A6 of a panel's or board's sheet) is one of "O" and "X", the blanks around
// it no part of it, an empty cell "X". Any other text is no "X": the import leaves that panel
// out and names its cell, so the generator is never sized without a panel in silence.
void TestGeneratorCapacity::importReadsTheFlagByItsList_data()
{
    generatorflags::AddCases();
}

void TestGeneratorCapacity::importReadsTheFlagByItsList()
{
    QFETCH(QString, flag);
    QFETCH(QString, read);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto app = NewApp(dir.path());
    QVERIFY(WriteMccPanel(*app, {"MCC-G", "TR-1", flag, "37", "100", "37", {},
                                 {{{"제연팬", "SF-1", "M", "37", "", "DOL"}}}}));
    QVERIFY(WriteBoard(*app, {"LP-G", "TR-1", flag, "25000", "60", "15.3"}));

    const GeneratorImport imp = BuildGeneratorImport(*app, 1);
    const bool on = read == QLatin1String("O");
    QCOMPARE(int(imp.rows.size()), on ? 2 : 0);
    QString message = QStringLiteral("동력 %1, 부하 %1가 연계 되었습니다.").arg(on ? 1 : 0);
    if (read == QLatin1String("?")) {
        using generatorflags::UnknownFlagMessage;
        message += '\n' + UnknownFlagMessage(app->CompanionPath(CSevrinApp::MccWorkbook), "MCC-G", flag);
        message += '\n' + UnknownFlagMessage(app->CompanionPath(CSevrinApp::PanelBoardWorkbook), "LP-G", flag);
    }
    QCOMPARE(GeneratorImportMessage(imp), message);
    // The import reads; the flag stays as stored.
    QVERIFY(app->ReadMccPanelSheet(0));
    QCOMPARE(app->MotorControlCenterBlock.MccPanelRecord[6], flag);
}

void TestGeneratorCapacity::driverGeneratorCommand()
{
    const CommandProject p(StoreHandWorkedGenerator);
    QVERIFY(p.ok());
    const CalcRun r = p.run("generator");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString diff = GoldenDifference(r.out, TestDataDir() + QStringLiteral("/loads/golden/generator.txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // A project without "_60" prints the placeholders; an unreadable "_60" is reported.
    const QString path = p.app().CompanionPath(CSevrinApp::GeneratorWorkbook);
    QVERIFY(QFile::remove(path));
    const CalcRun none = p.run("generator");
    QCOMPARE(none.exitCode, 0);
    QVERIFY(none.out.contains("_____kW (_______KVA)"));
    VerifyUnreadableWorkbookRefused(p, path, "generator");
}

void TestGeneratorCapacity::driverPrintsNoFigureFromNonsense()
{
    const CommandProject p(UseDriverProject);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    auto& b = app.GeneratorSizingBlock;
    // Outage: a 1.45, c nan, k 1e308. Fire: a 1.38, c -6, k "12,5".
    b.GeneratorConditionIndex = {1, 0};
    b.GeneratorConditionText = {"nan", "1e308", "-6", "12,5"};
    QVERIFY(app.SaveGeneratorSizingSection(p.project()));
    // Stored rows as an older version or another program may have left them.
    const std::vector<GeneratorLoadRowT> rows = {
        {"1", "MCC-1", "pump", "P-1", "M", "-inf", "", "DOL", "100", "nan", "0.000", "100", "inf", "0.000"},
        {"2", "MCC-1", "fan", "F-1", "M", "37", "", "DOL", "100", "1e308", "0.000", "", "", ""},
        {"3", "LP-1", "-", "-", "L3P", "", "-5", "-", "100", "0.000", "-5", "50", "0.000", "12,5"},
        {"4", "LP-2", "-", "-", "L3P", "", "", "-", "", "", "", "-20", "0.000", "-2"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        b.GeneratorLoadRow = rows[i];
        QVERIFY(app.WriteGeneratorLoadRow(int(i), false));
    }
    const PrintedRun r = RunPrinting(p, "generator");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    // Neither case has a GP and no rating is chosen.
    QCOMPARE(r.lines.size(), 3);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(r.field(i, 2), QString("-"));  // ΣPm: a demand that cannot be read
        QCOMPARE(r.field(i, 4), QString("-"));  // PL, not the largest of what could be read
        QCOMPARE(r.field(i, 6), QString("-"));  // c
        QCOMPARE(r.field(i, 7), QString("-"));  // k
        QCOMPARE(r.field(i, 8), QString("-"));  // GP
    }
    QCOMPARE(r.lines[2], QString("GEN\tselected\t-\t-\t▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : -kW (-KVA)로 선정"));
}

void TestGeneratorCapacity::driverLoadWithoutCapacityPrintsDash_data()
{
    // A sixth row after the hand-worked generator (bothCasesByHand, golden/generator.txt):
    // stored as given, or ("import") brought in from MCC-X, whose load P-X has a refused kW,
    // and the board LP-N, never computed, both marked for the generator.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<bool>("outageDash");
    QTest::addColumn<bool>("fireDash");
    // The cells said, "cell|caption|text": the sixth row lies on sheet row 6.
    QTest::addColumn<QStringList>("said");
    // A kW edited to nan after the row's demand was computed: the earlier 30 kW is not used.
    // Both cases need it; it is said once.
    QTest::newRow("refused kW beside a stale demand")
        << "row"
        << QStringList{"6", "MCC-FA", "E-6", "T-6", "M", "nan", "", "DOL", "100", "30.000", "0.000", "100", "30.000", "0.000"}
        << true << true << QStringList{"F6|용량[kW]|nan"};
    // An outage demand factor with its demand columns left empty: no demand to count.
    QTest::newRow("outage factor without demand")
        << "row"
        << QStringList{"6", "LP-E", "-", "-", "L3P", "", "10", "-", "50", "", "", "", "", ""}
        << true << false << QStringList{"J6|정전시 수용부하[kW]|", "K6|정전시 수용부하[kVA]|"};
    // A demand factor that is no number: the case cannot take the row's demand.
    QTest::newRow("fire factor 12,5")
        << "row"
        << QStringList{"6", "LP-E", "-", "-", "L3P", "", "10", "-", "", "", "", "12,5", "0.000", "1.250"}
        << false << true << QStringList{"L6|화재시 수용률[%]|12,5"};
    // A refused load brought in ("-") given a demand factor: its demands are "-".
    QTest::newRow("refused load given a factor")
        << "row"
        << QStringList{"6", "MCC-X", "펌프", "P-X", "M", "-", "", "DOL", "", "", "", "100", "", ""}
        << false << true << QStringList{"F6|용량[kW]|-"};
    // A demand stored without its case's factor is summed as it stands; one that is no number
    // leaves that case unknown and is said.
    QTest::newRow("outage demand nan without a factor")
        << "row"
        << QStringList{"6", "LP-E", "-", "-", "L3P", "", "10", "-", "", "abc", "nan", "", "", ""}
        << true << false << QStringList{"J6|정전시 수용부하[kW]|abc", "K6|정전시 수용부하[kVA]|nan"};
    // Blanks are an entry left open, as an empty cell: a kW of blanks beside the kVA is no
    // second capacity (a 0 % outage demand adds 0), a factor of blanks leaves the load out of
    // that case, and two capacities of blanks are no capacity.
    QTest::newRow("kW blanks beside a kVA")
        << "row"
        << QStringList{"6", "LP-E", "-", "-", "L3P", "  ", "10", "-", "0", "0.000", "0.000", "", "", ""}
        << false << false << QStringList{};
    QTest::newRow("outage factor blanks")
        << "row"
        << QStringList{"6", "LP-E", "-", "-", "L3P", "", "10", "-", " ", "", "", "", "", ""}
        << false << false << QStringList{};
    QTest::newRow("both capacities blanks")
        << "row"
        << QStringList{"6", "LP-E", "-", "-", "L3P", " ", " ", "-", "", "", "", "100", "", ""}
        << false << true << QStringList{"F6|용량[kW]| "};
    // Imported rows carry no demand factor yet and count nowhere: the figures stay as they
    // are, the import names the two rows without a capacity, and the run says nothing.
    QTest::newRow("imported, no factor yet") << "import" << QStringList{} << false << false << QStringList{};
}

void TestGeneratorCapacity::driverLoadWithoutCapacityPrintsDash()
{
    QFETCH(QString, source);
    QFETCH(QStringList, row);
    QFETCH(bool, outageDash);
    QFETCH(bool, fireDash);
    QFETCH(QStringList, said);
    const CommandProject p(StoreHandWorkedGenerator);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    auto& b = app.GeneratorSizingBlock;
    if (source == "import") {
        QVERIFY(WriteMccPanel(app, {"MCC-X", "TR-1", "O", "-", "-", "-", {},
                                    {{{"펌프", "P-X", "M", "nan", "", "DOL"}}}}));
        QVERIFY(WriteBoard(app, {"LP-N", "TR-1", "O", "", "", ""}));
        const GeneratorImport imp = BuildGeneratorImport(app, 6);
        QCOMPARE(imp.withoutLoad, (QStringList{"MCC-X P-X", "LP-N"}));
        const QString message = GeneratorImportMessage(imp);
        QVERIFY(message.startsWith("동력 1, 부하 1가 연계 되었습니다.\n"));
        QVERIFY(message.contains("MCC-X P-X, LP-N"));
        QCOMPARE(int(imp.rows.size()), 2);
        QCOMPARE(imp.rows[0][gencol::kKw], QString("-"));
        QCOMPARE(imp.rows[1][gencol::kKva], QString("-"));
        for (std::size_t i = 0; i < imp.rows.size(); ++i) {
            b.GeneratorLoadRow = imp.rows[i];
            QVERIFY(app.WriteGeneratorLoadRow(int(5 + i), false));
        }
    } else {
        for (int c = 0; c < 14; ++c)
            b.GeneratorLoadRow[std::size_t(c)] = row[c];
        // The refused load's demands as the row computes them: "-".
        if (row[gencol::kKw] == "-") {
            CalcGeneratorLoadDemand(b.GeneratorLoadRow);
            QCOMPARE(b.GeneratorLoadRow[gencol::kFireKw], QString("-"));
        }
        QVERIFY(app.WriteGeneratorLoadRow(5, false));
    }

    const PrintedRun r = RunPrinting(p, "generator");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 3);
    QFile golden(TestDataDir() + QStringLiteral("/loads/golden/generator.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QStringList byHand = QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(byHand.size(), 3);
    const bool dash[2] = {outageDash, fireDash};
    for (int i = 0; i < 2; ++i) {
        if (!dash[i]) {
            QCOMPARE(r.lines[i], byHand[i]);  // the hand-worked case unchanged
            continue;
        }
        QCOMPARE(r.field(i, 2), QString("-"));  // ΣPm
        QCOMPARE(r.field(i, 3), QString("-"));  // ΣP
        QCOMPARE(r.field(i, 4), QString("-"));  // PL
        QCOMPARE(r.field(i, 8), QString("-"));  // GP
        QCOMPARE(r.field(i, 9), QString("-"));  // output
    }
    if (outageDash || fireDash)
        QCOMPARE(r.lines[2], QString("GEN\tselected\t-\t-\t▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : -kW (-KVA)로 선정"));
    else
        QCOMPARE(r.lines[2], byHand[2]);
    // Each cell the cases could not read, on the run's warning line, naming the workbook, the
    // load sheet and the cell.
    const QString path = app.CompanionPath(CSevrinApp::GeneratorWorkbook);
    QCOMPARE(r.run.err.count(QStringLiteral("저장된 값을 읽을 수 없습니다")), said.size());
    for (const QString& cell : said) {
        const QStringList f = cell.split('|');
        const QString message = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 Data 셀 %2 (%3 \"%4\"). "
                                               "이 값에 따른 결과는 \"-\"입니다.")
                                    .arg(path, f[0], f[1], f[2]);
        QVERIFY2(r.run.err.contains(message), qPrintable(r.run.err));
    }
}

// A factor of the formula that cannot be read (a of a position outside its list of 1.38 and
// 1.45; c or k no number above 0, empty included) leaves its case without GP and the generator
// without a rating, never the figures of a default; the warning line names the project file's
// key. The other case keeps its hand-worked figures (golden/generator.txt). The factor's own
// field of the GEN line echoes a factor it reads (position 1 of a's list is 1.45) and prints
// "-" for one it cannot, an empty one included: never an empty field, which would shift the
// fields after it for whoever splits the line.
void TestGeneratorCapacity::driverSaysEveryRefusedFactor_data()
{
    QTest::addColumn<int>("factor");  // 0 a, 1 c, 2 k of the outage case; 3, 4, 5 of fire
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");  // "" when the factor is one
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("printed");  // the factor's field of its GEN line
    QTest::newRow("outage a at position 2") << 0 << "2" << "IDC_PRO_6_2_COMBO1" << "정전 시 a" << "-";
    QTest::newRow("outage a unselected") << 0 << "-1" << "IDC_PRO_6_2_COMBO1" << "정전 시 a" << "-";
    // A stored a that is no whole number is no position either, never the first (1.38).
    QTest::newRow("outage a abc") << 0 << "abc" << "IDC_PRO_6_2_COMBO1" << "정전 시 a" << "-";
    QTest::newRow("fire a 1 kA") << 3 << "1 kA" << "IDC_PRO_6_2_COMBO2" << "화재 시 a" << "-";
    QTest::newRow("fire a at position 1") << 3 << "1" << "" << "" << "1.45";
    QTest::newRow("outage c nan") << 1 << "nan" << "IDC_PRO_6_2_EDIT1" << "정전 시 c" << "-";
    QTest::newRow("outage k empty") << 2 << "" << "IDC_PRO_6_2_EDIT2" << "정전 시 k" << "-";
    QTest::newRow("fire c empty") << 4 << "" << "IDC_PRO_6_2_EDIT3" << "화재 시 c" << "-";
    QTest::newRow("fire c 0") << 4 << "0" << "IDC_PRO_6_2_EDIT3" << "화재 시 c" << "-";
    QTest::newRow("fire k 1e308") << 5 << "1e308" << "IDC_PRO_6_2_EDIT4" << "화재 시 k" << "-";
    QTest::newRow("fire k 1.05") << 5 << "1.05" << "" << "" << "1.05";
}

void TestGeneratorCapacity::driverSaysEveryRefusedFactor()
{
    QFETCH(int, factor);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, printed);
    const CommandProject p(StoreHandWorkedGenerator);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    auto& b = app.GeneratorSizingBlock;
    const int c = factor % 3;
    const int fire = factor / 3;
    if (c == 0)
        b.GeneratorConditionIndex[std::size_t(fire)] = text.toInt();
    else
        b.GeneratorConditionText[std::size_t(2 * fire + c - 1)] = text;
    QVERIFY(app.SaveGeneratorSizingSection(p.project()));
    bool whole = false;
    text.toInt(&whole);
    if (c == 0 && !whole)  // a hand edit of the file
        QVERIFY(WriteProfileString(p.project(), QStringLiteral("Generator_Sizing"), key, text));

    const PrintedRun r = RunPrinting(p, "generator");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.lines.size(), 3);
    QCOMPARE(r.field(fire, 5 + c), printed);  // a, c, k in fields 5, 6, 7
    QFile golden(TestDataDir() + QStringLiteral("/loads/golden/generator.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QStringList byHand = QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts);
    if (key.isEmpty()) {
        // A factor it can read: no warning; fire with a = 1.45 or k = 1.05 gives its own GP.
        QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
        QCOMPARE(r.lines[0], byHand[0]);
        QVERIFY(r.field(1, 8) != "-");
        return;
    }
    QCOMPARE(r.lines[1 - fire], byHand[1 - fire]);
    QCOMPARE(r.field(fire, 8), QString("-"));  // GP
    QCOMPARE(r.field(fire, 9), QString("-"));  // output
    QCOMPARE(r.lines[2], QString("GEN\tselected\t-\t-\t▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : -kW (-KVA)로 선정"));
    const QString message = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Generator_Sizing 키 %2 (%3 \"%4\"). "
                                           "이 값에 따른 결과는 \"-\"입니다.")
                                .arg(p.project(), key, caption, text);
    QCOMPARE(r.run.err.count(QStringLiteral("읽을 수 없습니다")), 1);
    QVERIFY2(r.run.err.contains(message), qPrintable(r.run.err));
}

// A motor-control-centre load brought in with both a kW and a kVA is the one row of the
// generator that may hold both: each gives its own demand (the kW the motor demand, the kVA the
// other loads' demand), and nothing is refused or said. Its demand factors entered in the
// workbook (the form would refuse the pair on "수정"). Factors of the hand-worked generator:
// a 1.45 / c 6 / k 1.1 on outage, a 1.38 / c 3.9 / k 1.1 on fire; 37 kW and 10 kVA at 100 %
// on outage and 50 % on fire. Hand calculation: outage ΣPm = PL = 37, ΣP = 10,
// GP = (10 + 0 × 1.45 + 37 × 1.45 × 6) × 1.1 = 365.09 kVA, 0.8 GP = 292.07 kW; fire
// ΣPm = PL = 18.5, ΣP = 5, GP = (5 + 18.5 × 1.38 × 3.9) × 1.1 = 115.02 kVA, 92.02 kW.
void TestGeneratorCapacity::driverCountsBothCapacitiesOfALoadBroughtIn()
{
    const CommandProject p([](CSevrinApp& app, const TempDriverProject& where) {
        UseDriverProject(app, where);
        auto& b = app.GeneratorSizingBlock;
        b.GeneratorConditionIndex = {1, 0};
        b.GeneratorConditionText = {"6", "1.1", "3.9", "1.1"};
        if (!app.SaveGeneratorSizingSection(where.project()) ||
            !WriteMccPanel(app, {"MCC-FA", "TR-1", "O", "47", "100", "47", {}, {{{"팬", "F-1", "M", "37", "10", "DOL"}}}}))
            return false;
        const GeneratorImport imp = BuildGeneratorImport(app, 1);
        if (imp.rows.size() != 1 || !imp.withoutLoad.isEmpty())
            return false;
        b.GeneratorLoadRow = imp.rows[0];
        b.GeneratorLoadRow[gencol::kOutagePct] = "100";
        b.GeneratorLoadRow[gencol::kFirePct] = "50";
        CalcGeneratorLoadDemand(b.GeneratorLoadRow);
        return app.WriteGeneratorLoadRow(0, false);
    });
    QVERIFY(p.ok());
    const PrintedRun r = RunPrinting(p, "generator");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QVERIFY2(r.run.err.isEmpty(), qPrintable(r.run.err));
    // GEN outage|fire ΣPm ΣP PL a c k GP output.
    QCOMPARE(r.lines.value(0).split('\t').mid(0, 10),
             (QStringList{"GEN", "outage", "37.000", "10.000", "37.000", "1.45", "6", "1.1", "365", "292.1"}));
    QCOMPARE(r.lines.value(1).split('\t').mid(0, 10),
             (QStringList{"GEN", "fire", "18.500", "5.000", "18.500", "1.38", "3.9", "1.1", "115", "92.0"}));
    QVERIFY(r.field(2, 2) != QLatin1String("-"));
}

QTEST_GUILESS_MAIN(TestGeneratorCapacity)
#include "tst_generatorcapacity.moc"
