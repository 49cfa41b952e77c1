// The cable and breaker report sheet: fixture cable schedules turned into reports through the
// report driver and the real template, read back with openpyxl.
#include "app/core/refusedinput.h"
#include "common/recordingprompt.h"
#include "reportproject.h"

#include "cable/core/cableapp.h"
#include "cable/core/cablesizing.h"
#include "loads/core/designconditions.h"
#include "cable/gui/cablescreen.h"
#include "report/core/cablereport.h"

#include <QTest>
#include <memory>

namespace {

const QString kSheet = QStringLiteral("케이블&차단기");

// The cable workbook ("_40") of theApp's project holding these rows.
bool WriteCableSchedule(const std::vector<CableRow>& rows)
{
    theApp.ProjectPathTable.CompanionSuffixTable[CSevrinApp::CableWorkbook] = QStringLiteral("_40.xlsx");
    const bool written = WriteCableRows(theApp.CompanionPath(CSevrinApp::CableWorkbook), rows);
    companion::DropCache();
    return written;
}

// The cable conditions of the program's library with the report tests' design inputs (30 degC in
// air, pf 0.9, drops: feeder 3 %, branch 3 %, motor branch 5 %; motor starting 10 % (feeder) and
// 15 % (motor)).
CableConditions ReportCableConditions()
{
    UseProgramLibraryAndBreakers();
    SetCableDesignInputs(theApp);
    ApplyProjectDesignConditions(theApp);
    ApplyPanelBoardDesignConditions(theApp);
    return CableConditionsFromApp(theApp);
}

// A DOL motor row of `kw` kW fed 3P3W at 0.38 kV from MCC-1 over `length` m, sized by the engine.
CableRow SizedMotorRow(int number, const QString& kw, const QString& length,
                       const CableConditions& cond)
{
    AppCableLookup lookup(theApp);
    CableRow row;
    row[0] = QString::number(number);
    row[31] = row[43] = row[62] = QStringLiteral("|");
    const QList<QPair<int, QString>> inputs = {
        {2, "MCC-1"}, {3, "P-101"}, {4, "M"},     {5, kw},   {8, "3"},  {9, "3"},
        {10, "0.38"}, {23, "1"},    {30, length}, {33, "A"}, {44, "1"}, {51, "10"},
        {71, "LSM"},  {103, "8"},   {105, "FCV"}};
    for (const auto& [col, text] : inputs)
        row[std::size_t(col)] = text;
    CableFormExtras form;
    form.startingMethod = QStringLiteral("DOL");
    CalcCableAndBreaker(row, false, false, cond, form, lookup);
    return row;
}

}  // namespace

class TestCableReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pages_data();
    void pages();
    void rowsAsTheScreenListsThem();
    void noCableScreenWritesNothing();
    void dropsOverTheirLimitAreMarked();
    void refusedLoadPrintsNoFigure();
    void handEditedRefusedInputPrintsNoStoredFigure_data();
    void handEditedRefusedInputPrintsNoStoredFigure();
    void breakingCapacityBelowFaultDutyIsMarked();
    void unknownDesignConditionIsWarned();

private:
    ReportSheetScreen<CCableScreen> m_sheet{Screen::Cable};
};

void TestCableReport::initTestCase()
{
    QVERIFY2(QFileInfo::exists(ReportTemplatePath()), "the build writes FORM/form.xlsx");
    RecordingPrompt::Install();
    // Design conditions the sizing can read: a stored row is printed as stored.
    SetCableDesignInputs(theApp);
    m_sheet.start(3, std::make_shared<CableScheduleReportWriter>());
}

void TestCableReport::cleanupTestCase()
{
    m_sheet.finish();
}

