// The cable & breaker screen driven through its controls, offscreen, on the fixture library of
// tests/cable/cablefixture.h: the row buttons and what they leave in "_40", the list click, the
// load import from fixture "_10"/"_20" workbooks, the fault-current search over fixture bus
// workbooks, the cable picker, and the 1000-row limit.
#include "app/core/companionworkbook.h"
#include "app/core/projectfile.h"
#include "app/core/quantity.h"
#include "app/core/refusedinput.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "cable/core/cableschedule.h"
#include "cable/core/cablesizing.h"
#include "cable/gui/cablepickerdlg.h"
#include "cable/gui/cablescreen.h"
#include "cablefixture.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultrows.h"
#include "common/formcontrols.h"
#include "common/mccloadgaps.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "loads/core/designconditions.h"
#include "loads/core/largestmotor.h"
#include "loads/core/mccpanel.h"
#include "platform/xlsxbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStyledItemDelegate>
#include <QTest>

#include <memory>

using V = CCableScreen;

namespace {

const QString kOneMessage = QStringLiteral("용량 값을 하나만 지정해 주세요!!!");
const QString kNoneMessage = QStringLiteral("용량 값을 하나를 지정해 주세요!!!");
const QString kImportFailed = QStringLiteral("불러 오기를 정상적으로 처리하지 못했습니다.");
const QString kRunningDropWarning = QStringLiteral(
    "운전 중 전압강하(SVD%) 계산값이 허용전압강하를 초과 합니다.\n"
    "전압강하로는 도체를 올리지 않으므로, 아래의 수동입력을 통해 도체를 재선정하시기 바랍니다.");
const QString kBreakerWarning =
    QStringLiteral("차단기 kA보다 고장전류 계산값(ISMAX)이 더 큽니다.\n차단기 선정값을 확인하시기 바랍니다.");
const QString kBreakingCapacityUnknown = QStringLiteral(
    "차단기 kA 값을 알 수 없어 고장전류 계산값(ISMAX)과 비교하지 못했습니다.\n차단기 선정값을 확인하시기 바랍니다.");

// All rows of sheet 0 of a workbook, read through our Book.
QList<QStringList> StoredRows(const QString& path)
{
    QList<QStringList> rows;
    Book book;
    if (!book.load(path) || book.sheetCount() == 0)
        return rows;
    const Sheet* s = book.getSheet(0);
    for (int r = 0; r < 1100; ++r) {
        QStringList cells;
        for (int c = 0; c < kCableColumnCount; ++c)
            cells << s->readStr(r, c).value_or(QString());
        if (cells[0].isEmpty())
            break;
        rows << cells;
    }
    return rows;
}

// A bus workbook of `pages` sheets; each given page gets its bus name and its two currents
// (maximum in (0,1), minimum in (0,2)), written through the bus stores.
struct BusPage
{
    int page;
    QString bus;
    QString maximum;
    QString minimum;
};

}  // namespace

class TestCableScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void capacityMessages_data();
    void capacityMessages();
    void motorInKvaOnlyIsALoadOfItsKva();
    void importedUnknownMotorHasNoStartingFigures();
    void unknownDesignConditionSaidAtModifyAndList();
    void unknownFiguresRaiseNoComparisonWarning();
    void unknownProjectMakerIsNoMaker_data();
    void unknownProjectMakerIsNoMaker();
    void firstAddCreatesWorkbookAndOnlyRowTakesItAway();
    void deleteLastOfThreeMarksNewLastRow();
    void insertOnSecondOfFourRows();
    void clickCopiesRowIntoForm();
    void clickReadsStartingMethodWithoutItsBlanks();
    void applyManualWithoutWarningsModifyWithThem();
    void manualEntryNobodyCanReadIsNamed_data();
    void manualEntryNobodyCanReadIsNamed();
    void failedStoreNamesWorkbookAndKeepsList();
    void listAndWorkbookAgreeAfterEveryOperation();
    void importBoardsAndMccPanel();
    void importIntoUnreadableScheduleChangesNothing();
    void importKeepsAnUnknownLargestMotor();
    void importTakesWhatEachPanelLists_data();
    void importTakesWhatEachPanelLists();
    void rowLimit();
    void searchScenarios();
    void searchFirstTransformerWins();
    void failedSearchRowStoresNoneOfTheSearch();
    void searchEmptyValueKeepsRowValue();
    void searchGivesRefusedLoadNoSize();
    void searchKeepsAnUnknownFedPanelFigure_data();
    void searchKeepsAnUnknownFedPanelFigure();
    void pickerStripsUnits();
    void quantityChecksNameTheField_data();
    void quantityChecksNameTheField();
    void choicesTheSizingNeedsNameTheField_data();
    void choicesTheSizingNeedsNameTheField();
    void runningDropOverItsLimitIsAnItemToCheck();
    void storedRowWithRefusedInputListsNoFigure_data();
    void storedRowWithRefusedInputListsNoFigure();

private:
    QString Path(int role) const { return theApp.CompanionPath(role); }
    QString CablePath() const { return Path(CSevrinApp::CableWorkbook); }
    void Click(int id) { ClickButton(m_view.get(), id); }
    void Type(int id, const QString& text) { TypeText(m_view.get(), id, text); }
    void Choose(int id, const QString& text) { ChooseListed(m_view.get(), id, text); }
    // An editable combo set to any text, listed or not.
    void SetComboText(int id, const QString& text);
    void ClickRow(int row) { ClickListRow(m_view->CableList(), row, 2); }
    void Add(const QString& from, const QString& to, const QString& kva = QStringLiteral("50"));
    QStringList ListRow(int r) const { return m_view->CableList()->rows()->row(r); }
    // The text the list shows in a cell (its delegate's), as against the text it keeps.
    QString ShownCell(int r, int c) const;
    int ListCount() const { return m_view->CableList()->rows()->rowCount(); }
    void CheckListMatchesWorkbook();
    // Presses `button` of the one-row list: with a `message`, that message alone is said and the
    // workbook (`before`) and the list stay; without, no message holds `refusalWords`.
    void PressAndCheckRefusal(int button, const QString& message, const QString& refusalWords,
                              const QList<QStringList>& before);
    void WriteBusWorkbook(int tr, int pages, const QList<BusPage>& named);
    void WriteBoard(const QString& name, const QString& from, const QString& va);
    void WriteMccPanel(const QString& name, const QStringList& results,
                       const QList<QStringList>& loads);

    QTemporaryDir m_lib;
    std::unique_ptr<QTemporaryDir> m_project;
    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<CCableScreen> m_view;
};

void TestCableScreen::initTestCase()
{
    QVERIFY(m_lib.isValid());
    m_prompt = RecordingPrompt::Install();
    QVERIFY(cablefixture::UseFixtureLibraryAndConditions(theApp, m_lib.path()));
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
}

void TestCableScreen::init()
{
    m_project = std::make_unique<QTemporaryDir>();
    QVERIFY(m_project->isValid());
    theApp.ProjectPathTable.CurrentProjectPath = m_project->filePath("P1.pro");
    m_prompt = RecordingPrompt::Install();
    m_view = std::make_unique<CCableScreen>();
    m_view->OnInitialUpdate();
    // As after a project load: the makers listed again, then the screen refilled.
    theApp.LoadBreakerWorkbook(true, 0);
    m_view->FillBreakerMakerCombo();
    m_view->LoadCableSchedule();
    m_view->resize(m_view->FormSize());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestCableScreen::cleanup()
{
    theApp.CabinetSizingBlock.BreakerMakerIndex() = 0;
    theApp.StoredConditionKeys.choiceTexts.remove(QStringLiteral("IDC_PRO_2_6_COMBO1"));
    cablefixture::SetConditions(theApp);
    m_view.reset();
    companion::DropCache();
    m_project.reset();
}

void TestCableScreen::SetComboText(int id, const QString& text)
{
    QComboBox* c = m_view->Control<QComboBox>(id);
    QVERIFY2(c, qPrintable(QString::number(id)));
    c->setCurrentIndex(c->findText(text));
    if (c->currentIndex() < 0)
        c->setEditText(text);
}

void TestCableScreen::PressAndCheckRefusal(int button, const QString& message,
                                           const QString& refusalWords,
                                           const QList<QStringList>& before)
{
    m_prompt->messages.clear();
    Click(button);
    if (message.isEmpty()) {
        for (const QString& m : m_prompt->messages)
            QVERIFY2(!m.contains(refusalWords), qPrintable(m));
        return;
    }
    QCOMPARE(m_prompt->messages, QStringList{message});
    QCOMPARE(StoredRows(CablePath()), before);
    QCOMPARE(ListCount(), 1);
}

void TestCableScreen::Add(const QString& from, const QString& to, const QString& kva)
{
    Type(V::IdFrom, from);
    Type(V::IdTo, to);
    Type(V::IdKw, QString());
    Type(V::IdKva, kva);
    Click(V::IdAdd);
}

// List row k and sheet row k hold the same texts (column 0 of the list is the position).
void TestCableScreen::CheckListMatchesWorkbook()
{
    const QList<QStringList> stored = StoredRows(CablePath());
    QCOMPARE(stored.size(), ListCount());
    QCOMPARE(theApp.CableScheduleBlock.CableRowCount, ListCount());
    for (int r = 0; r < stored.size(); ++r) {
        const QStringList shown = ListRow(r);
        QCOMPARE(shown[0], QString::number(r + 1));
        QCOMPARE(shown.mid(1), stored[r].mid(1));
    }
}

void TestCableScreen::WriteBusWorkbook(int tr, int pages, const QList<BusPage>& named)
{
    {
        Book book;
        for (int i = 0; i < pages; ++i)
            book.addSheet(QString::number(i));
        QVERIFY(book.save(theApp.BusWorkbookPath(tr)));
    }
    for (const BusPage& p : named) {
        auto& header = theApp.FaultCurrentBlock.BusPageHeader;
        header.fill(QString());
        header[1] = p.maximum;
        header[2] = p.minimum;
        QVERIFY(theApp.WriteBusPageHeader(tr, p.page));
        QVERIFY(theApp.WriteBusNameColumn(tr, p.page, p.bus, 2));
    }
}

void TestCableScreen::WriteBoard(const QString& name, const QString& from, const QString& va)
{
    auto& rec = theApp.CabinetSizingBlock.BoardRecord;
    rec.fill(QString());
    rec[0] = name;
    rec[3] = from;
    rec[4] = QStringLiteral("0.38");
    rec[5] = QStringLiteral("3P4W");
    rec[7] = va;
    QVERIFY(theApp.AddPanelBoardSheet());
    Book b;
    QVERIFY(b.load(Path(CSevrinApp::PanelBoardWorkbook)));
    QVERIFY(theApp.WritePanelBoardResults(b.sheetCount() - 1));
}

QString TestCableScreen::ShownCell(int r, int c) const
{
    const QModelIndex index = m_view->CableList()->model()->index(r, c);
    const auto* delegate =
        qobject_cast<QStyledItemDelegate*>(m_view->CableList()->itemDelegateForIndex(index));
    return delegate ? delegate->displayText(index.data(), QLocale()) : QString();
}

// `results`: elements 7 to 19 of the panel record; `loads`: the first cells of each load row.
void TestCableScreen::WriteMccPanel(const QString& name, const QStringList& results,
                                    const QList<QStringList>& loads)
{
    auto& block = theApp.MotorControlCenterBlock;
    auto& rec = block.MccPanelRecord;
    rec.fill(QString());
    rec[0] = name;
    rec[3] = QStringLiteral("MDB");
    rec[4] = QStringLiteral("0.38");
    rec[5] = QStringLiteral("3P4W");
    for (int i = 0; i < results.size(); ++i)
        rec[std::size_t(7 + i)] = results[i];
    QVERIFY(theApp.AddMccPanelSheet());
    Book b;
    QVERIFY(b.load(Path(CSevrinApp::MccWorkbook)));
    const int panel = b.sheetCount() - 1;
    QVERIFY(theApp.WriteMccPanelResults(panel));
    for (int j = 0; j < loads.size(); ++j) {
        block.MccLoadRow.fill(QString());
        for (int c = 0; c < loads[j].size(); ++c)
            block.MccLoadRow[std::size_t(c)] = loads[j][c];
        QVERIFY(theApp.WriteMccLoadRow(panel, j, false));
    }
}

// ---- form and row buttons ----------------------------------------------------------------

void TestCableScreen::capacityMessages_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("kw");
    QTest::addColumn<QString>("kva");
    QTest::addColumn<QString>("message");
    for (const auto& [id, name] : {std::pair{int(V::IdAdd), "추가"}, {int(V::IdModify), "수정"},
                                   {int(V::IdApplyManual), "반영하기"}}) {
        QTest::addRow("%s, both given", name) << id << "37" << "50" << kOneMessage;
        QTest::addRow("%s, neither given", name) << id << "" << "" << kNoneMessage;
    }
}

