#pragma once
// The panel-board screen's calculation sheet: the panel boards with the inputs of one board,
// the branch circuits of the selected board, and the board's totals. The calculations are the
// plain functions of loads/core/boardschedule.h and branchcircuit.h; this page gathers inputs,
// stores every change at once in the panel-board workbook and shows the results.
#include "app/gui/formview.h"
#include "loads/core/branchcircuit.h"

#include <array>
#include <utility>
#include <vector>

class QAbstractButton;
class GeneratorLinkBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ReportListView;

class CBoardSheetPage : public CFormView
{
    Q_OBJECT

public:
    enum ControlId {
        // Board inputs and buttons.
        IdBoardName = 1298,
        IdLocation = 1299,
        IdFromBoard = 1300,
        IdGenerator = 1304,
        IdFromTransformer = 1305,
        IdVoltage = 1306,
        IdSupplyType = 1307,
        IdMounting = 1308,
        IdFromRoom = 1309,       // radio "전기실"
        IdFromBoardRadio = 1310, // radio "분전반"
        IdBoardList = 1115,
        IdCircuitList = 1116,
        IdAddBoard = 1439,
        IdModifyBoard = 1440,
        IdDeleteBoard = 1441,
        IdInsertBoard = 1456,
        IdCopyBoard = 1600,
        DemandFactorEditId = 1455,
        // Circuit inputs and buttons.
        IdCircuitBoardName = 1501,
        IdNo = 1502,
        IdLoadName = 1503,
        IdUnitLoad = 1504,
        IdQuantity = 1505,
        IdPhase = 1506,
        IdLength = 1507,
        IdBreakerType = 1508,
        IdCurve = 1509,
        IdPoles = 1510,
        IdConductor = 1511,
        IdMethod = 1512,
        IdIsMin = 1513,
        IdManualSize = 1514,
        IdHiddenSupplyType = 1515,
        IdHiddenBoardIndex = 1516,
        IdAddCircuit = 1520,
        IdModifyCircuit = 1521,
        IdDeleteCircuit = 1522,
        IdInsertCircuit = 1599,
        IdAddSubtotalLine = 1523,
        IdCloseSubtotalGroup = 1524,
        IdApplyManualSize = 1525,
        IdImportLinkedLoads = 1526,
        IdSearchMinFault = 1527,
        IdShowAllColumns = 1528,
        IdShowInputColumns = 1529,
        IdShowBasicColumns = 1530,
        // Totals: PanelBoardTotals item i in field IdFirstTotal + i (items 10 and 13 have none).
        IdFirstTotal = 1701,
        IdBreakerKind = 1719,
        IdMaxFault = 1720,
        IdMinFault = 1721,
    };

    explicit CBoardSheetPage(QWidget* parent = nullptr);

    // Page set-up: list columns and the default inputs.
    void OnInitDialog();

    // Shows or hides the page's "+" insert buttons.
    void SetInsertButtonsVisible(bool visible);

    QLineEdit* DemandFactorEdit() const { return m_demandFactor; }
    // The demand-factor field shows the project's demand factor and, once a board is chosen,
    // that board's own. The text the program puts there; and whether the user has typed in
    // the field since: what was typed is an edit of the project's, whatever its value (the
    // chosen board's own figure typed again included).
    void ShowDemandFactor(const QString& text);
    bool DemandFactorTyped() const;
    // The board the sheet shows (its hidden board-index field, read as a signed integer).
    int BoardIndex() const;
    ReportListView* BoardList() const { return m_boardList; }
    ReportListView* CircuitList() const { return m_circuitList; }

    // ---- boards ----
    // Board list and PanelBoardCount from the panel-board workbook.
    void LoadPanelBoards();
    // Board `board` of the list into the inputs, its circuits loaded, the totals emptied.
    void SelectPanelBoard(int board);
    // Computes board `board` (named by the circuit area's board-name field) from its stored
    // circuits and the demand factor shown; stores the results and shows the totals. Nothing
    // happens without a selected board.
    void CalcPanelBoard(int board);
    QString GetGeneratorLinkMark() const;
    // The texts of the totals area, fault currents included (for reports): item i of
    // PanelBoardTotals as shown, then the maximum and minimum fault currents.
    QString TotalText(int item) const;
    QString MaxFaultText() const;
    QString MinFaultText() const;
    QString BreakerKindText() const;
    // What the last listing or "계산" said of the stored inputs it could not read (the
    // board's voltage, the circuits' cells, the demand factor of "계산", the design conditions
    // the circuits are sized with), one text each; empty when none. While `quiet` is set they keep it to these
    // texts (a report run names them among its warnings instead).
    QStringList RefusalMessages() const { return m_refusals; }
    void SetRefusalsQuiet(bool quiet) { m_quietRefusals = quiet; }
    bool RefusalsQuiet() const { return m_quietRefusals; }

    // What the page shows: every field, combo and button state, the circuits listed (with the
    // board they belong to, the circuit buffer and what their listing said). A report run
    // computes each board through the page and puts this back afterwards.
    struct ShownState
    {
        std::vector<std::pair<QLineEdit*, QString>> edits;
        std::vector<std::pair<QComboBox*, int>> combos;
        std::vector<std::pair<QAbstractButton*, bool>> buttons;
        std::vector<QStringList> circuits;
        bool demandFactorTyped = false;
        int circuitCount = 0;
        CircuitCells circuitRow;
        QStringList refusals;
        QString generatorLink;  // as the box would store it
    };
    ShownState SaveShown() const;
    void RestoreShown(const ShownState& state);