void TestCableReport::pages_data()
{
    QTest::addColumn<int>("cables");  // -1: no cable workbook
    QTest::addColumn<QVariant>("conduits");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<std::vector<SheetCell>>("cells");

    using C = std::vector<SheetCell>;
    const QVariantMap none;
    QTest::newRow("no workbook: every page removed")
        << -1 << QVariant(none) << 0 << "" << QStringList() << C{};
    QTest::newRow("empty sheet: one page, header only")
        << 0 << QVariant(none) << 1 << "$A$1:$AT$54" << QStringList()
        << C{{0, 41, "Rev."}, {1, 2, "시험 플랜트"}, {1, 41, "2026.12.11"}, {6, 0, ""}, {6, 1, ""}};
    // The column table: +1 From (2), +9 IB (13), +24 ATB (67), +43 PE (110); the row number
    // is written, never copied from column 0. ISMAX (103, +37) not given prints "-".
    QTest::newRow("one cable: the column table")
        << 1 << QVariant(none) << 1 << "$A$1:$AT$54" << QStringList()
        << C{{6, 0, "1"},      {6, 1, "1:2"},    {6, 2, "1:3"},   {6, 9, "1:13"},
             {6, 24, "1:67"},  {6, 29, "1:80"},  {6, 37, "-"},     {6, 43, "1:110"},
             {6, 44, ""},      {6, 45, "1:111"},      {7, 0, ""}};
    // Without a "|" the whole text goes to +45; only the first "|" splits.
    QTest::newRow("ST|28, ST and A|B|C")
        << 3 << QVariant(QVariantMap{{"0", "ST|28"}, {"1", "ST"}, {"2", "A|B|C"}}) << 1
        << "$A$1:$AT$54" << QStringList()
        << C{{6, 44, "ST"}, {6, 45, "28"}, {7, 44, ""}, {7, 45, "ST"}, {8, 44, "A"}, {8, 45, "B|C"}};
    // 48 cables fill page 1 exactly: no second page of a header alone.
    QTest::newRow("48 cables: one full page")
        << 48 << QVariant(none) << 1 << "$A$1:$AT$54" << QStringList()
        << C{{53, 0, "48"}, {53, 1, "48:2"}, {0, 41, "Rev."}};
    QTest::newRow("49 cables: cable 49 in row 6 of page 2")
        << 49 << QVariant(none) << 2 << "$A$1:$CN$54" << QStringList()
        << C{{53, 0, "48"}, {6, 46, "49"}, {6, 47, "49:2"}, {6, 91, "49:111"}, {7, 46, ""}};
    // 481 cables: page 11 lies beyond the template's ten blocks; nothing is removed.
    QTest::newRow("481 cables: an eleventh page without formatting")
        << 481 << QVariant(none) << 11 << "$A$1:$QR$54" << QStringList{"케이블&차단기: 11쪽부터 서식 없이 출력"}
        << C{{53, 414, "480"}, {6, 460, "481"}, {6, 461, "481:2"}, {0, 501, "Rev."}};
    // The list ends after 1000 rows; cable 1001 is reported, not silently lost.
    QTest::newRow("1001 cables: the last row is reported")
        << 1001 << QVariant(none) << 21 << "$A$1:$QR$54"
        << QStringList{"케이블&차단기: 11쪽부터 서식 없이 출력", "케이블&차단기: 1000개를 넘는 케이블은 출력하지 않음"}
        << C{{45, 920, "1000"}, {46, 920, ""}};
}

