// The transformer and generator screens: the current transformer after a project load, the
// capacity locks and their project-file section, the row list of the generator page, rows
// refused for quantities that cannot be, the capacity the largest-motor check leaves, and the
// report writer's calls from another thread; typed inputs kept across a change of transformer
// and a report run, and the stored decision shown again when the project is opened.
#include "common/companionsuffixes.h"
#include "loads/gui/transformerscreen.h"
#include "loads/gui/transformerloadpage.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/generatorresultpage.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/sevrinapp.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/transformersizing.h"
#include "loads/core/mccpanel.h"
#include "mccfixture.h"
#include "platform/profile.h"
#include "platform/xlsxbook.h"
#include "report/gui/transformerreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestTransformerScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void projectLoadShowsAndComputesTr1();
    void lockedCapacitySurvivesReload();
    void lockClickWithoutProjectWritesNothing();
    void reportWorkerDrivesBothScreens();
    void transformerWorkbookCreatedOnlyWhenMissing();
    void generatorRowsAndLastDeleteRemovesWorkbook();
    void refusedRowsChangeNothing();
    void motorCheckKeepsTheDemandRating();
    void successMessagesCarryTheInformationIcon();
    void primaryVoltageAndOnlyThisTransformersFigures();
    void generatorResultLabelsReadWhole();
    void loadListsPastTheirLimitKeepTheRest_data();
    void loadListsPastTheirLimitKeepTheRest();
    void loadListsSayTheRowsBelowAGap_data();
    void loadListsSayTheRowsBelowAGap();
    void failedClearStoresNothingOfIt();
    void typedInputsAreAskedAboutBeforeAnotherTransformer_data();
    void typedInputsAreAskedAboutBeforeAnotherTransformer();
    void reportRunLeavesTheUsersTransformerAndTyping();
    void decisionShowsAgainWhenTheProjectIsOpened_data();
    void decisionShowsAgainWhenTheProjectIsOpened();
    void importOfAPanelWithoutTotalsSaysSoAndLeavesDash();
    void clearLeavesNothingOfTheTransformer_data();
    void clearLeavesNothingOfTheTransformer();
    void calculateWithoutLoadRowsDecidesAndStoresNothing();
    void calculateRefusesATypedFieldByItsCaption_data();
    void calculateRefusesATypedFieldByItsCaption();
    void openMotorInputIsNoRefusal_data();
    void openMotorInputIsNoRefusal();
    void storedMotorOptionReadByItsRule_data();
    void storedMotorOptionReadByItsRule();
    void unknownMotorOptionDecidesNoUnit();

private:
    // The program's empty project copied to a fresh folder and loaded.
    void LoadEmptyProject();
    // Loaded project in a fresh folder, with TR-1 fed 300 kVA and TR-3 fed 40 kVA.
    void MakeProject();

    QTemporaryDir* m_dir = nullptr;
    QString m_project;
    RecordingPrompt* m_prompt = nullptr;
    CTransformerScreen* m_tr = nullptr;
    CGeneratorScreen* m_gen = nullptr;
};

void TestTransformerScreen::init()
{
    m_prompt = RecordingPrompt::Install();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    auto& p = theApp.ProjectPathTable;
    p.CompanionSuffixTable = StandardCompanionSuffixes();
    p.LibWorkbookPath = ProgramDir() + "/LIB/lib_v3p4.xlsx";
    theApp.LoadLibraryWorkbook();
    p.CurrentProjectPath.clear();
    theApp.ProjectLoaded = 0;
    m_tr = new CTransformerScreen;
    m_tr->OnInitialUpdate();
    m_gen = new CGeneratorScreen;
    m_gen->OnInitialUpdate();
}

void TestTransformerScreen::cleanup()
{
    delete m_tr;
    delete m_gen;
    delete m_dir;
    theApp.ProjectPathTable.CurrentProjectPath.clear();
    theApp.ProjectLoaded = 0;
}

void TestTransformerScreen::LoadEmptyProject()
{
    m_project = m_dir->filePath("P1.pro");
    QVERIFY(QFile::copy(ProgramDir() + "/FORM/form.pro", m_project));
    QFile(m_project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    theApp.ProjectPathTable.CurrentProjectPath = m_project;
    QVERIFY(theApp.LoadProjectFile(m_project));
    theApp.ProjectLoaded = 1;
}

void TestTransformerScreen::MakeProject()
{
    LoadEmptyProject();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(theApp.ReadTransformerSheet(0));  // creates "_30" with its five sheets
    auto& b = theApp.TransformerSizingBlock;
    b.TransformerLoadRow = {"1", "MCC-1", "-", "400000", "75", "300000", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(0, 0, false));
    b.TransformerLoadRow = {"1", "LP-3", "-", "50000", "80", "40000", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(2, 0, false));
}

void TestTransformerScreen::projectLoadShowsAndComputesTr1()
{
    MakeProject();
    m_tr->SelectTransformerTab(2);
    QCOMPARE(m_tr->LoadPage()->List()->rows()->rowCount(), 1);
    // The refill after a project load shows TR-1 and makes it the transformer "계산" works on.
    m_tr->FillTransformerPage(0);
    QCOMPARE(m_tr->LoadPage()->GetTransformerIndex(), 0);
    QCOMPARE(m_tr->CurrentIndex(), 0);
    QVERIFY(!m_tr->Control<QPushButton>(1701)->isEnabled());
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    // 300 kVA of demand -> 315 kVA (the 40 kVA of TR-3 would give 100 kVA).
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QString("315"));
    QCOMPARE(m_tr->LoadPage()->Edit(1043)->text(), QString("상기 계산상 300kVA이므로 3φ 315 변압기 1대로 결정함."));
    // TR-3 keeps the capacity its project holds (the template's "0").
    QCOMPARE(m_tr->CapacityEdit(3)->text(), QStringLiteral("0"));
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestTransformerScreen::lockedCapacitySurvivesReload()
{
    MakeProject();
    // TR-2 locked with 123 typed: "계산" on TR-2, which has no load rows, decides nothing
    // and keeps 123.
    m_tr->CapacityCheck(2)->click();
    QVERIFY(m_tr->CapacityEdit(2)->isEnabled());
    m_tr->CapacityEdit(2)->setText("123");
    m_tr->SelectTransformerTab(1);
    m_tr->CalcTransformerCapacity(1);
    QCOMPARE(m_tr->CapacityEdit(2)->text(), QString("123"));
    QCOMPARE(m_tr->LoadPage()->Edit(1043)->text(), QString());
    m_tr->CalcTransformerCapacity(0);

    // A new screen reading the project file gets the lock and the 123 back.
    delete m_tr;
    m_tr = new CTransformerScreen;
    m_tr->OnInitialUpdate();
    QVERIFY(theApp.LoadProjectFile(m_project));
    QVERIFY(m_tr->CapacityCheck(2)->isChecked());
    QVERIFY(m_tr->CapacityEdit(2)->isEnabled());
    QCOMPARE(m_tr->CapacityEdit(2)->text(), QString("123"));
    QVERIFY(!m_tr->CapacityCheck(1)->isChecked());
    // An unlocked field is not read back: the next calculation fills it.
    m_tr->SelectTransformerTab(1);
    m_tr->CalcTransformerCapacity(1);
    QCOMPARE(m_tr->CapacityEdit(2)->text(), QString("123"));
}

void TestTransformerScreen::lockClickWithoutProjectWritesNothing()
{
    // A project path is known but the project was never loaded: the click writes nothing.
    m_project = m_dir->filePath("P1.pro");
    QVERIFY(WriteFile(m_project, "[Project_Introduce]\nProjectName=keep\n"));
    theApp.ProjectPathTable.CurrentProjectPath = m_project;
    m_tr->CapacityCheck(3)->click();
    QVERIFY(m_tr->CapacityEdit(3)->isEnabled());
    QCOMPARE(ReadFile(m_project), QByteArray("[Project_Introduce]\nProjectName=keep\n"));
    m_tr->CalcTransformerCapacity(0);
    QCOMPARE(ReadFile(m_project), QByteArray("[Project_Introduce]\nProjectName=keep\n"));
    QVERIFY(!QFile::exists(m_dir->filePath("P1_30.xlsx")));
}

void TestTransformerScreen::transformerWorkbookCreatedOnlyWhenMissing()
{
    LoadEmptyProject();
    QVERIFY(!QTest::currentTestFailed());
    const QString path = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    // Showing a transformer creates nothing; the first row written creates all five sheets.
    m_tr->FillTransformerPage(0);
    QVERIFY(!QFile::exists(path));
    m_tr->SelectTransformerTab(3);
    m_tr->LoadPage()->OnAdd();  // "LN-4A", 211500 VA at 55 %
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_tr->LoadPage()->List()->rows()->text(0, 5), QString("116325"));
    QVERIFY(theApp.ReadTransformerSheet(4));
    QVERIFY(theApp.ReadTransformerLoadRow(3, 0));
    QVERIFY(m_prompt->messages.isEmpty());

    // An existing "_30" that cannot be read is reported and never written over.
    companion::DropCache();
    QVERIFY(QFile::remove(path));
    QVERIFY(WriteFile(path, "not a workbook"));
    m_tr->SelectTransformerTab(0);
    QVERIFY(!m_prompt->messages.isEmpty());
    m_tr->LoadPage()->OnAdd();
    m_tr->LoadPage()->StoreTransformerInputs();
    QCOMPARE(ReadFile(path), QByteArray("not a workbook"));
}