void TestCableScreen::capacityMessages()
{
    QFETCH(int, button);
    QFETCH(QString, kw);
    QFETCH(QString, kva);
    QFETCH(QString, message);
    Add("MDB", "P-1");
    ClickRow(0);
    const QList<QStringList> before = StoredRows(CablePath());
    m_prompt->messages.clear();
    Type(V::IdKw, kw);
    Type(V::IdKva, kva);
    Click(button);
    QCOMPARE(m_prompt->messages, QStringList{message});
    QCOMPARE(StoredRows(CablePath()), before);
    QCOMPARE(ListCount(), 1);
}

// "추가" and "수정" take a motor given in kVA only, as exactly one of kW and kVA: a load of its
// kVA with the design conditions' cos 0.90 and eta 0.95, no starting method and no starting
// figure (the motor feeder of the worked examples, tst_cablescmd.cpp: 40 kVA on 3P3W at
// 0.38 kV, method E, 80 m, LSS, ISMIN 16 kA: S = 40 / 0.95 = 42.11 kVA, IB = 63.97 A, 16 mm2).
void TestCableScreen::motorInKvaOnlyIsALoadOfItsKva()
{
    const auto fill = [this](const QString& to) {
        Type(V::IdFrom, "MCC-1");
        Type(V::IdTo, to);
        Choose(V::IdLoadType, "M");
        Choose(V::IdStartMethod, "Y-D");
        Type(V::IdKw, "");
        Type(V::IdKva, "40");
        Type(V::IdPhases, "3");
        Type(V::IdWires, "3");
        Type(V::IdVoltage, "0.38");
        Type(V::IdDemandFactor, "1");
        Type(V::IdLength, "80");
        Choose(V::IdMethod, "E");
        Type(V::IdParallel, "1");
        Type(V::IdIsMin, "16");
        Type(V::IdIsMax, "20");
        Choose(V::IdCableType, "FCV");
        m_view->Control<QComboBox>(V::IdMaker)->setCurrentIndex(1);  // LS Susol - TS
    };
    fill("M-101");
    m_prompt->messages.clear();
    Click(V::IdAdd);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(ListCount(), 1);
    const auto check = [this](int r) {
        const QStringList row = ListRow(r);
        const QList<QPair<int, QString>> expected = {
            {6, "40.00"}, {7, "42.11"}, {11, "0.95"},   {12, "0.90"}, {13, "63.97"},
            {14, "-"},    {45, "16㎟"}, {60, "16.0㎟"}, {67, "80"},   {68, "OK"},
            {70, "OK"},   {90, "OK"},   {109, "3L"}};  // a load: no star-delta doubling
        for (const auto& [col, text] : expected)
            QVERIFY2(row[col] == text, qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[col])));
        for (int col : {15, 16, 17, 18, 19, 20, 21, 22, 56, 57, 58, 59, 74, 80, 82, 85, 86})
            QVERIFY2(row[col] == QStringLiteral("-"), qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[col])));
    };
    check(0);
    ClickRow(0);
    fill("M-102");
    m_prompt->messages.clear();
    Click(V::IdModify);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(ListRow(0)[3], QStringLiteral("M-102"));
    check(0);
    CheckListMatchesWorkbook();
    // Listed again from the workbook: nothing of it is refused, nothing is said.
    m_prompt->messages.clear();
    m_view->LoadCableSchedule();
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    check(0);
}

// "계통정보 불러오기" of an MCC panel whose spare 38 kW motor the library does not know (its user
// motor deleted): the feeder keeps 0.9 / 0.8 for its running current (S = 38 / 0.8 / 0.9 =
// 52.78 kVA, IB = 52.78 / (sqrt3 x 0.38) = 80.19 A -> LSM 100 AT) and has no starting figure:
// never a starting time of 1 s read from "-" (delta 0.00, ATMS at LSM's largest 800 AT, ATMI of
// 0.12 A -> 15 AT).
void TestCableScreen::importedUnknownMotorHasNoStartingFigures()
{
    QStringList results(13);
    results[0] = "52.78";
    const QStringList spare = {"예비", "M-38", "M", "38", "", "Y", "52.78", "3P", "3W", "0.38",
                               "-", "-", "-", "DOL", "-", "-", "-", "-", "-", "-", "-", "-",
                               "1.0", "-"};
    WriteMccPanel("MCC-A", results, {spare});
    m_prompt->messages.clear();
    Click(V::IdImport);
    QCOMPARE(ListCount(), 2);
    const QStringList load = ListRow(1);
    QCOMPARE(load[3], QStringLiteral("M-38"));
    QCOMPARE(load[11], QStringLiteral("0.90"));
    QCOMPARE(load[12], QStringLiteral("0.80"));
    QCOMPARE(load[13], QStringLiteral("80.19"));
    QCOMPARE(load[14], QStringLiteral("DOL"));
    QCOMPARE(load[67], QStringLiteral("100"));
    for (int col : {15, 16, 17, 18, 19, 20, 21, 56, 57, 58, 59, 72, 80, 81, 85, 86})
        QVERIFY2(load[col] == QStringLiteral("-"), qPrintable(QStringLiteral("%1: %2").arg(col).arg(load[col])));
    CheckListMatchesWorkbook();
}

// A typed design condition of the project that is no number in its range (the SSC margin
// "abc"): "추가" and "수정" say it, naming the project file and its key, and the row gets no
// size (ISMIN 10 kA given, so the criterion applies); listing says it too, and a row computed
// before with a sound margin lists no figure of that run resting on it. Nothing is written by
// listing.
void TestCableScreen::unknownDesignConditionSaidAtModifyAndList()
{
    QString& margin = theApp.CabinetSizingBlock.ConductorMarginFactor();
    const QString sound = margin;
    Add("MDB", "P-1");
    QVERIFY(ListRow(0)[60] != QStringLiteral("-"));
    const QList<QStringList> before = StoredRows(CablePath());

    margin = QStringLiteral("abc");
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 "
                                        "IDC_PRO_2_4_EDIT7 (SSC 여유계수 \"abc\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(theApp.ProjectPathTable.CurrentProjectPath);
    m_prompt->messages.clear();
    m_view->LoadCableSchedule();
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(StoredRows(CablePath()), before);
    for (int col : {53, 54, 60, 61, 106})
        QVERIFY2(ListRow(0)[col] == QStringLiteral("-"), qPrintable(QString::number(col)));
    QCOMPARE(ListRow(0)[13], before[0][13]);  // the current does not rest on it

    m_prompt->messages.clear();
    Add("MDB", "P-2");
    QCOMPARE(m_prompt->messages.value(0), said);
    QCOMPARE(ListRow(1)[60], QStringLiteral("-"));
    ClickRow(1);
    m_prompt->messages.clear();
    Click(V::IdModify);
    QCOMPARE(m_prompt->messages.value(0), said);
    QCOMPARE(ListRow(1)[60], QStringLiteral("-"));
    for (int col : {68, 70, 90})
        QCOMPARE(ListRow(1)[col], QStringLiteral("Check"));

    margin = sound;
    m_prompt->messages.clear();
    m_view->LoadCableSchedule();
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(ListRow(0).mid(1), before[0].mid(1));
}

// An L1 load in kVA under a load efficiency nobody can read has no current, so its AT, IZ
// and tZ are "-" (and the breaking capacity with them): "추가" says the condition and that the
// breaking capacity is unknown, and none of the warnings that claim a comparison (AT above IZ,
// tN above tZ, ISMAX above kA), although the verdicts are "Check".
void TestCableScreen::unknownFiguresRaiseNoComparisonWarning()
{
    theApp.CabinetSizingBlock.ConductorCriteriaText[1] = QStringLiteral("abc");
    Type(V::IdFrom, "LP-1");
    Type(V::IdTo, "L-1");
    Choose(V::IdLoadType, "L1");
    Type(V::IdKw, QString());
    Type(V::IdKva, "3");
    Type(V::IdPhases, "1");
    Type(V::IdWires, "2");
    Type(V::IdVoltage, "0.22");
    Type(V::IdIsMin, "5");
    Type(V::IdIsMax, "5");
    m_prompt->messages.clear();
    Click(V::IdAdd);
    QCOMPARE(ListCount(), 1);
    const QStringList row = ListRow(0);
    for (int col : {13, 61, 88, 97, 102})
        QVERIFY2(row[col] == QStringLiteral("-"), qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[col])));
    for (int col : {68, 70, 90})
        QCOMPARE(row[col], QStringLiteral("Check"));
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 "
                                        "IDC_PRO_2_4_EDIT2 (부하 효율 \"abc\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(theApp.ProjectPathTable.CurrentProjectPath);
    QCOMPARE(m_prompt->messages, (QStringList{said, kBreakingCapacityUnknown}));
}

// The project's breaker maker outside the maker list (a hand edit of IDC_PRO_2_6_COMBO1: "abc",
// a position past the four makers) is unknown, never the first maker: the form shows none,
// "추가" is refused saying the key with the text the file holds (and which field to choose),
// storing nothing; an imported row gets no maker, so its breaker is "-", and the key is said.
void TestCableScreen::unknownProjectMakerIsNoMaker_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("abc") << "abc";
    QTest::newRow("past the list") << "7";
}

