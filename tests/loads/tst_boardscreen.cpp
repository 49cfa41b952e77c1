// The panel-board calculation sheet driven through its controls, offscreen, with the shipped
// reference library: boards added, renamed, inserted, copied and deleted (names checked
// before anything changes), circuits added in subtotal groups, the four-case delete and "+",
// the input checks, "계산" of a board, the linked loads and the minimum fault-current search
// over fixture "_10" and bus workbooks, and a workbook that cannot be written.
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "boardfixture.h"
#include "common/generatorflags.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "common/testpaths.h"
#include "loads/core/boardschedule.h"
#include "loads/core/designconditions.h"
#include "loads/gui/boardsheetpage.h"
#include "platform/xlsxbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using V = CBoardSheetPage;

namespace {

const QString kExists = QStringLiteral("해당 분전반이 존재합니다. !!!");
const QString kRecalc = QStringLiteral("소계 연산을 다시 하여야 합니다.");
const QString kFromTop = QStringLiteral("소계 연산 최상위에서 삭제르 진행해 주세요.");
const QString kSinglePhase =
    QStringLiteral("전원방식이 단상인 분전반입니다.\n분전반 전원방식을 확인하시기 바랍니다.");
const QString kNoIsMin =
    QStringLiteral("ISMIN[kA] 값이 없거나 “0”입니다. 값을 입력하시기 바랍니다.");
// What a refused cell's message says after naming it: most cells leave their figures "-"; a
// breaker type none of the list's takes the three-pole MCCB table and has no I2 factor, and a
// cell stored without its bar lacks the curve part and so the instantaneous multiple.
const QString kDashed = QStringLiteral("이 값에 따른 결과는 \"-\"입니다.");
const QString kMccb3 = QStringLiteral("MCCB3 표로 계산했습니다. I2는 \"-\"입니다.");
const QString kLineHasNoConductor =
    QStringLiteral("소계 그룹의 행은 도체가 없어 도체 굵기를 반영할 수 없습니다. 소계 행에서 반영하시기 바랍니다.");
const QString kNoCurve = QStringLiteral("곡선 부분(\"|\" 뒤)이 없어 순시 배수(Inst.)는 \"-\"입니다. ") + kMccb3;

}  // namespace

class TestBoardScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boardNamesCheckedBeforeAnythingChanges();
    void insertDeleteAndCopyBoards();
    void subtotalGroupAndFourCaseDelete();
    void insertCircuitRows();
    void circuitInputChecks();
    void refusedVoltageAndDemandFactor();
    void storedVoltageThatCannotBeReadIsNamed();
    void generatorFlagIsReadByItsList_data();
    void generatorFlagIsReadByItsList();
    void calcShowsTotalsAndStoresResults();
    void refusedPhaseShowsNoFigure_data();
    void refusedPhaseShowsNoFigure();
    void unreadableGroupRowIsNamed();
    void refusedKindIsNamedOnTheList_data();
    void refusedKindIsNamedOnTheList();
    void circuitBeyondItsTableIsSaid_data();
    void circuitBeyondItsTableIsSaid();
    void linkedLoadsAndSearch();
    void clickCopiesRowIntoInputs();
    void failedStoreReloadsAndNamesWorkbook();
    void insertBeforeShownBoardKeepsItsResults();
    void circuitsPastTheLimitStayInTheWorkbook();
    void failedLaterStepStoresNothingOfTheAction_data();
    void failedLaterStepStoresNothingOfTheAction();
    void searchKeepsTheGroupLoadItCannotUse_data();
    void searchKeepsTheGroupLoadItCannotUse();
    void closingRowOfAnUnreadableGroupIsNotStored_data();
    void closingRowOfAnUnreadableGroupIsNotStored();
    void cellNoFigureRestsOnIsNotNamed_data();
    void cellNoFigureRestsOnIsNotNamed();
    void everyActionKeepsAGroupsLoad_data();
    void everyActionKeepsAGroupsLoad();
    void calcAfterAMendGivesTheUneditedResults();
    void closingAddStoresTheGroupLoadBeyondEveryBreaker();
    void blankRowInsideAGroupCarriesNoLoad();
    void modifyOnAGroupLineAsksForNoLength();
    void modifyRefusesAnUnreadableRowOfALongGroup_data();
    void modifyRefusesAnUnreadableRowOfALongGroup();
    void unreadableConditionShowsNoStoredFigure_data();
    void unreadableConditionShowsNoStoredFigure();
    void closingRowCarriesNoRowWithASubtotal_data();
    void closingRowCarriesNoRowWithASubtotal();
    void applyManualSizeKeepsAGroupsLoad_data();
    void applyManualSizeKeepsAGroupsLoad();
    void groupLineActionsAskForNoLength_data();
    void groupLineActionsAskForNoLength();
    void insertOnABlankNumberedClosingRowPutsALineIn();
    void calcComputesWhatAMendedConditionLeftDashed_data();
    void calcComputesWhatAMendedConditionLeftDashed();

private:
    QString BoardPath() const { return theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook); }
    void Click(int id) { QTest::mouseClick(m_view->Control<QPushButton>(id), Qt::LeftButton); }
    void Type(int id, const QString& text) { m_view->Control<QLineEdit>(id)->setText(text); }
    void Choose(int id, const QString& text)
    {
        QComboBox* c = m_view->Control<QComboBox>(id);
        c->setCurrentIndex(c->findText(text));
    }
    void MarkBoard(int r) { m_view->BoardList()->setSelectionMark(r); }
    void MarkCircuit(int r) { m_view->CircuitList()->setSelectionMark(r); }
    void AddBoard(const QString& name, const QString& supply = QStringLiteral("3P4W"));
    void AddCircuit(const QString& no, const QString& name, const QString& unit, const QString& qty);
    // The same through "소계추가".
    void AddSubtotalLine(const QString& no, const QString& name, const QString& unit, const QString& qty);
    // LN-1 fed from its own name, LN-2, an MCC panel fed from LN-1 (12 kVA) and LN-1's bus on
    // TR-1's bus page (9 kA, X/R 3.25); LN-1 selected. False when a workbook was not written.
    bool LinkedBoards();
    // LinkedBoards, and on LN-1 circuit 1 (56 VA x 10) and a group: its head NO. 2 of
    // 100 VA x 2 and its closing row of 10 VA x 1, whose 소계 is the group's load 210.00 VA.
    bool LinkedBoardsWithGroup();
    // That group, its head's 용량 then stored as `headLoad` (a hand edit), the board selected
    // again.
    bool GroupWithHeadLoad(const QString& headLoad);
    // Cell (`row`, `column`) of board 0's circuits stored as `text`, the board selected again.
    bool StoreCircuitCell(int row, int column, const QString& text);
    QStringList SheetNames() const;
    // Circuits on LN-1 (selected, ISMIN 2 kA, L1) from `layout`, one token a row: "C1/56x10" a
    // calculated circuit NO. 1 of 56 VA x 10; "H2/100x3" a group's head through "소계추가";
    // "L/50x2" a line of the open group; "X/100x1" the "추가" that closes the group; "P/5x2" the
    // same closed by "소계처리". A line or closing row is typed with the NO. of the last "C" or
    // "H", or of the row last clicked: "K3" clicks list row 3 (its cells fill the form), "D1"
    // deletes list row 1, "M2" clicks row 2 and presses "수정". False when a row did not go in.
    bool AddLayout(const QStringList& layout);
    QStringList Circuit(int r) const { return m_view->CircuitList()->rows()->row(r); }
    int Circuits() const { return m_view->CircuitList()->rows()->rowCount(); }
    QStringList BoardRow(int r) const { return m_view->BoardList()->rows()->row(r); }
    int Boards() const { return m_view->BoardList()->rows()->rowCount(); }
    // The list and the board's sheet hold the same rows.
    void CheckCircuitsStored(int board);
    // "수정" of each closing row (`closing`), picked from the list with nothing typed, stores it
    // as it was and says nothing; the ISMIN search keeps their 소계 (`subtotals`); "계산" gives
    // 총 연결 부하 `total`.
    void CheckClosingRowsKeepTheirLoads(const QList<int>& closing, const QStringList& subtotals,
                                        const QString& total);
    // LN-1 selected, ISMIN 2 kA, with circuit 1 of 1000 VA on L1 and circuit 2 of 400 VA on L2.
    void AddLn1WithTwoCircuits();
    // LN-1 selected with circuit 1 "펌프": 10000 VA three-phase (A, 3 poles) on FCV buried (D),
    // 40 m, ISMIN 5 kA.
    void AddBuriedPump();
    // Row 3 as an earlier run stored it: the sound row `sound` taken as circuit 3, 전열 of
    // 10 x 56 = 560 VA.
    static CircuitCells StoredThirdCircuit(const QStringList& sound);
    // Every action that computes a circuit, on row 3 marked, says `refusal` and stores nothing:
    // the board's circuits stay `before`.
    void CheckEveryComputingActionRefuses(const std::vector<CircuitCells>& before, const QString& refusal,
                                          const QList<int>& buttons = {V::IdModifyCircuit, V::IdApplyManualSize,
                                                                       V::IdAddCircuit});

    QList<QStringList> BoardRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < Boards(); ++r)
            rows << BoardRow(r);
        return rows;
    }
    QList<QStringList> CircuitRows() const
    {
        QList<QStringList> rows;
        for (int r = 0; r < Circuits(); ++r)
            rows << Circuit(r);
        return rows;
    }

    std::unique_ptr<QTemporaryDir> m_project;
    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<CBoardSheetPage> m_view;
};

void TestBoardScreen::initTestCase()
{
    RecordingPrompt::Install();
    const QString lib = ProgramDir() + "/LIB";
    theApp.ProjectPathTable.LibWorkbookPath = lib + "/lib_v3p4.xlsx";
    theApp.ProjectPathTable.BreakerWorkbookPath = lib + "/breaker_v3p4.xlsx";
    theApp.LoadLibraryWorkbook();
    theApp.LoadBreakerWorkbook(true, 0);
    // 30 degC, single-core from 16 mm2, pf 0.9, 100 % of the breaking capacity, tN 0.01 s.
    auto& b = theApp.CabinetSizingBlock;
    b.InstallConditionIndex = {2, 2, 0, 5, 0};
    b.ConductorCriteriaIndex = {0, 0, 0};
    b.ConductorCriteriaText = {"0.9", "0.95", "3", "3", "5", "100", "1.0"};
    b.BreakerCriteriaIndex = {0, 0, 0};
    ApplyPanelBoardDesignConditions(theApp);
}

void TestBoardScreen::init()
{
    companion::DropCache();
    m_project = std::make_unique<QTemporaryDir>();
    QVERIFY(m_project->isValid());
    boardfixture::UseProject(theApp, m_project->filePath("P1.pro"));
    theApp.CabinetSizingBlock.PanelBoardCount() = 0;
    theApp.CabinetSizingBlock.CircuitCount = 0;
    m_prompt = RecordingPrompt::Install();
    m_view = std::make_unique<CBoardSheetPage>();
    m_view->OnInitDialog();
}

void TestBoardScreen::cleanup()
{
    m_view.reset();
}

void TestBoardScreen::AddBoard(const QString& name, const QString& supply)
{
    Type(V::IdBoardName, name);
    Choose(V::IdSupplyType, supply);
    Click(V::IdAddBoard);
}

bool TestBoardScreen::LinkedBoards()
{
    AddBoard("LN-1");
    Type(V::IdFromBoard, "LN-1");
    m_view->Control<QRadioButton>(V::IdFromBoardRadio)->setChecked(true);
    AddBoard("LN-2");
    const bool written =
        boardfixture::WriteMccPanels(theApp.CompanionPath(CSevrinApp::MccWorkbook),
                                     {{"MCC-1", "LN-1", "12"}}) &&
        boardfixture::WriteBusWorkbook(theApp.BusWorkbookPath(1), {{"LN-1 BUS", "9", "3.25"}});
    m_view->SelectPanelBoard(0);
    return written;
}

void TestBoardScreen::AddCircuit(const QString& no, const QString& name, const QString& unit,
                                 const QString& qty)
{
    Type(V::IdNo, no);
    Type(V::IdLoadName, name);
    Type(V::IdUnitLoad, unit);
    Type(V::IdQuantity, qty);
    Click(V::IdAddCircuit);
}

void TestBoardScreen::AddSubtotalLine(const QString& no, const QString& name, const QString& unit,
                                      const QString& qty)
{
    Type(V::IdNo, no);
    Type(V::IdLoadName, name);
    Type(V::IdUnitLoad, unit);
    Type(V::IdQuantity, qty);
    Click(V::IdAddSubtotalLine);
}