void TestCableReport::pages()
{
    QFETCH(int, cables);
    QFETCH(QVariant, conduits);
    QFETCH(int, pages);
    QFETCH(QString, area);
    QFETCH(QStringList, warnings);
    QFETCH(std::vector<SheetCell>, cells);

    ReportProgramFolder folder(ReportTemplatePath());
    theApp.ProjectPathTable.CompanionSuffixTable[CSevrinApp::CableWorkbook] = QStringLiteral("_40.xlsx");
    companion::DropCache();
    if (cables >= 0) {
        // Column 111 (conduit) from `conduits` where given.
        std::vector<CableRow> rows = NamedCableRows(cables);
        const QVariantMap m = conduits.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            rows[std::size_t(it.key().toInt())][111] = it.value().toString();
        QVERIFY(WriteCableSchedule(rows));
    }

    const QString report = folder.outFolder() + QStringLiteral("/cables.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    QCOMPARE(host.progress, QStringList{"케이블&차단기-0"});
    QCOMPARE(host.warnings, warnings);

    // Removed pages leave nothing behind: no merge, styled cell, width or break beyond the
    // last kept page (beyond the template's ten the pages were added, so nothing was removed).
    QCOMPARE(ReadReportSheet(report, kSheet, 46 * pages, cells), CleanSheetLines(area, cells));
}

void TestCableReport::rowsAsTheScreenListsThem()
{
    // The cable screen lists rows up to the first without a number (column 0). Cable 2 was
    // just imported (no cable number, no selected size), cable 4 lost its selected size: both
    // are printed and named in the run's warnings, and the cables after them are not cut off.
    // Row 6 has no number and ends the list; neither it nor row 7 behind it is printed, and the
    // warnings name the first of them (sheet row 5, spreadsheet row 6) as the screen does.
    ReportProgramFolder folder(ReportTemplatePath());
    std::vector<CableRow> rows = NamedCableRows(7);
    rows[1][1] = rows[1][60] = rows[3][60] = rows[5][0] = QString();
    // ISMIN and ISMAX in one format with their unit, whatever the row holds; a text that is not
    // a figure as it stands.
    rows[0][51] = QStringLiteral("10");
    rows[0][103] = QStringLiteral("8.000");
    rows[0][102] = QStringLiteral("35kA");  // a breaking capacity above it: nothing to mark
    rows[2][51] = QStringLiteral("5.00kA");
    rows[2][103] = QStringLiteral("-");
    QVERIFY(WriteCableSchedule(rows));

    const QString report = folder.outFolder() + QStringLiteral("/cables.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    const QString gap = companion::RowGapMessage(theApp.CompanionPath(CSevrinApp::CableWorkbook),
                                                 QStringLiteral("Sheet1"), 5);
    QCOMPARE(host.warnings,
             QStringList({QStringLiteral("케이블&차단기: ") + QString(gap).replace('\n', ' '),
                          "케이블&차단기: 계산되지 않은 케이블 2개 (No. 2, 4) - 계산 후 다시 출력하십시오"}));

    const std::vector<SheetCell> cells = {
        {7, 0, "2"},  {7, 1, "2:2"},  {7, 22, ""}, {9, 0, "4"},        {9, 22, ""},       {10, 0, "5"},
        {10, 1, "5:2"}, {11, 0, ""}, {6, 18, "10.00kA"}, {6, 37, "8.00kA"}, {8, 18, "5.00kA"}, {8, 37, "-"}};
    QCOMPARE(ReadReportSheet(report, kSheet, 46, cells).mid(5), SheetCellLines(cells));
}

void TestCableReport::noCableScreenWritesNothing()
{
    // Without the cable screen the sheet stays as the template has it: ten pages, no texts.
    ReportProgramFolder folder(ReportTemplatePath());
    QVERIFY(WriteCableSchedule(NamedCableRows(3)));
    const QString report = folder.outFolder() + QStringLiteral("/cables.xlsx");
    theApp.SetScreen(Screen::Cable, nullptr);
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    theApp.SetScreen(Screen::Cable, m_sheet.screen.get());
    QVERIFY(host.progress.isEmpty());
    const std::vector<SheetCell> empty = {{6, 0, ""}, {6, 1, ""}};
    const QStringList lines = ReadReportSheet(report, kSheet, 460, empty);
    QCOMPARE(lines.value(0), QStringLiteral("area $A$1:$QR$54"));
    QCOMPARE(lines.mid(5), SheetCellLines(empty));
}

// A voltage drop over its limit is marked on the sheet as the panel-board sheet marks a
// branch drop ("Chk" after the size printed under the drop's caption) and named among the
// run's warnings with its figures, as the cable screen warns of it. The rows are computed by
// the sizing engine on the program's library.
void TestCableReport::dropsOverTheirLimitAreMarked()
{
    ReportProgramFolder folder(ReportTemplatePath());
    // A 37 kW DOL motor fed 3P3W at 0.38 kV over 250 m (cable 1) and over 30 m (cable 2).
    const CableConditions cond = ReportCableConditions();
    const auto motor = [&](int number, const QString& length) {
        return SizedMotorRow(number, QStringLiteral("37"), length, cond);
    };
    // Hand figures (IB 68.38 A with eta 0.94 and cos 0.87 of the motor table; 25 mm2 single-core
    // from the 16 mm2 threshold: R 0.9273, X 0.1363 ohm/km from CBLIMP; starting current IMS
    // 273.506 A at cos 0.1), drop = I x sqrt3 x L x (R cos + X sin) / V x 100:
    //   250 m: SVD 68.38 x 1.732 x 0.25 x (0.8068 + 0.0672) / 380 x 100 = 6.81 % > 5 %;
    //          SMSVD 273.506 x 1.732 x 0.25 x (0.0927 + 0.1356) / 380 x 100 = 7.1 % <= 15 %;
    //    30 m: SVD 0.82 %, SMSVD 0.9 %: nothing to mark;
    //   600 m: SVD 16.34 % > 5 % and SMSVD 17.08 % > 15 %: both marked.
    const std::array<CableRow, 3> rows = {motor(1, QStringLiteral("250")), motor(2, QStringLiteral("30")),
                                          motor(3, QStringLiteral("600"))};
    const QStringList figures = {rows[0][49], rows[0][56], rows[1][49], rows[1][56], rows[2][49], rows[2][56]};
    QCOMPARE(figures, QStringList({"6.8%", "7.1%", "0.8%", "0.9%", "16.3%", "17.1%"}));
    QCOMPARE(rows[0][50], QStringLiteral("25㎟"));
    QVERIFY(WriteCableSchedule({rows.begin(), rows.end()}));

    const QString report = folder.outFolder() + QStringLiteral("/drops.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    QCOMPARE(host.warnings,
             QStringList({"케이블&차단기: SVD% 계산값이 기준값을 초과하는 케이블 2개 (No. 1: 6.8% > 5.0%, 3: 16.3% > 5.0%), "
                          "SVD% 칸에 Chk 표시",
                          "케이블&차단기: SMSVD% 계산값이 기준값을 초과하는 케이블 1개 (No. 3: 17.1% > 15.0%), "
                          "SMSVD% 칸에 Chk 표시"}));
    // SVD% (+17) and SMSVD% (+20) print the sizes the drops were computed at; the selected
    // size (+22) is as computed.
    const std::vector<SheetCell> cells = {{6, 17, "25㎟ Chk"}, {6, 20, "25㎟"}, {6, 22, "25.0㎟"},
                                          {7, 17, "25㎟"},     {7, 20, "25㎟"}, {8, 17, "25㎟ Chk"},
                                          {8, 20, "25㎟ Chk"}};
    QCOMPARE(ReadReportSheet(report, kSheet, 46, cells).mid(5), SheetCellLines(cells));
}

// A motor row whose kW is refused, sized by the engine beside a sound one (the 37 kW DOL
// motor of the test above over 30 m: IB 68.38 A, 25 mm2): the sheet prints "-" for every
// figure that rests on the load (current, demand load, sizes, IZ, ratings, delta, ATMS, ATMI,
// frame, breaking capacity, the cable specification) and "Check" for the three verdicts; a
// hand-stored kW "nan" is printed "-", never as the text it holds.
void TestCableReport::refusedLoadPrintsNoFigure()
{
    ReportProgramFolder folder(ReportTemplatePath());
    const CableConditions cond = ReportCableConditions();
    const auto motor = [&](int number, const QString& kw) {
        return SizedMotorRow(number, kw, QStringLiteral("30"), cond);
    };
    std::vector<CableRow> rows = {motor(1, QStringLiteral("37")), motor(2, QStringLiteral("nan"))};
    QCOMPARE(rows[0][13], QStringLiteral("68.38"));
    QCOMPARE(rows[0][60], QStringLiteral("25.0㎟"));
    CableRow handEdited = rows[1];
    handEdited[0] = QStringLiteral("3");
    handEdited[5] = QStringLiteral("nan");
    // Both fault currents edited by hand into no figure print "-", never "nan".
    handEdited[51] = QStringLiteral("nan");
    handEdited[103] = QStringLiteral("infkA");
    rows.push_back(handEdited);
    QVERIFY(WriteCableSchedule(rows));

    const QString report = folder.outFolder() + QStringLiteral("/refused.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    // Each refused stored input is named as it is stored (cable 2's "nan" as the sizing wrote
    // it back, "-"), as the cable screen and the driver name it; the
    // refused rows have no breaker, so the fault duty of cable 2 (ISMAX 8 kA) meets no breaking
    // capacity and is marked, as the cable screen warns of it. Cable 3's ISMAX is refused:
    // nothing to check.
    const QString path = theApp.CompanionPath(CSevrinApp::CableWorkbook);
    const auto refused = [&path](int row, int col, const QString& caption, const QString& text) {
        return kSheet + QStringLiteral(": ") +
               RefusedInputMessage({path, QStringLiteral("Sheet1"), row, col, caption, text});
    };
    QCOMPARE(host.warnings,
             QStringList({refused(1, 5, "용량 kW", "-"), refused(2, 5, "용량 kW", "nan"),
                          refused(2, 51, "ISMIN[kA]", "nan"), refused(2, 103, "ISMAX[kA]", "infkA"),
                          "케이블&차단기: 차단기 차단용량(kA)을 알 수 없어 ISMAX와 비교하지 못한 케이블 "
                          "1개 (No. 2: 8.00kA), kA 칸에 Chk 표시"}));
    std::vector<SheetCell> cells = {{6, 9, "68.38"}, {6, 22, "25.0㎟"}, {6, 25, "OK"},
                                    {7, 44, "CD"},   {7, 45, "-"},      {8, 4, "-"},
                                    {6, 18, "10.00kA"}, {6, 37, "8.00kA"}, {8, 18, "-"},
                                    {8, 37, "-"},    {7, 36, "- Chk"},  {8, 36, "-"}};
    for (int k : {4, 9, 11, 15, 16, 17, 20, 21, 22, 23, 24, 26, 29, 30, 31, 34, 35, 39, 40,
                  41, 42, 43})
        cells.push_back({7, k, "-"});
    for (int k : {25, 27, 32})
        cells.push_back({7, k, "Check"});
    QCOMPARE(ReadReportSheet(report, kSheet, 46, cells).mid(5), SheetCellLines(cells));
}

// A row computed earlier (the 37 kW DOL motor over 30 m of the tests above: IB 68.38 A,
// 25 mm2) whose input is then edited by hand in "_40", its stored figures left in place: the
// sheet prints "-" for every figure that rests on the refused input and "Check" for the three
// verdicts, as a recomputation gives, never the figures of the earlier run. The sound row
// before it prints as stored. Sheet offsets: +4 kW, +8 voltage, +9 IB, +11 demand load, +15 SB,
// +22 selected size, +23 IZ, +24 ATB, +25/+27/+32 verdicts, +34 AF, +35 AT, +36 kA, +39 size.
void TestCableReport::handEditedRefusedInputPrintsNoStoredFigure_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("noFigure");
    QTest::addColumn<QList<int>>("asComputed");
    QTest::addColumn<QString>("caption");  // the input as the warning names it
    // No breaker either: the breaking capacity (+36) has no figure, and the fault duty of 8 kA
    // is marked against it.
    const QList<int> unsized = {9, 15, 22, 23, 24, 34, 35, 39};
    QTest::newRow("motor kW nan") << 5 << "nan" << (QList<int>{4, 11} + unsized) << QList<int>{8}
                                  << "용량 kW";
    QTest::newRow("voltage abc") << 10 << "abc" << (QList<int>{8} + unsized) << QList<int>{4, 11}
                                 << "전압";
    QTest::newRow("demand factor -1") << 23 << "-1" << (QList<int>{10, 11} + unsized)
                                      << QList<int>{4, 8} << "수용률";
    // An installation method the engine does not know: no size (never the stored 25 mm2); the
    // current and the breaker rest on the load alone and stand.
    QTest::newRow("installation method unknown")
        << 33 << "F" << QList<int>{15, 22, 23, 39} << QList<int>{4, 8, 9, 11, 24, 34, 35, 36}
        << "공사방법";
    QTest::newRow("phases nan") << 8 << "nan" << unsized << QList<int>{4, 8, 11} << "상";
    // ISMIN with its unit in another case: the sizing refuses "ka", so the sheet prints "-"
    // there (never "10.00kA"), and no size without the fault current's criterion; the current
    // and the breaker stand.
    QTest::newRow("ISMIN 10.00ka")
        << 51 << "10.00ka" << QList<int>{18, 19, 22, 23, 39} << QList<int>{4, 8, 9, 11, 24, 34, 35, 36}
        << "ISMIN[kA]";
    // A maker nobody can read: no rating, so no size that carries it (SCB) and no size, never
    // the 25 mm2 of the other criteria; the current stands.
    QTest::newRow("maker XYZ") << 71 << "XYZ" << QList<int>{16, 22, 23, 24, 34, 35, 39}
                               << QList<int>{4, 8, 9, 11} << "메이커";
}

void TestCableReport::handEditedRefusedInputPrintsNoStoredFigure()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QList<int>, noFigure);
    QFETCH(QList<int>, asComputed);
    QFETCH(QString, caption);
    ReportProgramFolder folder(ReportTemplatePath());
    const CableConditions cond = ReportCableConditions();
    const auto motor = [&](int number) {
        return SizedMotorRow(number, QStringLiteral("37"), QStringLiteral("30"), cond);
    };
    std::vector<CableRow> rows = {motor(1), motor(2)};
    QCOMPARE(rows[1][13], QStringLiteral("68.38"));
    QCOMPARE(rows[1][60], QStringLiteral("25.0㎟"));
    rows[1][std::size_t(column)] = text;
    QVERIFY(WriteCableSchedule(rows));
    const QByteArray stored = ReadFile(theApp.CompanionPath(CSevrinApp::CableWorkbook));

    const QString report = folder.outFolder() + QStringLiteral("/handedited.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    // The edited input is named; a row left without a breaker has its fault duty marked.
    const bool noBreaker = !asComputed.contains(36);
    QStringList warnings = {kSheet + QStringLiteral(": ") +
                            RefusedInputMessage({theApp.CompanionPath(CSevrinApp::CableWorkbook),
                                                 QStringLiteral("Sheet1"), 1, column, caption, text})};
    if (noBreaker)
        warnings << QStringLiteral("케이블&차단기: 차단기 차단용량(kA)을 알 수 없어 ISMAX와 비교하지 "
                                   "못한 케이블 1개 (No. 2: 8.00kA), kA 칸에 Chk 표시");
    QCOMPARE(host.warnings, warnings);
    QCOMPARE(ReadFile(theApp.CompanionPath(CSevrinApp::CableWorkbook)), stored);

    // The sound row as computed; the edited one, by offset.
    QMap<int, QString> computed;
    for (const auto& [offset, source] : {std::pair{4, 5}, {8, 10}, {9, 13}, {10, 23}, {11, 24},
                                         {22, 60}, {24, 67}, {25, 68}, {34, 96}, {35, 97},
                                         {36, 102}})
        computed[offset] = rows[0][std::size_t(source)];
    QCOMPARE(computed[25], QStringLiteral("OK"));
    std::vector<SheetCell> cells;
    for (auto it = computed.begin(); it != computed.end(); ++it)
        cells.push_back({6, it.key(), it.value()});
    for (int k : noFigure)
        cells.push_back({7, k, "-"});
    for (int k : asComputed)
        cells.push_back({7, k, computed.value(k)});
    for (int k : {25, 27, 32})
        cells.push_back({7, k, "Check"});
    if (noBreaker)
        cells.push_back({7, 36, "- Chk"});
    QCOMPARE(ReadReportSheet(report, kSheet, 46, cells).mid(5), SheetCellLines(cells));
}