void TestCableScreen::unknownProjectMakerIsNoMaker()
{
    QFETCH(QString, stored);
    Add("MDB", "P-1");
    QCOMPARE(ListRow(0)[71], QStringLiteral("LSM"));
    const QList<QStringList> before = StoredRows(CablePath());
    theApp.StoredConditionKeys.choiceTexts.insert(QStringLiteral("IDC_PRO_2_6_COMBO1"), stored);
    theApp.CabinetSizingBlock.BreakerMakerIndex() = StoredChoiceIndex(stored);
    // As after a project load: the makers listed again, then the screen refilled.
    theApp.LoadBreakerWorkbook(true, 0);
    m_view->FillBreakerMakerCombo();
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->count(), 4);
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->currentIndex(), -1);
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 "
                                        "IDC_PRO_2_6_COMBO1 (차단기 메이커 \"%2\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(theApp.ProjectPathTable.CurrentProjectPath, stored);
    m_prompt->messages.clear();
    m_view->LoadCableSchedule();
    QCOMPARE(m_prompt->messages, QStringList{said});

    m_prompt->messages.clear();
    Add("MDB", "P-2");
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].startsWith(said + QLatin1Char('\n')), qPrintable(m_prompt->messages[0]));
    QVERIFY2(m_prompt->messages[0].contains(QStringLiteral("메이커")), qPrintable(m_prompt->messages[0]));
    QCOMPARE(StoredRows(CablePath()), before);

    WriteBoard("LP-1", "MDB", "2500");
    m_prompt->messages.clear();
    Click(V::IdImport);
    QCOMPARE(ListCount(), 2);
    const QStringList imported = ListRow(1);
    QCOMPARE(imported[71], QString());
    for (int col : {67, 96, 97, 102})
        QVERIFY2(imported[col] == QStringLiteral("-"), qPrintable(QStringLiteral("%1: %2").arg(col).arg(imported[col])));
    QCOMPARE(m_prompt->messages.value(0), said);
    CheckListMatchesWorkbook();
}

void TestCableScreen::firstAddCreatesWorkbookAndOnlyRowTakesItAway()
{
    QVERIFY(!QFile::exists(CablePath()));
    Add("S/S", "LE-E", "93.6411817812943");
    QVERIFY(QFile::exists(CablePath()));
    QCOMPARE(ListCount(), 1);
    QCOMPARE(ListRow(0)[0], QStringLiteral("1"));
    QCOMPARE(ListRow(0)[1], QStringLiteral("S/S/LE-E"));
    Book book;
    QVERIFY(book.load(CablePath()));
    QCOMPARE(book.getSheet(0)->name(), QStringLiteral("Data"));
    CheckListMatchesWorkbook();

    ClickRow(0);
    Click(V::IdDelete);
    QVERIFY(!QFile::exists(CablePath()));
    QCOMPARE(ListCount(), 0);
    QCOMPARE(m_view->CableList()->selectionMark(), -1);
    QCOMPARE(theApp.CableScheduleBlock.CableRowCount, 0);
}

void TestCableScreen::deleteLastOfThreeMarksNewLastRow()
{
    for (const char* to : {"A", "B", "C"})
        Add("MDB", to);
    ClickRow(2);
    Click(V::IdDelete);
    QCOMPARE(ListCount(), 2);
    QCOMPARE(m_view->CableList()->selectionMark(), 1);
    // A middle row: the mark stays on the position, now the row that followed.
    Add("MDB", "D");
    ClickRow(1);
    Click(V::IdDelete);
    QCOMPARE(m_view->CableList()->selectionMark(), 1);
    QCOMPARE(ListRow(1)[3], QStringLiteral("D"));
    CheckListMatchesWorkbook();

    // "전체 삭제": no list, no workbook.
    Click(V::IdDeleteAll);
    QCOMPARE(ListCount(), 0);
    QVERIFY(!QFile::exists(CablePath()));
}

void TestCableScreen::insertOnSecondOfFourRows()
{
    for (const char* to : {"A", "B", "C", "D"})
        Add("MDB", to);
    m_view->SetInsertButtonsVisible(true);
    m_prompt->messages.clear();
    ClickRow(1);
    Click(V::IdInsert);
    QCOMPARE(ListCount(), 5);
    QStringList tos, numbers;
    for (int r = 0; r < 5; ++r) {
        tos << ListRow(r)[3];
        numbers << ListRow(r)[0];
    }
    QCOMPARE(tos, (QStringList{"A", "_____", "B", "C", "D"}));
    QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5"}));
    const QStringList inserted = ListRow(1);
    QCOMPARE(inserted[2], QStringLiteral("_____"));
    // Not computed: the results stay empty, the form's inputs are there.
    for (int c : {1, 7, 13, 45, 60, 61, 97, 104, 106, 111})
        QVERIFY2(inserted[c].isEmpty(), qPrintable(QString::number(c)));
    // The form still holds the clicked row's texts.
    QCOMPARE(inserted[6], ListRow(2)[6]);
    // The placeholder is checked as it stands: its ISMAX against a breaking capacity that
    // was never computed, which is said to be unknown.
    QCOMPARE(m_prompt->messages, QStringList{kBreakingCapacityUnknown});
    CheckListMatchesWorkbook();
    // The stored number of a shifted row keeps its old value until the list is reloaded.
    QCOMPARE(StoredRows(CablePath())[2][0], QStringLiteral("2"));
    m_view->LoadCableSchedule();
    QCOMPARE(ListRow(4)[0], QStringLiteral("5"));
}

void TestCableScreen::clickCopiesRowIntoForm()
{
    // Row 0 from the form; row 1 an imported-looking MCC panel row; row 2 a row whose load
    // type is not one of the combo's items.
    Type(V::IdIsMin, "12");
    Type(V::IdIsMax, "8");
    Choose(V::IdMethod, "A");
    Add("MDB", "P-1", "80");
    theApp.CableScheduleBlock.CableRow.fill(QString());
    auto& row = theApp.CableScheduleBlock.CableRow;
    row[0] = "2";
    row[2] = "MDB";
    row[3] = "MCC-A";
    row[4] = "L3P";
    row[6] = "150";
    row[25] = "120";
    row[26] = "90";
    row[27] = "10s";
    row[28] = "Y-D";
    row[96] = "100AF";
    row[97] = "75";
    QVERIFY(theApp.WriteCableRow(1, false));
    row.fill(QString());
    row[0] = "3";
    row[3] = "X";
    row[4] = "HV";
    QVERIFY(theApp.WriteCableRow(2, false));
    m_view->LoadCableSchedule();

    ClickRow(0);
    const QStringList r0 = ListRow(0);
    QCOMPARE(m_view->Control<QLineEdit>(V::IdTo)->text(), QStringLiteral("P-1"));
    QCOMPARE(m_view->Control<QLineEdit>(V::IdIsMin)->text(), QString(r0[51]).remove("kA"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMethod)->currentText(), QStringLiteral("A"));
    // The fixture's 225 AF frame is not one of the combo's frames: no selection, empty field.
    QCOMPARE(r0[96], QStringLiteral("225AF"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdManualAf)->currentIndex(), -1);
    QCOMPARE(m_view->Control<QComboBox>(V::IdManualAf)->currentText(), QString());
    QVERIFY(!m_view->Control<QCheckBox>(V::IdMccPanel)->isChecked());

    // Row 0's computed sizes come back as its manual sizes.
    for (int i = 0; i < 6; ++i) {
        const QString size = QString(r0[QList<int>{45, 47, 50, 54, 57, 59}[i]]).remove("㎟");
        QCOMPARE(m_view->Control<QComboBox>(V::IdManualSb + i)->currentText(), size);
    }

    // The project's maker is the second one: a row without a maker code starts from it.
    theApp.CabinetSizingBlock.BreakerMakerIndex() = 1;
    ClickRow(1);
    // Empty manual size columns are no manual size ("-"), never the largest size.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m_view->Control<QComboBox>(V::IdManualSb + i)->currentText(), QStringLiteral("-"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdManualAf)->currentText(), QStringLiteral("100"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdManualAt)->currentText(), QStringLiteral("75"));
    QVERIFY(m_view->Control<QCheckBox>(V::IdMccPanel)->isChecked());
    QVERIFY(m_view->Control<QLineEdit>(V::IdMaxMotorKva)->isVisible());
    QCOMPARE(m_view->Control<QLineEdit>(V::IdMaxMotorKva)->text(), QStringLiteral("90"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaxMotorMethod)->currentText(), QStringLiteral("Y-D"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->count(), 4);
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->currentText(), QStringLiteral("LS Susol - TS"));
    // A row's own code chooses by position: "LSM" is item 0 whatever the project's maker.
    ClickRow(0);
    QCOMPARE(r0[71], QStringLiteral("LSM"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->currentIndex(), 0);
    ClickRow(1);

    Choose(V::IdLoadType, "M");
    QVERIFY(m_view->Control<QComboBox>(V::IdStartMethod)->isVisible());
    ClickRow(2);
    QCOMPARE(m_view->Control<QComboBox>(V::IdLoadType)->currentIndex(), -1);
    QCOMPARE(m_view->Control<QComboBox>(V::IdLoadType)->currentText(), QString());
    QVERIFY(!m_view->Control<QComboBox>(V::IdStartMethod)->isVisible());
    QVERIFY(!m_view->Control<QLabel>(V::IdStartMethodLabel)->isVisible());
    // A row without fed-panel values leaves the box as it was.
    QVERIFY(m_view->Control<QCheckBox>(V::IdMccPanel)->isChecked());
}

// A stored starting method with blanks around it (" DOL ", a hand edit) is the method
// without them: the row click shows "DOL" in the form, never an empty method that "수정" would
// refuse, and "수정" stores the row as the 37 kW DOL motor it is. By hand (fixture motor
// 37DOL: eta 0.93, cos 0.86): 37 / 0.86 / 0.93 = 46.26 kVA, IB = 46.26 / (sqrt3 x 0.38) =
// 70.29 A.
void TestCableScreen::clickReadsStartingMethodWithoutItsBlanks()
{
    Type(V::IdFrom, "MCC-1");
    Type(V::IdTo, "M-101");
    Choose(V::IdLoadType, "M");
    Choose(V::IdStartMethod, "DOL");
    Type(V::IdKw, "37");
    Type(V::IdKva, "");
    Choose(V::IdCableType, "FCV");
    Click(V::IdAdd);
    QCOMPARE(ListCount(), 1);
    QVERIFY(theApp.ReadCableRow(0));
    theApp.CableScheduleBlock.CableRow[14] = QStringLiteral(" DOL ");
    QVERIFY(theApp.WriteCableRow(0, false));
    m_view->LoadCableSchedule();
    Choose(V::IdStartMethod, "Y-D");

    ClickRow(0);
    QCOMPARE(m_view->Control<QComboBox>(V::IdStartMethod)->currentText(), QStringLiteral("DOL"));
    m_prompt->messages.clear();
    ClickRow(0);
    Click(V::IdModify);
    for (const QString& m : m_prompt->messages)
        QVERIFY2(!m.contains(QStringLiteral("기동방식")), qPrintable(m));
    const QList<QStringList> stored = StoredRows(CablePath());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][14], QStringLiteral("DOL"));
    QCOMPARE(stored[0][7], QStringLiteral("46.26"));
    QCOMPARE(stored[0][13], QStringLiteral("70.29"));
}