QStringList TestBoardScreen::SheetNames() const
{
    QStringList names;
    Book book;
    if (!book.load(BoardPath()))
        return names;
    for (int i = 0; i < book.sheetCount(); ++i)
        names << book.getSheet(i)->name();
    return names;
}

void TestBoardScreen::CheckCircuitsStored(int board)
{
    std::vector<CircuitCells> rows;
    QVERIFY(ReadBoardCircuits(theApp, board, rows));
    QCOMPARE(int(rows.size()), Circuits());
    QCOMPARE(theApp.CabinetSizingBlock.CircuitCount, Circuits());
    for (int r = 0; r < Circuits(); ++r)
        for (int c = 0; c < kCircuitColumnCount; ++c)
            QCOMPARE(rows[std::size_t(r)][std::size_t(c)], Circuit(r)[c]);
}

void TestBoardScreen::boardNamesCheckedBeforeAnythingChanges()
{
    AddBoard("LN-1");
    QVERIFY(QFile::exists(BoardPath()));
    QCOMPARE(SheetNames(), QStringList{"LN-1"});
    // Stored with the demand factor the sheet shows.
    QCOMPARE(BoardRow(0), (QStringList{"1", "LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "X", "70"}));

    // An empty name does nothing, silently; a name another board has (also in other case), or
    // one no sheet can carry, is refused with a message and changes nothing.
    AddBoard("");
    QVERIFY(m_prompt->messages.isEmpty());
    AddBoard("ln-1");
    QCOMPARE(m_prompt->messages.value(0), kExists);
    AddBoard("LN/2");
    QCOMPARE(m_prompt->messages.size(), 2);
    QVERIFY(m_prompt->messages[1].contains("LN/2"));
    AddBoard(QString(32, 'L'));
    QCOMPARE(m_prompt->messages.size(), 3);
    QCOMPARE(Boards(), 1);
    QCOMPARE(SheetNames(), QStringList{"LN-1"});

    // Renaming onto a refused name leaves list and sheet as they were; a valid rename goes
    // through (its own name, changed in case, included).
    AddBoard("LN-2");
    MarkBoard(1);
    Type(V::IdBoardName, "LN-1");
    Click(V::IdModifyBoard);
    QCOMPARE(m_prompt->messages.last(), kExists);
    MarkBoard(1);
    Type(V::IdBoardName, "LN*2");
    Click(V::IdModifyBoard);
    QCOMPARE(SheetNames(), (QStringList{"LN-1", "LN-2"}));
    QCOMPARE(BoardRow(1)[1], QStringLiteral("LN-2"));
    MarkBoard(1);
    Type(V::IdBoardName, "ln-2");
    Type(V::IdLocation, "3F");
    Click(V::IdModifyBoard);
    QCOMPARE(SheetNames(), (QStringList{"LN-1", "ln-2"}));
    QCOMPARE(BoardRow(1)[2], QStringLiteral("3F"));
    QCOMPARE(m_view->BoardList()->selectionMark(), -1);
}

void TestBoardScreen::insertDeleteAndCopyBoards()
{
    AddBoard("LN-1");
    AddBoard("LN-2");
    AddBoard("LN-3");
    // "+" on the third row inserts "_____" as the new third row, stored with the demand
    // factor shown; a second one is refused.
    m_view->DemandFactorEdit()->setText("85");
    MarkBoard(2);
    Click(V::IdInsertBoard);
    QCOMPARE(SheetNames(), (QStringList{"LN-1", "LN-2", "_____", "LN-3"}));
    QCOMPARE(BoardRow(2).mid(0, 2), (QStringList{"3", "_____"}));
    QCOMPARE(BoardRow(2)[8], QStringLiteral("85"));
    QVERIFY(theApp.ReadPanelBoardSheet(2));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[8], QStringLiteral("85"));
    QVERIFY(theApp.ReadPanelBoardSheet(3));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[8], QStringLiteral("70"));
    QCOMPARE(BoardRow(3).mid(0, 2), (QStringList{"4", "LN-3"}));
    MarkBoard(0);
    Click(V::IdInsertBoard);
    QCOMPARE(m_prompt->messages.last(), QStringLiteral("해당 부하가 존재합니다. !!!"));
    QCOMPARE(Boards(), 4);

    // A copy of LN-1 with its circuits: the name gets the clock's six digits.
    MarkBoard(0);
    m_view->SelectPanelBoard(0);
    AddCircuit("1", "전등", "56", "10");
    AddCircuit("2", "콘센트", "200", "3");
    MarkBoard(0);
    Click(V::IdCopyBoard);
    QCOMPARE(Boards(), 5);
    const QString copy = BoardRow(4)[1];
    QVERIFY2(QRegularExpression("^LN-1_\\d{6}$").match(copy).hasMatch(), qPrintable(copy));
    QCOMPARE(BoardRow(4)[8], QStringLiteral("70"));  // LN-1's, shown since it was selected
    std::vector<CircuitCells> copied;
    QVERIFY(ReadBoardCircuits(theApp, 4, copied));
    QCOMPARE(int(copied.size()), 2);
    QCOMPARE(copied[1][CcName], QStringLiteral("콘센트"));
    QCOMPARE(copied[1][CcSubtotal], QStringLiteral("600.00"));

    // Deleting the last row marks the new last row; another row keeps its position.
    MarkBoard(4);
    Click(V::IdDeleteBoard);
    QCOMPARE(m_view->BoardList()->selectionMark(), 3);
    MarkBoard(1);
    Click(V::IdDeleteBoard);
    QCOMPARE(m_view->BoardList()->selectionMark(), 1);
    QCOMPARE(SheetNames(), (QStringList{"LN-1", "_____", "LN-3"}));
    QCOMPARE(BoardRow(2).mid(0, 2), (QStringList{"3", "LN-3"}));
    // The circuits of board 0 are shown again.
    QCOMPARE(Circuits(), 2);
    // The only board takes its workbook with it; the next board creates it again.
    for (int i = 0; i < 3; ++i) {
        MarkBoard(0);
        Click(V::IdDeleteBoard);
    }
    QVERIFY(!QFile::exists(BoardPath()));
    QCOMPARE(Circuits(), 0);
    QCOMPARE(m_view->Control<QLineEdit>(V::IdCircuitBoardName)->text(), QString());
    AddBoard("LN-9");
    QCOMPARE(SheetNames(), QStringList{"LN-9"});
}

void TestBoardScreen::subtotalGroupAndFourCaseDelete()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    AddCircuit("1", "전등", "56", "10");          // calculated
    Type(V::IdNo, "2");
    Type(V::IdLoadName, "콘센트");
    Type(V::IdUnitLoad, "100");
    Type(V::IdQuantity, "2");
    Click(V::IdAddSubtotalLine);                  // group head: a subtotal line
    Type(V::IdUnitLoad, "50");
    Type(V::IdQuantity, "3");
    Click(V::IdAddSubtotalLine);                  // same NO.: a line without a number
    Type(V::IdUnitLoad, "10");
    Type(V::IdQuantity, "1");
    AddCircuit("2", "콘센트", "10", "1");         // closes the group
    AddCircuit("3", "동력", "1000", "1");         // calculated
    QCOMPARE(Circuits(), 5);
    QCOMPARE(Circuit(1)[CcNo], QStringLiteral("2"));
    QCOMPARE(Circuit(1)[CcSubtotal], QString());
    QCOMPARE(Circuit(2)[CcNo], QString());
    QCOMPARE(Circuit(2)[CcSubtotal], QString());
    // The closing row carries 100 x 2 + 50 x 3 above its own 10 x 1: 360 VA.
    QCOMPARE(Circuit(3)[CcNo], QString());
    QCOMPARE(Circuit(3)[CcSubtotal], QStringLiteral("360.00"));
    QCOMPARE(Circuit(3)[CcL2], QStringLiteral("360.00"));
    CheckCircuitsStored(0);

    // A closing row is not deleted on its own.
    MarkCircuit(3);
    Click(V::IdDeleteCircuit);
    QCOMPARE(m_prompt->messages.last(), kFromTop);
    QCOMPARE(Circuits(), 5);
    // A subtotal line goes alone, with a reminder.
    MarkCircuit(2);
    Click(V::IdDeleteCircuit);
    QCOMPARE(m_prompt->messages.last(), kRecalc);
    QCOMPARE(Circuits(), 4);
    // The group's head takes the group up to the next numbered row.
    MarkCircuit(1);
    Click(V::IdDeleteCircuit);
    QCOMPARE(Circuits(), 2);
    QCOMPARE(Circuit(1)[CcNo], QStringLiteral("3"));
    QCOMPARE(m_view->CircuitList()->selectionMark(), 1);
    // A calculated row goes alone; the last row deleted marks the new last row.
    MarkCircuit(1);
    Click(V::IdDeleteCircuit);
    QCOMPARE(Circuits(), 1);
    QCOMPARE(m_view->CircuitList()->selectionMark(), 0);
    CheckCircuitsStored(0);
}

void TestBoardScreen::insertCircuitRows()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    AddCircuit("1", "전등", "56", "10");
    Click(V::IdAddSubtotalLine);
    // "+" on a calculated row: a computed row named "_____" before it.
    MarkCircuit(0);
    Click(V::IdInsertCircuit);
    QCOMPARE(Circuit(0)[CcNo], QStringLiteral("_____"));
    QCOMPARE(Circuit(0)[CcName], QStringLiteral("_____"));
    QCOMPARE(Circuit(0)[CcSubtotal], QStringLiteral("560.00"));
    // "+" on a subtotal line: a line "_____" of 1 x 1 and nothing else.
    MarkCircuit(2);
    Click(V::IdInsertCircuit);
    const QStringList line = Circuit(2);
    QCOMPARE(line[CcName], QStringLiteral("_____"));
    QCOMPARE(line[CcUnitLoad], QStringLiteral("1"));
    QCOMPARE(line[CcQuantity], QStringLiteral("1"));
    for (int c : {0, 4, 5, 9, 14, 19})
        QVERIFY(line[c].isEmpty());
    QCOMPARE(Circuits(), 4);
    CheckCircuitsStored(0);
}