void TestTransformerScreen::reportWorkerDrivesBothScreens()
{
    MakeProject();
    auto& b = theApp.GeneratorSizingBlock;
    b.GeneratorConditionIndex = {1, 0};
    b.GeneratorConditionText = {"6", "1.1", "3.9", "1.1"};
    GeneratorLoadRowT row{};
    row = {"1", "MCC-FA", "fan", "SF-1", "M", "37", "", "DOL", "100", "", "", "100", "", ""};
    CalcGeneratorLoadDemand(row);
    b.GeneratorLoadRow = row;
    QVERIFY(theApp.WriteGeneratorLoadRow(0, false));
    m_gen->ShowGeneratorInputs();

    // The report worker calls the screens' operations while the GUI thread runs its loop.
    QString capacity, selection;
    QThread* worker = QThread::create([&] {
        m_tr->SelectTransformerTab(0);
        m_tr->CalcTransformerCapacity(0);
        m_gen->StoreGeneratorInputs();
        m_gen->CalcGeneratorCapacity();
        m_gen->ShowGeneratorInputs();
    });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), kPatienceMs);
    delete worker;
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QString("315"));
    // 37 kW DOL, a 1.45, c 6, k 1.1 in both cases: GP = 37 × 1.45 × 6 × 1.1 = 354.09 kVA,
    // 283.27 kW -> 300 kW (375 kVA).
    QCOMPARE(m_gen->ResultPage()->Edit(1524)->text(), QString("GP : 발전기 출력 용량 (kVA) 354 (kVA)"));
    QCOMPARE(m_gen->ResultPage()->Edit(1528)->text(),
             QString("▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : 300kW (375KVA)로 선정"));
    QCOMPARE(m_gen->LoadPage()->Edit(1514)->text(), QString("37.000"));
}

void TestTransformerScreen::generatorRowsAndLastDeleteRemovesWorkbook()
{
    MakeProject();
    CGeneratorLoadPage* page = m_gen->LoadPage();
    m_gen->ShowGeneratorInputs();
    const QString path = theApp.CompanionPath(CSevrinApp::GeneratorWorkbook);
    QVERIFY(!QFile::exists(path));
    // Both capacities filled: refused with the message, nothing written.
    page->Edit(1520)->setText("50");
    page->OnAdd();
    QCOMPARE(m_prompt->messages.value(0), QString("용량 값을 하나만 지정해 주세요!!!"));
    QVERIFY(!QFile::exists(path));
    page->Edit(1520)->clear();
    page->OnAdd();  // 110 kW, 0 % outage, 100 % fire, reactor start
    QVERIFY(QFile::exists(path));
    QCOMPARE(page->List()->rows()->text(0, 12), QString("110.000"));
    QCOMPARE(page->List()->rows()->text(0, 7), QString("리액터"));
    // "수정", "삭제" and "+" without a marked row do nothing.
    page->OnDelete();
    page->OnInsert();
    QCOMPARE(page->List()->rows()->rowCount(), 1);
    // Deleting the only row deletes the workbook; the next "추가" creates it again.
    page->List()->setSelectionMark(0);
    page->OnDelete();
    QCOMPARE(page->List()->rows()->rowCount(), 0);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(theApp.GeneratorSizingBlock.GeneratorLoadCount, 0);
    page->OnAdd();
    QVERIFY(QFile::exists(path));
    m_gen->ShowGeneratorInputs();
    QCOMPARE(page->List()->rows()->rowCount(), 1);
}

void TestTransformerScreen::refusedRowsChangeNothing()
{
    MakeProject();
    m_tr->SelectTransformerTab(0);
    CTransformerLoadPage* tr = m_tr->LoadPage();
    const QString path = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    const QByteArray before = ReadFile(path);
    struct Case { QString connected, pct, message; };
    const QString zeroOk = QStringLiteral("%1 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    const QList<Case> cases = {{"-400000", "75", zeroOk.arg("연결부하 [VA]")},
                               {"1e308", "75", zeroOk.arg("연결부하 [VA]")},
                               {"", "75", zeroOk.arg("연결부하 [VA]")},
                               {"400000", "nan", zeroOk.arg("수용률 [%]")},
                               {"400000", "12,5", zeroOk.arg("수용률 [%]")}};
    for (const Case& c : cases) {
        tr->Edit(1051)->setText(c.connected);
        tr->Edit(1608)->setText(c.pct);
        m_prompt->messages.clear();
        tr->OnAdd();
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        tr->List()->setSelectionMark(0);
        m_prompt->messages.clear();
        tr->OnModify();
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        tr->List()->setSelectionMark(0);
        m_prompt->messages.clear();
        tr->OnInsert();
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        QCOMPARE(tr->List()->rows()->rowCount(), 1);
    }
    QCOMPARE(ReadFile(path), before);

    // The generator page refuses a capacity or demand factor that cannot be, by its field.
    CGeneratorLoadPage* gen = m_gen->LoadPage();
    m_gen->ShowGeneratorInputs();
    const QString genPath = theApp.CompanionPath(CSevrinApp::GeneratorWorkbook);
    gen->Edit(1520)->clear();
    const QList<QStringList> genCases = {
        {"-110", "0", "100", "용량[kW] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다."},
        {"inf", "0", "100", "용량[kW] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다."},
        {"110", "12,5", "100", zeroOk.arg("정전시 수용률[%]")},
        {"110", "0", "-100", zeroOk.arg("화재시 수용률[%]")}};
    for (const QStringList& c : genCases) {
        gen->Edit(1519)->setText(c[0]);
        gen->Edit(1044)->setText(c[1]);
        gen->Edit(1546)->setText(c[2]);
        m_prompt->messages.clear();
        gen->OnAdd();
        QCOMPARE(m_prompt->messages, QStringList{c[3]});
        QVERIFY(!QFile::exists(genPath));
    }
}

void TestTransformerScreen::motorCheckKeepsTheDemandRating()
{
    // 166 kVA of demand with a largest motor whose PTR is 67 kVA (hand calculation in
    // tst_transformercapacity: motorCheckNeverChoosesBelowTheDemand): "계산" puts 200 kVA,
    // the demand's rating, into the capacity field, not PTR's 100 kVA.
    MakeProject();
    auto& b = theApp.TransformerSizingBlock;
    b.TransformerLoadRow = {"1", "LP-2", "-", "200000", "83", "166000", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(1, 0, false));
    m_tr->SelectTransformerTab(1);
    CTransformerLoadPage* page = m_tr->LoadPage();
    page->MotorCheck()->setChecked(true);
    const std::pair<int, const char*> inputs[] = {{1611, "10"}, {1612, "0.85"}, {1613, "6"},
                                                  {1615, "6"},  {1616, "20"},   {1617, "0.8"},
                                                  {1619, "0.9"}, {1620, "0.3"}, {1621, "1"}};
    for (const auto& [id, text] : inputs)
        page->Edit(id)->setText(QString::fromLatin1(text));
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(page->Edit(1629)->text(), QString("67"));
    QCOMPARE(page->Edit(1630)->text(), QString("100"));
    QCOMPARE(page->Edit(1628)->text(), QString("200"));
    QCOMPARE(m_tr->CapacityEdit(2)->text(), QString("200"));
}