// A row whose maximum fault current exceeds its breaker's breaking capacity is marked on the
// sheet as a voltage drop over its limit is ("Chk" after the breaking capacity) and named among
// the run's warnings with both figures, as the cable screen warns of it at "수정" (warning 4);
// its verdicts are all OK, so nothing else would tell. The rows are sized by the engine on the
// program's library: a 10 kVA L3P load at 0.38 kV, IB = 10 / (sqrt3 x 0.38) = 15.19 A -> LSM
// 20 AT (breaker_LSM_ratings.csv: 15, 20, ...) -> frame 30 AF of 5 kA (breaker_LSM_frames.csv).
// Cable 1 with ISMAX 5.5 kA > 5 kA is marked; cable 2 with 4 kA is not.
void TestCableReport::breakingCapacityBelowFaultDutyIsMarked()
{
    ReportProgramFolder folder(ReportTemplatePath());
    const CableConditions cond = ReportCableConditions();
    const auto feeder = [&cond](int number, const QString& isMax) {
        AppCableLookup lookup(theApp);
        CableRow row;
        row[0] = QString::number(number);
        row[31] = row[43] = row[62] = QStringLiteral("|");
        const QList<QPair<int, QString>> inputs = {
            {2, "TR-1"},  {3, QStringLiteral("LN-%1").arg(number)}, {4, "L3P"}, {6, "10"},
            {8, "3"},     {9, "4"},  {10, "0.38"}, {23, "1"},  {30, "20"},  {33, "A"},
            {44, "1"},    {51, "2"}, {71, "LSM"},  {103, isMax}, {105, "FCV"}};
        for (const auto& [col, text] : inputs)
            row[std::size_t(col)] = text;
        CalcCableAndBreaker(row, false, false, cond, CableFormExtras{}, lookup);
        return row;
    };
    const std::vector<CableRow> rows = {feeder(1, QStringLiteral("5.5")), feeder(2, QStringLiteral("4"))};
    QCOMPARE(rows[0][13], QStringLiteral("15.19"));
    QCOMPARE(rows[0][97], QStringLiteral("20"));
    QCOMPARE(rows[0][102], QStringLiteral("5kA"));
    for (int c : {68, 70, 90})
        QCOMPARE(rows[0][std::size_t(c)], QStringLiteral("OK"));
    const std::vector<int> alarms = CheckCableAlarms(rows[0]);
    QCOMPARE(QList<int>(alarms.begin(), alarms.end()), QList<int>{4});
    QVERIFY(CheckCableAlarms(rows[1]).empty());
    QVERIFY(WriteCableSchedule(rows));

    const QString report = folder.outFolder() + QStringLiteral("/faultduty.xlsx");
    RecordingHost host;
    QCOMPARE(RunReportFromTemplate(report, OnlyReport(3), host), ReportRunResult::Saved);
    QCOMPARE(host.warnings,
             QStringList{"케이블&차단기: ISMAX가 차단기 차단용량(kA)을 초과하는 케이블 "
                         "1개 (No. 1: 5.50kA > 5kA), kA 칸에 Chk 표시"});
    // +36 the breaking capacity, +37 ISMAX, +25/+27/+32 the verdicts.
    const std::vector<SheetCell> cells = {{6, 36, "5kA Chk"}, {6, 37, "5.50kA"}, {6, 25, "OK"},
                                          {6, 27, "OK"},      {6, 32, "OK"},     {7, 36, "5kA"},
                                          {7, 37, "4.00kA"}};
    QCOMPARE(ReadReportSheet(report, kSheet, 46, cells).mid(5), SheetCellLines(cells));
}