void TestCableScreen::applyManualWithoutWarningsModifyWithThem()
{
    // ISMAX 100 kA is above every fixture breaker's breaking capacity: warning 4.
    Type(V::IdIsMax, "100");
    Add("MDB", "P-1", "80");
    QCOMPARE(m_prompt->messages, QStringList{kBreakerWarning});

    ClickRow(0);
    Choose(V::IdManualSb + 0, "70");
    Choose(V::IdManualAf, "250");
    Choose(V::IdManualAt, "200");
    m_prompt->messages.clear();
    Click(V::IdApplyManual);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(m_view->CableList()->selectionMark(), -1);
    const QStringList manual = ListRow(0);
    QCOMPARE(manual[45], QStringLiteral("70㎟"));
    QCOMPARE(manual[97], QStringLiteral("200"));
    CheckListMatchesWorkbook();

    ClickRow(0);
    Click(V::IdModify);
    QCOMPARE(m_prompt->messages, QStringList{kBreakerWarning});
    QVERIFY(ListRow(0)[45] != manual[45]);
    CheckListMatchesWorkbook();
}

// "반영하기" reads its manual entries (typed combos) by their rules before anything is sized: a
// size, frame or rating that is no number above 0 is named, and the row stays as stored, in
// the workbook and in the list; never a row sized without the entry. "-" is no entry.
void TestCableScreen::manualEntryNobodyCanReadIsNamed_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");  // the field named; "" when the entries are taken
    QTest::newRow("SB abc") << int(V::IdManualSb) << "abc" << "SB";
    QTest::newRow("SCB 0") << int(V::IdManualSb + 1) << "0" << "SCB";
    QTest::newRow("SVD% -16") << int(V::IdManualSb + 2) << "-16" << "SVD%";
    QTest::newRow("SSC nan") << int(V::IdManualSb + 3) << "nan" << "SSC";
    QTest::newRow("SMSVD% 16 mm2") << int(V::IdManualSb + 4) << "16 mm2" << "SMSVD%";
    QTest::newRow("SMSTh x") << int(V::IdManualSb + 5) << "x" << "SMSTh";
    QTest::newRow("AF 225af") << int(V::IdManualAf) << "225af" << "AF";
    QTest::newRow("AT abc") << int(V::IdManualAt) << "abc" << "AT";
    QTest::newRow("SB -") << int(V::IdManualSb) << "-" << "";
    QTest::newRow("AT 100") << int(V::IdManualAt) << "100" << "";
}

void TestCableScreen::manualEntryNobodyCanReadIsNamed()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, field);
    Add("MDB", "P-1", "80");
    ClickRow(0);
    SetComboText(id, text);
    const QList<QStringList> before = StoredRows(CablePath());
    const QStringList listed = ListRow(0);
    m_prompt->messages.clear();
    Click(V::IdApplyManual);
    if (field.isEmpty()) {
        QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
        QVERIFY(StoredRows(CablePath()) != before);
        CheckListMatchesWorkbook();
        return;
    }
    QCOMPARE(m_prompt->messages,
             QStringList{field + QStringLiteral(" 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.")});
    QCOMPARE(StoredRows(CablePath()), before);
    QCOMPARE(ListRow(0), listed);
}

void TestCableScreen::failedStoreNamesWorkbookAndKeepsList()
{
    // A schedule file that exists but cannot be read is never overwritten.
    const QByteArray junk("not a workbook");
    QVERIFY(WriteFile(CablePath(), junk));
    m_view->LoadCableSchedule();
    // The listing says it cannot read the file; the refused store then names it once more.
    QCOMPARE(m_prompt->messages,
             QStringList{"파일을 읽을 수 없습니다. 파일은 바꾸지 않았습니다.\n" + CablePath()});
    m_prompt->messages.clear();
    Add("MDB", "P-1");
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY(m_prompt->messages[0].contains(CablePath()));
    QCOMPARE(ListCount(), 0);
    QCOMPARE(ReadFile(CablePath()), junk);

    // A project folder that is gone: the save fails and the list stays empty.
    QFile::remove(CablePath());
    theApp.ProjectPathTable.CurrentProjectPath = m_project->filePath("gone/P1.pro");
    m_prompt->messages.clear();
    Add("MDB", "P-1");
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY(m_prompt->messages[0].contains(CablePath()));
    QCOMPARE(ListCount(), 0);
    QCOMPARE(theApp.CableScheduleBlock.CableRowCount, 0);
}

void TestCableScreen::listAndWorkbookAgreeAfterEveryOperation()
{
    m_view->SetInsertButtonsVisible(true);
    Add("MDB", "A");
    Add("MDB", "B", "120");
    ClickRow(1);
    Click(V::IdInsert);
    ClickRow(0);
    Type(V::IdKva, "75");
    Click(V::IdModify);
    ClickRow(2);
    Click(V::IdDelete);
    Add("MDB", "C");
    CheckListMatchesWorkbook();

    // The same, read by an independent reader.
    const QString script = QStringLiteral(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "rows = []\n"
        "for r in ws.iter_rows(min_row=1, max_col=112, values_only=True):\n"
        "    if r[0] in (None, ''): break\n"
        "    rows.append(['' if v is None else str(v) for v in r])\n"
        "print(json.dumps(rows, ensure_ascii=False))\n");
    const PythonResult r = RunPython(script, {CablePath()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(rows.size(), ListCount());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonArray cells = rows[i].toArray();
        const QStringList shown = ListRow(i);
        for (int c = 1; c < kCableColumnCount; ++c)
            QCOMPARE(cells[c].toString(), shown[c]);
    }
}

// ---- import ------------------------------------------------------------------------------

void TestCableScreen::importBoardsAndMccPanel()
{
    WriteBoard("LP-1", "MDB", "2500");
    WriteBoard("LP-2", "MDB", "12345.67");
    // CL 150 kVA; the largest-motor values in (0,3) to (3,3).
    QStringList results(13);
    results[0] = "150";
    results[9] = "120";
    results[10] = "95.5";
    results[11] = "10s";
    results[12] = "Y-D";
    const QStringList motor = {"펌프", "P-101", "M", "37", "", "", "45.2", "3P", "3W", "0.38",
                               "0.93", "0.86", "70", "DOL", "6.5", "1.000", "-", "1.400",
                               "457", "640", "6", "0.3", "1.0", "45.2"};
    const QStringList light = {"조명", "L-1", "L3P", "", "20", "", "20", "3P", "4W", "0.38"};
    const QStringList spare = {"예비", "S-1", "L3P", "", "10", "Y", "10", "3P", "4W", "0.38"};
    WriteMccPanel("MCC-A", results, {motor, light, spare});
    Add("S/S", "LE-E");
    // The project's breaker maker is the second one.
    theApp.CabinetSizingBlock.BreakerMakerIndex() = 1;

    Click(V::IdImport);
    QCOMPARE(m_prompt->messages, QStringList{"부하 2, 동력 4 가 연계 되었습니다."});
    QCOMPARE(ListCount(), 7);
    QStringList tos;
    for (int r = 1; r < 7; ++r)
        tos << ListRow(r)[3];
    QCOMPARE(tos, (QStringList{"LP-1", "LP-2", "MCC-A", "P-101", "L-1", "S-1"}));
    const QStringList board = ListRow(1);
    QCOMPARE(board[1], QStringLiteral("MDB/LP-1"));
    QCOMPARE(board[4], QStringLiteral("L3P"));
    QCOMPARE(board[6], QStringLiteral("2.50"));  // 2500 VA
    QCOMPARE(board[7], QStringLiteral("2.50"));
    QCOMPARE(board[8], QStringLiteral("3"));
    QCOMPARE(board[9], QStringLiteral("4"));
    QCOMPARE(board[10], QStringLiteral("0.38"));
    QCOMPARE(ListRow(2)[6], QStringLiteral("12.35"));
    const QStringList panel = ListRow(3);
    QCOMPARE(panel[6], QStringLiteral("150.00"));  // CL 150, as the sizing writes a load
    QCOMPARE(panel.mid(25, 4), (QStringList{"120", "95.5", "10s", "Y-D"}));
    const QStringList load = ListRow(4);
    QCOMPARE(load[1], QStringLiteral("MCC-A/P-101"));
    QCOMPARE(load[5], QStringLiteral("37.00"));
    QCOMPARE(load[8], QStringLiteral("3"));  // "3P"
    QCOMPARE(load[9], QStringLiteral("3"));  // "3W"
    QCOMPARE(load[14], QStringLiteral("DOL"));
    QCOMPARE(ListRow(5)[9], QStringLiteral("4"));  // "4W"
    // Every imported row is sized as it is stored, with the project's maker. The board's
    // design current by hand: 2.50 kVA / (√3 × 0.38 kV) = 3.80 A; the MCC panel's
    // 150 kVA / (√3 × 0.38 kV) = 227.90 A; demand factor and parallel count as the form's
    // empty ones count (1.00 and 1).
    QCOMPARE(board[13], QStringLiteral("3.80"));
    QCOMPARE(board[24], QStringLiteral("2.50"));
    QCOMPARE(panel[13], QStringLiteral("227.90"));
    QVERIFY(!panel[29].isEmpty());  // the fed panel's combined starting power factor
    QVERIFY(load[13] != QString() && load[13] != QStringLiteral("-"));
    for (const QStringList& row : {board, panel, load}) {
        QCOMPARE(row[71], QStringLiteral("LSS"));
        QCOMPARE(row[23], QStringLiteral("1.00"));
        QCOMPARE(row[44], QStringLiteral("1"));
        for (int c : {31, 43, 62})
            QCOMPARE(row[c], QStringLiteral("|"));
        // What the import does not carry stays empty: length, method, cable type; without a
        // method no ampacity table applies: no SB, SCB or IZ.
        for (int c : {30, 33, 105})
            QVERIFY2(row[c].isEmpty(), qPrintable(QString::number(c)));
        for (int c : {45, 47, 61})
            QCOMPARE(row[c], QStringLiteral("-"));
    }
    CheckListMatchesWorkbook();

    m_prompt->messages.clear();
    Click(V::IdImport);
    QCOMPARE(m_prompt->messages, QStringList{"부하 2, 동력 4 가 연계 되었습니다."});
    QCOMPARE(ListCount(), 13);
    QCOMPARE(ListRow(12)[0], QStringLiteral("13"));
    CheckListMatchesWorkbook();

    // A click shows the imported board from the project's maker, without manual sizes.
    ClickRow(1);
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->currentText(), QStringLiteral("LS Susol - TS"));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m_view->Control<QComboBox>(V::IdManualSb + i)->currentText(), QStringLiteral("-"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMethod)->currentText(), QString());
    QCOMPARE(m_view->Control<QLineEdit>(V::IdParallel)->text(), QStringLiteral("1"));
    // Only the length typed: "수정" is refused, naming the missing method, then the missing
    // cable type; nothing is stored and no IZ warning speaks of a conductor never chosen.
    Type(V::IdLength, "30");
    const QList<QStringList> before = StoredRows(CablePath());
    const QStringList refusals = {
        QStringLiteral("공사방법 값은 A, B, D, E 중 하나여야 합니다. 값을 확인하시기 바랍니다."),
        QStringLiteral("CABLE TYPE 값은 FCV, FR8 중 하나여야 합니다. 값을 확인하시기 바랍니다."),
    };
    m_prompt->messages.clear();
    Click(V::IdModify);
    Choose(V::IdMethod, "E");
    Click(V::IdModify);
    QCOMPARE(m_prompt->messages, refusals);
    QCOMPARE(StoredRows(CablePath()), before);
    QCOMPARE(m_view->CableList()->selectionMark(), 1);
    // With both the row is sized: a conductor and its IZ, both IZ verdicts met.
    Choose(V::IdCableType, "FCV");
    m_prompt->messages.clear();
    Click(V::IdModify);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    const QStringList sized = ListRow(1);
    QCOMPARE(sized[30], QStringLiteral("30"));
    QCOMPARE(sized[33], QStringLiteral("E"));
    QCOMPARE(sized[71], QStringLiteral("LSS"));
    QVERIFY(sized[61] != QStringLiteral("-"));
    QCOMPARE(sized[68], QStringLiteral("OK"));
    QCOMPARE(sized[70], QStringLiteral("OK"));
    CheckListMatchesWorkbook();
}