// The disabled primary-voltage field shows the 22.9 kV receiving voltage, the one the design
// offers, even for a transformer not stored yet, so its sheet (and the report's 1차전압 cell)
// holds it; another transformer's capacity decision is never shown.
// What went as asked is said with the information icon, not the warning one.
void TestTransformerScreen::successMessagesCarryTheInformationIcon()
{
    MakeProject();
    m_tr->OnSave();
    m_gen->OnSave();
    m_gen->LoadPage()->OnImportGeneratorLoads();
    QCOMPARE(m_prompt->messages, (QStringList{"설계조건을 저장 하였습니다.", "설계조건을 저장 하였습니다.",
                                              "동력 0, 부하 0가 연계 되었습니다."}));
    QCOMPARE(m_prompt->messageIcons, QList<Prompt::Icon>(3, Prompt::Icon::Information));
}

void TestTransformerScreen::primaryVoltageAndOnlyThisTransformersFigures()
{
    MakeProject();
    m_tr->FillTransformerPage(0);
    auto* primary = m_tr->LoadPage()->findChild<QComboBox*>(QStringLiteral("1122"));
    QVERIFY(primary);
    QCOMPARE(primary->currentText(), QStringLiteral(" 22.9kV"));
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QVERIFY(!m_tr->LoadPage()->Edit(1043)->text().isEmpty());
    QVERIFY(!m_tr->LoadPage()->Edit(1628)->text().isEmpty());

    const QString tr1Decision = m_tr->LoadPage()->Edit(1043)->text();

    // TR-2 has no load rows: no decision of its own, and none of TR-1's.
    m_tr->SelectTransformerTab(1);
    for (int id : {1043, 1625, 1626, 1627, 1628, 1629, 1630})
        QVERIFY2(m_tr->LoadPage()->Edit(id)->text().isEmpty(), qPrintable(QString::number(id)));
    // TR-3 shows its own decision, derived from its stored row: the one "계산" gives.
    m_tr->SelectTransformerTab(2);
    QCOMPARE(primary->currentText(), QStringLiteral(" 22.9kV"));
    const auto figures = [this] {
        QStringList texts;
        for (int id : {1043, 1625, 1626, 1627, 1628, 1629, 1630})
            texts << m_tr->LoadPage()->Edit(id)->text();
        return texts;
    };
    const QStringList shown = figures();
    QVERIFY(shown[0].startsWith(QStringLiteral("상기 계산상 40kVA이므로")));
    QVERIFY(shown[0] != tr1Decision);
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(figures(), shown);
    QVERIFY(m_tr->LoadPage()->StoreTransformerInputs());
    QVERIFY(theApp.ReadTransformerSheet(2));
    QCOMPARE(theApp.TransformerSizingBlock.TransformerRecord[1], QStringLiteral(" 22.9kV"));
    QVERIFY(m_prompt->messages.isEmpty());
}