void TestBoardScreen::circuitInputChecks()
{
    AddBoard("LN-1", "1P2W");
    m_view->SelectPanelBoard(0);
    Choose(V::IdPhase, "A");
    AddCircuit("1", "동력", "1000", "1");
    QCOMPARE(m_prompt->messages.value(0), kSinglePhase);
    Choose(V::IdPhase, "L1");
    Type(V::IdIsMin, "");
    AddCircuit("1", "전등", "100", "1");
    QCOMPARE(m_prompt->messages.value(1), kNoIsMin);
    Type(V::IdIsMin, "0");
    AddCircuit("1", "전등", "100", "1");
    QCOMPARE(m_prompt->messages.value(2), kNoIsMin);
    // A circuit without a load name would end the board's list when it is read again.
    Type(V::IdIsMin, "2");
    AddCircuit("1", "", "100", "1");
    QCOMPARE(m_prompt->messages.size(), 4);
    QCOMPARE(Circuits(), 0);
    AddCircuit("1", "전등", "100", "1");
    QCOMPARE(Circuits(), 1);
    MarkCircuit(0);
    Type(V::IdLoadName, "");
    Click(V::IdModifyCircuit);
    QCOMPARE(Circuit(0)[CcName], QStringLiteral("전등"));

    // Quantities that cannot be are refused by the name of their field, before anything is
    // stored: by "추가", by "수정" and by the subtotal buttons alike.
    const QString zeroOk = QStringLiteral("%1 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    // 수량 is a count.
    const QString count = QStringLiteral("수량[EA] 값은 0 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.");
    struct Case { QString unit, qty, length, isMin, message; };
    const QList<Case> cases = {
        {"nan", "1", "20", "2", zeroOk.arg("용량[VA]")},
        {"-100", "1", "20", "2", zeroOk.arg("용량[VA]")},
        {"100", "12,5", "20", "2", count},
        {"100", "1.5", "20", "2", count},
        {"100", "-1", "20", "2", count},
        {"100", "1", "-20", "2", zeroOk.arg("거리[m]")},
        {"100", "1", "1e308", "2", zeroOk.arg("거리[m]")},
        {"100", "1", "20", "-2",
         QStringLiteral("ISMIN[kA] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.")},
    };
    Type(V::IdLoadName, "전등");
    const QStringList before = Circuit(0);
    for (const Case& c : cases) {
        Type(V::IdLength, c.length);
        Type(V::IdIsMin, c.isMin);
        m_prompt->messages.clear();
        AddCircuit("2", "전등", c.unit, c.qty);
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        MarkCircuit(0);
        m_prompt->messages.clear();
        Click(V::IdModifyCircuit);
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        m_prompt->messages.clear();
        Click(V::IdAddSubtotalLine);
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        QCOMPARE(Circuits(), 1);
        QCOMPARE(Circuit(0), before);
        CheckCircuitsStored(0);
    }
    // A spare circuit of 0 VA is a circuit.
    Type(V::IdLength, "20");
    Type(V::IdIsMin, "2");
    m_prompt->messages.clear();
    AddCircuit("2", "예비", "0", "1");
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(Circuits(), 2);
}

void TestBoardScreen::refusedVoltageAndDemandFactor()
{
    // A board's voltage is a number above 0: the board is not added or renamed otherwise.
    const QString volt = QStringLiteral("전압[kV] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    Type(V::IdVoltage, "-0.38");
    AddBoard("LN-1");
    QCOMPARE(m_prompt->messages, QStringList{volt});
    QCOMPARE(Boards(), 0);
    QVERIFY(!QFile::exists(BoardPath()));
    Type(V::IdVoltage, "0.38");
    AddBoard("LN-1");
    QCOMPARE(Boards(), 1);
    m_prompt->messages.clear();
    MarkBoard(0);
    Type(V::IdVoltage, "inf");
    Type(V::IdBoardName, "LN-2");
    Click(V::IdModifyBoard);
    QCOMPARE(m_prompt->messages, QStringList{volt});
    QCOMPARE(SheetNames(), QStringList{"LN-1"});

    // The demand factor is checked before "계산"; the totals of one that is no number, were
    // they computed anyway (the report does not ask), show no demand.
    m_view->SelectPanelBoard(0);
    Choose(V::IdPhase, "L1");
    Type(V::IdIsMin, "2");
    AddCircuit("1", "전등", "100", "10");
    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("-70");
    QVERIFY(m_view->RefuseDemandFactor());
    QCOMPARE(m_prompt->messages,
             QStringList{"수용률[%] 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다."});
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_view->TotalText(0), QStringLiteral("1000.00"));
    QCOMPARE(m_view->TotalText(11), QStringLiteral("-"));
    QCOMPARE(m_view->TotalText(12), QStringLiteral("-"));
    m_view->DemandFactorEdit()->setText("0");
    QVERIFY(!m_view->RefuseDemandFactor());
}

// A board voltage (A4) edited outside the program to a text that is no number above 0: the
// board list shows it as stored, and listing the board's circuits and "계산" name the cell,
// as they name a refused circuit cell. The totals do not rest on it: 1000 + 400 = 1400 VA at
// 220 V a phase.
void TestBoardScreen::storedVoltageThatCannotBeReadIsNamed()
{
    AddLn1WithTwoCircuits();
    auto& record = theApp.CabinetSizingBlock.PanelBoardRecord();
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    record[4] = QStringLiteral("abc");
    QVERIFY(theApp.UpdatePanelBoardSheet(0));
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 A4 (전압[kV] \"abc\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(BoardPath());

    m_prompt->messages.clear();
    m_view->LoadPanelBoards();
    QCOMPARE(BoardRow(0)[5], QStringLiteral("abc"));
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(Circuits(), 2);

    m_prompt->messages.clear();
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(m_view->TotalText(3), QStringLiteral("1400.00"));
    QCOMPARE(m_view->TotalText(4), QStringLiteral("4.55"));

    // Put right in the file, nothing is said.
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    record[4] = QStringLiteral("0.38");
    QVERIFY(theApp.UpdatePanelBoardSheet(0));
    m_view->LoadPanelBoards();
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList());
}

// "비상발전기 연결" (A6 of the board's sheet) as the box shows it: "O" checked and "X" or empty
// unchecked, the blanks around either no part of it; any other text is no "X": the box shows
// it partly checked, the page names its cell, and "수정" stores it as it stands until a click
// on the box decides it.
void TestBoardScreen::generatorFlagIsReadByItsList_data()
{
    generatorflags::AddCases();
}

void TestBoardScreen::generatorFlagIsReadByItsList()
{
    QFETCH(QString, flag);
    QFETCH(QString, read);
    const Qt::CheckState shown = read == QLatin1String("O")   ? Qt::Checked
                                 : read == QLatin1String("X") ? Qt::Unchecked
                                                              : Qt::PartiallyChecked;
    AddBoard("LN-1");
    auto& record = theApp.CabinetSizingBlock.PanelBoardRecord();
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    record[6] = flag;
    QVERIFY(theApp.UpdatePanelBoardSheet(0));
    m_view->LoadPanelBoards();
    const auto stored = [&] { return theApp.ReadPanelBoardSheet(0) ? record[6] : QStringLiteral("?"); };

    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    auto* box = m_view->Control<QCheckBox>(V::IdGenerator);
    QCOMPARE(box->checkState(), shown);
    const bool unknown = shown == Qt::PartiallyChecked;
    QCOMPARE(m_prompt->messages,
             unknown ? QStringList{generatorflags::UnknownFlagMessage(BoardPath(), "LN-1", flag)}
                     : QStringList{});
    // Only reading it leaves the cell as stored.
    QCOMPARE(stored(), flag);

    MarkBoard(0);
    Click(V::IdModifyBoard);
    QCOMPARE(stored(), unknown ? flag : read);
    if (!unknown)
        return;
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::Checked);
    MarkBoard(0);
    Click(V::IdModifyBoard);
    QCOMPARE(stored(), QStringLiteral("O"));
    // Decided, the box has two states: later clicks go X, O, never back to the unknown text.
    for (const char* decided : {"X", "O"}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->checkState(), decided[0] == 'O' ? Qt::Checked : Qt::Unchecked);
        MarkBoard(0);
        Click(V::IdModifyBoard);
        QCOMPARE(stored(), QString::fromLatin1(decided));
    }
}

void TestBoardScreen::calcShowsTotalsAndStoresResults()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    Choose(V::IdPhase, "L1");
    AddCircuit("1", "전등", "100", "10");  // 1000 VA on L1
    QVERIFY(boardfixture::WriteCableSchedule(theApp.CompanionPath(CSevrinApp::CableWorkbook),
                                             {{"LN-1", "3", "100", "50", "25"}}));
    QVERIFY(boardfixture::WriteBusWorkbook(theApp.BusWorkbookPath(0), {{"LN-1", "12.5", "6.25"}}));
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    // By hand: 1000 VA on L1 -> 4.55 A, 100 %; 0.70 kVA; 1 A.
    QCOMPARE(m_view->TotalText(0), QStringLiteral("1000.00"));
    QCOMPARE(m_view->TotalText(4), QStringLiteral("4.55"));
    QCOMPARE(m_view->TotalText(7), QStringLiteral("100.00 %"));
    QCOMPARE(m_view->TotalText(11), QStringLiteral("0.70"));
    QCOMPARE(m_view->TotalText(12), QStringLiteral("1"));
    QCOMPARE(m_view->TotalText(16), QStringLiteral("50"));
    QCOMPARE(m_view->MaxFaultText(), QStringLiteral("12.500"));
    QCOMPARE(m_view->MinFaultText(), QStringLiteral("6.250"));
    QCOMPARE(BoardRow(0)[8], QStringLiteral("70"));
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[9], QStringLiteral("0.70"));
    // A click on the board empties the totals but not the fault currents.
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_view->TotalText(0), QString());
    QCOMPARE(m_view->MaxFaultText(), QStringLiteral("12.500"));
    QCOMPARE(m_view->DemandFactorEdit()->text(), QStringLiteral("70"));
    // No board selected: nothing computed, nothing written.
    m_view->CalcPanelBoard(5);
    QCOMPARE(m_view->TotalText(0), QString());
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestBoardScreen::CheckClosingRowsKeepTheirLoads(const QList<int>& closing, const QStringList& subtotals,
                                                     const QString& total)
{
    const QList<QStringList> listed = CircuitRows();
    m_prompt->messages.clear();
    for (int r : closing) {
        MarkCircuit(r);
        m_view->OnClickCircuitList();
        Click(V::IdModifyCircuit);
    }
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(CircuitRows(), listed);
    CheckCircuitsStored(0);

    Click(V::IdSearchMinFault);
    for (int g = 0; g < closing.size(); ++g)
        QCOMPARE(Circuit(closing[g])[CcSubtotal], subtotals[g]);
    CheckCircuitsStored(0);
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_view->TotalText(3), total);
}

void TestBoardScreen::AddBuriedPump()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    Type(V::IdIsMin, "5");
    Type(V::IdLength, "40");
    Choose(V::IdPhase, "A");
    Choose(V::IdPoles, "3");
    Choose(V::IdConductor, "FCV");
    Choose(V::IdMethod, "D");
    AddCircuit("1", "펌프", "10000", "1");
}

void TestBoardScreen::AddLn1WithTwoCircuits()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    Type(V::IdIsMin, "2");
    Choose(V::IdPhase, "L1");
    AddCircuit("1", "전등", "100", "10");  // 1000 VA on L1
    Choose(V::IdPhase, "L2");
    AddCircuit("2", "콘센트", "200", "2");  // 400 VA on L2
}

CircuitCells TestBoardScreen::StoredThirdCircuit(const QStringList& sound)
{
    CircuitCells stored;
    for (int c = 0; c < kCircuitColumnCount; ++c)
        stored[std::size_t(c)] = sound[c];
    stored[CcNo] = "3";
    stored[CcName] = "전열";
    stored[CcUnitLoad] = "56";
    stored[CcQuantity] = "10";
    stored[CcSubtotal] = "560.00";
    return stored;
}

void TestBoardScreen::CheckEveryComputingActionRefuses(const std::vector<CircuitCells>& before,
                                                       const QString& refusal, const QList<int>& buttons)
{
    for (int button : buttons) {
        m_prompt->messages.clear();
        MarkCircuit(2);
        Click(button);
        QCOMPARE(m_prompt->messages, QStringList{refusal});
        std::vector<CircuitCells> after;
        QVERIFY(ReadBoardCircuits(theApp, 0, after));
        QVERIFY(after == before);
        QCOMPARE(Circuits(), 3);
    }
}

// A stored circuit whose phase or pole count is none the form offers (written by hand, or by
// an older file): the list shows "-" for its figures with both
// verdicts "Chk" though the row holds an earlier run's IB 0.00 and OK, the totals of "계산" are
// "-" (never the sum without its 560 VA), and both say so naming the cell. The form refuses
// that phase or pole count for every action that computes a circuit, and a listed one computes
// the row again.
void TestBoardScreen::refusedPhaseShowsNoFigure_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("no phase") << int(CcPhase) << "";
    QTest::newRow("L9") << int(CcPhase) << "L9";
    QTest::newRow("lower case l1") << int(CcPhase) << "l1";
    QTest::newRow("three-phase by another name") << int(CcPhase) << "3P";
    QTest::newRow("no pole count") << int(CcPoles) << "";
    QTest::newRow("poles nan") << int(CcPoles) << "nan";
    QTest::newRow("poles 2P") << int(CcPoles) << "2P";
    // Numbers the combo does not offer: never read as three-phase.
    QTest::newRow("poles 1") << int(CcPoles) << "1";
    QTest::newRow("poles 5") << int(CcPoles) << "5";
    QTest::newRow("poles -1") << int(CcPoles) << "-1";
    QTest::newRow("poles 3.0") << int(CcPoles) << "3.0";
}