// A panel whose largest motor is unknown (a spare motor whose kW is refused or that the motor
// library does not hold): its record marks the starting kVA, time and method unknown, not "-"
// and empty as a panel without a motor, and the demand without it "-". The import carries the
// marks into the feeder row, which keeps them (so that they stay unknown), has no combined
// starting power factor, and is said with the panel's name. The list and the form show every
// unknown figure "-"; "수정" of the form as the click left it is refused saying that the
// panel's largest motor is unknown and where to mend it, and stores nothing, so the feeder never
// becomes one of a panel without a motor. Figures typed over the "-" are taken.
void TestCableScreen::importKeepsAnUnknownLargestMotor()
{
    const QString unknown = UnknownMotorText();
    QStringList results(13);
    results[0] = "20";
    results[9] = "-";
    results[10] = results[11] = results[12] = unknown;
    WriteMccPanel("MCC-A", results,
                  {{"팬", "F-1", "L3P", "", "20", "N", "20", "3P", "4W", "0.38"}});
    Click(V::IdImport);
    QCOMPARE(m_prompt->messages,
             QStringList{"부하 0, 동력 2 가 연계 되었습니다.\n" +
                         CCableScreen::UnknownFedPanelsImported({"MCC-A"})});
    QCOMPARE(ListCount(), 2);
    const QStringList feeder = ListRow(0);
    QCOMPARE(feeder[3], QStringLiteral("MCC-A"));
    QCOMPARE(feeder.mid(25, 4), QStringList(4, unknown));
    QCOMPARE(feeder[29], QStringLiteral("-"));
    CheckListMatchesWorkbook();
    for (int c = 25; c <= 28; ++c)
        QCOMPARE(ShownCell(0, c), QStringLiteral("-"));
    QCOMPARE(ShownCell(0, 6), feeder[6]);  // the other columns as they are

    ClickRow(0);
    QCOMPARE(m_view->Control<QLineEdit>(V::IdMaxExcludedKva)->text(), QStringLiteral("-"));
    QCOMPARE(m_view->Control<QLineEdit>(V::IdMaxMotorKva)->text(), QStringLiteral("-"));
    QCOMPARE(m_view->Control<QLineEdit>(V::IdMaxMotorTime)->text(), QStringLiteral("-"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaxMotorMethod)->currentText(), QStringLiteral("-"));
    Type(V::IdLength, "60");
    Choose(V::IdMethod, "E");
    Choose(V::IdCableType, "FCV");
    const QList<QStringList> before = StoredRows(CablePath());
    for (int button : {V::IdModify, V::IdAdd}) {
        m_prompt->messages.clear();
        Click(button);
        QCOMPARE(m_prompt->messages, QStringList{CCableScreen::UnknownFedPanelMessage("MCC-A", true)});
        QCOMPARE(StoredRows(CablePath()), before);
    }

    // The panel's figures typed in (its 37 kW DOL: 301 kVA for 6 s, the demand without it 0):
    // taken, the feeder sized on them.
    Type(V::IdMaxExcludedKva, "0");
    Type(V::IdMaxMotorKva, "301");
    Type(V::IdMaxMotorTime, "6");
    SetComboText(V::IdMaxMotorMethod, "DOL");
    m_prompt->messages.clear();
    Click(V::IdModify);
    QVERIFY2(!m_prompt->messages.join('\n').contains(QStringLiteral("알 수 없습니다")),
             qPrintable(m_prompt->messages.join('\n')));
    const QStringList stored = StoredRows(CablePath()).value(0);
    QCOMPARE(stored.mid(25, 4), (QStringList{"0", "301", "6", "DOL"}));
    QVERIFY(stored.value(60) != QStringLiteral("-"));
}

void TestCableScreen::importIntoUnreadableScheduleChangesNothing()
{
    WriteBoard("LP-1", "MDB", "2500");
    const QByteArray junk("not a workbook");
    QVERIFY(WriteFile(CablePath(), junk));
    Click(V::IdImport);
    QCOMPARE(m_prompt->messages, QStringList{kImportFailed});
    QCOMPARE(ReadFile(CablePath()), junk);
    QCOMPARE(ListCount(), 0);

    // No panel-board workbook: the MCC rows only, 0 boards in the message.
    QFile::remove(CablePath());
    QFile::remove(Path(CSevrinApp::PanelBoardWorkbook));
    WriteMccPanel("MCC-B", {}, {});
    m_prompt->messages.clear();
    Click(V::IdImport);
    QCOMPARE(m_prompt->messages, QStringList{"부하 0, 동력 1 가 연계 되었습니다."});
    // A panel never calculated: empty load columns, and no input load to size with.
    const QStringList panel = ListRow(0);
    for (int c : {6, 25, 26, 27, 28})
        QVERIFY(panel[c].isEmpty());
    QCOMPARE(panel[7], QStringLiteral("-"));
    QCOMPARE(panel[13], QStringLiteral("-"));
    CheckListMatchesWorkbook();
}

// Two panels hold the case's loads: the import appends each panel and the loads it lists,
// none below its end, and its message names, once per panel, the workbook, the sheet and the
// first row left out.
void TestCableScreen::importTakesWhatEachPanelLists_data()
{
    mccloadgaps::AddCases();
}

void TestCableScreen::importTakesWhatEachPanelLists()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, listed);
    QFETCH(int, leftOut);
    const QStringList panels = {"MCC-A", "MCC-B"};
    for (int i = 0; i < panels.size(); ++i) {
        WriteMccPanel(panels[i], {}, {});
        QVERIFY(mccloadgaps::WriteRows(theApp, i, rows));
    }
    m_prompt->messages.clear();
    Click(V::IdImport);
    QStringList tos, expected, gaps;
    for (int r = 0; r < ListCount(); ++r)
        tos << ListRow(r)[3];
    for (const QString& panel : panels) {
        expected << panel << listed;
        if (leftOut >= 0)
            gaps << companion::RowGapMessage(Path(CSevrinApp::MccWorkbook), panel, 6 + leftOut);
    }
    QCOMPARE(tos, expected);
    QCOMPARE(m_prompt->messages,
             QStringList{(QStringList{QStringLiteral("부하 0, 동력 %1 가 연계 되었습니다.")
                                          .arg(expected.size())} +
                          gaps)
                             .join('\n')});
    CheckListMatchesWorkbook();
}

void TestCableScreen::rowLimit()
{
    // 1001 rows stored: the list takes the first 1000 and says once that the workbook holds
    // more than it lists.
    {
        Book book;
        Sheet* s = book.addSheet(QStringLiteral("Data"));
        for (int r = 0; r < kCableRowLimit + 1; ++r) {
            s->writeStr(r, 0, QString::number(r + 1));
            s->writeStr(r, 3, QStringLiteral("T-%1").arg(r));
        }
        QVERIFY(book.save(CablePath()));
    }
    m_prompt->messages.clear();
    m_view->LoadCableSchedule();
    QCOMPARE(m_prompt->messages,
             QStringList{companion::RowLimitMessage(CablePath(), kCableRowLimit)});
    QCOMPARE(ListCount(), kCableRowLimit);
    QCOMPARE(theApp.CableScheduleBlock.CableRowCount, kCableRowLimit);

    // Nothing may be added past the limit: the stored row 1000 stays as it is.
    const QString limit = QStringLiteral("케이블 리스트는 최대 1000개까지 입력할 수 있습니다.");
    m_prompt->messages.clear();
    Add("MDB", "NEW");
    QCOMPARE(m_prompt->messages, QStringList{limit});
    m_view->SetInsertButtonsVisible(true);
    ClickRow(3);
    m_prompt->messages.clear();
    Click(V::IdInsert);
    QCOMPARE(m_prompt->messages, QStringList{limit});
    QCOMPARE(StoredRows(CablePath()).size(), kCableRowLimit + 1);
    QCOMPARE(StoredRows(CablePath())[kCableRowLimit][3], QStringLiteral("T-1000"));
    QCOMPARE(ListCount(), kCableRowLimit);

    // A delete at the limit lists the stored row that moved up into the list (so nothing
    // later writes over it); the import then appends after it and stops at the limit, with
    // both messages.
    m_prompt->messages.clear();
    ClickRow(999);
    Click(V::IdDelete);
    QCOMPARE(ListCount(), kCableRowLimit);
    QCOMPARE(ListRow(999)[3], QStringLiteral("T-1000"));
    QCOMPARE(m_prompt->messages, QStringList());  // 1000 rows stored now: all listed
    ClickRow(998);
    Click(V::IdDelete);
    QCOMPARE(ListCount(), kCableRowLimit - 1);
    WriteBoard("LP-1", "MDB", "1000");
    WriteBoard("LP-2", "MDB", "1000");
    WriteBoard("LP-3", "MDB", "1000");
    Click(V::IdImport);
    QCOMPARE(m_prompt->messages, (QStringList{limit, "부하 1, 동력 0 가 연계 되었습니다."}));
    QCOMPARE(ListCount(), kCableRowLimit);
    QCOMPARE(ListRow(999)[3], QStringLiteral("LP-1"));
    const QList<QStringList> stored = StoredRows(CablePath());
    QCOMPARE(stored.size(), kCableRowLimit);
    QCOMPARE(stored[998][3], QStringLiteral("T-1000"));
    QCOMPARE(stored[999][3], QStringLiteral("LP-1"));
}