// Every label of the generator's result page shows its whole text on one line, and none lies
// over another label or a field (the long name of k is one line, not two cut, overlapping ones).
void TestTransformerScreen::generatorResultLabelsReadWhole()
{
    QWidget* page = m_gen->ResultPage();
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    QVERIFY(labels.size() > 10);
    QStringList wrong;
    for (QLabel* label : labels) {
        const QFontMetrics fm(label->font());
        if (!label->text().isEmpty() && fm.horizontalAdvance(label->text()) > label->width())
            wrong << QStringLiteral("cut: ") + label->text();
        for (QWidget* other : page->findChildren<QWidget*>()) {
            if (other == label || !(qobject_cast<QLabel*>(other) || qobject_cast<QLineEdit*>(other) ||
                                    qobject_cast<QComboBox*>(other)))
                continue;
            if (other->parentWidget() != label->parentWidget() || !other->isVisibleTo(page))
                continue;
            if (label->geometry().intersects(other->geometry()))
                wrong << QStringLiteral("over: ") + label->text();
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // The whole name of k as a tip on its field.
    QCOMPARE(m_gen->ResultPage()->Edit(1532)->toolTip(),
             QStringLiteral("k : 발전기 허용전압강하 계수 (명확하지 않은 경우 1.07~1.13)"));
}

// A load list that ends at an empty row with two rows stored below it (TR-1: spreadsheet lines
// 5, 7 and 8, line 6 empty): the list shows the first row only and says, each time it is
// filled, which workbook, sheet and spreadsheet row it leaves out (line 7 of "TR-1", line 3 of
// the generator's "Data").
void TestTransformerScreen::loadListsSayTheRowsBelowAGap_data()
{
    QTest::addColumn<bool>("generator");
    QTest::newRow("transformer TR-1") << false;
    QTest::newRow("generator") << true;
}

void TestTransformerScreen::loadListsSayTheRowsBelowAGap()
{
    QFETCH(bool, generator);
    MakeProject();  // TR-1 holds MCC-1 as its one load row
    const QString path = theApp.CompanionPath(generator ? CSevrinApp::GeneratorWorkbook
                                                        : CSevrinApp::TransformerWorkbook);
    {
        CompanionBatch batch;
        for (int k : {0, 2, 3}) {
            const QString number = QString::number(k + 1);
            if (generator) {
                auto& row = theApp.GeneratorSizingBlock.GeneratorLoadRow;
                row = {};
                row[0] = number;
                row[1] = QStringLiteral("G-%1").arg(number);
                row[2] = QStringLiteral("5");
                QVERIFY(theApp.WriteGeneratorLoadRow(k, false));
            } else if (k > 0) {
                theApp.TransformerSizingBlock.TransformerLoadRow = {number, "LP-" + number, "-", "600000",
                                                                     "80", "480000", ""};
                QVERIFY(theApp.WriteTransformerLoadRow(0, k, false));
            }
        }
        QVERIFY(batch.finish());
    }
    const QString said = generator ? companion::RowGapMessage(path, QStringLiteral("Data"), 2)
                                   : companion::RowGapMessage(path, QStringLiteral("TR-1"), 6);
    ReportListView* list = generator ? m_gen->LoadPage()->List() : m_tr->LoadPage()->List();
    for (int pass = 0; pass < 2; ++pass) {
        m_prompt->messages.clear();
        if (generator)
            m_gen->LoadPage()->FillGeneratorLoadList();
        else
            m_tr->LoadPage()->FillTransformerLoadList();
        QCOMPARE(m_prompt->messages, QStringList{said});
        QCOMPARE(list->rows()->rowCount(), 1);
    }
}

// A load list whose workbook holds 1005 rows (the list takes 1000): the list says so once when
// it is filled, "추가" adds nothing, and a delete lists the row that moved up into the list,
// so rows 1001..1005 stay in the file whatever the screen stores.
void TestTransformerScreen::loadListsPastTheirLimitKeepTheRest_data()
{
    QTest::addColumn<bool>("generator");
    QTest::newRow("transformer TR-1") << false;
    QTest::newRow("generator") << true;
}

void TestTransformerScreen::loadListsPastTheirLimitKeepTheRest()
{
    QFETCH(bool, generator);
    MakeProject();
    constexpr int kLimit = 1000;
    QCOMPARE(generator ? kMaxGeneratorLoadRows : kMaxTransformerLoadRows, kLimit);
    const QString path = theApp.CompanionPath(generator ? CSevrinApp::GeneratorWorkbook
                                                        : CSevrinApp::TransformerWorkbook);
    const int firstRow = generator ? 0 : 4;  // sheet row of list row 0
    {
        CompanionBatch batch;
        for (int k = 0; k < kLimit + 5; ++k) {
            const QString number = QString::number(k + 1);
            const QString key = (k < kLimit ? QStringLiteral("R-%1") : QStringLiteral("TAIL-%1")).arg(k + 1);
            if (generator) {
                auto& row = theApp.GeneratorSizingBlock.GeneratorLoadRow;
                row = {};
                row[0] = number;
                row[1] = key;
                QVERIFY(theApp.WriteGeneratorLoadRow(k, false));
            } else {
                theApp.TransformerSizingBlock.TransformerLoadRow = {number, key, "-", "1000", "80", "800", ""};
                QVERIFY(theApp.WriteTransformerLoadRow(0, k, false));
            }
        }
        QVERIFY(batch.finish());
    }
    // Column 1 of list rows first.. as the file holds them.
    const auto stored = [&](int first, int count) {
        QStringList keys;
        Book book;
        if (book.load(path))
            for (int r = first; r < first + count; ++r)
                keys << companion::CellText(*book.getSheet(0), firstRow + r, 1);
        return keys;
    };
    const QStringList tail = {"TAIL-1001", "TAIL-1002", "TAIL-1003", "TAIL-1004", "TAIL-1005", ""};
    QCOMPARE(stored(kLimit, 6), tail);

    CGeneratorLoadPage* genPage = m_gen->LoadPage();
    CTransformerLoadPage* trPage = m_tr->LoadPage();
    ReportListView* list = generator ? genPage->List() : trPage->List();
    const QString message = companion::RowLimitMessage(path, kLimit);
    m_prompt->messages.clear();
    if (generator)
        genPage->FillGeneratorLoadList();
    else
        trPage->FillTransformerLoadList();
    QCOMPARE(m_prompt->messages, QStringList{message});
    QCOMPARE(list->rows()->rowCount(), kLimit);

    // "추가" at the limit stores nothing.
    if (generator)
        genPage->OnAdd();
    else
        trPage->OnAdd();
    QCOMPARE(list->rows()->rowCount(), kLimit);
    QCOMPARE(stored(kLimit, 6), tail);

    // A delete lists the row that moved up; the file keeps every row past the deleted one.
    m_prompt->messages.clear();
    list->setSelectionMark(1);
    if (generator)
        genPage->OnDelete();
    else
        trPage->OnDelete();
    QCOMPARE(m_prompt->messages, QStringList{message});  // 1004 rows: still more than 1000
    QCOMPARE(list->rows()->rowCount(), kLimit);
    QCOMPARE(list->rows()->text(kLimit - 1, 1), QStringLiteral("TAIL-1001"));
    QCOMPARE(stored(kLimit - 1, 6), tail.mid(0, 5) + QStringList{""});
    QCOMPARE(stored(0, 3), (QStringList{"R-1", "R-3", "R-4"}));
}

// "지우기" stores the emptied sheet and deletes the rows one by one: when a later delete cannot
// be stored, the workbook keeps TR-1 as it was and the list still shows both rows.
void TestTransformerScreen::failedClearStoresNothingOfIt()
{
    MakeProject();
    auto& b = theApp.TransformerSizingBlock;
    b.TransformerLoadRow = {"2", "LP-1", "-", "20000", "80", "16000", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(0, 1, false));
    m_tr->SelectTransformerTab(0);
    CTransformerLoadPage* tr = m_tr->LoadPage();
    const RowListModel* rows = tr->List()->rows();
    QCOMPARE(rows->rowCount(), 2);
    const QStringList first = rows->row(0);
    const QStringList second = rows->row(1);
    const QString path = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    const QMap<QString, QByteArray> before = FolderSnapshot(m_dir->path());
    m_prompt->messages.clear();
    {
        // The emptied sheet and the delete of the second row are stored, the first row's is
        // refused.
        WorkbookWritesRefusedAfter refusal(path, 2);
        tr->OnClearTransformer();
        QCOMPARE(refusal.refused(), 1);
    }
    QCOMPARE(m_prompt->messages, QStringList{"변압기 파일에 저장하지 못했습니다.\n" + path});
    QCOMPARE(ChangedEntries(before, FolderSnapshot(m_dir->path())), QStringList());
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->row(0), first);
    QCOMPARE(rows->row(1), second);
}

namespace {

// Every file below `dir` with its modification time: a reader that writes back what it read
// leaves the bytes but not the time.
QMap<QString, QDateTime> FileTimes(const QString& dir)
{
    QMap<QString, QDateTime> times;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        times.insert(path, QFileInfo(path).lastModified());
    }
    return times;
}

// Keeps a picture of the screen for a look by eye, only when SEVRIN_SHOTS_DIR names a folder.
void KeepShot(QWidget* screen, const QString& name)
{
    const QString dir = qEnvironmentVariable("SEVRIN_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    screen->resize(screen->sizeHint().expandedTo(screen->minimumSize()));
    QCoreApplication::processEvents();
    screen->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Types the motor of the sizing's worked example (tst_transformercapacity) into the page's
// largest-motor block: Pm 100 kW, cosθm 0.85, β 6, %Z 6, ε 15 %, cosθ 0.8, ηm 0.9, cosθms 0.3,
// C 1.
void TypeWorkedMotor(CTransformerLoadPage* page)
{
    const std::pair<int, const char*> inputs[] = {{1611, "100"}, {1612, "0.85"}, {1613, "6"},
                                                  {1615, "6"},   {1616, "15"},   {1617, "0.8"},
                                                  {1619, "0.9"}, {1620, "0.3"},  {1621, "1"}};
    for (const auto& [id, text] : inputs)
        page->Edit(id)->setText(QString::fromLatin1(text));
}

}  // namespace

// The page shows one transformer's inputs at a time: a secondary voltage typed on TR-1 and not
// stored is asked about, with the project switch's question, before "TR-2" or "다음" shows TR-2.
// 예 stores it (TR-1 shows it again), 아니요 drops it (TR-1 shows what is stored), 취소 stays on
// TR-1 with the typing in place. Inputs as stored are not asked about.
void TestTransformerScreen::typedInputsAreAskedAboutBeforeAnotherTransformer_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("control");  // the TR-2 button or "다음"
    QTest::addColumn<int>("answer");   // Prompt::Answer
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<QString>("stored");  // TR-1's secondary voltage on its sheet afterwards
    QTest::newRow("stored inputs: no question") << false << 1702 << int(Prompt::Answer::Cancel) << 1 << "";
    QTest::newRow("TR-2, 취소 stays") << true << 1702 << int(Prompt::Answer::Cancel) << 0 << "";
    QTest::newRow("다음, 취소 stays") << true << 1106 << int(Prompt::Answer::Cancel) << 0 << "";
    QTest::newRow("TR-2, 아니요 drops") << true << 1702 << int(Prompt::Answer::No) << 1 << "";
    QTest::newRow("다음, 예 stores") << true << 1106 << int(Prompt::Answer::Yes) << 1 << "0.44";
    QTest::newRow("TR-2, 예 stores") << true << 1702 << int(Prompt::Answer::Yes) << 1 << "0.44";
}

void TestTransformerScreen::typedInputsAreAskedAboutBeforeAnotherTransformer()
{
    QFETCH(bool, typed);
    QFETCH(int, control);
    QFETCH(int, answer);
    QFETCH(int, shownAfter);
    QFETCH(QString, stored);

    MakeProject();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    QLineEdit* secondary = page->Edit(1603);
    QCOMPARE(secondary->text(), QString());  // TR-1's sheet holds no secondary voltage yet
    const QString workbook = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    const QByteArray before = ReadFile(workbook);
    if (typed)
        QTest::keyClicks(secondary, QStringLiteral("0.44"));
    m_prompt->messages.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer(answer));

    QTest::mouseClick(m_tr->Control<QPushButton>(control), Qt::LeftButton);
    const QString question = QStringLiteral("저장하지 않은 변경 내용이 있습니다.\n(변압기용량 TR-1)\n\n저장하시겠습니까?");
    QCOMPARE(m_prompt->messages, typed ? QStringList{question} : QStringList());
    if (typed)
        QCOMPARE(m_prompt->messageButtons.value(0), Prompt::Buttons::YesNoCancel);
    QCOMPARE(m_tr->CurrentIndex(), shownAfter);
    QCOMPARE(page->GetTransformerIndex(), shownAfter);
    QVERIFY(!m_tr->Control<QPushButton>(1701 + shownAfter)->isEnabled());
    QVERIFY(theApp.ReadTransformerSheet(0));
    QCOMPARE(theApp.TransformerSizingBlock.TransformerRecord[trfield::kSecondary], stored);
    if (stored.isEmpty())
        QCOMPARE(ReadFile(workbook), before);
    if (shownAfter == 0) {
        // Still TR-1, as typed: the project switch would ask about it too.
        QCOMPARE(secondary->text(), QStringLiteral("0.44"));
        QVERIFY(m_tr->HasUnsavedEdits());
        return;
    }
    // Back to TR-1 without a question: it shows what its sheet now holds.
    m_prompt->messages.clear();
    QTest::mouseClick(m_tr->Control<QPushButton>(1701), Qt::LeftButton);
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_tr->CurrentIndex(), 0);
    QCOMPARE(secondary->text(), stored);
    QVERIFY(!m_tr->HasUnsavedEdits());
}

