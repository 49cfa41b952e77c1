// The transformer and generator screens: the current transformer after a project load, the
// capacity locks and their project-file section, the row list of the generator page, rows
// refused for quantities that cannot be, the capacity the largest-motor check leaves, and the
// report writer's calls from another thread.
#include "common/companionsuffixes.h"
#include "loads/gui/transformerscreen.h"
#include "loads/gui/transformerloadpage.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/generatorresultpage.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/transformersizing.h"
#include "platform/xlsxbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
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
    // TR-2 locked with 123 typed: "계산" on TR-2 writes the decision but keeps 123.
    m_tr->CapacityCheck(2)->click();
    QVERIFY(m_tr->CapacityEdit(2)->isEnabled());
    m_tr->CapacityEdit(2)->setText("123");
    m_tr->SelectTransformerTab(1);
    m_tr->CalcTransformerCapacity(1);
    QCOMPARE(m_tr->CapacityEdit(2)->text(), QString("123"));
    QVERIFY(m_tr->LoadPage()->Edit(1043)->text().startsWith("상기 계산상 0kVA"));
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

    m_tr->SelectTransformerTab(2);
    QCOMPARE(primary->currentText(), QStringLiteral(" 22.9kV"));
    for (int id : {1043, 1625, 1626, 1627, 1628, 1629, 1630})
        QVERIFY2(m_tr->LoadPage()->Edit(id)->text().isEmpty(), qPrintable(QString::number(id)));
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

QTEST_MAIN(TestTransformerScreen)
#include "tst_transformerscreen.moc"