// ---- fault-current search ----------------------------------------------------------------

void TestCableScreen::searchScenarios()
{
    // MCC-A is a panel (a sheet of "_10"); its bus is found on transformer 2 only. Loads fed
    // from MCC-A find the bus "MCC-A LV" (containing, not equal); LP-9 is on no page.
    WriteMccPanel("MCC-A", {}, {});
    WriteBusWorkbook(0, 5, {{1, "MCC-A", "", ""}});  // equal name: not for load rows
    WriteBusWorkbook(1, 5, {{0, "MCC-A", "30.5", "12.25"}, {3, "MCC-A LV", "25", "8.1234"}});
    Type(V::IdIsMax, "5");
    Add("MDB", "MCC-A", "150");
    Add("MCC-A", "P-101", "30");
    Add("LP-9", "L-1", "5");
    m_view->SetInsertButtonsVisible(true);
    ClickRow(2);
    Click(V::IdInsert);  // the placeholder "_____"/"_____" before L-1
    const QStringList placeholder = ListRow(2);
    const QStringList missing = ListRow(3);
    m_prompt->messages.clear();

    Click(V::IdSearch);
    // The rows without a bus come in one message, before the summary.
    QCOMPARE(m_prompt->messages.size(), 2);
    QCOMPARE(m_prompt->messages[0], QStringLiteral("고장 전류 값을 찾지 못한 부하 2개:\n"
                                                   "일반 부하의 경우) FROM _____, TO _____\n"
                                                   "일반 부하의 경우) FROM LP-9, TO L-1"));
    // Bus transformer 1's page named exactly MCC-A has empty values; the panel row finds it
    // there first (transformer 1 wins) and keeps its own currents.
    const QStringList panel = ListRow(0);
    QCOMPARE(panel[51], QStringLiteral("10.00kA"));
    QCOMPARE(panel[103], QStringLiteral("5.00kA"));
    const QStringList load = ListRow(1);
    QCOMPARE(load[51], QStringLiteral("8.123"));
    QCOMPARE(load[103], QStringLiteral("25.000"));
    QCOMPARE(ListRow(2), placeholder);
    QCOMPARE(ListRow(3), missing);
    const int checks = CableRowNeedsCheck([&] {
        CableRow r;
        for (int c = 0; c < kCableColumnCount; ++c)
            r[std::size_t(c)] = ListRow(0)[c];
        return r;
    }()) + CableRowNeedsCheck([&] {
        CableRow r;
        for (int c = 0; c < kCableColumnCount; ++c)
            r[std::size_t(c)] = ListRow(1)[c];
        return r;
    }());
    QCOMPARE(m_prompt->messages[1],
             QStringLiteral("부하 4에 고장 전류 계산 값 2 (분전반 1, 일반 1을\n 참조 하여 재계산 "
                            "되었습니다.\n확인이 필요한 항목은 %1개 입니다.").arg(checks));
    // ISMAX 25 kA is above the fixture's 14 kA frame of the load's small breaker.
    QCOMPARE(checks >= 1, true);
    CheckListMatchesWorkbook();
    QCOMPARE(m_view->CableList()->selectionMark(), -1);
}

// Two rows found on the bus pages, the second cannot be stored: the schedule keeps both rows as
// they were, the list shows them so and the failure is named first.
void TestCableScreen::failedSearchRowStoresNoneOfTheSearch()
{
    WriteMccPanel("MCC-A", {}, {});
    WriteBusWorkbook(0, 5, {{0, "MCC-A", "30.5", "12.25"}, {3, "MCC-A LV", "25", "8.1234"}});
    Add("MDB", "MCC-A", "150");
    Add("MCC-A", "P-101", "30");
    const QList<QStringList> rows = {ListRow(0), ListRow(1)};
    const QMap<QString, QByteArray> before = FolderSnapshot(m_project->path());
    m_prompt->messages.clear();
    {
        WorkbookWritesRefusedAfter refusal(CablePath(), 1);
        Click(V::IdSearch);
        QCOMPARE(refusal.refused(), 1);
    }
    QVERIFY(!m_prompt->messages.isEmpty());
    QCOMPARE(m_prompt->messages[0], "케이블&차단기 파일을 저장하지 못했습니다.\n" + CablePath());
    QCOMPARE(ChangedEntries(before, FolderSnapshot(m_project->path())), QStringList());
    QCOMPARE(ListCount(), 2);
    QCOMPARE(ListRow(0), rows[0]);
    QCOMPARE(ListRow(1), rows[1]);
    CheckListMatchesWorkbook();
}

void TestCableScreen::searchFirstTransformerWins()
{
    WriteBoard("LP-1", "MDB", "2500");
    WriteBusWorkbook(0, 3, {{2, "LP-1", "20", "7"}});
    WriteBusWorkbook(1, 3, {{0, "LP-1", "40", "14"}});
    Add("MDB", "LP-1", "2.5");
    // A load fed from LP-1 finds no bus: the only pages bear LP-1 exactly.
    Add("LP-1", "L-1", "1");
    m_prompt->messages.clear();
    Click(V::IdSearch);
    QCOMPARE(ListRow(0)[51], QStringLiteral("7.000"));
    QCOMPARE(ListRow(0)[103], QStringLiteral("20.000"));
    QCOMPARE(m_prompt->messages.first(),
             QStringLiteral("고장 전류 값을 찾지 못한 부하 1개:\n일반 부하의 경우) FROM LP-1, TO L-1"));
    QVERIFY(m_prompt->messages.last().startsWith(
        QStringLiteral("부하 2에 고장 전류 계산 값 1 (분전반 1, 일반 0을")));

    // An empty schedule: only the summary, with zeros.
    Click(V::IdDeleteAll);
    m_prompt->messages.clear();
    Click(V::IdSearch);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY(m_prompt->messages[0].startsWith(QStringLiteral("부하 0에 고장 전류 계산 값 0 (분전반 0, 일반 0을")));
}

void TestCableScreen::searchEmptyValueKeepsRowValue()
{
    // The search leaves the form's maker, demand factor and conductor count as they were.
    WriteBusWorkbook(0, 2, {{1, "MDB-1", "", "6.5"}});
    Type(V::IdIsMax, "9");
    Add("MDB", "P-1", "40");
    Type(V::IdDemandFactor, "0.7");
    Type(V::IdParallel, "2");
    m_view->Control<QComboBox>(V::IdMaker)->setCurrentIndex(2);
    Click(V::IdSearch);
    QCOMPARE(ListRow(0)[51], QStringLiteral("6.500"));
    QCOMPARE(ListRow(0)[103], QStringLiteral("9.00kA"));  // kept from the row
    QCOMPARE(m_view->Control<QLineEdit>(V::IdDemandFactor)->text(), QStringLiteral("0.7"));
    QCOMPARE(m_view->Control<QLineEdit>(V::IdParallel)->text(), QStringLiteral("2"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdMaker)->currentIndex(), 2);
    CheckListMatchesWorkbook();
}

// Two feeders sized from the form; the second's load is then refused in the stored schedule
// (a hand-edited "_40": kVA "nan", its earlier figures still beside it) and the screen shows
// the schedule again. The search sizes both anew: the sound one as before, the refused one
// with "-" for every figure on its load, no size and no breaker, "Check" verdicts, and counted
// among the items to check. Its "-" clicked into the form is refused by "수정", not sized.
void TestCableScreen::searchGivesRefusedLoadNoSize()
{
    WriteBusWorkbook(0, 1, {{0, "MDB-BUS", "8", "10"}});
    Type(V::IdIsMax, "8");
    Add("MDB", "P-A", "100");
    Add("MDB", "P-B", "100");
    const QStringList sound = ListRow(0);
    QVERIFY(sound[60] != QStringLiteral("-"));
    QVERIFY(theApp.ReadCableRow(1));
    theApp.CableScheduleBlock.CableRow[6] = QStringLiteral("nan");
    QVERIFY(theApp.WriteCableRow(1, false));
    m_view->LoadCableSchedule();
    m_prompt->messages.clear();

    Click(V::IdSearch);
    const QStringList first = ListRow(0);
    for (int c : {7, 13, 45, 60, 61, 67, 97, 102, 106})
        QCOMPARE(first[c], sound[c]);
    const QStringList refused = ListRow(1);
    for (int c : {6, 7, 13, 24, 45, 46, 47, 49, 50, 60, 61, 63, 67, 69, 88, 89, 92, 96, 97, 98,
                  102, 106, 107, 108, 109, 110})
        QVERIFY2(refused[c] == QStringLiteral("-"), qPrintable(QString::number(c)));
    QCOMPARE(refused[111].section('|', 1), QStringLiteral("-"));
    for (int c : {68, 70, 90})
        QCOMPARE(refused[c], QStringLiteral("Check"));
    CableRow firstRow;
    for (int c = 0; c < kCableColumnCount; ++c)
        firstRow[std::size_t(c)] = first[c];
    QVERIFY(!m_prompt->messages.isEmpty());
    QCOMPARE(m_prompt->messages.last(),
             QStringLiteral("부하 2에 고장 전류 계산 값 2 (분전반 0, 일반 2을\n 참조 하여 재계산 "
                            "되었습니다.\n확인이 필요한 항목은 %1개 입니다.")
                 .arg(CableRowNeedsCheck(firstRow) + 1));
    CheckListMatchesWorkbook();

    ClickRow(1);
    QCOMPARE(m_view->Control<QLineEdit>(V::IdKva)->text(), QStringLiteral("-"));
    const QList<QStringList> stored = StoredRows(CablePath());
    m_prompt->messages.clear();
    Click(V::IdModify);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].contains(QStringLiteral("용량 kVA")), qPrintable(m_prompt->messages[0]));
    QCOMPARE(StoredRows(CablePath()), stored);
}

// A feeder of a panel whose stored figure (25 the demand without the largest load, 26 and 27
// the largest motor's starting kVA and time) is not known: "nan" edited by hand, "?" the mark
// of an unknown figure, or a "-" demand (a panel whose demand could not be summed). The search
// recomputes and stores every row: the figure is stored as "?", never as the "-" of a panel
// without a motor, so a second search still finds it unknown, the feeder has no size and its
// verdicts are "Check"; the list shows it "-", and "수정" of the form as a click fills it is
// refused saying what of the MCC panel is unknown. A "-" starting kVA (no motor: no start, so
// no starting criterion) and a demand of 0 (a panel without loads) stay what they were: the
// feeder is sized.
void TestCableScreen::searchKeepsAnUnknownFedPanelFigure_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");  // what the search stores there
    QTest::addColumn<bool>("sized");
    QTest::addColumn<QString>("refusal");  // what "수정" says, "" when it takes the row
    const QString mark = UnknownMotorText();
    const QString demand = CCableScreen::UnknownFedPanelMessage("MCC-1", false);
    const QString motor = CCableScreen::UnknownFedPanelMessage("MCC-1", true);
    QTest::newRow("demand -") << 25 << "-" << mark << false << demand;
    QTest::newRow("demand nan") << 25 << "nan" << mark << false << demand;
    QTest::newRow("demand ?") << 25 << mark << mark << false << demand;
    QTest::newRow("start kVA nan") << 26 << "nan" << mark << false << motor;
    QTest::newRow("start kVA ?") << 26 << mark << mark << false << motor;
    QTest::newRow("start time nan") << 27 << "nan" << mark << false << motor;
    QTest::newRow("start time ?") << 27 << mark << mark << false << motor;
    QTest::newRow("start method ?") << 28 << mark << mark << false << motor;
    QTest::newRow("start kVA -, no motor") << 26 << "-" << "-" << true << "";
    QTest::newRow("start kVA -999, no motor") << 26 << "-999" << "-" << true << "";
    QTest::newRow("demand 0, no loads") << 25 << "0" << "0" << true << "";
}