// "출력하기" recomputes every transformer through the page. The run ends on the transformer the
// user had (TR-3 here, not TR-5) with the secondary voltage typed and not stored still in its
// field; the report prints it as the screen shows it, as the other sheets print their screens,
// and stores nothing of it, so the question at a project switch still comes.
void TestTransformerScreen::reportRunLeavesTheUsersTransformerAndTyping()
{
    MakeProject();
    m_tr->SelectTransformerTab(2);
    CTransformerLoadPage* page = m_tr->LoadPage();
    QTest::keyClicks(page->Edit(1603), QStringLiteral("0.44"));
    QTest::keyClicks(page->Edit(1044), QStringLiteral("-B"));  // a load row being typed
    const QString workbook = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    const QByteArray before = ReadFile(workbook);

    // From the report worker, as the program runs it.
    TransformerReportTexts texts;
    QThread* worker = QThread::create([&] { texts = RecalcTransformersForReport(); });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), kPatienceMs);
    delete worker;

    QVERIFY(texts.available);
    for (int t = 0; t < 5; ++t)
        QCOMPARE(texts.transformers[std::size_t(t)].name, QStringLiteral("TR-%1").arg(t + 1));
    QCOMPARE(texts.transformers[2].secondary, QStringLiteral("0.44"));
    QCOMPARE(texts.transformers[0].secondary, QString());  // TR-1 as stored
    QCOMPARE(texts.transformers[2].loads.size(), std::size_t(1));
    QCOMPARE(m_tr->CurrentIndex(), 2);
    QCOMPARE(page->GetTransformerIndex(), 2);
    QVERIFY(!m_tr->Control<QPushButton>(1703)->isEnabled());
    QCOMPARE(page->Edit(1603)->text(), QStringLiteral("0.44"));
    QCOMPARE(page->Edit(1044)->text(), QStringLiteral("LN-4A-B"));
    QCOMPARE(ReadFile(workbook), before);
    QVERIFY(m_tr->HasUnsavedEdits());
    // The page shows TR-3's decision, the one "계산" gives.
    const QString decision = page->Edit(1043)->text();
    QVERIFY(decision.startsWith(QStringLiteral("상기 계산상 40kVA이므로")));
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(page->Edit(1043)->text(), decision);
    QVERIFY(m_prompt->messages.isEmpty());
    KeepShot(m_tr, QStringLiteral("transformer-after-report-run"));
}

// After "계산" and "저장하기", a new screen opening the project (as the program does at start)
// shows TR-1's decision and its figures as "계산" showed them, derived from the stored rows and
// motor inputs, and no file of the project folder is written. With the largest-motor option the
// capacity field holds the motor's rating and the decision still the demand's.
void TestTransformerScreen::decisionShowsAgainWhenTheProjectIsOpened_data()
{
    QTest::addColumn<bool>("motor");
    QTest::newRow("demand only") << false;
    QTest::newRow("largest motor") << true;
}

void TestTransformerScreen::decisionShowsAgainWhenTheProjectIsOpened()
{
    QFETCH(bool, motor);
    MakeProject();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    if (motor) {
        page->MotorCheck()->click();
        // Its figures here are compared with what "계산" showed, not restated.
        TypeWorkedMotor(page);
    }
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QTest::mouseClick(m_tr->Control<QPushButton>(1057), Qt::LeftButton);  // 저장하기
    QCOMPARE(m_prompt->messages, QStringList{"설계조건을 저장 하였습니다."});
    const auto figures = [this] {
        QStringList texts{m_tr->CapacityEdit(1)->text()};
        for (int id = 1609; id <= 1630; ++id)
            texts << m_tr->LoadPage()->Edit(id)->text();
        texts << m_tr->LoadPage()->Edit(1043)->text();
        return texts;
    };
    const QStringList computed = figures();
    // 300,000 VA of demand is 300 kVA; the first standard rating not below it is 315 kVA.
    QCOMPARE(computed.last(), QStringLiteral("상기 계산상 300kVA이므로 3φ 315 변압기 1대로 결정함."));
    QVERIFY(!motor || !computed.value(1 + 1629 - 1609).isEmpty());

    // Closed and opened again: a new screen, the project read and the screens refilled.
    delete m_tr;
    m_tr = new CTransformerScreen;
    m_tr->OnInitialUpdate();
    companion::DropCache();
    const QMap<QString, QByteArray> files = FolderSnapshot(m_dir->path());
    const QMap<QString, QDateTime> times = FileTimes(m_dir->path());
    QVERIFY(theApp.LoadProjectFile(m_project));
    RefillScreensAfterProjectLoad();
    QCOMPARE(m_tr->LoadPage()->GetTransformerIndex(), 0);
    QCOMPARE(figures(), computed);
    QCOMPARE(ChangedEntries(files, FolderSnapshot(m_dir->path())), QStringList());
    QCOMPARE(FileTimes(m_dir->path()), times);
    KeepShot(m_tr, motor ? QStringLiteral("transformer-reopened-motor") : QStringLiteral("transformer-reopened"));

    // "계산" now gives the same.
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(figures(), computed);
    QCOMPARE(m_prompt->messages, QStringList{"설계조건을 저장 하였습니다."});
}