// A typed design condition of the project that is no number in its range (the SSC margin
// "abc") is named among the warnings with the project file and its key, as the cable screen
// and the driver name it, and a stored row prints no figure of an earlier run resting on it:
// the 37 kW DOL motor over 30 m of the tests above (ISMIN 10 kA, so SSC applies) prints no
// size and "Check" for its verdicts; its current (68.38 A) does not rest on it.
void TestCableReport::unknownDesignConditionIsWarned()
{
    ReportProgramFolder folder(ReportTemplatePath());
    const CableConditions cond = ReportCableConditions();
    const CableRow row = SizedMotorRow(1, QStringLiteral("37"), QStringLiteral("30"), cond);
    QCOMPARE(row[60], QStringLiteral("25.0㎟"));
    QVERIFY(WriteCableSchedule({row}));
    QString& margin = theApp.CabinetSizingBlock.ConductorMarginFactor();
    const QString sound = margin;
    margin = QStringLiteral("abc");

    const QString report = folder.outFolder() + QStringLiteral("/condition.xlsx");
    RecordingHost host;
    const ReportRunResult result = RunReportFromTemplate(report, OnlyReport(3), host);
    margin = sound;
    QCOMPARE(result, ReportRunResult::Saved);
    QCOMPARE(host.warnings.value(0),
             QStringLiteral("케이블&차단기: 저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 "
                            "IDC_PRO_2_4_EDIT7 (SSC 여유계수 \"abc\"). 이 값에 따른 결과는 \"-\"입니다.")
                 .arg(theApp.ProjectPathTable.CurrentProjectPath));
    std::vector<SheetCell> cells = {{6, 9, "68.38"}, {6, 22, "-"}, {6, 23, "-"}, {6, 39, "-"}};
    for (int k : {25, 27, 32})
        cells.push_back({6, k, "Check"});
    QCOMPARE(ReadReportSheet(report, kSheet, 46, cells).mid(5), SheetCellLines(cells));
}

QTEST_MAIN(TestCableReport)
#include "tst_cablereport.moc"
