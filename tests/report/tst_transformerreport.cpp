// The transformer-capacity report sheet: fixture projects whose transformer workbook feeds
// some of TR-1..TR-5, turned into a report through the report driver and the real template
// with the transformer screen recomputing, read back with openpyxl.
#include "reportproject.h"

#include "loads/core/transformersizing.h"
#include "loads/gui/transformerscreen.h"
#include "loads/gui/transformerloadpage.h"
#include "platform/profile.h"
#include "report/gui/transformerreport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString kSheet = QStringLiteral("변압기용량");

// Loads per transformer (0: none); 39 loads are numbered rows of 1000 VA at 50 %.
struct Feed
{
    int tr;
    int loads;
};

}  // namespace

Q_DECLARE_METATYPE(std::vector<Feed>)

class TestTransformerReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void storedFilesAsCalculateLeavesThem();
    void projectFileThatTakesNoWriteIsSaidOnce();
    void noTransformerScreenWritesNothing();
    void transformersWithoutLoadsGetNoCapacity();

private:
    // A loaded project in a fresh program folder, with the given loads in "_30".
    void MakeProject(const std::vector<Feed>& feeds);
    ReportRunResult RunReport(const QString& report, RecordingHost& host);

    ReportScreenCase<CTransformerScreen> m_case;
};

void TestTransformerReport::initTestCase()
{
    QVERIFY2(QFileInfo::exists(ReportTemplatePath()), "the build writes FORM/form.xlsx");
    ClearReportSheetWriters();
    SetReportSheetWriter(5, std::make_shared<TransformerReportWriter>());
}

void TestTransformerReport::init()
{
    m_case.start();
}

void TestTransformerReport::cleanup()
{
    m_case.finish();
}

void TestTransformerReport::MakeProject(const std::vector<Feed>& feeds)
{
    QVERIFY(LoadBlankProject());
    QVERIFY(theApp.ReadTransformerSheet(0));  // "_30" with its five sheets
    for (const Feed& f : feeds)
        QVERIFY(WriteTransformerLoads(f.tr, f.loads));
    companion::DropCache();
    m_case.screen->FillTransformerPage(0);  // as the project screen's refill does
}

ReportRunResult TestTransformerReport::RunReport(const QString& report, RecordingHost& host)
{
    return RunReportFromTemplate(report, OnlyReport(5), host);
}