// "계통정보 불러오기" of a panel whose load was refused after a run: the import names the panel,
// and "계산" and the report show "-" for TR-1's totals and rating, never TR-1's 300 kVA alone;
// TR-3 keeps its own figures.
void TestTransformerScreen::importOfAPanelWithoutTotalsSaysSoAndLeavesDash()
{
    MakeProject();
    QVERIFY(!QTest::currentTestFailed());
    // MCC-R on TR-1: a 30 kVA load computed, then its kVA edited by hand to "nan" and the panel
    // computed again, so its stored totals are "-".
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-R"}));
    std::vector<MccLoadRow> loads = {
        mccfixture::LoadInputs("전등", "L-1", "L3P", "", "30", "N", "3P", "-", "1")};
    CalcMccLoadRow(loads[0], MccLoadConditionsOf(theApp), AppMotorLookup(theApp));
    loads[0][MccCol::Kva] = QStringLiteral("nan");
    QVERIFY(mccfixture::WriteLoads(theApp, 0, loads));
    QVERIFY(CalcMccPanelResults(theApp, 0).stored);

    m_tr->SelectTransformerTab(2);
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    const QString tr3 = m_tr->LoadPage()->Edit(1043)->text();
    QVERIFY(tr3.startsWith(QStringLiteral("상기 계산상 40kVA이므로")));
    const QString tr3Capacity = m_tr->CapacityEdit(3)->text();

    m_tr->SelectTransformerTab(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    page->OnImportTransformerLoads();
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].contains(QStringLiteral("MCC-R")), qPrintable(m_prompt->messages[0]));
    const RowListModel* rows = page->List()->rows();
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->text(1, 1), QStringLiteral("MCC-R"));
    QCOMPARE(rows->text(1, 3), QStringLiteral("-"));

    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    // "계산" says the cells it could not read: MCC-R's loads on TR-1's sheet, row 2 of the list
    // (sheet row 6), connected load in D, demand in F.
    QCOMPARE(m_prompt->messages.size(), 2);
    const QString workbook = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    QCOMPARE(m_prompt->messages[1],
             QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 TR-1 셀 D6 (연결부하[VA] \"-\"). "
                            "이 값에 따른 결과는 \"-\"입니다.\n"
                            "저장된 값을 읽을 수 없습니다: %1 시트 TR-1 셀 F6 (수용부하[VA] \"-\"). "
                            "이 값에 따른 결과는 \"-\"입니다.")
                 .arg(workbook));
    QCOMPARE(page->Edit(1043)->text(), QStringLiteral("상기 계산상 -kVA이므로 3φ - 변압기 1대로 결정함."));
    for (int id : {1625, 1626, 1627, 1628})
        QCOMPARE(page->Edit(id)->text(), QStringLiteral("-"));
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QStringLiteral("-"));

    // The report recomputes every transformer: TR-1's sheet prints the same "-", TR-3 its own.
    const TransformerReportTexts texts = RecalcTransformersForReport();
    QVERIFY(texts.available);
    QCOMPARE(texts.transformers[0].connected, QStringLiteral("-"));
    QCOMPARE(texts.transformers[0].demand, QStringLiteral("-"));
    QCOMPARE(texts.transformers[0].capacity, QStringLiteral("-"));
    QCOMPARE(texts.transformers[2].capacity, tr3Capacity);
    QCOMPARE(texts.transformers[2].demand, QStringLiteral("40000"));
    // The run names them among its warnings, in no box of its own.
    QCOMPARE(texts.transformers[0].refusals.size(), 2);
    QVERIFY(texts.transformers[2].refusals.isEmpty());
    QCOMPARE(m_prompt->messages.size(), 2);
}

namespace {

// Everything the load page shows of a transformer: type, secondary voltage, the largest-motor
// option, edits 1609..1630 (motor block, hidden figures), the decision 1043 and the list.
QStringList PageFields(CTransformerLoadPage* page)
{
    QStringList texts{page->TypeCombo()->currentText(), page->Edit(1603)->text(),
                      page->MotorCheck()->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")};
    for (int id = 1609; id <= 1630; ++id)
        texts << page->Edit(id)->text();
    texts << page->Edit(1043)->text() << QString::number(page->List()->rows()->rowCount());
    return texts;
}

QString StoredCapacity(const QString& project, int n)
{
    return GetProfileString(project, QStringLiteral("Transformer_Sizing"), QStringLiteral("TR_%1_EDIT").arg(n));
}

}  // namespace

// "삭제" at the top right, after "계산" and "저장하기" of TR-1 with its largest motor: no
// question, and the page then shows TR-1 as it shows TR-4, never entered: no decision, no
// figure, no motor block, no type or secondary voltage. A computed capacity goes with it (the
// project file holds an empty TR_1_EDIT, also at reopen); one typed by hand stays. Another
// transformer is then shown without a question about unsaved edits, and "계산" on the emptied
// TR-1 decides and stores nothing.
void TestTransformerScreen::clearLeavesNothingOfTheTransformer_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("capacityAfter");
    QTest::newRow("computed capacity") << false << "";
    QTest::newRow("capacity typed by hand") << true << "750";
}

void TestTransformerScreen::clearLeavesNothingOfTheTransformer()
{
    QFETCH(bool, locked);
    QFETCH(QString, capacityAfter);
    MakeProject();
    m_tr->SelectTransformerTab(3);
    CTransformerLoadPage* page = m_tr->LoadPage();
    const QStringList neverEntered = PageFields(page);  // TR-4: no sheet record, no row
    QCOMPARE(neverEntered.value(0), QString());
    QCOMPARE(neverEntered.last(), QStringLiteral("0"));

    m_tr->SelectTransformerTab(0);
    page->TypeCombo()->setCurrentIndex(1);
    page->Edit(1603)->setText(QStringLiteral("0.38"));
    page->MotorCheck()->click();
    // Its figures are only required to be shown before "삭제" and gone after it.
    TypeWorkedMotor(page);
    if (locked) {
        m_tr->CapacityCheck(1)->click();
        m_tr->CapacityEdit(1)->setText(QStringLiteral("750"));
    }
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QTest::mouseClick(m_tr->Control<QPushButton>(1057), Qt::LeftButton);  // 저장하기
    // 300,000 VA of demand: 300 kVA, the 315 kVA unit.
    QCOMPARE(page->Edit(1043)->text(), QStringLiteral("상기 계산상 300kVA이므로 3φ 315 변압기 1대로 결정함."));
    for (int id : {1609, 1624, 1625, 1626, 1627, 1628, 1629, 1630})
        QVERIFY2(!page->Edit(id)->text().isEmpty(), qPrintable(QString::number(id)));
    QVERIFY(!StoredCapacity(m_project, 1).isEmpty());
    QVERIFY(!m_tr->HasUnsavedEdits());

    m_prompt->messages.clear();
    QTest::mouseClick(page->Control<QPushButton>(1288), Qt::LeftButton);
    QCOMPARE(m_prompt->messages, QStringList());  // no confirmation, no failure
    for (int id : {1043, 1625, 1626, 1627, 1628, 1629, 1630})
        QVERIFY2(page->Edit(id)->text().isEmpty(), qPrintable(QString::number(id)));
    QCOMPARE(PageFields(page), neverEntered);
    QCOMPARE(m_tr->CapacityEdit(1)->text(), capacityAfter);
    QCOMPARE(StoredCapacity(m_project, 1), capacityAfter);
    QVERIFY(!m_tr->HasUnsavedEdits());

    // "계산" on the emptied transformer: nothing decided, nothing written.
    const QByteArray project = ReadFile(m_project);
    const QByteArray workbook = ReadFile(theApp.CompanionPath(CSevrinApp::TransformerWorkbook));
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(PageFields(page), neverEntered);
    QCOMPARE(m_tr->CapacityEdit(1)->text(), capacityAfter);
    QCOMPARE(ReadFile(m_project), project);
    QCOMPARE(ReadFile(theApp.CompanionPath(CSevrinApp::TransformerWorkbook)), workbook);

    // Another transformer and back, without a question.
    QTest::mouseClick(m_tr->Control<QPushButton>(1702), Qt::LeftButton);
    QCOMPARE(m_tr->CurrentIndex(), 1);
    QTest::mouseClick(m_tr->Control<QPushButton>(1701), Qt::LeftButton);
    QCOMPARE(m_tr->CurrentIndex(), 0);
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(PageFields(page), neverEntered);

    // Opened again: the same.
    delete m_tr;
    m_tr = new CTransformerScreen;
    m_tr->OnInitialUpdate();
    companion::DropCache();
    QVERIFY(theApp.LoadProjectFile(m_project));
    RefillScreensAfterProjectLoad();
    QCOMPARE(PageFields(m_tr->LoadPage()), neverEntered);
    QCOMPARE(m_tr->CapacityEdit(1)->text(), capacityAfter);
    QCOMPARE(m_prompt->messages, QStringList());
}