void TestBoardScreen::refusedPhaseShowsNoFigure()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    const bool phaseRefused = column == CcPhase;
    // The stored cell named: circuit row 3 lies on sheet row 9, the phase in column F, the
    // poles in M.
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 %2 (%3 \"%4\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(BoardPath(), phaseRefused ? "F9" : "M9", phaseRefused ? "Ph" : "P", text);
    // What the form says of a choice it does not hold.
    const QString typedRefusal =
        phaseRefused ? QStringLiteral("Ph 값은 L1, L2, L3, A 중 하나여야 합니다. 값을 확인하시기 바랍니다.")
                     : QStringLiteral("P 값은 2, 3, 4 중 하나여야 합니다. 값을 확인하시기 바랍니다.");
    // The form offers these phases and no other.
    QComboBox* phases = m_view->Control<QComboBox>(V::IdPhase);
    QStringList offered;
    for (int i = 0; i < phases->count(); ++i)
        offered << phases->itemText(i);
    QCOMPARE(offered, CircuitPhases());

    AddLn1WithTwoCircuits();
    QCOMPARE(Circuits(), 2);
    // Row 3 as an earlier run on no phase stored it: 560 VA, IB 0.00, OK.
    const QStringList sound = Circuit(1);
    CircuitCells stored = StoredThirdCircuit(sound);
    stored[CcPhase] = "L2";
    stored[std::size_t(column)] = text;
    stored[CcL2] = "-";
    stored[CcIb] = "0.00";
    stored[CcThermal] = stored[CcShortCircuit] = "OK";
    theApp.CabinetSizingBlock.CircuitRow = stored;
    QVERIFY(theApp.WriteCircuitRow(0, 2, false));

    // Listed: "-" and "Chk", its load kept, the other rows as stored; said once.
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(Circuits(), 3);
    const QStringList shown = Circuit(2);
    QCOMPARE(shown[column], text);
    QCOMPARE(shown[CcSubtotal], QStringLiteral("560.00"));
    for (int c : {int(CcL1), int(CcL2), int(CcL3), int(CcIb), int(CcAt), int(CcSize), 28, 52})
        QVERIFY2(shown[c] == "-", qPrintable(QString::number(c)));
    QCOMPARE(shown[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(shown[CcShortCircuit], QStringLiteral("Chk"));
    QCOMPARE(Circuit(1), sound);

    // "계산": the totals it enters are "-" and so are the stored results; said again.
    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList{said});
    for (int item : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        QVERIFY2(m_view->TotalText(item) == "-", qPrintable(QString::number(item)));
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[7], QStringLiteral("-"));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[9], QStringLiteral("-"));

    // Clicked, the row leaves the combo without a selection: "수정" and "반영하기" refuse it by
    // the field's name and store nothing.
    std::vector<CircuitCells> before;
    QVERIFY(ReadBoardCircuits(theApp, 0, before));
    MarkCircuit(2);
    m_view->OnClickCircuitList();
    QComboBox* refusedCombo = phaseRefused ? phases : m_view->Control<QComboBox>(V::IdPoles);
    QCOMPARE(refusedCombo->currentIndex(), -1);
    CheckEveryComputingActionRefuses(before, typedRefusal);
    if (QTest::currentTestFailed())
        return;

    // A listed phase and pole count compute the row: 1000 + 400 + 560 = 1960 VA, L2 = 400 +
    // 560 = 960 VA.
    m_prompt->messages.clear();
    Choose(V::IdPhase, "L2");
    Choose(V::IdPoles, "2");
    MarkCircuit(2);
    Click(V::IdModifyCircuit);
    QVERIFY(Circuit(2)[CcIb] != "-");
    QCOMPARE(Circuit(2)[CcL2], QStringLiteral("560.00"));
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_view->TotalText(3), QStringLiteral("1960.00"));
    QCOMPARE(m_view->TotalText(1), QStringLiteral("960.00"));
    CheckCircuitsStored(0);
}

// A row of a subtotal group whose 수량 cannot be read (fullwidth digits, a hand edit of the
// workbook): listing the board names its cell as every refused circuit cell is named, and the
// closing row, whose 소계 carries that row's load, shows "-" with "Chk"; "계산" gives "-"
// totals (never the 560 VA without the group) and names it again. Nothing is lost: the cell
// put right, the group's stored load is back. By hand: 56 x 10 = 560 VA; the group 100 x 2 +
// 50 x 3 + 10 x 1 = 360 VA; 920 VA.
void TestBoardScreen::unreadableGroupRowIsNamed()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    AddCircuit("1", "전등", "56", "10");
    AddSubtotalLine("2", "콘센트", "100", "2");
    Type(V::IdUnitLoad, "50");
    Type(V::IdQuantity, "3");
    Click(V::IdAddSubtotalLine);
    AddCircuit("2", "콘센트", "10", "1");
    QCOMPARE(Circuits(), 4);
    QCOMPARE(Circuit(3)[CcSubtotal], QStringLiteral("360.00"));
    const QStringList closing = Circuit(3);

    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(theApp, 0, stored));
    const auto storeLineQuantity = [&](const QString& quantity) {
        CircuitCells line = stored[2];
        line[CcQuantity] = quantity;
        theApp.CabinetSizingBlock.CircuitRow = line;
        return theApp.WriteCircuitRow(0, 2, false);
    };
    const QString fullwidth = QString::fromUtf16(u"\uff13");
    QVERIFY(storeLineQuantity(fullwidth));
    // The line is circuit row 2, on sheet row 9; 수량 in column D.
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 D9 (수량[EA] \"%2\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(BoardPath(), fullwidth);
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(Circuit(2)[CcQuantity], fullwidth);
    const QStringList shown = Circuit(3);
    for (int c : {int(CcSubtotal), int(CcL1), int(CcL2), int(CcL3), int(CcIb), int(CcAt), int(CcSize), 36, 52})
        QVERIFY2(shown[c] == "-", qPrintable(QString::number(c)));
    QCOMPARE(shown[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(shown[CcShortCircuit], QStringLiteral("Chk"));

    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList{said});
    for (int item : {0, 1, 2, 3, 11, 12})
        QVERIFY2(m_view->TotalText(item) == "-", qPrintable(QString::number(item)));
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[7], QStringLiteral("-"));

    // Put right in the file: nothing said, the closing row and the totals as before.
    QVERIFY(storeLineQuantity(QStringLiteral("3")));
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(Circuit(3), closing);
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_view->TotalText(3), QStringLiteral("920.00"));
}

// A stored circuit whose breaker type, conductor type or installation method is none the form
// offers: listing the board names the cell, and the row shows "-" with "Chk" for what rests on
// it (the size, or I2 without a factor) whatever an earlier run stored. Its load is known: the
// totals of "계산" take it (1000 + 400 + 560 = 1960 VA, L2 400 + 560 = 960 VA), and "계산"
// names the cell again. Clicked, the row leaves that combo without a selection, and every
// action that computes a circuit refuses it by the field's name.
void TestBoardScreen::refusedKindIsNamedOnTheList_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QList<int>>("dashed");
    QTest::addColumn<QString>("note");
    const QList<int> noSize = {int(CcSize), 22, 25, 37, 50, 52};
    QTest::newRow("conductor XYZ") << int(CcConductor) << "XYZ" << "S9" << "도체 TYPE" << "HFIX, FCV" << noSize << kDashed;
    QTest::newRow("conductor hfix") << int(CcConductor) << "hfix" << "S9" << "도체 TYPE" << "HFIX, FCV" << noSize << kDashed;
    QTest::newRow("no method") << int(CcMethod) << "" << "V9" << "공사방법" << "A, B, D, E" << noSize << kDashed;
    QTest::newRow("method C") << int(CcMethod) << "C" << "V9" << "공사방법" << "A, B, D, E" << noSize << kDashed;
    const QList<int> noI2 = {32, 33, 34, 35, 36};
    // Without its bar the cell holds no curve either: no instantaneous multiple (Inst., 39).
    const QList<int> noI2NoMultiple = noI2 + QList<int>{39};
    QTest::newRow("breaker ACB") << int(CcBreaker) << "ACB|10" << "L9" << "차단기 TYPE"
                                 << "MCB, RCBO, MCCB, CBR" << noI2 << kMccb3;
    QTest::newRow("breaker abc") << int(CcBreaker) << "abc" << "L9" << "차단기 TYPE"
                                 << "MCB, RCBO, MCCB, CBR" << noI2NoMultiple << kNoCurve;
    QTest::newRow("breaker MCCB without its bar") << int(CcBreaker) << "MCCB" << "L9" << "차단기 TYPE"
                                                  << "MCB, RCBO, MCCB, CBR" << noI2NoMultiple << kNoCurve;
}

void TestBoardScreen::refusedKindIsNamedOnTheList()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QFETCH(QString, caption);
    QFETCH(QString, choices);
    QFETCH(QList<int>, dashed);
    QFETCH(QString, note);
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 %2 (%3 \"%4\"). %5")
                             .arg(BoardPath(), cell, caption, text, note);
    const QString typedRefusal =
        QStringLiteral("%1 값은 %2 중 하나여야 합니다. 값을 확인하시기 바랍니다.").arg(caption, choices);

    AddLn1WithTwoCircuits();
    // Row 3 as an earlier run stored it with sound choices: 560 VA on L2, its size and I2.
    const QStringList sound = Circuit(1);
    CircuitCells stored = StoredThirdCircuit(sound);
    stored[CcL2] = "560.00";
    QVERIFY(sound[CcSize] != "-" && sound[36] != "-");
    stored[std::size_t(column)] = text;
    theApp.CabinetSizingBlock.CircuitRow = stored;
    QVERIFY(theApp.WriteCircuitRow(0, 2, false));

    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList{said});
    const QStringList shown = Circuit(2);
    QCOMPARE(shown[column], text);
    QCOMPARE(shown[CcSubtotal], QStringLiteral("560.00"));
    QCOMPARE(shown[CcL2], QStringLiteral("560.00"));
    for (int c : dashed)
        QVERIFY2(shown[c] == "-", qPrintable(QString::number(c)));
    QCOMPARE(shown[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(Circuit(1), sound);

    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList{said});
    QCOMPARE(m_view->TotalText(3), QStringLiteral("1960.00"));
    QCOMPARE(m_view->TotalText(1), QStringLiteral("960.00"));

    std::vector<CircuitCells> before;
    QVERIFY(ReadBoardCircuits(theApp, 0, before));
    MarkCircuit(2);
    m_view->OnClickCircuitList();
    const int combo = column == CcBreaker ? V::IdBreakerType : column == CcConductor ? V::IdConductor : V::IdMethod;
    QCOMPARE(m_view->Control<QComboBox>(combo)->currentIndex(), -1);
    CheckEveryComputingActionRefuses(before, typedRefusal);
}

// A circuit whose current lies beyond its breaker table, or whose IB or rating lies beyond its
// conductor table, shows "-" where no table gives a figure. Each action that shows such a row
// says why, once, in the words of the driver's warning line: "추가" and "수정" that compute it,
// listing the board and "계산". Put right by "수정", nothing is said. ISMIN 2 kA throughout.
// Two poles on L1 at 220 V: MCB.csv ends at "2,63,63,C,10": 14000 / 220 = 63.64 A has no
// MCB; 13860 / 220 = 63.00 A takes the 63 A one.
// Three poles on all phases at 380 V, IB = S / (sqrt(3) x 380) = S / 658.179; FCV; 30 degC in
// air (TDF 1), 20 degC in the ground (UGTDF "20,1"), 2.5 K.m/W (UGDF "2.5,1"), 0.6 m (UGDDF
// "0.6,1.02"). XlpeAmpacityTable.csv row "300,...": single-core A1 435 A, D1 365 A, so
// CABLE3A ends at 435 A and CABLE3D at 365 x 1.02 = 372.30 A. 200000 VA: 303.87 A, MCCB3
// 400 A ("3,400,400,2,50"); 400000 VA: 607.74 A, 630 A. A third of the load on each phase as
// stored: 66666.67 x 3 = 200000.01 VA, 133333.33 x 3 = 399999.99 VA.
void TestBoardScreen::circuitBeyondItsTableIsSaid_data()
{
    QTest::addColumn<QString>("unitLoad");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("ib");     // as listed
    QTest::addColumn<QString>("size");   // as listed: "-" where no table gives one
    QTest::addColumn<QString>("total");  // the board's total load after "계산"
    QTest::addColumn<QString>("said");   // the line, after its row; "" for none
    // Whether 반영하기 of 240 mm2 says it still: a breaker that ran out leaves every figure
    // "-"; a size chosen by hand is no size the conductor table had to give.
    QTest::addColumn<bool>("overManualSize");
    const QString breaker = QStringLiteral("차단기 표를 넘는 전류입니다: %1 시트 LN-1 7행 (%2). "
                                           "이 행의 결과와 분전반의 합계는 \"-\"입니다.");
    const QString conductor = QStringLiteral("도체 표를 넘는 전류입니다: %1 시트 LN-1 7행 (%2). "
                                             "이 행의 도체 굵기와 그에 따른 결과는 \"-\"이고 "
                                             "ATTH, ATSC는 \"Chk\"입니다.");
    QTest::newRow("MCB 2P beyond 63 A")
        << "14000" << "L1" << "MCB" << "2" << "A" << "-" << "-" << "-"
        << breaker.arg("%1", "IB 63.64 A, MCB 표의 최대 정격 63.00 A") << true;
    QTest::newRow("MCB 2P at 63 A")
        << "13860" << "L1" << "MCB" << "2" << "A" << "63.00" << "16.00" << "13860.00" << "" << false;
    QTest::newRow("rating beyond CABLE3D")
        << "200000" << "A" << "MCCB" << "3" << "D" << "303.87" << "-" << "200000.01"
        << conductor.arg("%1", "AT 400.00 A, CABLE3D 표의 최대 허용전류 372.30 A") << false;
    QTest::newRow("IB beyond CABLE3D")
        << "400000" << "A" << "MCCB" << "3" << "D" << "607.74" << "-" << "399999.99"
        << conductor.arg("%1", "IB 607.74 A, CABLE3D 표의 최대 허용전류 372.30 A") << false;
    QTest::newRow("within CABLE3A")
        << "200000" << "A" << "MCCB" << "3" << "A" << "303.87" << "300.00" << "200000.01" << "" << false;
}