    // ---- circuits ----
    void SetupCircuitColumns(int widthSet);
    // Fills the hidden fields and the circuit list from the board's sheet.
    void LoadCircuits(int board, const QString& boardName, const QString& supplyType,
                      const QString& demandFactor);
    // The same with the name, supply type and demand factor of the board's list row.
    void LoadCircuits(int board);
    // CircuitRow from the inputs and computed; `name` set gives a placeholder of that name.
    // Both return the table the row's current lies beyond, if any (CalcBranchCircuitRow).
    BreakerBeyondTable ReadCircuitInputs(int mode, const QString& name);
    BreakerBeyondTable BuildSubtotalRow(int mode, bool calculate, int rowCount);
    void ReadSubtotalLineInputs(int row);
    bool ValidateCircuitInput();
    // The demand factor of the totals area, checked before "계산"; a refusal is shown.
    bool RefuseDemandFactor();

    // Handlers.
    void OnAddPanelBoard();
    void OnModifyPanelBoard();
    void OnDeletePanelBoard();
    void OnInsertPanelBoard();
    void OnCopyPanelBoard();
    void OnClickPanelBoardList();
    void OnAddCircuit();
    void OnModifyCircuit();
    void OnDeleteCircuit();
    void OnInsertCircuit();
    void OnAddSubtotalLine();
    void OnCloseSubtotalGroup();
    void OnApplyManualConductorSize();
    void OnClickCircuitList();
    void OnShowAllCircuitColumns();
    void OnShowInputCircuitColumns();
    void OnShowBasicCircuitColumns();
    void OnImportCircuitLinkedLoads();
    void OnSearchCircuitMinFaultCurrents();

private:
    // The board inputs into PanelBoardRecord, the demand factor shown as element 8.
    void ReadBoardInputs(const QString& name);
    // Element 8 of PanelBoardRecord stored as sheet `board`'s demand factor (when there is one).
    bool StoreBoardDemandFactor(int board);
    QStringList BoardRowTexts(int number) const;
    std::vector<QString> BoardNames() const;
    // The name (CheckBoardName) and then the voltage of the board inputs; a refusal is shown.
    bool RefuseBoardName(const QString& name, int except);
    bool RefuseBoardVoltage();
    void ShowStoreFailure();
    void ReloadAfterFailure();
    // The circuit inputs every circuit action needs: a load name, and 용량, 수량, 거리 and
    // ISMIN that are numbers in their ranges (CheckCircuitQuantities); a refusal is shown.
    // A subtotal group's line (`line`) has no 거리: one left empty is not asked for.
    bool HasLoadName(bool line = false);
    // The phase, pole count, breaker type, conductor type and method chosen, checked by the
    // actions that compute a circuit; a refusal is shown.
    bool RefusePhase();
    // "수정" (mode 0) and "반영하기" (mode 2, the size of the manual-size combo) of the selected
    // row: computed as CalcBranchCircuitRow's mode says, a closing row with its whole group's
    // load (refused where a row of it cannot be read), and stored. A subtotal line is stored as
    // typed by "수정"; "반영하기" refuses it, having no conductor of its own.
    void StoreSelectedCircuit(int mode);
    // A closing row appended after list row n - 1 whose group holds a 용량 or 수량 that cannot
    // be read (RefusedGroupLoadCells): the refusal is shown.
    bool RefuseUnreadableGroup(int n);
    // The refusals of board `board`'s voltage (as its list row holds it), of its stored
    // circuits and of the design conditions they read; `dashes`, what listing them says of
    // their "-" besides, after the refused cells.
    QStringList CircuitRefusals(int board, const QString& boardName,
                                const std::vector<CircuitCells>& rows, const QStringList& dashes) const;
    // After CircuitRow was computed and stored as row `index` of the list: says why it shows
    // "-" where its breaker or conductor table ran out, if it does.
    void SayBeyondTable(const BreakerBeyondTable& beyond, int index);
    bool AppendCircuit();
    QStringList CircuitTexts() const;
    // CircuitRow as the list shows it (ShownCircuitRow).
    QStringList ShownCircuitTexts() const;
    std::vector<QStringList> CircuitRows() const;
    void ClearTotals();
    QString Text(int id) const;
    void SetText(int id, const QString& text);
    void SelectComboItem(int id, const QString& text);

    ReportListView* m_boardList = nullptr;
    ReportListView* m_circuitList = nullptr;
    QLineEdit* m_demandFactor = nullptr;
    bool m_demandFactorTyped = false;  // changed since the program last put a text there
    QLineEdit* m_boardIndex = nullptr;
    QLineEdit* m_supplyType = nullptr;
    QRadioButton* m_fromRoom = nullptr;
    QRadioButton* m_fromBoard = nullptr;
    GeneratorLinkBox* m_generator = nullptr;
    // While a failed store reloads the lists: the failure's own message names the workbook,
    // so an unreadable one is not said twice.
    bool m_quietUnreadable = false;
    bool m_quietRefusals = false;
    QStringList m_refusals;
};