// TR-1's only load row deleted with the list's "삭제" after a "계산" stored 315 kVA: the next
// "계산" shows no decision and no figure, and leaves the capacity field and the project file
// as they were; so does the run the report makes through the screen.
void TestTransformerScreen::calculateWithoutLoadRowsDecidesAndStoresNothing()
{
    MakeProject();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QStringLiteral("315"));
    page->List()->setSelectionMark(0);
    QTest::mouseClick(page->Control<QPushButton>(1607), Qt::LeftButton);
    QCOMPARE(page->List()->rows()->rowCount(), 0);
    const QByteArray project = ReadFile(m_project);

    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    for (int id : {1043, 1625, 1626, 1627, 1628, 1629, 1630})
        QVERIFY2(page->Edit(id)->text().isEmpty(), qPrintable(QString::number(id)));
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QStringLiteral("315"));
    QCOMPARE(ReadFile(m_project), project);

    const TransformerReportTexts texts = RecalcTransformersForReport();
    QVERIFY(texts.available);
    QVERIFY(texts.transformers[0].loads.empty());
    QCOMPARE(texts.transformers[0].rating, QString());
    QCOMPARE(texts.transformers[0].capacity, QStringLiteral("315"));
    QCOMPARE(texts.transformers[2].capacity, QStringLiteral("100"));  // TR-3: 40 kVA of demand
    QCOMPARE(StoredCapacity(m_project, 1), QStringLiteral("315"));
    QCOMPARE(m_prompt->messages, QStringList());
}

// "계산" with a typed field that is no number (the largest motor's %Z "abc", a Pm "nan", a
// secondary voltage "abc"): refused by the field's caption, as "저장하기" refuses it, with nothing
// computed or stored; never a message about a workbook cell the user did not type, and never a
// "-" capacity written into the project file. The same typing with %Z 6 computes and stores.
void TestTransformerScreen::calculateRefusesATypedFieldByItsCaption_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // empty: computed
    const QString positive = QStringLiteral("%1 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    const QString z = positive.arg(QStringLiteral("변압기 %임피던스(%Z [%])"));
    QTest::newRow("%Z abc") << 1615 << "abc" << z;
    QTest::newRow("%Z 0") << 1615 << "0" << z;
    QTest::newRow("%Z -6") << 1615 << "-6" << z;
    QTest::newRow("Pm nan") << 1611 << "nan" << positive.arg(QStringLiteral("최대전동기 출력용량(Pm [kW])"));
    QTest::newRow("secondary voltage abc") << 1603 << "abc" << positive.arg(QStringLiteral("2차 전압"));
    // A power factor or efficiency above 1 is no number the calculation takes: refused here by
    // its rule, as its warning would name it.
    const QString ratio = QStringLiteral("%1 값은 0보다 크고 1 이하인 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    QTest::newRow("cosθm 1.5") << 1612 << "1.5" << ratio.arg(QStringLiteral("전동기 운전 시 역률(cosθm)"));
    QTest::newRow("ηm 1.01") << 1619 << "1.01" << ratio.arg(QStringLiteral("전동기 운전 시 효율(ηm)"));
    QTest::newRow("cosθms 0") << 1620 << "0" << positive.arg(QStringLiteral("전동기 기동 시 역률(cosθms)"));
    QTest::newRow("%Z 6 computes") << 1615 << "6" << "";
    QTest::newRow("cosθm 1 computes") << 1612 << "1" << "";
}

void TestTransformerScreen::calculateRefusesATypedFieldByItsCaption()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    MakeProject();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    page->MotorCheck()->click();
    TypeWorkedMotor(page);
    page->Edit(field)->setText(typed);
    const QMap<QString, QByteArray> before = FolderSnapshot(m_dir->path());
    const TransformerRecordT record = theApp.TransformerSizingBlock.TransformerRecord;
    const QString capacity = m_tr->CapacityEdit(1)->text();
    // The decision and figures the page shows (the stored decision, and the motor block).
    const auto shown = [page] {
        QStringList texts;
        for (int id = 1609; id <= 1630; ++id)
            texts << page->Edit(id)->text();
        return texts << page->Edit(1043)->text();
    };
    const QStringList figures = shown();
    m_prompt->messages.clear();

    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    if (refusal.isEmpty()) {
        // 300 kVA of demand and the worked motor: a rating is decided and stored.
        QCOMPARE(m_prompt->messages, QStringList());
        QVERIFY(!page->Edit(1043)->text().isEmpty());
        QVERIFY(!StoredCapacity(m_project, 1).isEmpty());
        QCOMPARE(StoredCapacity(m_project, 1), m_tr->CapacityEdit(1)->text());
        QVERIFY(StoredCapacity(m_project, 1) != QLatin1String("-"));
        return;
    }
    QCOMPARE(m_prompt->messages, QStringList{refusal});
    QCOMPARE(ChangedEntries(before, FolderSnapshot(m_dir->path())), QStringList());
    QCOMPARE(theApp.TransformerSizingBlock.TransformerRecord, record);
    QCOMPARE(m_tr->CapacityEdit(1)->text(), capacity);
    // Nothing computed: the page shows what it showed, the typing in place to put right.
    QCOMPARE(shown(), figures);
    QCOMPARE(page->Edit(field)->text(), typed);
}

// A largest-motor input left open (empty, blanks, "-" with blanks around it) is no typing to
// refuse: the input check passes it, and the calculation shows "-" for what rests on it and
// says so. A text that is no number is refused by the field's caption.
void TestTransformerScreen::openMotorInputIsNoRefusal_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::newRow("Pm empty") << 1611 << "" << true;
    QTest::newRow("Pm of blanks") << 1611 << QString::fromUtf16(u" \u3000") << true;
    QTest::newRow("Pm ' - '") << 1611 << " - " << true;
    QTest::newRow("%Z '-' and a no-break space") << 1615 << QString::fromUtf16(u"-\u00a0") << true;
    QTest::newRow("ηm of a zero-width space") << 1619 << QString::fromUtf16(u"\u200b") << true;
    QTest::newRow("Pm '- -'") << 1611 << "- -" << false;
}

void TestTransformerScreen::openMotorInputIsNoRefusal()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    MakeProject();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    page->MotorCheck()->click();
    TypeWorkedMotor(page);
    page->Edit(field)->setText(typed);
    m_prompt->messages.clear();
    QCOMPARE(page->CheckTransformerInputs(), passes);
    QCOMPARE(m_prompt->messages.size(), passes ? 0 : 1);
}

// A largest-motor option stored in cell A4 by another program: " Y " is "Y" (the check box set,
// "계산" decides 400 kVA, nothing said); "abc" is named when TR-1 is shown, by "계산" and by the
// report run, the check box shows it unknown and the capacity is "-", never the 160 kVA of the
// demand alone; "저장하기" keeps the text as stored; set by the user, the option decides again.
// TR-1 holds the driver's reproduction (tst_transformercapacity,
// driverReadsTheMotorOptionByItsRule): 150 kVA of demand -> 160 kVA; with the worked motor
// PTR = 330.2 kVA -> 400 kVA.
void TestTransformerScreen::storedMotorOptionReadByItsRule_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");  // Qt::CheckState of the option's check box
    QTest::addColumn<QString>("capacity");
    QTest::newRow("' Y '") << " Y " << int(Qt::Checked) << "400";
    QTest::newRow("' N '") << " N " << int(Qt::Unchecked) << "160";
    QTest::newRow("empty") << "" << int(Qt::Unchecked) << "160";
    QTest::newRow("abc") << "abc" << int(Qt::PartiallyChecked) << "-";
}