void TestBoardScreen::circuitBeyondItsTableIsSaid()
{
    QFETCH(QString, unitLoad);
    QFETCH(QString, phase);
    QFETCH(QString, type);
    QFETCH(QString, poles);
    QFETCH(QString, method);
    QFETCH(QString, ib);
    QFETCH(QString, size);
    QFETCH(QString, total);
    QFETCH(QString, said);
    QFETCH(bool, overManualSize);
    const QStringList expected = said.isEmpty() ? QStringList() : QStringList{said.arg(BoardPath())};

    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    Type(V::IdIsMin, "2");
    Choose(V::IdPhase, phase);
    Choose(V::IdBreakerType, type);
    Choose(V::IdPoles, poles);
    Choose(V::IdConductor, "FCV");
    Choose(V::IdMethod, method);
    m_prompt->messages.clear();
    AddCircuit("1", "동력", unitLoad, "1");
    QCOMPARE(m_prompt->messages, expected);
    QCOMPARE(Circuits(), 1);
    QCOMPARE(Circuit(0)[CcIb], ib);
    QCOMPARE(Circuit(0)[CcSize], size);
    CheckCircuitsStored(0);

    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, expected);

    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, expected);
    QCOMPARE(m_view->TotalText(3), total);

    m_prompt->messages.clear();
    MarkCircuit(0);
    Click(V::IdModifyCircuit);
    QCOMPARE(m_prompt->messages, expected);
    QCOMPARE(Circuit(0)[CcSize], size);

    m_prompt->messages.clear();
    Choose(V::IdManualSize, "240");
    MarkCircuit(0);
    Click(V::IdApplyManualSize);
    QCOMPARE(m_prompt->messages, overManualSize ? expected : QStringList());
    QCOMPARE(Circuit(0)[CcSize], overManualSize ? QStringLiteral("-") : QStringLiteral("240.00"));

    // 1200 VA (400 VA a phase on three): within every table, nothing said.
    m_prompt->messages.clear();
    Type(V::IdUnitLoad, "1200");
    MarkCircuit(0);
    Click(V::IdModifyCircuit);
    QVERIFY(Circuit(0)[CcSize] != "-");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_view->TotalText(3), QStringLiteral("1200.00"));
}

void TestBoardScreen::linkedLoadsAndSearch()
{
    QVERIFY(LinkedBoards());
    AddCircuit("1", "전등", "56", "10");
    Click(V::IdAddSubtotalLine);
    Click(V::IdImportLinkedLoads);
    QCOMPARE(m_prompt->messages.last(), QStringLiteral("동력 1, 부하 1가 연계 되었습니다."));
    QCOMPARE(Circuits(), 4);
    QCOMPARE(Circuit(2).mid(0, 5), (QStringList{"PNL", "MCC-1", "12000", "1", "12000"}));
    QCOMPARE(Circuit(3).mid(0, 2), (QStringList{"PNL", "LN-2"}));
    const QStringList line = Circuit(1);
    const QStringList pnl = Circuit(2);

    Click(V::IdSearchMinFault);
    QCOMPARE(m_prompt->messages.last(),
             QStringLiteral("부하 4에 고장 전류 계산 값 1 (분전반 0, 일반 1을\n 참조 하여 재계산 되었습니다."));
    QCOMPARE(Circuit(0)[CcIsMin], QStringLiteral("3.250"));
    // The open subtotal line and the linked panel keep their texts.
    QCOMPARE(Circuit(1), line);
    QCOMPARE(Circuit(2), pnl);
    CheckCircuitsStored(0);
}

void TestBoardScreen::clickCopiesRowIntoInputs()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    Choose(V::IdBreakerType, "MCB");
    Choose(V::IdCurve, "D");
    Choose(V::IdPhase, "L3");
    AddCircuit("7", "전열", "300", "2");
    Type(V::IdNo, "");
    Choose(V::IdBreakerType, "CBR");
    MarkCircuit(0);
    m_view->OnClickCircuitList();
    QCOMPARE(m_view->Control<QLineEdit>(V::IdNo)->text(), QStringLiteral("7"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdBreakerType)->currentText(), QStringLiteral("MCB"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdCurve)->currentText(), QStringLiteral("D"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdPhase)->currentText(), QStringLiteral("L3"));
    // A linked panel row has no breaker, phase or conductor: those combos show nothing.
    theApp.CabinetSizingBlock.CircuitRow = MakeLinkedPanelRow("LN-5", "100");
    QVERIFY(theApp.WriteCircuitRow(0, 1, false));
    m_view->LoadCircuits(0);
    MarkCircuit(1);
    m_view->OnClickCircuitList();
    for (int id : {V::IdBreakerType, V::IdCurve, V::IdPhase, V::IdPoles, V::IdConductor, V::IdMethod})
        QCOMPARE(m_view->Control<QComboBox>(id)->currentIndex(), -1);
}

void TestBoardScreen::failedStoreReloadsAndNamesWorkbook()
{
    AddBoard("LN-1");
    m_view->SelectPanelBoard(0);
    AddCircuit("1", "전등", "56", "10");
    // The workbook is replaced by something that cannot be read: the add fails, says so, and
    // the lists show what the file holds (nothing), while the file is left as it is.
    companion::DropCache();
    QFile junk(BoardPath());
    QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not a workbook");
    junk.close();
    AddCircuit("2", "콘센트", "100", "1");
    QVERIFY(m_prompt->messages.last().contains(BoardPath()));
    QCOMPARE(Circuits(), 0);
    QCOMPARE(Boards(), 0);
    QVERIFY(junk.open(QIODevice::ReadOnly));
    QCOMPARE(junk.readAll(), QByteArray("not a workbook"));
}

void TestBoardScreen::insertBeforeShownBoardKeepsItsResults()
{
    // The circuits of LN-2 are shown; "+" before it moves LN-2 one place down. "계산" must
    // still compute and store LN-2, not the inserted board in its old place.
    AddBoard("LN-1");
    AddBoard("LN-2");
    m_view->SelectPanelBoard(1);
    Choose(V::IdPhase, "L1");
    AddCircuit("1", "전등", "100", "5");
    MarkBoard(0);
    Click(V::IdInsertBoard);
    QCOMPARE(m_view->BoardIndex(), 2);
    m_view->DemandFactorEdit()->setText("100");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QVERIFY(theApp.ReadPanelBoardSheet(2));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[0], QStringLiteral("LN-2"));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[7], QStringLiteral("500.00"));
    QVERIFY(theApp.ReadPanelBoardSheet(0));
    QCOMPARE(theApp.CabinetSizingBlock.PanelBoardRecord()[0], QStringLiteral("_____"));
    QVERIFY(theApp.CabinetSizingBlock.PanelBoardRecord()[7].isEmpty());
    // New circuits go to LN-2's sheet as well.
    AddCircuit("2", "전열", "200", "1");
    CheckCircuitsStored(2);
}

// A board whose sheet holds 1005 circuits (the list takes 1000): the list says so once when the
// board is shown, "추가" is refused, and a delete lists the circuit that moved up, so circuits
// 1001..1005 stay in the file whatever the screen stores.
void TestBoardScreen::circuitsPastTheLimitStayInTheWorkbook()
{
    AddBoard("LN-1");
    {
        CompanionBatch batch;
        for (int k = 0; k < kMaxBoardCircuits + 5; ++k) {
            CircuitCells& row = theApp.CabinetSizingBlock.CircuitRow;
            row = {};
            row[CcNo] = QString::number(k + 1);
            row[CcName] = (k < kMaxBoardCircuits ? QStringLiteral("C-%1") : QStringLiteral("TAIL-%1")).arg(k + 1);
            row[CcUnitLoad] = QStringLiteral("100");
            row[CcQuantity] = QStringLiteral("1");
            QVERIFY(theApp.WriteCircuitRow(0, k, false));
        }
        QVERIFY(batch.finish());
    }
    // Load names of list rows first.. as the file holds them (circuits start at sheet row 6).
    const auto stored = [this](int first, int count) {
        QStringList names;
        Book book;
        if (book.load(BoardPath()))
            for (int r = first; r < first + count; ++r)
                names << companion::CellText(*book.getSheet(0), 6 + r, CcName);
        return names;
    };
    const QStringList tail = {"TAIL-1001", "TAIL-1002", "TAIL-1003", "TAIL-1004", "TAIL-1005", ""};
    QCOMPARE(stored(kMaxBoardCircuits, 6), tail);

    const QString message = companion::RowLimitMessage(BoardPath(), kMaxBoardCircuits);
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList{message});
    QCOMPARE(Circuits(), kMaxBoardCircuits);

    m_prompt->messages.clear();
    AddCircuit("1001", "새 회로", "100", "1");
    QCOMPARE(m_prompt->messages, QStringList{"분전반 회로는 최대 1000개까지 입력할 수 있습니다."});
    QCOMPARE(stored(kMaxBoardCircuits, 6), tail);

    m_prompt->messages.clear();
    MarkCircuit(1);
    Click(V::IdDeleteCircuit);
    QCOMPARE(m_prompt->messages, QStringList{message});  // 1004 circuits: still more than 1000
    QCOMPARE(Circuits(), kMaxBoardCircuits);
    QCOMPARE(Circuit(kMaxBoardCircuits - 1).value(CcName), QStringLiteral("TAIL-1001"));
    QCOMPARE(stored(kMaxBoardCircuits - 1, 6), tail.mid(0, 5) + QStringList{""});
    QCOMPARE(stored(0, 3), (QStringList{"C-1", "C-3", "C-4"}));
}

// One action of several stores whose later store fails: the files keep nothing of it, the lists
// stay as they were and the failure is named, as for any failed store.
void TestBoardScreen::failedLaterStepStoresNothingOfTheAction_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("circuit");
    // The opens of "_20" to change it that succeed before the refused one.
    QTest::addColumn<int>("allowed");
    // The new sheet is added, its demand factor is refused.
    QTest::newRow("add board") << int(V::IdAddBoard) << -1 << -1 << 1;
    QTest::newRow("insert board") << int(V::IdInsertBoard) << 1 << -1 << 1;
    // Sheet and demand factor stored, the first circuit stored, the second refused.
    QTest::newRow("copy board") << int(V::IdCopyBoard) << 0 << -1 << 3;
    // The group's head goes, its closing row is refused.
    QTest::newRow("delete circuit group") << int(V::IdDeleteCircuit) << -1 << 1 << 1;
    // MCC-1 linked, LN-2 refused.
    QTest::newRow("linked loads") << int(V::IdImportLinkedLoads) << -1 << -1 << 1;
    // The first row found on "LN-1 BUS" stored, the next refused.
    QTest::newRow("fault-current search") << int(V::IdSearchMinFault) << -1 << -1 << 1;
}

void TestBoardScreen::failedLaterStepStoresNothingOfTheAction()
{
    QFETCH(int, button);
    QFETCH(int, board);
    QFETCH(int, circuit);
    QFETCH(int, allowed);
    QVERIFY(LinkedBoardsWithGroup());
    AddCircuit("3", "동력", "1000", "1");
    QCOMPARE(Circuits(), 4);
    m_view->DemandFactorEdit()->setText("85");
    Type(V::IdBoardName, "LN-3");
    QVERIFY(m_prompt->messages.isEmpty());

    const QMap<QString, QByteArray> before = FolderSnapshot(m_project->path());
    const QList<QStringList> boards = BoardRows();
    const QList<QStringList> circuits = CircuitRows();
    if (board >= 0)
        MarkBoard(board);
    if (circuit >= 0)
        MarkCircuit(circuit);
    {
        WorkbookWritesRefusedAfter refusal(BoardPath(), allowed);
        Click(button);
        QCOMPARE(refusal.refused(), 1);
    }
    QCOMPARE(m_prompt->messages, QStringList{"분전반 파일을 저장하지 못했습니다.\n" + BoardPath()});
    QCOMPARE(ChangedEntries(before, FolderSnapshot(m_project->path())), QStringList());
    QCOMPARE(BoardRows(), boards);
    QCOMPARE(CircuitRows(), circuits);
    CheckCircuitsStored(0);
}