void TestCableScreen::searchKeepsAnUnknownFedPanelFigure()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(bool, sized);
    QFETCH(QString, refusal);
    WriteBusWorkbook(0, 1, {{0, "MDB-BUS", "8", "10"}});
    Add("MDB", "MCC-1", "100");
    QVERIFY(theApp.ReadCableRow(0));
    CableRow& row = theApp.CableScheduleBlock.CableRow;
    const QStringList fed = {"250", "150", "10", "Y-D"};
    for (int i = 0; i < 4; ++i)
        row[std::size_t(25 + i)] = fed[i];
    row[std::size_t(column)] = text;
    QVERIFY(theApp.WriteCableRow(0, false));
    m_view->LoadCableSchedule();

    for (int pass = 0; pass < 2; ++pass) {
        Click(V::IdSearch);
        const QStringList cells = StoredRows(CablePath()).value(0);
        QCOMPARE(cells.value(column), stored);
        const QStringList verdicts = {cells.value(68), cells.value(70), cells.value(90)};
        if (sized) {
            QVERIFY(cells.value(60) != QStringLiteral("-"));
            QCOMPARE(verdicts, QStringList(3, QStringLiteral("OK")));
        } else {
            for (int c : {58, 59, 60, 61, 106})
                QVERIFY2(cells.value(c) == QStringLiteral("-"),
                         qPrintable(QStringLiteral("pass %1, column %2: %3")
                                        .arg(pass).arg(c).arg(cells.value(c))));
            QCOMPARE(verdicts, QStringList(3, QStringLiteral("Check")));
        }
        CheckListMatchesWorkbook();
        QCOMPARE(ShownCell(0, column), stored == UnknownMotorText() ? QStringLiteral("-") : stored);
    }
    if (refusal.isEmpty())
        return;
    // The form shows the unknown figure "-" and "수정" stores nothing.
    ClickRow(0);
    const QList<QStringList> before = StoredRows(CablePath());
    m_prompt->messages.clear();
    Click(V::IdModify);
    QCOMPARE(m_prompt->messages, QStringList{refusal});
    QCOMPARE(StoredRows(CablePath()), before);
}

// ---- picker ------------------------------------------------------------------------------

void TestCableScreen::pickerStripsUnits()
{
    {
        Book book;
        Sheet* s = book.addSheet(QStringLiteral("Data"));
        const QStringList numbers = {"7", "7", "9"};  // stored numbers are not shown
        for (int r = 0; r < 3; ++r) {
            s->writeStr(r, 0, numbers[r]);
            s->writeStr(r, 1, QStringLiteral("MDB/P-%1").arg(r));
            s->writeStr(r, 2, "MDB");
            s->writeStr(r, 3, QStringLiteral("P-%1").arg(r));
            s->writeStr(r, 104, "0.6/1kV");
            s->writeStr(r, 105, "FCV");
            s->writeStr(r, 106, "2.5㎟");
            s->writeStr(r, 107, "E");
            s->writeStr(r, 108, "4C");
            s->writeStr(r, 109, "1L");
            s->writeStr(r, 110, "2.5㎟");
            s->writeStr(r, 111, "ST|36");
        }
        QVERIFY(book.save(CablePath()));
    }
    CCablePickerDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    ReportListView* list = dlg.CableList();
    QCOMPARE(list->rows()->rowCount(), 3);
    QCOMPARE(list->rows()->text(2, 0), QStringLiteral("3"));
    QCOMPARE(list->rows()->text(1, 6), QStringLiteral("2.5㎟"));
    QVERIFY(dlg.PickedCableTexts[0].isEmpty());

    const QModelIndex index = list->rows()->index(1, 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    const std::array<QString, 12> expected = {"2", "MDB/P-1", "MDB", "P-1", "0.6/1kV", "FCV",
                                              "2.5", "E", "4", "1", "2.5", "ST|36"};
    QCOMPARE(dlg.PickedCableTexts, expected);
    dlg.reject();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    // No schedule: an empty list and nothing picked.
    QFile::remove(CablePath());
    CCablePickerDlg empty;
    empty.OnInitDialog();
    QCOMPARE(empty.CableList()->rows()->rowCount(), 0);
    QVERIFY(empty.PickedCableTexts[0].isEmpty());
}

// "추가", "수정" and "+" refuse a typed quantity that is no number of its sign with one
// message naming the field, and store nothing. Optional entries may stay empty or "-".
void TestCableScreen::quantityChecksNameTheField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::newRow("kVA negative") << int(V::IdKva) << "-50"
                                  << "용량 kVA 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("voltage inf") << int(V::IdVoltage) << "inf"
                                 << "전압 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("length 0") << int(V::IdLength) << "0"
                              << "거리 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("length empty") << int(V::IdLength) << "" << "거리 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("phases nan") << int(V::IdPhases) << "nan"
                                << "상 값은 1 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("phases 2.5") << int(V::IdPhases) << "2.5"
                                << "상 값은 1 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("demand factor 1e308") << int(V::IdDemandFactor) << "1e308"
                                         << "수용률 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("parallel count -2") << int(V::IdParallel) << "-2"
                                       << "병렬도체수 값은 1 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("parallel count 1.5") << int(V::IdParallel) << "1.5"
                                        << "병렬도체수 값은 1 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("parallel count 2") << int(V::IdParallel) << "2" << "";
    QTest::newRow("ISMIN with a comma") << int(V::IdIsMin) << "12,5"
                                        << "ISMIN[kA] 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다.";
    QTest::newRow("ISMAX -") << int(V::IdIsMax) << "-" << "";
    QTest::newRow("demand factor empty") << int(V::IdDemandFactor) << "" << "";
}

void TestCableScreen::quantityChecksNameTheField()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Add("MDB", "P-1");
    m_view->SetInsertButtonsVisible(true);
    ClickRow(0);
    const QList<QStringList> before = StoredRows(CablePath());
    for (int button : {int(V::IdAdd), int(V::IdModify), int(V::IdInsert)}) {
        ClickRow(0);
        Type(field, text);
        PressAndCheckRefusal(button, message, QStringLiteral("숫자여야 합니다"), before);
    }
}

// "추가", "수정" and "반영하기" refuse a row the sizing cannot size: a load type, installation
// method or cable type the engine does not know, or a motor without a starting method; one
// message naming the field, nothing stored. A motor's starting method may be typed in.
void TestCableScreen::choicesTheSizingNeedsNameTheField_data()
{
    QTest::addColumn<QString>("loadType");
    QTest::addColumn<QString>("startMethod");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("cableType");
    QTest::addColumn<QString>("message");  // empty: accepted
    const QString tail = QStringLiteral(" 값을 확인하시기 바랍니다.");
    const QString loadType = "부하종류 값은 M, L1, L2, L3, L3P 중 하나여야 합니다." + tail;
    const QString start = "기동방식 값은 DOL, Y-D, 리액터, S.S, INV 중 하나여야 합니다." + tail;
    const QString method = "공사방법 값은 A, B, D, E 중 하나여야 합니다." + tail;
    const QString cable = "CABLE TYPE 값은 FCV, FR8 중 하나여야 합니다." + tail;
    QTest::newRow("no load type") << "" << "DOL" << "E" << "FCV" << loadType;
    QTest::newRow("unknown load type") << "HV" << "DOL" << "E" << "FCV" << loadType;
    QTest::newRow("motor without starting method") << "M" << "" << "E" << "FCV" << start;
    QTest::newRow("motor with a typed starting method") << "M" << "Elev" << "E" << "FCV" << "";
    QTest::newRow("no starting method, no motor") << "L3P" << "" << "A" << "FR8" << "";
    QTest::newRow("no method") << "L3P" << "DOL" << "" << "FCV" << method;
    QTest::newRow("method in lower case") << "L1" << "DOL" << "a" << "FCV" << method;
    QTest::newRow("no cable type") << "L3P" << "DOL" << "D" << "" << cable;
    // Form order: the load type is named before the method.
    QTest::newRow("nothing chosen") << "" << "" << "" << "" << loadType;
}

void TestCableScreen::choicesTheSizingNeedsNameTheField()
{
    QFETCH(QString, loadType);
    QFETCH(QString, startMethod);
    QFETCH(QString, method);
    QFETCH(QString, cableType);
    QFETCH(QString, message);
    Add("MDB", "P-1");
    const QList<QStringList> before = StoredRows(CablePath());
    for (int button : {int(V::IdAdd), int(V::IdModify), int(V::IdApplyManual)}) {
        ClickRow(0);
        SetComboText(V::IdLoadType, loadType);
        if (loadType == QLatin1String("M")) {  // a motor is given by its kW
            Type(V::IdKw, "37");
            Type(V::IdKva, "");
        }
        SetComboText(V::IdStartMethod, startMethod);
        SetComboText(V::IdMethod, method);
        SetComboText(V::IdCableType, cableType);
        PressAndCheckRefusal(button, message, QStringLiteral("중 하나여야"), before);
    }
}