void TestTransformerScreen::storedMotorOptionReadByItsRule()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QFETCH(QString, capacity);
    MakeProject();
    QVERIFY(!QTest::currentTestFailed());
    auto& b = theApp.TransformerSizingBlock;
    QVERIFY(theApp.ReadTransformerSheet(0));
    b.TransformerRecord = {};
    b.TransformerRecord[trfield::kMotorOption] = stored;
    const std::pair<int, const char*> motor[] = {{trfield::kPm, "100"}, {trfield::kCosM, "0.85"},
                                                 {trfield::kBeta, "6"}, {trfield::kZ, "6"},
                                                 {trfield::kEpsilon, "15"}, {trfield::kCos, "0.8"},
                                                 {trfield::kEtaM, "0.9"}, {trfield::kCosMs, "0.3"},
                                                 {trfield::kC, "1"}};
    for (const auto& [field, text] : motor)
        b.TransformerRecord[std::size_t(field)] = QString::fromLatin1(text);
    QVERIFY(theApp.WriteTransformerSheet(0));
    b.TransformerLoadRow = {"1", "LP-1", "전등", "200000", "75", "150000m", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(0, 0, false));
    companion::DropCache();

    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 TR-1 셀 A4 (최대용량 전동기 고려시 \"%2\").")
                             .arg(theApp.CompanionPath(CSevrinApp::TransformerWorkbook), stored);
    const bool unknown = shown == int(Qt::PartiallyChecked);
    const auto saidOnce = [&] {
        const QString all = m_prompt->messages.join(QLatin1Char('\n'));
        if (!unknown)
            return all.isEmpty();
        return m_prompt->messages.size() == 1 && all.count(QStringLiteral("읽을 수 없습니다")) == 1 &&
               all.contains(said);
    };
    m_prompt->messages.clear();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    QVERIFY2(saidOnce(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(int(page->MotorCheck()->checkState()), shown);
    // The stored motor inputs are shown whenever the option may be set.
    QCOMPARE(page->Edit(1611)->isHidden(), shown == int(Qt::Unchecked));

    m_prompt->messages.clear();
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);  // 계산
    QVERIFY2(saidOnce(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(m_tr->CapacityEdit(1)->text(), capacity);
    QCOMPARE(page->Edit(1628)->text(), QString("160"));
    // Whether the largest motor decides is unknown: no unit is decided.
    QCOMPARE(page->Edit(1043)->text(),
             unknown ? QString("-") : QString("상기 계산상 150kVA이므로 3φ 160 변압기 1대로 결정함."));

    // The report run names it among its warnings and prints the same capacity.
    const TransformerReportTexts report = RecalcTransformersForReport();
    QCOMPARE(report.transformers[0].capacity, capacity);
    QCOMPARE(report.transformers[0].refusals.join('\n').contains(said), unknown);
    if (!unknown)
        return;

    // "저장하기" keeps what it could not read: the text stays as stored.
    m_prompt->messages.clear();
    QTest::mouseClick(m_tr->Control<QPushButton>(1057), Qt::LeftButton);
    QCOMPARE(m_prompt->messages, QStringList{"설계조건을 저장 하였습니다."});
    companion::DropCache();
    QVERIFY(theApp.ReadTransformerSheet(0));
    QCOMPARE(b.TransformerRecord[trfield::kMotorOption], stored);
    QVERIFY(page->InputsStored());

    // Set by the user: the option decides, and nothing is said.
    page->MotorCheck()->click();
    QCOMPARE(page->MotorCheck()->checkState(), Qt::Checked);
    m_prompt->messages.clear();
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QString("400"));
    QVERIFY(!page->InputsStored());
    // Cleared, it is a plain check box again.
    page->MotorCheck()->click();
    QCOMPARE(page->MotorCheck()->checkState(), Qt::Unchecked);
    page->MotorCheck()->click();
    QCOMPARE(page->MotorCheck()->checkState(), Qt::Checked);
}

// TR-1 with its largest-motor option (A4) edited to "x" and 116 kVA of demand (145 kVA at
// 80 %): the demand alone would take the 125 kVA unit, with the motor perhaps a larger one, so
// the capacity is "-" and so is the decision line, shown when the transformer is shown and
// after "계산", never "상기 계산상 116kVA이므로 3φ 125 변압기 1대로 결정함.". The demand's own
// figures stand (116000 VA, rating 125). While the option is unknown the motor inputs are not
// read: a stored Pm of "-1" is neither said nor refused, and "저장하기" keeps both cells as
// stored. The page holds no unsaved edit while the file holds what it shows; one that holds
// another text (another program's "y" or "Y") differs from it.
void TestTransformerScreen::unknownMotorOptionDecidesNoUnit()
{
    MakeProject();
    QVERIFY(!QTest::currentTestFailed());
    auto& b = theApp.TransformerSizingBlock;
    QVERIFY(theApp.ReadTransformerSheet(0));
    b.TransformerRecord = {};
    b.TransformerRecord[trfield::kMotorOption] = QStringLiteral("x");
    b.TransformerRecord[trfield::kPm] = QStringLiteral("-1");
    // Results an earlier run with the option set stored: whether they apply is unknown now.
    b.TransformerRecord[trfield::kS] = QStringLiteral("50");
    b.TransformerRecord[trfield::kQ2] = QStringLiteral("163.60");
    b.TransformerRecord[trfield::kDecision] = QStringLiteral("PTR은 364.7kVA이므로, 따라서, 변압기 용량은 3Φ 400kVA로 선정한다.");
    QVERIFY(theApp.WriteTransformerSheet(0));
    b.TransformerLoadRow = {"1", "LP-1", "전등", "145000", "80", "116000", ""};
    QVERIFY(theApp.WriteTransformerLoadRow(0, 0, false));
    companion::DropCache();
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 TR-1 셀 A4 (최대용량 전동기 고려시 \"x\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(theApp.CompanionPath(CSevrinApp::TransformerWorkbook));

    m_prompt->messages.clear();
    m_tr->FillTransformerPage(0);
    CTransformerLoadPage* page = m_tr->LoadPage();
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(page->MotorCheck()->checkState(), Qt::PartiallyChecked);
    QCOMPARE(page->Edit(1043)->text(), QString("-"));
    QCOMPARE(page->Edit(1627)->text(), QString("116000"));
    QCOMPARE(page->Edit(1628)->text(), QString("125"));
    // The largest motor's results (S 1609, Q2 1623, its decision 1624, PTR 1629 and its rating
    // 1630) rest on the option: "-", never the stored figures nor empty as for an option off.
    const auto motorResultsUnknown = [page] {
        QStringList shown;
        for (int id : {1609, 1623, 1624, 1629, 1630})
            shown << page->Edit(id)->text();
        return shown;
    };
    QCOMPARE(motorResultsUnknown(), QStringList(5, QStringLiteral("-")));

    m_prompt->messages.clear();
    QTest::mouseClick(m_tr->Control<QPushButton>(1111), Qt::LeftButton);  // 계산
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(m_tr->CapacityEdit(1)->text(), QString("-"));
    QCOMPARE(page->Edit(1043)->text(), QString("-"));
    QCOMPARE(page->Edit(1628)->text(), QString("125"));
    QCOMPARE(motorResultsUnknown(), QStringList(5, QStringLiteral("-")));

    // Shown with the file's own texts: nothing to save; "저장하기" keeps them.
    QVERIFY(page->InputsStored());
    m_prompt->messages.clear();
    QTest::mouseClick(m_tr->Control<QPushButton>(1057), Qt::LeftButton);
    QCOMPARE(m_prompt->messages, QStringList{"설계조건을 저장 하였습니다."});
    companion::DropCache();
    QVERIFY(theApp.ReadTransformerSheet(0));
    QCOMPARE(b.TransformerRecord[trfield::kMotorOption], QString("x"));
    QCOMPARE(b.TransformerRecord[trfield::kPm], QString("-1"));

    // Another program's text in A4: the page would write "x" over it.
    for (const char* other : {"y", "Y", "x"}) {
        QVERIFY(theApp.ReadTransformerSheet(0));
        b.TransformerRecord[trfield::kMotorOption] = QString::fromLatin1(other);
        QVERIFY(theApp.WriteTransformerSheet(0));
        companion::DropCache();
        QCOMPARE(page->InputsStored(), QLatin1String(other) == QLatin1String("x"));
    }

    // With SEVRIN_SHOTS_DIR naming a folder, the page is kept there as a picture for a look.
    const QString shots = qEnvironmentVariable("SEVRIN_SHOTS_DIR");
    if (!shots.isEmpty()) {
        m_tr->resize(m_tr->sizeHint().expandedTo(QSize(1300, 760)));
        m_tr->show();
        QCoreApplication::processEvents();
        m_tr->grab().save(shots + QStringLiteral("/transformer-unknown-motor-option.png"));
    }
}

QTEST_MAIN(TestTransformerScreen)
#include "tst_transformerscreen.moc"