bool TestBoardScreen::LinkedBoardsWithGroup()
{
    if (!LinkedBoards())
        return false;
    AddCircuit("1", "전등", "56", "10");
    AddSubtotalLine("2", "콘센트", "100", "2");
    AddCircuit("2", "콘센트", "10", "1");
    return Circuits() == 3 && Circuit(2)[CcSubtotal] == QLatin1String("210.00");
}

bool TestBoardScreen::GroupWithHeadLoad(const QString& headLoad)
{
    return LinkedBoardsWithGroup() && StoreCircuitCell(1, CcUnitLoad, headLoad);
}

bool TestBoardScreen::StoreCircuitCell(int row, int column, const QString& text)
{
    std::vector<CircuitCells> stored;
    if (!ReadBoardCircuits(theApp, 0, stored) || int(stored.size()) <= row)
        return false;
    theApp.CabinetSizingBlock.CircuitRow = stored[std::size_t(row)];
    theApp.CabinetSizingBlock.CircuitRow[std::size_t(column)] = text;
    if (!theApp.WriteCircuitRow(0, row, false))
        return false;
    m_view->SelectPanelBoard(0);
    return true;
}

// "ISMIN Search" over that group when the closing row cannot be computed: the head's 용량
// cannot be read, or the 소계 stored by hand is a load no CBR of the table serves (by hand:
// 200000 VA / 220 V = 909.09 A, above the largest CBR of data/CBR.csv, 800 A). The row is computed so and shows "-", as does "계산", but the
// 소계 stays as stored, so that once the cell is put right the row computes again with the
// fault current found (the bus "LN-1 BUS", 3.25 kA) and the board sums 560 + 210 = 770 VA.
void TestBoardScreen::searchKeepsTheGroupLoadItCannotUse_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("storedSubtotal");
    QTest::newRow("head 용량 C8") << 1 << int(CcUnitLoad) << "300x" << "100" << "210.00";
    QTest::newRow("closing 소계 E9 beyond every CBR") << 2 << int(CcSubtotal) << "200000.00" << "210.00"
                                                   << "200000.00";
}

void TestBoardScreen::searchKeepsTheGroupLoadItCannotUse()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, bad);
    QFETCH(QString, mended);
    QFETCH(QString, storedSubtotal);
    QVERIFY(GroupWithHeadLoad("100"));
    QVERIFY(StoreCircuitCell(row, column, bad));
    Click(V::IdSearchMinFault);
    QCOMPARE(Circuit(2)[CcSubtotal], QStringLiteral("-"));
    QCOMPARE(Circuit(2)[CcIb], QStringLiteral("-"));
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(theApp, 0, stored));
    QCOMPARE(stored[2][CcSubtotal], storedSubtotal);
    QCOMPARE(stored[2][CcIsMin], QStringLiteral("3.250"));
    m_view->SelectPanelBoard(0);
    QCOMPARE(Circuit(2)[CcSubtotal], QStringLiteral("-"));
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_view->TotalText(3), QStringLiteral("-"));

    QVERIFY(StoreCircuitCell(row, column, mended));
    Click(V::IdSearchMinFault);
    QCOMPARE(Circuit(2)[CcSubtotal], QStringLiteral("210.00"));
    // By hand: 210 VA / 220 V = 0.95 A.
    QCOMPARE(Circuit(2)[CcIb], QStringLiteral("0.95"));
    CheckCircuitsStored(0);
    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_view->TotalText(3), QStringLiteral("770.00"));
}

// The same group: "수정" of its closing row, "소계처리", and "추가" after the group's open line
// (its closing row stored as a line of 50 VA x 3 instead) would compute a closing row with a
// group load nobody knows. Each names the cell, says what it did not do and stores nothing.
void TestBoardScreen::closingRowOfAnUnreadableGroupIsNotStored_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("수정") << int(V::IdModifyCircuit);
    // The group's closing row stored over by a line: the group is open again. (After a closing
    // row, a new closing row has no group to carry.)
    QTest::newRow("소계처리 after the open line") << int(V::IdCloseSubtotalGroup);
    QTest::newRow("추가 after the open line") << int(V::IdAddCircuit);
}

void TestBoardScreen::closingRowOfAnUnreadableGroupIsNotStored()
{
    QFETCH(int, button);
    QVERIFY(GroupWithHeadLoad("300x"));
    if (button != V::IdModifyCircuit) {
        CircuitCells line;
        line[CcName] = QStringLiteral("콘센트");
        line[CcUnitLoad] = QStringLiteral("50");
        line[CcQuantity] = QStringLiteral("3");
        theApp.CabinetSizingBlock.CircuitRow = line;
        QVERIFY(theApp.WriteCircuitRow(0, 2, false));
        m_view->SelectPanelBoard(0);
        Type(V::IdNo, QString());
    }
    std::vector<CircuitCells> before;
    QVERIFY(ReadBoardCircuits(theApp, 0, before));
    CheckEveryComputingActionRefuses(
        before,
        QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 C8 (용량[VA] \"300x\"). 그룹의 부하를 "
                       "알 수 없어 소계 행을 계산하지도 저장하지도 않았습니다. 이 값을 고친 뒤 다시 하시기 "
                       "바랍니다.")
            .arg(BoardPath()),
        {button});
}

// A cell is named only where a figure rests on it: below the board's one circuit (1500 VA x 2
// on L1 = 3000 VA, by hand) a row holding only a blank key, or the head of a group no closing
// row follows, whose 용량 cannot be read. Listing the board and "계산" say nothing, and the
// totals are the circuit's.
void TestBoardScreen::cellNoFigureRestsOnIsNotNamed_data()
{
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unitLoad");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("blank key, a space") << "" << " " << "" << "";
    QTest::newRow("blank key, U+FEFF") << "" << QString(QChar(0xfeff)) << "" << "";
    QTest::newRow("open head 용량 300x") << "2" << "콘센트" << "300x" << "2";
    QTest::newRow("open head 수량 1.5") << "2" << "콘센트" << "150" << "1.5";
}

void TestBoardScreen::cellNoFigureRestsOnIsNotNamed()
{
    QFETCH(QString, no);
    QFETCH(QString, name);
    QFETCH(QString, unitLoad);
    QFETCH(QString, quantity);
    AddBoard("LN-2", "1P3W");
    m_view->SelectPanelBoard(0);
    Type(V::IdIsMin, "2");
    Choose(V::IdPhase, "L1");
    AddCircuit("1", "전열", "1500", "2");
    QCOMPARE(Circuits(), 1);
    CircuitCells row;
    row[CcNo] = no;
    row[CcName] = name;
    row[CcUnitLoad] = unitLoad;
    row[CcQuantity] = quantity;
    theApp.CabinetSizingBlock.CircuitRow = row;
    QVERIFY(theApp.WriteCircuitRow(0, 1, false));

    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    m_view->SelectPanelBoard(0);
    QCOMPARE(Circuits(), 2);
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(m_view->BoardIndex());
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_view->TotalText(3), QStringLiteral("3000.00"));
}

bool TestBoardScreen::AddLayout(const QStringList& layout)
{
    Type(V::IdIsMin, "2");
    Choose(V::IdPhase, "L1");
    QString head;
    for (const QString& token : layout) {
        const QString kind = token.left(1);
        const QString no = token.mid(1, token.indexOf('/') - 1);
        const QStringList load = token.mid(token.indexOf('/') + 1).split('x');
        const int before = Circuits();
        if (kind == "K" || kind == "D" || kind == "M") {
            const int r = token.mid(1).toInt();
            MarkCircuit(r);
            if (kind == "D") {
                Click(V::IdDeleteCircuit);
                continue;
            }
            m_view->OnClickCircuitList();
            head = Circuit(r)[CcNo];
            if (kind == "M")
                Click(V::IdModifyCircuit);
            continue;
        }
        if (kind == "C") {
            head = no;
            AddCircuit(no, "부하" + no, load[0], load[1]);
        } else if (kind == "H") {
            head = no;
            AddSubtotalLine(no, "그룹" + no, load[0], load[1]);
        } else if (kind == "L") {
            AddSubtotalLine(head, "그룹" + head, load[0], load[1]);
        } else if (kind == "X") {
            AddCircuit(head, "그룹" + head, load[0], load[1]);
        } else {
            Type(V::IdNo, head);
            Type(V::IdLoadName, "그룹" + head);
            Type(V::IdUnitLoad, load[0]);
            Type(V::IdQuantity, load[1]);
            m_view->OnCloseSubtotalGroup();
        }
        if (Circuits() != before + 1)
            return false;
    }
    return true;
}

// Subtotal groups of two, three and more rows, at the list's end, before a circuit and side by
// side. Each closing row carries 용량 x 수량 of its group's rows, head included, above its own
// (`subtotals`, by hand). "수정" on a closing row picked from the list, nothing typed, stores
// it as it was; the ISMIN search keeps each group's load; "+" on a line puts a line of 1 VA into
// the group (said to need its 소계 again), which "수정" of the closing row then carries; "삭제"
// on a head takes its group and nothing else. "계산" sums the same board throughout.
void TestBoardScreen::everyActionKeepsAGroupsLoad_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("subtotals");  // of the closing rows, in order
    // 100 x 3 + 100 x 1 = 400.
    QTest::newRow("two rows, at the end") << QStringList{"C1/56x10", "H2/100x3", "X/100x1"}
                                          << QStringList{"400.00"};
    // 100 x 3 + 50 x 2 + 100 x 1 = 500 (IB 500 / 220 = 2.27 A).
    QTest::newRow("three rows, at the end") << QStringList{"C1/56x10", "H2/100x3", "L/50x2", "X/100x1"}
                                            << QStringList{"500.00"};
    QTest::newRow("three rows, before a circuit")
        << QStringList{"C1/56x10", "H2/100x3", "L/50x2", "X/100x1", "C3/1000x1"} << QStringList{"500.00"};
    // 100 + 40 + 30 + 50 + 10 = 230, closed by "소계처리", first on the list.
    QTest::newRow("five rows, 소계처리") << QStringList{"H1/100x1", "L/20x2", "L/30x1", "L/10x5", "P/5x2"}
                                        << QStringList{"230.00"};
    // 200 + 10 + 10 = 220; 200 + 40 + 5 = 245.
    QTest::newRow("adjacent groups")
        << QStringList{"H1/100x2", "L/10x1", "X/10x1", "H2/200x1", "L/20x2", "X/5x1"}
        << QStringList{"220.00", "245.00"};
}

void TestBoardScreen::everyActionKeepsAGroupsLoad()
{
    QFETCH(QStringList, layout);
    QFETCH(QStringList, subtotals);
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout(layout));
    QList<int> closing;
    for (int r = 0; r < Circuits(); ++r)
        if (Circuit(r)[CcNo].isEmpty() && !Circuit(r)[CcSubtotal].isEmpty())
            closing << r;
    QCOMPARE(closing.size(), subtotals.size());
    for (int g = 0; g < closing.size(); ++g)
        QCOMPARE(Circuit(closing[g])[CcSubtotal], subtotals[g]);
    CheckCircuitsStored(0);
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    const QString total = m_view->TotalText(3);
    CheckClosingRowsKeepTheirLoads(closing, subtotals, total);

    // "+" on the last group's first line, or on its closing row where it has none.
    const int last = closing.last();
    const int line = Circuit(last - 1)[CcNo].isEmpty() ? last - 1 : last;
    m_prompt->messages.clear();
    MarkCircuit(line);
    Click(V::IdInsertCircuit);
    QCOMPARE(m_prompt->messages, QStringList{kRecalc});
    MarkCircuit(last + 1);
    m_view->OnClickCircuitList();
    Click(V::IdModifyCircuit);
    QCOMPARE(Circuit(last + 1)[CcSubtotal],
             QString::number(subtotals.last().toDouble() + 1.0, 'f', 2));
    CheckCircuitsStored(0);

    // The first group's head: the rows up to its closing row go, nothing after it.
    closing.clear();
    for (int r = 0; r < Circuits(); ++r)
        if (Circuit(r)[CcNo].isEmpty() && !Circuit(r)[CcSubtotal].isEmpty())
            closing << r;
    int head = closing.first();
    while (Circuit(head)[CcNo].isEmpty())
        --head;
    const int rows = Circuits();
    const QStringList after = closing.first() + 1 < rows ? Circuit(closing.first() + 1) : QStringList();
    MarkCircuit(head);
    Click(V::IdDeleteCircuit);
    QCOMPARE(Circuits(), rows - (closing.first() - head + 1));
    if (!after.isEmpty())
        QCOMPARE(Circuit(head), after);
    CheckCircuitsStored(0);
}