// A feeder at 4.0 % against the 3.0 % feeder limit: its size is not raised for the drop, the
// row warns with its own text, and the fault-current search counts it as an item to check.
// Hand calculation (IEC 60364-5-52 Annex G, cos = 1 for a feeder): IB = 100 kVA / (sqrt3 x
// 0.38 kV) = 151.93 A; 70 mm2 (R 0.268 ohm/km) from SB; SVD% = sqrt3 x 151.93 A x 0.216 km x
// 0.268 / 380 V x 100 = 4.01 % -> "4.0%", above "3.0%". Everything else passes: IZ 189 A > AT
// 175 A, tZ = (70 x 143 / 10000)^2 = 1.0 s > 0.02 s, ISMAX 8 kA below the 35 kA frame.
void TestCableScreen::runningDropOverItsLimitIsAnItemToCheck()
{
    WriteBusWorkbook(0, 1, {{0, "MDB-BUS", "8", "10"}});
    Type(V::IdFrom, "MDB");
    Type(V::IdTo, "P-A");
    Choose(V::IdLoadType, "L3P");
    Type(V::IdKw, QString());
    Type(V::IdKva, "100");
    Type(V::IdPhases, "3");
    Type(V::IdWires, "4");
    Type(V::IdVoltage, "0.38");
    Type(V::IdDemandFactor, "1.00");
    Type(V::IdLength, "216");
    Choose(V::IdMethod, "A");
    Type(V::IdParallel, "1");
    Type(V::IdIsMin, "10");
    Type(V::IdIsMax, "8");
    Choose(V::IdCableType, "FCV");
    m_view->Control<QComboBox>(V::IdMaker)->setCurrentIndex(0);
    m_prompt->messages.clear();
    Click(V::IdAdd);
    QCOMPARE(m_prompt->messages, QStringList{kRunningDropWarning});
    const QStringList row = ListRow(0);
    QCOMPARE(row[13], QStringLiteral("151.93"));
    QCOMPARE(row[48], QStringLiteral("3.0%"));
    QCOMPARE(row[49], QStringLiteral("4.0%"));
    QCOMPARE(row[60], QStringLiteral("70㎟"));  // not raised for the drop
    for (int c : {68, 70, 90})
        QCOMPARE(row[c], QStringLiteral("OK"));

    m_prompt->messages.clear();
    Click(V::IdSearch);
    QCOMPARE(m_prompt->messages.size(), 1);
    QCOMPARE(m_prompt->messages[0],
             QStringLiteral("부하 1에 고장 전류 계산 값 1 (분전반 0, 일반 1을\n 참조 하여 재계산 "
                            "되었습니다.\n확인이 필요한 항목은 1개 입니다."));
    QCOMPARE(ListRow(0)[49], QStringLiteral("4.0%"));
    CheckListMatchesWorkbook();
}

void TestCableScreen::storedRowWithRefusedInputListsNoFigure_data()
{
    QTest::addColumn<QString>("loadType");
    QTest::addColumn<QString>("kw");
    QTest::addColumn<QString>("kva");
    QTest::addColumn<int>("column");  // the input edited by hand after the run
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("noFigure");  // "-" in the list
    QTest::addColumn<QList<int>>("asStored");  // the stored figure still stands
    QTest::addColumn<int>("named");            // the input the list's message names
    QTest::addColumn<QString>("caption");

    // Everything that rests on the design current: IB, SB, SCB, SVD%, the selected size, IZ,
    // ATB, AF, AT, kA, the cable specification's size.
    const QList<int> unsized = {13, 45, 47, 49, 50, 60, 61, 67, 96, 97, 102, 106};
    QTest::newRow("kVA nan") << "L3P" << "" << "100" << 6 << "nan" << (QList<int>{7, 24} + unsized)
                             << QList<int>{48, 51, 103}
        << 6 << "용량 kVA";
    QTest::newRow("motor kW nan") << "M" << "37" << "" << 5 << "nan"
                                  << (QList<int>{7, 11, 12, 19, 20, 24} + unsized) << QList<int>{48}
        << 5 << "용량 kW";
    // A voltage that is no number leaves the input load as it was: only the current is lost.
    QTest::newRow("voltage abc") << "L3P" << "" << "100" << 10 << "abc" << unsized
                                 << QList<int>{7, 24, 48}
        << 10 << "전압";
    // A parallel count that is no count: every size divided by it has none; the current and
    // the breaker for it do not rest on it (IB 151.93 A -> 175 AT stand).
    QTest::newRow("parallel count 0") << "L3P" << "" << "100" << 44 << "0"
                                      << QList<int>{45, 47, 49, 50, 60, 61, 106}
                                      << QList<int>{7, 13, 24, 67, 96, 97, 102}
        << 44 << "병렬도체수";
    QTest::newRow("phases -3") << "L3P" << "" << "100" << 8 << "-3" << unsized << QList<int>{7}
        << 8 << "상";
    // The length bears the voltage drop only: the sizes and the breaker stand.
    QTest::newRow("length 1e308") << "L3P" << "" << "100" << 30 << "1e308" << QList<int>{49}
                                  << QList<int>{13, 45, 60, 61, 67, 68, 70, 90, 97, 106}
        << 30 << "거리";
    // An installation method the engine does not know: no ampacity table, so no SB, SCB, size
    // or IZ (never the stored 70 mm2); the current and the breaker rest on the load alone
    // (IB 151.93 A -> 175 AT stand).
    QTest::newRow("installation method unknown")
        << "L3P" << "" << "100" << 33 << "F" << QList<int>{45, 47, 49, 50, 60, 61, 106}
        << QList<int>{7, 13, 24, 67, 96, 97, 102}
        << 33 << "공사방법";
    // A maker the engine does not know: no rating, frame or breaking capacity, so no SCB;
    // the size for the current (SB) and the current stand.
    QTest::newRow("maker unknown") << "L3P" << "" << "100" << 71 << "XYZ"
                                   << QList<int>{46, 47, 67, 96, 97, 102} << QList<int>{13, 45}
        << 71 << "메이커";
    // A phase count that is no number leaves no short-circuit size either.
    QTest::newRow("phases nan") << "L3P" << "" << "100" << 8 << "nan"
                                << (QList<int>{53, 54} + unsized) << QList<int>{7}
        << 8 << "상";
    // A motor whose kW is removed (and no kVA given) has no load at all: the kVA is named. It
    // is no motor given in kW, so no starting figure, and a load's eta and cos.
    QTest::newRow("motor kW removed") << "M" << "37" << "" << 5 << ""
                                      << (QList<int>{7, 19, 20, 24} + unsized) << QList<int>{48}
                                      << 6 << "용량 kVA";
}

// A row computed earlier whose input is then edited by hand in "_40" lists no figure of that
// run that rests on the refused input ("-", and "Check" for verdicts that need the size), as the
// recomputation gives; the input cell shows what is stored, the sound row beside it is listed
// exactly as stored, and listing writes nothing.
void TestCableScreen::storedRowWithRefusedInputListsNoFigure()
{
    QFETCH(QString, loadType);
    QFETCH(QString, kw);
    QFETCH(QString, kva);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QList<int>, noFigure);
    QFETCH(QList<int>, asStored);
    QFETCH(int, named);
    QFETCH(QString, caption);

    const auto add = [this](const QString& to, const QString& type, const QString& kwText,
                            const QString& kvaText) {
        Type(V::IdFrom, "MDB");
        Type(V::IdTo, to);
        Choose(V::IdLoadType, type);
        if (type == QLatin1String("M"))
            Choose(V::IdStartMethod, "DOL");
        Type(V::IdKw, kwText);
        Type(V::IdKva, kvaText);
        Type(V::IdPhases, "3");
        Type(V::IdWires, "3");
        Type(V::IdVoltage, "0.38");
        Type(V::IdDemandFactor, "1.00");
        Type(V::IdLength, "30");
        Choose(V::IdMethod, "A");
        Type(V::IdParallel, "1");
        Type(V::IdIsMin, "10");
        Type(V::IdIsMax, "8");
        Choose(V::IdCableType, "FCV");
        m_view->Control<QComboBox>(V::IdMaker)->setCurrentIndex(0);
        Click(V::IdAdd);
    };
    add("P-A", "L3P", QString(), "100");
    add("P-B", loadType, kw, kva);
    QCOMPARE(ListCount(), 2);
    const QStringList computed = ListRow(1);
    for (int c : noFigure)
        QVERIFY2(computed[c] != QStringLiteral("-"), qPrintable(QString::number(c)));
    for (int c : {68, 70, 90})
        QCOMPARE(computed[c], QStringLiteral("OK"));

    QVERIFY(theApp.ReadCableRow(1));
    theApp.CableScheduleBlock.CableRow[std::size_t(column)] = text;
    QVERIFY(theApp.WriteCableRow(1, false));
    const QList<QStringList> stored = StoredRows(CablePath());
    m_prompt->messages.clear();
    m_view->LoadCableSchedule();
    // Said once, naming the workbook, its sheet and the cell, as the driver says it.
    QCOMPARE(m_prompt->messages,
             QStringList{RefusedInputMessage({CablePath(), QStringLiteral("Data"), 1, named, caption,
                                              stored[1][named]})});
    QCOMPARE(StoredRows(CablePath()), stored);

    QCOMPARE(ListRow(0).mid(1), stored[0].mid(1));
    const QStringList listed = ListRow(1);
    QCOMPARE(listed[column], text);
    for (int c : noFigure)
        QVERIFY2(listed[c] == QStringLiteral("-"), qPrintable(QStringLiteral("%1: %2").arg(c).arg(listed[c])));
    for (int c : asStored)
        QVERIFY2(listed[c] == computed[c], qPrintable(QStringLiteral("%1: %2").arg(c).arg(listed[c])));
    // The verdicts on the size: none without one.
    if (noFigure.contains(60)) {
        for (int c : {68, 70, 90})
            QCOMPARE(listed[c], QStringLiteral("Check"));
        QCOMPARE(listed[111].section('|', 1), QStringLiteral("-"));
    }

    // The readers that take one row (a board's breaker, an MCC panel's feeder, the tray's cable
    // picker) get what the list shows, never the stored figures.
    std::array<QString, 4> breaker;
    theApp.FindCableScheduleRow(QStringLiteral("P-B"), breaker);
    QCOMPARE(breaker, (std::array<QString, 4>{listed[91], listed[96], listed[97], listed[102]}));
    const MccFeeder feeder = FindMccFeeder(theApp, QStringLiteral("P-B"));
    QVERIFY(feeder.found);
    QCOMPARE(feeder.trip, listed[97] == QStringLiteral("-") ? listed[97] : listed[97] + "AT");
    QCOMPARE(feeder.frame, listed[96]);
    QCOMPARE(feeder.cable == QStringLiteral("-"), listed[106] == QStringLiteral("-"));
    CCablePickerDlg picker;
    picker.OnInitDialog();
    QCOMPARE(picker.CableList()->rows()->rowCount(), 2);
    QCOMPARE(picker.CableList()->rows()->text(1, 6), listed[106]);
    QCOMPARE(picker.CableList()->rows()->text(0, 6), stored[0][106]);
    // The fault-current screen's cable import (three-phase feeders only) takes the sizes the
    // list shows.
    QCOMPARE(fault::FillFaultList(theApp, fault::CableSheet), 0);
    const bool feeder2 = loadType == QLatin1String("L3P");
    QCOMPARE(fault::ImportScheduleCables(theApp, 0.7843, 1.4931), feeder2 ? 2 : 1);
    for (int i = 0; i < (feeder2 ? 2 : 1); ++i) {
        QVERIFY(theApp.ReadFaultDataRow(fault::CableSheet, i));
        const QString size = QString(i == 0 ? stored[0][106] : listed[106]).remove(u'㎟');
        QCOMPARE(theApp.FaultCurrentBlock.FaultCableRow[6], size);
    }
    QCOMPARE(StoredRows(CablePath()), stored);
}

QTEST_MAIN(TestCableScreen)
#include "tst_cablescreen.moc"