void TestTransformerReport::pages_data()
{
    QTest::addColumn<std::vector<Feed>>("feeds");
    QTest::addColumn<int>("motorTr");  // -1: no transformer sizes for the largest motor
    // The motor transformer's one load row (connected VA, demand factor %, demand VA) and Pm.
    QTest::addColumn<QStringList>("motorLoad");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<int>("lockedTr");  // -1: no capacity typed by hand
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<std::vector<SheetCell>>("cells");

    using C = std::vector<SheetCell>;
    using F = std::vector<Feed>;
    const QStringList none;
    QTest::newRow("no loads: every page removed") << F{} << -1 << none << "" << -1 << 0 << "" << "" << C{};
    // TR-3 and TR-5 fill the first two pages. One load of 1000 VA at 50 %: 500 VA of demand,
    // ratio 500 / 1000 = 0.50, 0.5 kVA -> the smallest standard rating, 100 kVA.
    QTest::newRow("TR-3 and TR-5: two pages")
        << F{{2, 1}, {4, 2}} << -1 << none << "" << -1 << 2 << "$A$1:$Z$50" << ""
        << C{{0, 12, "Rev."}, {1, 3, "시험 플랜트"}, {1, 12, "2026.12.11"}, {3, 3, "TR-3"},
             {4, 3, "100[kVA]"}, {7, 0, "1"}, {7, 1, "LP-1"}, {7, 3, "전등"}, {7, 5, "1000"},
             {7, 7, "50"}, {7, 9, "500"}, {8, 0, ""}, {45, 5, "1000"}, {45, 7, "0.50"},
             {45, 9, "500"}, {47, 9, "100"}, {48, 9, "100"}, {49, 9, "-"}, {0, 25, "Rev."},
             {3, 16, "TR-5"}, {8, 14, "LP-2"}, {45, 18, "2000"}, {45, 22, "1000"}, {47, 22, "100"},
             {48, 22, "100"}};
    // 39 loads: the page shows 38 and says so; the sums count all 39 (39000 VA, 19500 VA).
    QTest::newRow("39 loads: 38 on the page")
        << F{{0, 39}} << -1 << none << "" << -1 << 1 << "$A$1:$M$50"
        << "변압기용량: TR-1 부하 38개를 넘는 부하는 출력하지 않음"
        << C{{44, 0, "38"}, {44, 1, "LP-38"}, {45, 1, ""}, {45, 5, "39000"}, {45, 9, "19500"}};
    // The capacity typed by hand is what the page shows, beside the unit and alone; the
    // demand's own rating (0.5 kVA -> 100 kVA) stands above it.
    QTest::newRow("TR-2 locked at 123 kVA")
        << F{{1, 1}} << -1 << none << "" << 1 << 1 << "$A$1:$M$50" << ""
        << C{{3, 3, "TR-2"}, {4, 3, "123[kVA]"}, {47, 9, "100"}, {48, 9, "123"}, {49, 9, "-"}};
    // The largest motor's start (the worked example of the transformer sizing: 600 kVA
    // connected, 500 kVA demand, Pm 100 kW, cos 0.85, beta 6, %Z 6, eps 15 %, cos 0.8,
    // eta 0.9, cos ms 0.3, C 1): PTR = 453.41 kVA -> 500 kVA in (49, 9), and the demand
    // alone, 500 kVA, asks for 500 kVA as well.
    QTest::newRow("TR-1 sized for its largest motor")
        << F{} << 0 << QStringList{"600000", "83.3", "500000"} << "100" << -1 << 1 << "$A$1:$M$50" << ""
        << C{{7, 5, "600000"}, {7, 9, "500000"}, {45, 7, "0.83"}, {47, 9, "500"}, {48, 9, "500"},
             {49, 9, "500"}};
    // The largest motor's start decides over the demand. Demand 241,000 VA -> 241 kVA -> 250 kVA
    // (the rating table "TR": 201..250 kVA -> 250, data/TR.csv, IEC 60076-1 preferred ratings).
    // Motor start by hand, with the inputs of the case above but Pm = 70 kW: S = 241 - 70 =
    // 171 kVA, P1 = 171 x 0.8 = 136.8 kW, Q1 = 171 x 0.6 = 102.6 kvar, K = 70 / (0.9 x 0.85) x 6
    // x 1 = 549.02 kVA, P2 = 0.3 K = 164.71 kW, Q2 = K x sqrt(1 - 0.3^2) = 523.73 kvar,
    // PTR = sqrt(301.51^2 + 626.33^2) x 6 / 15 = 695.12 x 0.4 = 278.05 kVA -> 251..315 -> 315 kVA.
    // The page shows 250 for the demand, 315 chosen and 315 for the motor start.
    QTest::newRow("TR-1: demand 250 kVA, motor start 315 kVA")
        << F{} << 0 << QStringList{"300000", "80.3", "241000"} << "70" << -1 << 1 << "$A$1:$M$50" << ""
        << C{{4, 3, "315[kVA]"}, {45, 5, "300000"}, {45, 7, "0.80"}, {45, 9, "241000"}, {47, 9, "250"},
             {48, 9, "315"}, {49, 9, "315"}};
    // The largest motor's output left empty with the option set: its start cannot be checked,
    // so no capacity is chosen ("-", never the demand's 500 kVA alone); the demand's own rating
    // stays. Said by its cell (row 4 of TR-1's sheet, Pm in column D) when the page is shown
    // and among the run's warnings (%1: the transformer workbook).
    QTest::newRow("TR-1: largest motor without Pm")
        << F{} << 0 << QStringList{"600000", "83.3", "500000"} << "" << -1 << 1 << "$A$1:$M$50"
        << "변압기용량: 저장된 값을 읽을 수 없습니다: %1 시트 TR-1 셀 D4 (최대전동기 출력용량(Pm [kW]) \"\"). "
           "이 값에 따른 결과는 \"-\"입니다."
        << C{{4, 3, "-[kVA]"}, {45, 9, "500000"}, {47, 9, "500"}, {48, 9, "-"}, {49, 9, "-"}};
}