// The board: circuit 1 and the group head NO. 2 (100 VA x 3), its line (50 VA x 2) and
// its closing row (100 VA x 1, 소계 500 VA). A search run while the line's 용량 C9 cannot be read
// stores the closing row's figures "-" (its 소계 kept). With C9 put back, listing the board says
// which stored "-" "계산" computes again, and "계산" gives what the unedited board gives, the
// closing row's figures included (by hand: 500 VA / 220 V = 2.27 A).
void TestBoardScreen::calcAfterAMendGivesTheUneditedResults()
{
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout({"C1/56x10", "H2/100x3", "L/50x2", "X/100x1"}));
    Click(V::IdSearchMinFault);
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    QStringList unedited;
    for (int item : {0, 1, 2, 3, 11, 12})
        unedited << m_view->TotalText(item);
    const QStringList closing = Circuit(3);
    QCOMPARE(closing[CcIb], QStringLiteral("2.27"));

    QVERIFY(StoreCircuitCell(2, CcUnitLoad, "300x"));
    Click(V::IdSearchMinFault);
    QCOMPARE(Circuit(3)[CcIb], QStringLiteral("-"));
    QVERIFY(StoreCircuitCell(2, CcUnitLoad, "50"));
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].contains(QStringLiteral("셀 J10 (IB[A] \"-\")")),
             qPrintable(m_prompt->messages[0]));

    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList());
    QStringList totals;
    for (int item : {0, 1, 2, 3, 11, 12})
        totals << m_view->TotalText(item);
    QCOMPARE(totals, unedited);
    QCOMPARE(Circuit(3), closing);
    CheckCircuitsStored(0);
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList());
}

// A group no breaker of its table serves: head 100000 VA x 2 and a closing row of 10 VA on a
// CBR, by hand 200010 VA / 220 V = 909.14 A, above the largest CBR of data/CBR.csv (800 A). The
// "추가" that closes it stores the group's load as entered and says the breaker line as the
// driver does; listing names no cell. Mended through the head's "수정" and the closing row's
// "수정": 100 x 2 + 10 = 210 VA, 0.95 A.
void TestBoardScreen::closingAddStoresTheGroupLoadBeyondEveryBreaker()
{
    QVERIFY(LinkedBoards());
    Choose(V::IdBreakerType, "CBR");
    m_prompt->messages.clear();
    QVERIFY(AddLayout({"H2/100000x2", "X/10x1"}));
    const QString beyond = QStringLiteral("차단기 표를 넘는 전류입니다: %1 시트 LN-1 8행 (IB 909.14 A, CBR 표의 최대 "
                                          "정격 800.00 A). 이 행의 결과와 분전반의 합계는 \"-\"입니다.")
                               .arg(BoardPath());
    QCOMPARE(m_prompt->messages, QStringList{beyond});
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(theApp, 0, stored));
    QCOMPARE(stored[1][CcSubtotal], QStringLiteral("200010.00"));
    QCOMPARE(stored[1][CcIb], QStringLiteral("-"));
    QCOMPARE(Circuit(1)[CcIb], QStringLiteral("-"));
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList{beyond});

    MarkCircuit(0);
    m_view->OnClickCircuitList();
    Type(V::IdUnitLoad, "100");
    Click(V::IdModifyCircuit);
    MarkCircuit(1);
    m_view->OnClickCircuitList();
    Click(V::IdModifyCircuit);
    QCOMPARE(Circuit(1)[CcSubtotal], QStringLiteral("210.00"));
    QCOMPARE(Circuit(1)[CcIb], QStringLiteral("0.95"));
    CheckCircuitsStored(0);
}

// A row of only a blank key inside a group, between its head (100 VA x 3) and its closing row
// (100 VA x 1): a line carrying no load. Nothing is named, the closing row carries 400 VA, as
// without the row, and so do "수정" and "계산".
void TestBoardScreen::blankRowInsideAGroupCarriesNoLoad()
{
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout({"C1/56x10", "H2/100x3", "X/100x1"}));
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    const QString total = m_view->TotalText(3);
    std::vector<CircuitCells> rows;
    QVERIFY(ReadBoardCircuits(theApp, 0, rows));
    CircuitCells blank;
    blank[CcName] = QStringLiteral(" ");
    rows.insert(rows.begin() + 2, blank);
    QVERIFY(boardfixture::WriteCircuitRows(theApp, 0, rows));
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    QCOMPARE(Circuits(), 4);
    MarkCircuit(3);
    m_view->OnClickCircuitList();
    Click(V::IdModifyCircuit);
    QCOMPARE(Circuit(3)[CcSubtotal], QStringLiteral("400.00"));
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(m_view->TotalText(3), total);
}

// A group's line holds no 거리: "수정" of it, with a new 용량, takes the line without asking for
// one and says that the 소계 is to be computed again.
void TestBoardScreen::modifyOnAGroupLineAsksForNoLength()
{
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout({"H2/100x3", "L/50x2", "X/100x1"}));
    m_prompt->messages.clear();
    MarkCircuit(1);
    m_view->OnClickCircuitList();
    QCOMPARE(m_view->Control<QLineEdit>(V::IdLength)->text(), QString());
    Type(V::IdUnitLoad, "60");
    Click(V::IdModifyCircuit);
    QCOMPARE(m_prompt->messages, QStringList{kRecalc});
    QCOMPARE(Circuit(1)[CcUnitLoad], QStringLiteral("60"));
    CheckCircuitsStored(0);
}

// A group of four rows (head NO. 2 on sheet row 8, lines on rows 9 and 10, the closing row on
// row 11), one of whose 용량 or 수량 cannot be read: "수정" of the closing row, and "반영하기" of a
// size on it, names the cell, says what it did not do and stores nothing, wherever in the
// group the cell is.
void TestBoardScreen::modifyRefusesAnUnreadableRowOfALongGroup_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("cell");
    QTest::newRow("head 용량 C8") << 1 << int(CcUnitLoad) << "300x" << "C8 (용량[VA] \"300x\")";
    QTest::newRow("first line 수량 D9") << 2 << int(CcQuantity) << "1.5" << "D9 (수량[EA] \"1.5\")";
    QTest::newRow("second line 용량 C10") << 3 << int(CcUnitLoad) << "abc" << "C10 (용량[VA] \"abc\")";
}

void TestBoardScreen::modifyRefusesAnUnreadableRowOfALongGroup()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, bad);
    QFETCH(QString, cell);
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout({"C1/56x10", "H2/100x3", "L/50x2", "L/20x1", "X/100x1"}));
    QVERIFY(StoreCircuitCell(row, column, bad));
    std::vector<CircuitCells> before;
    QVERIFY(ReadBoardCircuits(theApp, 0, before));
    const QList<QStringList> listed = CircuitRows();
    for (int button : {V::IdModifyCircuit, V::IdApplyManualSize}) {
        m_prompt->messages.clear();
        MarkCircuit(4);
        m_view->OnClickCircuitList();
        Choose(V::IdManualSize, "6");
        Click(button);
        QCOMPARE(m_prompt->messages,
                 QStringList{QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 LN-1 셀 %2. 그룹의 부하를 알 수 없어 "
                                            "소계 행을 계산하지도 저장하지도 않았습니다. 이 값을 고친 뒤 다시 "
                                            "하시기 바랍니다.")
                                 .arg(BoardPath(), cell)});
        std::vector<CircuitCells> after;
        QVERIFY(ReadBoardCircuits(theApp, 0, after));
        QVERIFY(after == before);
        QCOMPARE(CircuitRows(), listed);
    }
}

// An installation condition the project file holds outside its list (a hand edit): listing
// the board names its key once and shows "-" and "Chk" on each circuit whose conductor table
// takes its factor, never the figures an earlier run stored on a known condition; the others
// keep theirs. By hand (IEC 60364-5-52, the library's XLPE three-core columns): 10 kVA
// three-phase, 15.19 A, MCCB 16 A, 4 mm2 for SSC; buried (D1, 36 A x 1.00 x 1.00 x 1.02) IZ
// 36.72 A, on the tray (E, 42 A x 1.00 x 0.73) IZ 30.66 A.
void TestBoardScreen::unreadableConditionShowsNoStoredFigure_data()
{
    QTest::addColumn<int>("condition");  // InstallConditionIndex position
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("unsized");    // the circuit left without a size
    QTest::newRow("ground ambient") << 1 << "IDC_PRO_2_3_COMBO2" << "지중 주위온도" << 0;
    QTest::newRow("tray tiers") << 2 << "IDC_PRO_2_3_COMBO3" << "트레이 단수" << 1;
    QTest::newRow("soil resistivity") << 3 << "IDC_PRO_2_3_COMBO4" << "토양 열저항률" << 0;
    QTest::newRow("burial depth") << 4 << "IDC_PRO_2_3_COMBO5" << "매설깊이" << 0;
}

void TestBoardScreen::unreadableConditionShowsNoStoredFigure()
{
    QFETCH(int, condition);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(int, unsized);
    AddBuriedPump();
    Choose(V::IdMethod, "E");
    AddCircuit("2", "팬", "10000", "1");
    QCOMPARE(Circuits(), 2);
    QCOMPARE(Circuit(0)[49], QStringLiteral("36.72"));
    QCOMPARE(Circuit(1)[49], QStringLiteral("30.66"));
    const QStringList sound[] = {Circuit(0), Circuit(1)};

    // The project file holding "abc" for the condition, as a load of it reads it.
    auto& held = theApp.CabinetSizingBlock.InstallConditionIndex[std::size_t(condition)];
    const int before = held;
    held = -1;
    theApp.StoredConditionKeys.choiceTexts.insert(key, QStringLiteral("abc"));
    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    const QStringList shown[] = {Circuit(0), Circuit(1)};
    const QStringList said = m_prompt->messages;
    // "계산" shows the circuits as listing the board does.
    m_view->CalcPanelBoard(0);
    const QStringList calculated[] = {Circuit(0), Circuit(1)};
    held = before;
    theApp.StoredConditionKeys.choiceTexts.remove(key);

    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 %2 (%3 \"abc\"). "
                                             "이 값에 따른 결과는 \"-\"입니다.")
                                  .arg(theApp.ProjectPathTable.CurrentProjectPath, key, caption)),
             qPrintable(said[0]));
    QCOMPARE(shown[1 - unsized], sound[1 - unsized]);
    QCOMPARE(calculated[0], shown[0]);
    QCOMPARE(calculated[1], shown[1]);
    const QStringList& row = shown[unsized];
    for (int c : {int(CcSize), 37, 41, 49, 50, 52, 53})
        QVERIFY2(row[c] == "-", qPrintable(QStringLiteral("column %1: %2").arg(c).arg(row[c])));
    QCOMPARE(row[CcThermal], QStringLiteral("Chk"));
    QCOMPARE(row[CcShortCircuit], QStringLiteral("Chk"));
    for (int c : {int(CcSubtotal), int(CcIb), int(CcAt)})
        QCOMPARE(row[c], sound[unsized][c]);
}

// A closing row carries the rows above it up to its group's head and never a row that holds a
// 소계 of its own (a computed circuit, another closing row): that load is on its own breaker
// already. The three ways the window leads there, each by hand on L1 with circuit 1 of 200 VA:
// - 추가 of NO. 2 (100 VA x 3 = 300), then under NO. 2 소계추가 (50 x 2) and 추가 (100 x 1): the
//   closing row carries the line, 100 + 100 = 200; the board 200 + 300 + 200 = 700 VA;
// - a group made as intended (100 x 3 + 50 x 2 + 100 x 1 = 500), its closing row clicked (NO.
//   empty), 소계추가 100 x 2 and 추가 100 x 1: 200 + 100 = 300; the board 200 + 500 + 300 = 1000;
// - the first, then 삭제 of the computed NO. 2 (said: the group under it is to be summed
//   again) and 수정 on the closing row: 100 + 100 = 200, never circuit 1; the board 400.
// "수정" of every closing row, the ISMIN search and "계산" keep those figures.
void TestBoardScreen::closingRowCarriesNoRowWithASubtotal_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("subtotals");  // of the closing rows, in order
    QTest::addColumn<QString>("total");          // 총 연결 부하 [VA]
    QTest::addColumn<QStringList>("said");
    QTest::newRow("a group under a computed circuit's NO.")
        << QStringList{"C1/200x1", "C2/100x3", "L/50x2", "X/100x1"} << QStringList{"200.00"} << "700.00"
        << QStringList();
    QTest::newRow("lines after a closed group")
        << QStringList{"C1/200x1", "H2/100x3", "L/50x2", "X/100x1", "K3", "L/100x2", "X/100x1"}
        << QStringList{"500.00", "300.00"} << "1000.00" << QStringList();
    QTest::newRow("the computed circuit deleted, the closing row modified")
        << QStringList{"C1/200x1", "C2/100x3", "L/50x2", "X/100x1", "D1", "M2"} << QStringList{"200.00"}
        << "400.00" << QStringList{kRecalc};
}

void TestBoardScreen::closingRowCarriesNoRowWithASubtotal()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, subtotals);
    QFETCH(QString, total);
    QFETCH(QStringList, said);
    QVERIFY(LinkedBoards());
    m_prompt->messages.clear();
    QVERIFY(AddLayout(steps));
    QCOMPARE(m_prompt->messages, said);
    QList<int> closing;
    QStringList found;
    for (int r = 0; r < Circuits(); ++r)
        if (Circuit(r)[CcNo].isEmpty() && !Circuit(r)[CcSubtotal].isEmpty()) {
            closing << r;
            found << Circuit(r)[CcSubtotal];
        }
    QCOMPARE(found, subtotals);
    CheckCircuitsStored(0);
    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_view->TotalText(3), total);
    QCOMPARE(m_view->TotalText(0), total);
    QCOMPARE(m_prompt->messages, QStringList());
    CheckClosingRowsKeepTheirLoads(closing, subtotals, total);
}

// "반영하기" on a closing row sizes its conductor by hand for the whole group's load, as "수정"
// computes it: 300 VA / 220 V = 1.36 A and 500 VA / 220 V = 2.27 A, 6 mm2 as chosen; the board
// keeps 200 VA + the group. A group no breaker serves (CBR, 100000 x 2 + 100 = 200100 VA,
// 909.55 A above the table's 800 A) keeps its 소계 and says so; the board's totals stay "-".
void TestBoardScreen::applyManualSizeKeepsAGroupsLoad_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("breaker");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("ib");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("beyond");
    QTest::newRow("two rows") << QStringList{"C1/200x1", "H2/100x2", "X/100x1"} << "MCB" << "300.00" << "1.36"
                              << "6.00" << "500.00" << false;
    QTest::newRow("three rows") << QStringList{"C1/200x1", "H2/100x3", "L/50x2", "X/100x1"} << "MCB"
                                << "500.00" << "2.27" << "6.00" << "700.00" << false;
    QTest::newRow("beyond every breaker") << QStringList{"C1/200x1", "H2/100000x2", "X/100x1"} << "CBR"
                                          << "200100.00" << "-" << "-" << "-" << true;
}

void TestBoardScreen::applyManualSizeKeepsAGroupsLoad()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, breaker);
    QFETCH(QString, subtotal);
    QFETCH(QString, ib);
    QFETCH(QString, size);
    QFETCH(QString, total);
    QFETCH(bool, beyond);
    QVERIFY(LinkedBoards());
    Choose(V::IdBreakerType, breaker);
    QVERIFY(AddLayout(layout));
    const int last = Circuits() - 1;
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_view->TotalText(3), total);

    m_prompt->messages.clear();
    MarkCircuit(last);
    m_view->OnClickCircuitList();
    Choose(V::IdManualSize, "6");
    Click(V::IdApplyManualSize);
    const QString beyondLine =
        QStringLiteral("차단기 표를 넘는 전류입니다: %1 시트 LN-1 9행 (IB 909.55 A, CBR 표의 최대 "
                       "정격 800.00 A). 이 행의 결과와 분전반의 합계는 \"-\"입니다.")
            .arg(BoardPath());
    QCOMPARE(m_prompt->messages, beyond ? QStringList{beyondLine} : QStringList());
    // Stored with the group's load; a row no breaker serves is listed with every figure "-".
    std::vector<CircuitCells> stored;
    QVERIFY(ReadBoardCircuits(theApp, 0, stored));
    QCOMPARE(stored[std::size_t(last)][CcSubtotal], subtotal);
    QCOMPARE(Circuit(last)[CcSubtotal], beyond ? QStringLiteral("-") : subtotal);
    QCOMPARE(Circuit(last)[CcIb], ib);
    QCOMPARE(Circuit(last)[CcSize], size);
    if (!beyond)
        CheckCircuitsStored(0);
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_view->TotalText(3), total);
    QVERIFY(ReadBoardCircuits(theApp, 0, stored));
    QCOMPARE(stored[std::size_t(last)][CcSubtotal], subtotal);
}

// A group's line or head has no conductor and no 거리 of its own; the form shows none after
// one is clicked. "반영하기" on it says so and stores nothing; "소계추가" takes another line
// without asking for a 거리.
void TestBoardScreen::groupLineActionsAskForNoLength_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("added");
    QTest::newRow("반영하기 on a line") << int(V::IdApplyManualSize) << 2 << QStringList{kLineHasNoConductor} << 0;
    QTest::newRow("반영하기 on the head") << int(V::IdApplyManualSize) << 1 << QStringList{kLineHasNoConductor} << 0;
    QTest::newRow("소계추가 after a line") << int(V::IdAddSubtotalLine) << 2 << QStringList() << 1;
}

void TestBoardScreen::groupLineActionsAskForNoLength()
{
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(QStringList, said);
    QFETCH(int, added);
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout({"C1/200x1", "H2/100x3", "L/50x2"}));
    std::vector<CircuitCells> before;
    QVERIFY(ReadBoardCircuits(theApp, 0, before));
    m_prompt->messages.clear();
    MarkCircuit(row);
    m_view->OnClickCircuitList();
    QCOMPARE(m_view->Control<QLineEdit>(V::IdLength)->text(), QString());
    Choose(V::IdManualSize, "6");
    Click(button);
    QCOMPARE(m_prompt->messages, said);
    std::vector<CircuitCells> after;
    QVERIFY(ReadBoardCircuits(theApp, 0, after));
    QCOMPARE(int(after.size()), int(before.size()) + added);
    after.resize(before.size());
    QVERIFY(after == before);
    CheckCircuitsStored(0);
}

// A closing row stored with a NO. of blanks only (a hand edit) is a closing row all the same:
// "+" on it puts a line "_____" of 1 VA x 1 into its group, said to need its 소계 again, which
// "수정" then carries: 300 + 100 + 1 + 100 = 501 VA. A computed row put there instead would
// cut the group off its closing row.
void TestBoardScreen::insertOnABlankNumberedClosingRowPutsALineIn()
{
    QVERIFY(LinkedBoards());
    QVERIFY(AddLayout({"C1/200x1", "H2/100x3", "L/50x2", "X/100x1"}));
    QVERIFY(StoreCircuitCell(3, CcNo, " "));
    m_prompt->messages.clear();
    MarkCircuit(3);
    Click(V::IdInsertCircuit);
    QCOMPARE(m_prompt->messages, QStringList{kRecalc});
    QCOMPARE(Circuit(3)[CcName], QStringLiteral("_____"));
    QCOMPARE(Circuit(3)[CcNo], QString());
    QCOMPARE(Circuit(3)[CcSubtotal], QString());
    MarkCircuit(4);
    m_view->OnClickCircuitList();
    Click(V::IdModifyCircuit);
    QCOMPARE(Circuit(4)[CcSubtotal], QStringLiteral("501.00"));
    CheckCircuitsStored(0);
}

// A circuit stored by "수정" while a design condition could not be read: what rests on the
// condition is stored "-", whichever figure that is. The condition put back, listing the board
// names the stored "-" and says that "계산" computes it again; "계산" then shows and stores
// what the sound condition gives (what the driver gives), and nothing is said any more. Left
// unreadable, "계산" keeps the "-" stored and names the condition. By hand (IEC 60364-5-52,
// the library's XLPE three-core columns): 10 kVA three-phase, 15.19 A, MCCB 16 A; buried (D1)
// 4 mm2 for SSC (5 kA x sqrt(0.01 s) / 143 = 3.50 mm2). Circuit 0 lies on sheet row 7: T the
// size, AC the running voltage drop, AQ the expected fault current.
void TestBoardScreen::calcComputesWhatAMendedConditionLeftDashed_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("criterion");  // ConductorCriteriaText position; -1: the ground temperature
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("cell");   // the stored "-" the list names
    QTest::addColumn<QList<int>>("dashed");
    QTest::newRow("ground temperature") << "IDC_PRO_2_3_COMBO2" << -1 << "abc" << "T7 (도체선정[㎟] \"-\")"
                                        << QList<int>{int(CcSize), 49, 50, 52};
    QTest::newRow("load power factor") << "IDC_PRO_2_4_EDIT1" << 0 << "1.2" << "AC7 (SVD% \"-\")"
                                       << QList<int>{28, 52, 53, 55, 57};
    QTest::newRow("SSC margin") << "IDC_PRO_2_4_EDIT7" << 6 << "" << "T7 (도체선정[㎟] \"-\")"
                                << QList<int>{int(CcSize), 29, 58};
    QTest::newRow("fault-current percentage") << "IDC_PRO_2_4_EDIT6" << 5 << "abc" << "AQ7 (kA \"-\")"
                                              << QList<int>{42};
}

void TestBoardScreen::calcComputesWhatAMendedConditionLeftDashed()
{
    QFETCH(QString, key);
    QFETCH(int, criterion);
    QFETCH(QString, bad);
    QFETCH(QString, cell);
    QFETCH(QList<int>, dashed);
    AddBuriedPump();
    const QStringList sound = Circuit(0);
    QCOMPARE(sound[CcIb], QStringLiteral("15.19"));
    QCOMPARE(sound[CcAt], QStringLiteral("16.00"));
    QCOMPARE(sound[CcSize], QStringLiteral("4.00"));
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    QStringList soundTotals;
    for (int item : {0, 1, 2, 3, 11, 12})
        soundTotals << m_view->TotalText(item);

    // The project file holding the condition outside its rule, as a load of it reads it.
    auto& b = theApp.CabinetSizingBlock;
    int& held = b.InstallConditionIndex[1];
    const int heldBefore = held;
    const QString textBefore = criterion >= 0 ? b.ConductorCriteriaText[std::size_t(criterion)] : QString();
    const auto refuse = [&] {
        if (criterion < 0) {
            held = -1;
            theApp.StoredConditionKeys.choiceTexts.insert(key, bad);
        } else {
            b.ConductorCriteriaText[std::size_t(criterion)] = bad;
        }
    };
    const auto mend = [&] {
        if (criterion < 0) {
            held = heldBefore;
            theApp.StoredConditionKeys.choiceTexts.remove(key);
        } else {
            b.ConductorCriteriaText[std::size_t(criterion)] = textBefore;
        }
    };
    refuse();
    MarkCircuit(0);
    m_view->OnClickCircuitList();
    Click(V::IdModifyCircuit);
    std::vector<CircuitCells> refused;
    QVERIFY(ReadBoardCircuits(theApp, 0, refused));
    QCOMPARE(refused[0][CcIb], QStringLiteral("15.19"));
    for (int c : dashed)
        QVERIFY2(refused[0][std::size_t(c)] == "-", qPrintable(QStringLiteral("column %1").arg(c)));
    // Still unreadable: "계산" keeps the "-" and names the condition.
    m_prompt->messages.clear();
    m_view->CalcPanelBoard(0);
    std::vector<CircuitCells> kept;
    QVERIFY(ReadBoardCircuits(theApp, 0, kept));
    mend();
    QVERIFY(kept == refused);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].contains(QStringLiteral("키 %1").arg(key)), qPrintable(m_prompt->messages[0]));

    m_prompt->messages.clear();
    m_view->SelectPanelBoard(0);
    for (int c : dashed)
        QCOMPARE(Circuit(0)[c], QStringLiteral("-"));
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("이전 계산에서 \"-\"로 저장된 결과입니다: %1 시트 LN-1 셀 %2. "
                                        "지금의 입력값으로 계산할 수 있으니 \"계산\"에서 다시 계산합니다.")
                             .arg(BoardPath(), cell)});

    m_prompt->messages.clear();
    m_view->DemandFactorEdit()->setText("70");
    m_view->CalcPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(Circuit(0), sound);
    CheckCircuitsStored(0);
    QStringList totals;
    for (int item : {0, 1, 2, 3, 11, 12})
        totals << m_view->TotalText(item);
    QCOMPARE(totals, soundTotals);
    m_view->SelectPanelBoard(0);
    QCOMPARE(m_prompt->messages, QStringList());
}

QTEST_MAIN(TestBoardScreen)
#include "tst_boardscreen.moc"