void TestTransformerReport::pages()
{
    QFETCH(std::vector<Feed>, feeds);
    QFETCH(int, motorTr);
    QFETCH(QStringList, motorLoad);
    QFETCH(QString, pm);
    QFETCH(int, lockedTr);
    QFETCH(int, pages);
    QFETCH(QString, area);
    QFETCH(QString, warning);
    QFETCH(std::vector<SheetCell>, cells);

    MakeProject(feeds);
    warning = warning.arg(theApp.CompanionPath(CSevrinApp::TransformerWorkbook));
    if (motorTr >= 0) {
        using namespace trfield;
        auto& r = theApp.TransformerSizingBlock.TransformerRecord;
        QVERIFY(theApp.ReadTransformerSheet(motorTr));
        r[kMotorOption] = QStringLiteral("Y");
        const std::pair<int, const char*> inputs[] = {{kCosM, "0.85"}, {kBeta, "6"},
                                                      {kZ, "6"},    {kEpsilon, "15"}, {kCos, "0.8"},
                                                      {kEtaM, "0.9"}, {kCosMs, "0.3"}, {kC, "1"}};
        for (const auto& [field, text] : inputs)
            r[std::size_t(field)] = QString::fromLatin1(text);
        r[std::size_t(kPm)] = pm;
        QVERIFY(theApp.WriteTransformerSheet(motorTr));
        QCOMPARE(motorLoad.size(), 3);
        theApp.TransformerSizingBlock.TransformerLoadRow = {"1", "MCC-1", "전동기", motorLoad[0], motorLoad[1],
                                                            motorLoad[2], ""};
        QVERIFY(theApp.WriteTransformerLoadRow(motorTr, 0, false));
        companion::DropCache();
        // The page shows what the file now holds, as after opening the project: the run prints
        // the transformer on screen as its page shows it.
        m_case.prompt->messages.clear();
        m_case.screen->FillTransformerPage(0);
        // What the page cannot read is said as it is shown.
        const QString refused = warning.section(QStringLiteral("변압기용량: "), 1);
        QCOMPARE(m_case.prompt->messages, refused.startsWith(QStringLiteral("저장된")) ? QStringList{refused} : QStringList());
        m_case.prompt->messages.clear();
    }
    if (lockedTr >= 0) {
        m_case.screen->CapacityCheck(lockedTr + 1)->click();
        m_case.screen->CapacityEdit(lockedTr + 1)->setText(QStringLiteral("123"));
    }

    const QString report = m_case.folder->outFolder() + QStringLiteral("/transformers.xlsx");
    RecordingHost host;
    QCOMPARE(RunReport(report, host), ReportRunResult::Saved);
    QCOMPARE(host.progress, QStringList{"변압기용량-0"});
    QCOMPARE(host.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    // The screen is left on the transformer the user had, TR-1.
    QCOMPARE(m_case.screen->CurrentIndex(), 0);
    QCOMPARE(m_case.screen->LoadPage()->GetTransformerIndex(), 0);

    // Removed pages leave no merge, styled cell, width or break behind the last page kept.
    QCOMPARE(ReadReportSheet(report, kSheet, 13 * pages, cells), CleanSheetLines(area, cells));
    // The run ends with one message: where the report is, and the warnings given.
    QCOMPARE(m_case.prompt->messages, QStringList{ReportRunSummary(report, host.warnings)});
}

void TestTransformerReport::storedFilesAsCalculateLeavesThem()
{
    MakeProject({{0, 3}, {3, 1}});
    const QString project = theApp.ProjectPathTable.CurrentProjectPath;
    const QString workbook = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    const QByteArray projectBefore = ReadFile(project);
    const QByteArray workbookBefore = ReadFile(workbook);

    // "계산" on every transformer page, by hand.
    for (int t = 0; t < 5; ++t) {
        m_case.screen->SelectTransformerTab(t);
        m_case.screen->Control<QPushButton>(1111)->click();
    }
    const QByteArray projectByHand = ReadFile(project);
    QVERIFY(projectByHand != projectBefore);  // the capacities are stored
    QCOMPARE(ReadFile(workbook), workbookBefore);

    // The report run leaves the same files.
    QVERIFY(WriteFile(project, projectBefore));
    QVERIFY(theApp.LoadProjectFile(project));
    RecordingHost host;
    // From the report worker, as the program runs it: the screen recomputes on its own thread.
    ReportRunResult result = ReportRunResult::Failed;
    QVERIFY(RunOnWorkerThread([&] { result = RunReport(m_case.folder->outFolder() + QStringLiteral("/t.xlsx"), host); }));
    QCOMPARE(result, ReportRunResult::Saved);
    QCOMPARE(ReadFile(project), projectByHand);
    QCOMPARE(ReadFile(workbook), workbookBefore);
}

// A project file that takes no write (a folder in its place, which stops root too): the run
// computes two transformers with loads, each of which would store its capacity. The file is
// named once, among the run's warnings, not in a box per transformer before them.
void TestTransformerReport::projectFileThatTakesNoWriteIsSaidOnce()
{
    MakeProject({{0, 3}, {3, 1}});
    const QString project = theApp.ProjectPathTable.CurrentProjectPath;
    QVERIFY(QFile::remove(project) && QDir().mkdir(project));
    const QString report = m_case.folder->outFolder() + QStringLiteral("/t.xlsx");
    RecordingHost host;
    m_case.prompt->messages.clear();
    ReportRunResult result = ReportRunResult::Failed;
    QVERIFY(RunOnWorkerThread([&] { result = RunReport(report, host); }));
    QCOMPARE(result, ReportRunResult::Saved);
    QCOMPARE(host.warnings,
             QStringList{QStringLiteral("변압기용량: 프로젝트 파일을 저장하지 못했습니다. ") + project});
    QCOMPARE(m_case.prompt->messages, QStringList{ReportRunSummary(report, host.warnings)});
    QVERIFY(QFileInfo(project).isDir());

    // "계산" by hand still says it at once.
    m_case.prompt->messages.clear();
    m_case.screen->SelectTransformerTab(0);
    m_case.screen->Control<QPushButton>(1111)->click();
    QCOMPARE(m_case.prompt->messages,
             QStringList{QStringLiteral("프로젝트 파일을 저장하지 못했습니다.\n") + project});
    QVERIFY(QDir().rmdir(project));
}

void TestTransformerReport::noTransformerScreenWritesNothing()
{
    MakeProject({{0, 2}});
    theApp.SetScreen(Screen::Transformer, nullptr);
    const QString report = m_case.folder->outFolder() + QStringLiteral("/none.xlsx");
    RecordingHost host;
    QCOMPARE(RunReport(report, host), ReportRunResult::Saved);
    theApp.SetScreen(Screen::Transformer, m_case.screen.get());
    QVERIFY(host.progress.isEmpty());
    // The sheet keeps the template's five pages, empty.
    const std::vector<SheetCell> empty = {{3, 3, ""}, {7, 1, ""}};
    const QStringList lines = ReadReportSheet(report, kSheet, 65, empty);
    QCOMPARE(lines.value(0), QStringLiteral("area $A$1:$BM$50"));
    QCOMPARE(lines.mid(5), SheetCellLines(empty));
}

namespace {

// The ten keys of the project file's transformer section as stored.
QStringList TransformerKeys(const QString& project)
{
    QStringList values;
    for (int n = 1; n <= 5; ++n)
        for (const char* what : {"ENAB", "EDIT"})
            values << QStringLiteral("TR_%1_%2=").arg(n).arg(QLatin1String(what)) +
                          GetProfileString(project, QStringLiteral("Transformer_Sizing"),
                                           QStringLiteral("TR_%1_%2").arg(n).arg(QLatin1String(what)),
                                           QStringLiteral("(none)"));
    return values;
}

}  // namespace

// TR-1..TR-3 entered, TR-4 and TR-5 never: the run stores the three capacities and leaves
// TR_4_EDIT and TR_5_EDIT as the project holds them (the template's "0"), never the table's
// smallest unit for no load. With TR-2's load rows deleted afterwards, the next run writes
// nothing for TR-2 (its 200 stays; the project file is unchanged) and prints no page for it.
void TestTransformerReport::transformersWithoutLoadsGetNoCapacity()
{
    MakeProject({{0, 1}, {2, 3}});
    // TR-2: 200,000 VA at 100 %: 200 kVA, the 200 kVA unit. TR-1 and TR-3: 500 and 1,500 VA
    // of demand, below the smallest unit, 100 kVA.
    theApp.TransformerSizingBlock.TransformerLoadRow = {"1", "LP-2", "전등", "200000", "100", "200000", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(1, 0, false));
    companion::DropCache();
    const QString project = theApp.ProjectPathTable.CurrentProjectPath;
    const QStringList before = TransformerKeys(project);
    QCOMPARE(before.mid(6), (QStringList{"TR_4_ENAB=0", "TR_4_EDIT=0", "TR_5_ENAB=0", "TR_5_EDIT=0"}));

    const auto run = [this](const QString& name) {
        RecordingHost host;
        ReportRunResult result = ReportRunResult::Failed;
        const QString report = m_case.folder->outFolder() + QLatin1Char('/') + name;
        QVERIFY(RunOnWorkerThread([&] { result = RunReport(report, host); }));
        QCOMPARE(result, ReportRunResult::Saved);
        QCOMPARE(host.warnings, QStringList());
    };
    run(QStringLiteral("first.xlsx"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TransformerKeys(project),
             (QStringList{"TR_1_ENAB=0", "TR_1_EDIT=100", "TR_2_ENAB=0", "TR_2_EDIT=200", "TR_3_ENAB=0",
                          "TR_3_EDIT=100"} + before.mid(6)));
    for (int n : {4, 5})
        QCOMPARE(m_case.screen->CapacityEdit(n)->text(), QStringLiteral("0"));
    const std::vector<SheetCell> three = {{3, 3, "TR-1"}, {3, 16, "TR-2"}, {4, 16, "200[kVA]"},
                                          {3, 29, "TR-3"}, {48, 35, "100"}};
    QCOMPARE(ReadReportSheet(m_case.folder->outFolder() + QStringLiteral("/first.xlsx"), kSheet, 39, three),
             CleanSheetLines(QStringLiteral("$A$1:$AM$50"), three));

    // TR-2's only load row deleted, as the list's "삭제" stores it.
    QVERIFY(theApp.DeleteTransformerLoadRow(1, 0));
    companion::DropCache();
    const QByteArray stored = ReadFile(project);
    run(QStringLiteral("second.xlsx"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ReadFile(project), stored);
    QCOMPARE(m_case.screen->CapacityEdit(2)->text(), QStringLiteral("200"));
    // Two pages, TR-1 and TR-3.
    const std::vector<SheetCell> two = {{3, 3, "TR-1"}, {3, 16, "TR-3"}, {48, 22, "100"}};
    QCOMPARE(ReadReportSheet(m_case.folder->outFolder() + QStringLiteral("/second.xlsx"), kSheet, 26, two),
             CleanSheetLines(QStringLiteral("$A$1:$Z$50"), two));
    QCOMPARE(m_case.prompt->messages.size(), 2);  // where each report is, nothing else
}

QTEST_MAIN(TestTransformerReport)
#include "tst_transformerreport.moc"
