/*
 * Runs the calculation sheet page: a board form above a board list and a circuit form above a
 * circuit list, both backed by the panel-board workbook through theApp. Each action reads the form
 * into theApp.CabinetSizingBlock (PanelBoardRecord for a board, the CircuitRow buffer for a
 * circuit), writes through theApp, and only on success changes the list model and the counts kept
 * in the block; a failed write reloads both lists from the workbook and says the failure. Actions
 * with several writes run inside a CompanionBatch committed with the combined result. Listing a
 * board goes through ListCircuits, which computes again the rows that show "-" or rest on an
 * unknown condition; m_refusals keeps what the last listing or calculation refused, and
 * m_quietRefusals and m_quietUnreadable hold back the prompts.
 */
#include "boardsheetpage.h"

#include "app/core/choicelists.h"
#include "app/core/calcutil.h"
#include "app/core/companionworkbook.h"
#include "app/core/listshape.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "cable/core/cableapp.h"
#include "loads/core/boardschedule.h"
#include "loads/core/generatorsizing.h"
#include "app/core/quantity.h"
#include "platform/prompt.h"
#include "platform/xlsxbook.h"

#include <QAbstractButton>
#include "loads/gui/generatorlinkbox.h"
#include "platform/savefailure.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Sizes offered for "반영하기" in ascending order; SetupCircuitColumns selects the first one again
// each time the columns are rebuilt.
const QStringList kManualSizes = {"1.5", "2.5", "4",  "6",   "10",  "16",  "25",  "35",
                                  "50",  "70",  "95", "120", "150", "185", "240", "300"};

// Totals shown in the totals area (items 10 and 13 are always empty and have no field).
constexpr int kShownTotals[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17};

// Shorthand for the shared block; every board and circuit count here is read from it and written
// back to it.
CSevrinApp::CabinetSizingBlockT& Block()
{
    return theApp.CabinetSizingBlock;
}

CircuitCells& Row()
{
    // The one circuit row buffer: every write fills it first and then calls WriteCircuitRow, which
    // takes no row argument.
    return theApp.CabinetSizingBlock.CircuitRow;
}

QString BoardWorkbookPath()
{
    // The workbook path named in every refusal and failure message of this page.
    return theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook);
}

// Why row `index` of board `boardName`, computed, shows "-" where a table ran out: its current
// beyond the breaker table (every figure "-"), or IB or the rating beyond the conductor table
// where the size shows "-" (a size picked by hand is none the table had to give); "" when
// neither. `shown` is the row as the list shows it.
QString BeyondTableMessage(const QString& boardName, int index, const BreakerBeyondTable& beyond,
                           const CircuitCells& shown)
{
    // The workbook row of list row `index`, used to name the cell in the message.
    const int sheetRow = companion::kCircuitList.sheetRow(index);
    const QLatin1String dash("-");
    // The breaker check comes first; the conductor message is given only when the breaker case
    // does not hold.
    if (beyond.beyond() && shown[CcAt] == dash)
        return BreakerBeyondTableMessage(BoardWorkbookPath(), boardName, sheetRow, beyond);
    if (beyond.conductorBeyond() && shown[CcSize] == dash)
        return ConductorBeyondTableMessage(BoardWorkbookPath(), boardName, sheetRow, beyond);
    return QString();
}

// The caption a stored figure is named by: its column's, under its group where the caption
// is a unit alone ("소계[VA]", "도체선정[㎟]").
QString FigureCaption(int col)
{
    const CircuitColumnInfo& info = CircuitColumns()[std::size_t(col)];
    // Line breaks are removed first, so a two-line caption reads as one. Example: a caption "[VA]"
    // in group "소계" gives "소계[VA]"; a caption that does not start with "[" is kept as it is.
    QString caption = QString::fromUtf16(info.caption).replace(QLatin1Char('\n'), QString());
    if (caption.startsWith(QLatin1Char('[')))
        caption.prepend(QString::fromUtf16(info.group));
    return caption;
}

// A row stored with figures "-" by an earlier run that its inputs now compute (a cell or a
// design condition since mended): the cell named (its current where that is one of them, else
// the first), and that "계산" computes it again.
QString StoredDashMessage(const QString& boardName, int index, const CircuitCells& stored,
                          const std::vector<int>& dashes)
{
    // `dashes` must not be empty: the caller sends only a non-empty list. Example: dashes holding
    // the size and IB columns name IB; dashes holding only the size column name the size.
    const int col = std::find(dashes.begin(), dashes.end(), int(CcIb)) != dashes.end() ? int(CcIb) : dashes.front();
    const RefusedInput cell{BoardWorkbookPath(), boardName, companion::kCircuitList.sheetRow(index), col,
                            FigureCaption(col), stored[std::size_t(col)]};
    return QCoreApplication::translate("CBoardSheetPage",
                                       "이전 계산에서 \"-\"로 저장된 결과입니다: %1 시트 %2 셀 %3 (%4 \"%5\"). "
                                       "지금의 입력값으로 계산할 수 있으니 \"계산\"에서 다시 계산합니다.")
        .arg(cell.workbook, cell.sheet, RefusedInputCell(cell), cell.caption, cell.text);
}

// A board's stored circuits as its list shows them, and what the list says of the "-" it
// shows that no refused cell or condition explains.
struct ListedCircuits
{
    // One entry per stored row, in the same order, each as the list should show it.
    std::vector<CircuitCells> shown;
    // In list order: a row whose table ran out, a row stored "-" that its inputs compute now.
    QStringList dashes;
};

// The stored rows as the list shows them (ShownCircuitRow). A circuit that reads a design
// condition the project cannot give is shown as computed again, so that what rests on the
// condition shows "-", never the figure an earlier run stored on a condition then known. A
// row showing a "-" is computed again to learn why: a table that ran out, or a figure an
// earlier run could not compute and the inputs give now. Each row is computed at most once,
// on one copy of the list; a board whose rows show no "-" costs no computation.
ListedCircuits ListCircuits(const QString& boardName, const std::vector<CircuitCells>& stored)
{
    ListedCircuits listed;
    listed.shown.reserve(stored.size());
    // Every condition known (the usual case): no row needs asking which ones it reads.
    const bool conditionsKnown = RefusedBranchCircuitConditions(theApp, stored).isEmpty();
    std::vector<CircuitCells> recomputed;
    std::optional<AppCableLookup> lookup;
    std::optional<BranchCircuitConditions> cond;
    const QLatin1String dash("-");
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // A row is asked on its own only when some condition of the whole list is unknown.
        const bool onRefusedCondition =
            !conditionsKnown && !RefusedBranchCircuitConditions(theApp, {stored[i]}).isEmpty();
        const CircuitCells fromStore = ShownCircuitRow(stored, i);
        const bool showsDash = std::any_of(fromStore.begin(), fromStore.end(),
                                           [&](const QString& c) { return IsStoredKey(c, dash); });
        // Listed as the store gives it when IsRecomputedCircuit rejects the row, or when the row
        // rests on no refused condition and shows no "-".
        if (!IsRecomputedCircuit(stored[i]) || (!onRefusedCondition && !showsDash)) {
            listed.shown.push_back(fromStore);
            continue;
        }
        // The copy of all rows, the cable lookup and the conditions are built on the first row
        // that needs them and reused for later rows, so each row is computed at most once and a
        // board with no such row costs nothing.
        if (!lookup) {
            recomputed = stored;
            lookup.emplace(theApp);
            cond = BranchCircuitConditionsFromApp(theApp);
        }
        const BreakerBeyondTable beyond = RecalcStoredCircuitRow(recomputed, i, *cond, *lookup);
        // On a refused condition the recomputed row is shown, so what depends on it shows "-";
        // otherwise the stored row is shown. The table-ran-out check looks at the row as shown.
        const CircuitCells& shown = listed.shown.emplace_back(onRefusedCondition ? recomputed[i] : fromStore);
        if (const QString m = BeyondTableMessage(boardName, int(i), beyond, shown); !m.isEmpty()) {
            listed.dashes << m;
        } else if (!onRefusedCondition) {
            if (const std::vector<int> dashes = StoredDashesComputedNow(stored[i], recomputed[i]); !dashes.empty())
                listed.dashes << StoredDashMessage(boardName, int(i), stored[i], dashes);
        }
    }
    return listed;
}

}  // namespace

CBoardSheetPage::CBoardSheetPage(QWidget* parent) : CFormView(868, 482, parent)
{
    // A page takes the size of the frame it sits in.
    setMinimumSize(0, 0);
    // The helpers place each control under its id at design coordinates, 12 high (buttons 14); the
    // id is what Text, SetText and Control later find it by.
    auto label = [this](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        Place(l, 0, x, y, w, 12);
        return l;
    };
    auto edit = [this](int id, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setAlignment(Qt::AlignCenter);
        Place(e, id, x, y, w, 12);
        return e;
    };
    auto readOnly = [&edit](int id, int x, int y, int w) {
        QLineEdit* e = edit(id, x, y, w);
        e->setReadOnly(true);
        return e;
    };
    auto combo = [this](int id, int x, int y, int w, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->addItems(items);
        Place(c, id, x, y, w, 12);
        return c;
    };
    auto button = [this](int id, const QString& caption, int x, int y, int w,
                         void (CBoardSheetPage::*handler)()) {
        QPushButton* b = AddButton(id, caption, x, y, w, 14);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };

    // Board inputs.
    int y = 4;
    // The insert buttons start hidden; SetInsertButtonsVisible shows or hides both.
    button(IdInsertBoard, QStringLiteral("+"), 4, y, 14, &CBoardSheetPage::OnInsertPanelBoard)->hide();
    label(tr("분전반명"), 20, y, 36);
    edit(IdBoardName, 56, y, 50);
    label(tr("설치위치"), 110, y, 34);
    edit(IdLocation, 144, y, 40);
    // Hidden and 1 wide, yet ReadBoardInputs still reads it and SelectPanelBoard still sets it.
    combo(IdMounting, 184, y, 1, MountingChoices())->hide();
    // The two radio buttons choose the FROM source: ReadBoardInputs takes the transformer combo
    // while 전기실 is checked, else the 분전반 edit.
    m_fromRoom = new QRadioButton(tr("전기실"), this);
    Place(m_fromRoom, IdFromRoom, 188, y, 36, 12);
    combo(IdFromTransformer, 224, y, 40, TransformerChoices());
    m_fromBoard = new QRadioButton(tr("분전반"), this);
    Place(m_fromBoard, IdFromBoardRadio, 268, y, 36, 12);
    edit(IdFromBoard, 304, y, 44);
    label(tr("전압"), 350, y, 18);
    edit(IdVoltage, 368, y, 30);
    label(tr("kV"), 398, y, 12);
    label(tr("전원방식"), 412, y, 34);
    combo(IdSupplyType, 446, y, 40, SupplyTypeChoices());
    label(tr("비상발전기 연결"), 490, y, 60);
    m_generator = new GeneratorLinkBox(QString(), this);
    Place(m_generator, IdGenerator, 550, y, 12, 12);
    label(tr("수용률[%]"), 700, y, 50);
    m_demandFactor = edit(DemandFactorEditId, 752, y, 40);
    // Every change of the text, the user's included (textEdited never comes without it).
    connect(m_demandFactor, &QLineEdit::textChanged, this, [this] { m_demandFactorTyped = true; });

    // The board list and its buttons.
    m_boardList = new ReportListView(this, 20);
    Place(m_boardList, IdBoardList, 4, 20, 760, 70);
    connect(m_boardList, &QAbstractItemView::clicked, this, &CBoardSheetPage::OnClickPanelBoardList);
    button(IdAddBoard, tr("추가"), 770, 20, 44, &CBoardSheetPage::OnAddPanelBoard);
    button(IdModifyBoard, tr("수정"), 818, 20, 44, &CBoardSheetPage::OnModifyPanelBoard);
    button(IdDeleteBoard, tr("삭제"), 770, 38, 44, &CBoardSheetPage::OnDeletePanelBoard);
    button(IdCopyBoard, tr("분전반복사하기"), 770, 56, 92, &CBoardSheetPage::OnCopyPanelBoard);

    // Circuit inputs.
    y = 96;
    label(tr("분전반명"), 4, y, 34);
    readOnly(IdCircuitBoardName, 38, y, 50);
    label(tr("NO."), 92, y, 16);
    edit(IdNo, 108, y, 30);
    label(tr("부하명"), 142, y, 26);
    edit(IdLoadName, 168, y, 60);
    label(tr("용량"), 232, y, 18);
    edit(IdUnitLoad, 250, y, 30);
    label(tr("VA"), 280, y, 12);
    label(tr("수량"), 294, y, 18);
    edit(IdQuantity, 312, y, 24);
    label(tr("EA"), 336, y, 12);
    label(tr("Ph"), 350, y, 12);
    combo(IdPhase, 362, y, 30, CircuitPhases());
    label(tr("거리[m]"), 396, y, 30);
    edit(IdLength, 426, y, 30);
    y = 112;
    label(tr("차단기 TYPE"), 4, y, 44);
    combo(IdBreakerType, 48, y, 44, BreakerTypeChoices());
    combo(IdCurve, 94, y, 30, BreakerCurveChoices());
    label(tr("P"), 128, y, 8);
    combo(IdPoles, 136, y, 28, PoleCountChoices());
    label(tr("도체 TYPE"), 168, y, 40);
    combo(IdConductor, 208, y, 40, ConductorTypeChoices());
    label(tr("공사방법"), 252, y, 34);
    combo(IdMethod, 286, y, 28, InstallationMethodChoices());
    label(tr("ISMIN[kA]"), 318, y, 40);
    edit(IdIsMin, 358, y, 40);
    // Hidden edits that hold state: the supply type of the board whose circuits are shown, read by
    // ValidateCircuitInput, and that board's index, which BoardIndex parses. The index starts as
    // "0".
    m_supplyType = edit(IdHiddenSupplyType, 0, 0, 1);
    m_supplyType->hide();
    m_boardIndex = edit(IdHiddenBoardIndex, 0, 0, 1);
    m_boardIndex->setText(QStringLiteral("0"));
    m_boardIndex->hide();

    button(IdAddCircuit, tr("추가"), 600, 96, 46, &CBoardSheetPage::OnAddCircuit);
    button(IdModifyCircuit, tr("수정"), 650, 96, 46, &CBoardSheetPage::OnModifyCircuit);
    button(IdDeleteCircuit, tr("삭제"), 700, 96, 46, &CBoardSheetPage::OnDeleteCircuit);
    button(IdInsertCircuit, QStringLiteral("+"), 750, 96, 14, &CBoardSheetPage::OnInsertCircuit)->hide();
    button(IdAddSubtotalLine, tr("소계추가"), 600, 112, 46, &CBoardSheetPage::OnAddSubtotalLine);
    // Hidden: "추가" also closes a group when the last row is an open group line.
    button(IdCloseSubtotalGroup, tr("소계처리"), 650, 112, 46, &CBoardSheetPage::OnCloseSubtotalGroup)->hide();
    button(IdImportLinkedLoads, tr("연계부하 불러오기"), 700, 112, 76, &CBoardSheetPage::OnImportCircuitLinkedLoads);
    button(IdSearchMinFault, tr("ISMIN Search"), 780, 112, 60, &CBoardSheetPage::OnSearchCircuitMinFaultCurrents);

    // The circuit list.
    m_circuitList = new ReportListView(this, 40);
    Place(m_circuitList, IdCircuitList, 4, 130, 860, 268);
    connect(m_circuitList, &QAbstractItemView::clicked, this, &CBoardSheetPage::OnClickCircuitList);

    // Manual conductor size and the hidden column-set buttons.
    y = 402;
    label(tr("수동입력"), 4, y, 34);
    label(tr("도체선정"), 38, y, 34);
    combo(IdManualSize, 72, y, 36, kManualSizes);
    label(tr("㎟"), 108, y, 10);
    button(IdApplyManualSize, tr("반영하기"), 122, 401, 46, &CBoardSheetPage::OnApplyManualConductorSize);
    button(IdShowAllColumns, tr("전체 열보기"), 700, 401, 50, &CBoardSheetPage::OnShowAllCircuitColumns)->hide();
    button(IdShowInputColumns, tr("입력 열보기"), 754, 401, 50, &CBoardSheetPage::OnShowInputCircuitColumns)->hide();
    button(IdShowBasicColumns, tr("기본 열보기"), 808, 401, 50, &CBoardSheetPage::OnShowBasicCircuitColumns)->hide();

    // Totals.
    y = 420;
    label(tr("상별 부하합계 [VA]"), 4, y, 76);
    label(tr("상별 부하전류 [A]"), 4, y + 16, 76);
    label(tr("상별 부하분담 [%]"), 4, y + 32, 76);
    // Item layout: per-phase load in items 0..2, current in 4..6 and share in 7..9; item 3 is the
    // total, items 11 and 12 demand load and current, items 14..17 the main breaker. Example p=2
    // places items 2, 6 and 9.
    for (int p = 0; p < 3; ++p) {
        readOnly(IdFirstTotal + p, 82 + p * 54, y, 50);
        readOnly(IdFirstTotal + 4 + p, 82 + p * 54, y + 16, 50);
        readOnly(IdFirstTotal + 7 + p, 82 + p * 54, y + 32, 50);
    }
    label(tr("총 연결 부하 [VA]"), 250, y, 70);
    readOnly(IdFirstTotal + 3, 320, y, 56);
    label(tr("수용부하[kVA]"), 250, y + 16, 70);
    readOnly(IdFirstTotal + 11, 320, y + 16, 56);
    label(tr("전류 [A]"), 250, y + 32, 70);
    readOnly(IdFirstTotal + 12, 320, y + 32, 56);
    label(tr("주차단기"), 390, y, 40);
    label(tr("극수"), 430, y, 20);
    readOnly(IdFirstTotal + 14, 450, y, 30);
    label(tr("타입"), 484, y, 20);
    readOnly(IdBreakerKind, 504, y, 40);
    readOnly(IdFirstTotal + 15, 430, y + 16, 40);
    label(tr("AF"), 470, y + 16, 12);
    readOnly(IdFirstTotal + 16, 484, y + 16, 40);
    label(tr("AT"), 524, y + 16, 12);
    readOnly(IdFirstTotal + 17, 430, y + 32, 40);
    label(tr("kA"), 470, y + 32, 12);
    label(tr("최대단락전류"), 560, y, 56);
    readOnly(IdMaxFault, 616, y, 50);
    label(tr("kA"), 666, y, 12);
    label(tr("최소단락전류"), 560, y + 16, 56);
    readOnly(IdMinFault, 616, y + 16, 50);
    label(tr("kA"), 666, y + 16, 12);
}

QString CBoardSheetPage::Text(int id) const
{
    // A line edit is tried first, then a combo; a combo with no selection gives an empty text, and
    // an unknown id does too.
    if (auto* e = Control<QLineEdit>(id))
        return e->text();
    if (auto* c = Control<QComboBox>(id))
        return c->currentText();
    return QString();
}

void CBoardSheetPage::SetText(int id, const QString& text)
{
    // Only line edits are set; an id naming a combo or button is ignored.
    if (auto* e = Control<QLineEdit>(id))
        e->setText(text);
}

void CBoardSheetPage::SelectComboItem(int id, const QString& text)
{
    QComboBox* c = Control<QComboBox>(id);
    if (!c)
        return;
    // The combo's signals are blocked for the change, so selecting a stored text emits no index
    // change.
    const QSignalBlocker block(c);
    // An unlisted text leaves the combo without a selection.
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CBoardSheetPage::OnInitDialog()
{
    // Column order fixes the indices used elsewhere: 1 name, 4 FROM, 5 voltage, 6 supply type, 7
    // generator link, 8 demand factor; 설치형태 is 0 wide. BoardRowTexts and LoadPanelBoards build
    // rows in this order, leaving out record slot 7.
    QList<ReportColumn> boardColumns = {
        {tr("No."), QString(), 80},      {tr("분전반명"), QString(), 120},
        {tr("설치위치"), QString(), 120}, {tr("설치형태"), QString(), 0},
        {tr("FROM"), QString(), 120},     {tr("전압[kV]"), QString(), 80},
        {tr("전원방식"), QString(), 80},  {tr("발전기 연결"), QString(), 80},
        {tr("수용률"), QString(), 80},
    };
    m_boardList->setReportColumns(boardColumns);
    SetupCircuitColumns(0);

    // Set through ShowDemandFactor so the default is not taken as a typed figure.
    ShowDemandFactor(QStringLiteral("70"));
    SetText(IdBoardName, QStringLiteral("LN-1"));
    SetText(IdLocation, QStringLiteral("B2"));
    SetText(IdFromBoard, QStringLiteral("LV-1"));
    SetText(IdVoltage, QStringLiteral("0.38"));
    for (int id : {int(IdFromTransformer), int(IdSupplyType), int(IdMounting)})
        Control<QComboBox>(id)->setCurrentIndex(0);
    m_fromRoom->setChecked(true);
    SetText(IdNo, QStringLiteral("LED1"));
    SetText(IdLoadName, QStringLiteral("전등"));
    SetText(IdUnitLoad, QStringLiteral("56"));
    SetText(IdQuantity, QStringLiteral("10"));
    SetText(IdLength, QStringLiteral("20.0"));
    SetText(IdIsMin, QStringLiteral("1.9586"));
    Control<QComboBox>(IdPhase)->setCurrentIndex(1);
    Control<QComboBox>(IdBreakerType)->setCurrentIndex(3);
    Control<QComboBox>(IdCurve)->setCurrentIndex(2);
    Control<QComboBox>(IdPoles)->setCurrentIndex(0);
    Control<QComboBox>(IdConductor)->setCurrentIndex(1);
    Control<QComboBox>(IdMethod)->setCurrentIndex(0);
    SetText(IdBreakerKind, QStringLiteral("MCCB"));
}

void CBoardSheetPage::SetInsertButtonsVisible(bool visible)
{
    for (int id : {int(IdInsertBoard), int(IdInsertCircuit)})
        if (QPushButton* b = Control<QPushButton>(id))
            b->setVisible(visible);
}

int CBoardSheetPage::BoardIndex() const
{
    // -1 when the hidden text is not an integer (empty included); every caller checks the range
    // itself.
    const QString text = m_boardIndex->text().trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : -1;
}

void CBoardSheetPage::ShowDemandFactor(const QString& text)
{
    // setText fires textChanged, which sets the typed flag; the flag is reset after it, so a
    // figure shown by code never counts as typed.
    m_demandFactor->setText(text);
    m_demandFactorTyped = false;
}

bool CBoardSheetPage::DemandFactorTyped() const
{
    return m_demandFactorTyped;
}

QString CBoardSheetPage::TotalText(int item) const
{
    // `item` is an offset from IdFirstTotal, in the layout the constructor places.
    return Text(IdFirstTotal + item);
}

QString CBoardSheetPage::MaxFaultText() const
{
    return Text(IdMaxFault);
}

QString CBoardSheetPage::MinFaultText() const
{
    return Text(IdMinFault);
}

QString CBoardSheetPage::BreakerKindText() const
{
    return Text(IdBreakerKind);
}

QString CBoardSheetPage::GetGeneratorLinkMark() const
{
    return m_generator->Mark();
}

// ---- failures -------------------------------------------------------------------------------

void CBoardSheetPage::ReloadAfterFailure()
{
    // The lists show what the workbook holds, whatever the failed action changed.
    const int board = BoardIndex();
    LoadPanelBoards();
    // The index is taken before the reload; the circuits are reloaded only if it is still within
    // the count the reload found, else the circuit list is emptied.
    if (board >= 0 && board < Block().PanelBoardCount())
        LoadCircuits(board);
    else
        m_circuitList->rows()->clear();
}

void CBoardSheetPage::ShowStoreFailure()
{
    {
        // The rollback puts the old value back at the end of the block, so only the reload is
        // quiet; the save failure is then said on its own.
        const QScopedValueRollback quiet(m_quietUnreadable, true);
        ReloadAfterFailure();
    }
    Prompt::Message(RefusedSaveText(tr("분전반 파일을 저장하지 못했습니다."), {BoardWorkbookPath()}));
}

// ---- boards ---------------------------------------------------------------------------------

void CBoardSheetPage::ReadBoardInputs(const QString& name)
{
    // Slots: 0 name, 1 location, 2 mounting, 3 FROM, 4 voltage, 5 supply type, 6 generator link, 8
    // demand factor. Slots 7..12 are cleared first and 8 is then filled again.
    auto& r = Block().PanelBoardRecord();
    r[0] = name;
    r[1] = Text(IdLocation);
    r[2] = Text(IdMounting);
    r[3] = m_fromRoom->isChecked() ? Text(IdFromTransformer) : Text(IdFromBoard);
    r[4] = Text(IdVoltage);
    r[5] = Text(IdSupplyType);
    r[6] = GetGeneratorLinkMark();
    // A new board is stored with the demand factor the form shows; it has no results yet.
    for (std::size_t i = 7; i <= 12; ++i)
        r[i].clear();
    r[8] = m_demandFactor->text();
}

bool CBoardSheetPage::StoreBoardDemandFactor(int board)
{
    // An empty demand factor has nothing to store and counts as stored; otherwise the board's
    // results are written under index `board`.
    return Block().PanelBoardRecord()[8].isEmpty() || theApp.WritePanelBoardResults(board);
}

QStringList CBoardSheetPage::BoardRowTexts(int number) const
{
    const auto& r = theApp.CabinetSizingBlock.BoardRecord;
    // Record slot 7 is left out, matching the board list's nine columns.
    return {QString::number(number), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[8]};
}

std::vector<QString> CBoardSheetPage::BoardNames() const
{
    std::vector<QString> names;
    // Column 1 of the board list is the name.
    for (int i = 0; i < m_boardList->rows()->rowCount(); ++i)
        names.push_back(m_boardList->rows()->text(i, 1));
    return names;
}

bool CBoardSheetPage::RefuseBoardName(const QString& name, int except)
{
    // `except` is the row to skip in the duplicate check (the board's own row when modifying), -1
    // to skip none. The voltage is checked only after the name passes; true means refused and
    // said.
    const QString message = CheckBoardName(name, BoardNames(), except);
    if (message.isEmpty())
        return RefuseBoardVoltage();
    Prompt::Message(message, Prompt::Buttons::Ok, Prompt::Icon::Information);
    return true;
}

bool CBoardSheetPage::RefuseBoardVoltage()
{
    const QString message = ColumnRefusal(BoardVoltageRule(), Block().PanelBoardRecord()[4]);
    if (message.isEmpty())
        return false;
    Prompt::Message(message);
    return true;
}

bool CBoardSheetPage::RefuseDemandFactor()
{
    // The demand factor must be a non-negative quantity; the field's own caption names it in the
    // message.
    const QString message =
        CheckQuantityField(m_demandFactor->text(), tr("수용률[%]"), QuantitySign::NonNegative);
    if (message.isEmpty())
        return false;
    Prompt::Message(message);
    return true;
}

void CBoardSheetPage::LoadPanelBoards()
{
    std::vector<QStringList> rows;
    int count = 0;
    {
        companion::WorkbookAccess wb(BoardWorkbookPath(), companion::WorkbookAccess::Mode::Read);
        // The workbook is opened only for the sheet count and goes out of scope before the sheets
        // are read; an unreadable workbook counts as no sheet.
        count = wb.ok() ? wb.book().sheetCount() : 0;
    }
    auto& r = Block().PanelBoardRecord();
    for (int i = 0; i < count; ++i) {
        // The first sheet that cannot be read ends the list. Example: five sheets with the third
        // unreadable list two boards, and PanelBoardCount becomes 2.
        if (!theApp.ReadPanelBoardSheet(i))
            break;
        rows.push_back({QString::number(i + 1), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[8]});
    }
    Block().PanelBoardCount() = int(rows.size());
    m_boardList->rows()->setRows(std::move(rows));
    // An unreadable workbook lists no board, so no circuit list follows to say it.
    if (!m_quietUnreadable) {
        if (const QString unreadable = companion::UnreadableMessage(BoardWorkbookPath()); !unreadable.isEmpty())
            Prompt::Message(unreadable);
    }
}

void CBoardSheetPage::OnAddPanelBoard()
{
    ReadBoardInputs(Text(IdBoardName));
    const QString name = Block().PanelBoardRecord()[0];
    // An empty name is ignored without a message.
    if (name.isEmpty() || RefuseBoardName(name, -1))
        return;
    // The new board takes the next index: with two boards it is sheet 2 and shows as number 3.
    const int n = Block().PanelBoardCount();
    bool stored = true;
    {
        CompanionBatch batch;
        // The sheet and the demand factor are written in one batch; the list and the count change
        // only when the commit succeeds.
        stored = theApp.AddPanelBoardSheet() && StoreBoardDemandFactor(n);
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    m_boardList->rows()->appendRow(BoardRowTexts(n + 1));
    Block().PanelBoardCount() = n + 1;
}

void CBoardSheetPage::OnModifyPanelBoard()
{
    const int m = m_boardList->selectionMark();
    if (m < 0 || m >= Block().PanelBoardCount())
        return;
    ReadBoardInputs(Text(IdBoardName));
    if (RefuseBoardName(Block().PanelBoardRecord()[0], m))
        return;
    if (!theApp.UpdatePanelBoardSheet(m)) {
        ShowStoreFailure();
        return;
    }
    RowListModel* model = m_boardList->rows();
    const QStringList texts = BoardRowTexts(m + 1);
    // Only columns 1..7 are rewritten; the number in column 0 and the demand factor in column 8
    // stay as listed.
    for (int c = 1; c <= 7; ++c)
        model->setCell(m, c, texts[c]);
    // The circuit area names the board the totals are computed for.
    if (m == BoardIndex()) {
        // When the modified board is the one whose circuits are shown, the circuit area's name and
        // supply type follow it.
        SetText(IdCircuitBoardName, texts[1]);
        m_supplyType->setText(texts[6]);
    }
    // The selection is cleared, so the next modify needs another click on the list.
    m_boardList->setSelectionMark(-1);
    m_boardList->clearSelection();
}

void CBoardSheetPage::OnInsertPanelBoard()
{
    const int m = m_boardList->selectionMark();
    if (m < 0 || m >= Block().PanelBoardCount())
        return;
    // The generated name is checked against the list case-insensitively here, not through
    // RefuseBoardName, but the voltage is still refused first.
    const QString name = CSevrinApp::MakeInsertedItemName();
    ReadBoardInputs(name);
    if (RefuseBoardVoltage())
        return;
    for (const QString& existing : BoardNames()) {
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            Prompt::Message(tr("해당 부하가 존재합니다. !!!"), Prompt::Buttons::Ok,
                            Prompt::Icon::Information);
            return;
        }
    }
    bool stored = true;
    {
        CompanionBatch batch;
        // The new board takes index m, so its demand factor is stored under m.
        stored = theApp.InsertPanelBoardSheet(m) && StoreBoardDemandFactor(m);
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    QStringList texts = BoardRowTexts(m + 1);
    m_boardList->rows()->insertRow(m, texts);
    Block().PanelBoardCount() += 1;
    // Rows from m on moved down one, so they are numbered again from m.
    m_boardList->rows()->renumberFrom(m);
    // The board whose circuits are shown moved one place down.
    const int shown = BoardIndex();
    // Example: circuits shown for board 3, a board inserted at 2: the shown index becomes 4. A
    // board shown above m keeps its index.
    if (shown >= m)
        m_boardIndex->setText(QString::number(shown + 1));
}

void CBoardSheetPage::OnDeletePanelBoard()
{
    const int m = m_boardList->selectionMark();
    const int count = Block().PanelBoardCount();
    if (m < 0 || m >= count)
        return;
    const QString path = BoardWorkbookPath();
    // The last board goes with its workbook.
    const bool stored = count == 1 ? (!QFile::exists(path) || QFile::remove(path))
                                   : theApp.DeletePanelBoardSheet(m);
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    RowListModel* model = m_boardList->rows();
    model->removeRow(m);
    Block().PanelBoardCount() = count - 1;
    model->renumberFrom(0);
    // After a delete the first remaining board's circuits are shown, whichever was shown before.
    if (count - 1 > 0) {
        LoadCircuits(0);
    } else {
        m_circuitList->rows()->clear();
        Block().CircuitCount = 0;
        SetText(IdCircuitBoardName, QString());
        m_supplyType->clear();
        ShowDemandFactor(QString());
    }
    // Example: three boards, the last (2) deleted gives mark 1; deleting 0 keeps mark 0; deleting
    // the only board gives -1.
    m_boardList->setSelectionMark(count - 1 == 0 ? -1 : (m == count - 1 ? m - 1 : m));
}

void CBoardSheetPage::OnCopyPanelBoard()
{
    const int m = m_boardList->selectionMark();
    const int count = Block().PanelBoardCount();
    if (m < 0 || m >= count)
        return;
    // The copy's name is the form's name, "_" and a time stamp; it is appended as the board with
    // index `count`.
    const QString name = QStringLiteral("%1_%2").arg(Text(IdBoardName), CSevrinApp::MakeTimeStamp());
    if (RefuseBoardName(name, -1))
        return;
    // The marked board's stored circuits, all of them.
    std::vector<CircuitCells> rows;
    // The marked board's circuits are read before ReadBoardInputs refills the record with the
    // form.
    ReadBoardCircuits(theApp, m, rows);
    ReadBoardInputs(name);
    bool stored = true;
    {
        CompanionBatch batch;
        stored = theApp.AddPanelBoardSheet() && StoreBoardDemandFactor(count);
        // Rows are written one by one into the new sheet through the row buffer; the first failed
        // write stops the loop and the batch commits that failure.
        for (std::size_t r = 0; stored && r < rows.size(); ++r) {
            Row() = rows[r];
            stored = theApp.WriteCircuitRow(count, int(r), false);
        }
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    ReadBoardInputs(name);
    m_boardList->rows()->appendRow(BoardRowTexts(count + 1));
    Block().PanelBoardCount() = count + 1;
    m_boardList->setSelectionMark(-1);
    m_boardList->clearSelection();
}

void CBoardSheetPage::OnClickPanelBoardList()
{
    const int m = m_boardList->selectionMark();
    // Checked against the list's own row count, not PanelBoardCount.
    if (m < 0 || m >= m_boardList->rows()->rowCount())
        return;
    SelectPanelBoard(m);
}

void CBoardSheetPage::SelectPanelBoard(int board)
{
    const RowListModel* model = m_boardList->rows();
    if (board < 0 || board >= model->rowCount())
        return;
    const auto cell = [&](int c) { return model->text(board, c); };
    SetText(IdBoardName, cell(1));
    SetText(IdLocation, cell(2));
    SelectComboItem(IdMounting, cell(3));
    const QString from = cell(4);
    // A FROM holding "TR-" is taken as a transformer and selects the 전기실 radio; any other text
    // goes to the board edit.
    if (from.contains(QStringLiteral("TR-"))) {
        SelectComboItem(IdFromTransformer, from);
        m_fromRoom->setChecked(true);
    } else {
        SetText(IdFromBoard, from);
        m_fromBoard->setChecked(true);
    }
    SetText(IdVoltage, cell(5));
    SelectComboItem(IdSupplyType, cell(6));
    // An unknown flag is said naming its cell, before what the board's circuits say.
    if (!m_generator->ShowStored(cell(7)) && !m_quietRefusals)
        Prompt::Message(RefusedInputsMessage(RefusedGeneratorLink(BoardWorkbookPath(), cell(1), cell(7))));
    // LoadCircuits takes name, supply type and demand factor from the list row; the totals are
    // cleared after, since they belong to a computation and no board has been computed yet.
    LoadCircuits(board, cell(1), cell(6), cell(8));
    ClearTotals();
}

CBoardSheetPage::ShownState CBoardSheetPage::SaveShown() const
{
    ShownState state;
    // Every line edit, combo and checkable button is saved by pointer, so those widgets must still
    // exist when RestoreShown runs.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        state.edits.emplace_back(e, e->text());
    for (QComboBox* c : findChildren<QComboBox*>())
        state.combos.emplace_back(c, c->currentIndex());
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable())
            state.buttons.emplace_back(b, b->isChecked());
    state.circuits = CircuitRows();
    state.demandFactorTyped = m_demandFactorTyped;
    // The block's circuit count and row buffer are saved too, since listing another board changes
    // both.
    state.circuitCount = Block().CircuitCount;
    state.circuitRow = Row();
    state.refusals = m_refusals;
    state.generatorLink = m_generator->Mark();
    return state;
}

void CBoardSheetPage::RestoreShown(const ShownState& state)
{
    for (const auto& [e, text] : state.edits) {
        // Signals are blocked, so restoring the demand factor's text does not set the typed flag;
        // the flag is restored from the state after the loop.
        const QSignalBlocker block(e);
        e->setText(text);
    }
    for (const auto& [c, index] : state.combos) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(index);
    }
    // A radio button is unchecked by checking another of its group.
    for (const auto& [b, checked] : state.buttons) {
        const QSignalBlocker block(b);
        // Unchecked auto-exclusive buttons are skipped: their checked partner restores the group.
        if (checked || !b->autoExclusive())
            b->setChecked(checked);
    }
    // A copy, since setRows takes the rows by value and the state is const.
    m_circuitList->rows()->setRows(std::vector<QStringList>(state.circuits));
    m_demandFactorTyped = state.demandFactorTyped;
    Block().CircuitCount = state.circuitCount;
    Row() = state.circuitRow;
    m_refusals = state.refusals;
    m_generator->ShowStored(state.generatorLink);
}

void CBoardSheetPage::ClearTotals()
{
    for (int item : kShownTotals)
        SetText(IdFirstTotal + item, QString());
}

void CBoardSheetPage::CalcPanelBoard(int board)
{
    const QString name = Text(IdCircuitBoardName);
    // Without a selected board there is nothing to compute and nothing to store.
    if (board < 0 || board >= Block().PanelBoardCount() || name.isEmpty())
        return;
    const QString demandFactor = m_demandFactor->text();
    // A failed computation or store shows the failure and leaves the list as it was.
    if (!CalcPanelBoardInApp(theApp, board, name, demandFactor)) {
        ShowStoreFailure();
        return;
    }
    m_boardList->rows()->setCell(board, 8, demandFactor);
    // Rows stored "-" that the inputs compute now were computed again and stored: shown so,
    // as listing the board shows them (a condition that cannot be read included).
    std::vector<CircuitCells> rows;
    ReadBoardCircuits(theApp, board, rows);
    const ListedCircuits listed = ListCircuits(name, rows);
    RowListModel* circuits = m_circuitList->rows();
    // Only rows present in both the listing and the list are compared, and only rows that differ
    // are set again.
    for (std::size_t i = 0; i < listed.shown.size() && int(i) < circuits->rowCount(); ++i) {
        const QStringList shown = RowTexts(listed.shown[i]);
        if (shown != circuits->row(int(i)))
            circuits->setRow(int(i), shown);
    }
    const auto& totals = Block().PanelBoardTotals();
    for (int item : kShownTotals)
        SetText(IdFirstTotal + item, totals[std::size_t(item)]);
    const BoardFaultCurrents fault = FindBoardFaultCurrents(theApp, name);
    SetText(IdMaxFault, fault.maximum);
    SetText(IdMinFault, fault.minimum);
    // Totals that are "-" for a stored input that cannot be read are said.
    m_refusals = CircuitRefusals(board, name, rows, listed.dashes);
    m_refusals += RefusedInputMessages(RefusedBoardDemandFactor(BoardWorkbookPath(), name, demandFactor));
    if (!m_refusals.isEmpty() && !m_quietRefusals)
        Prompt::Message(RefusalsShown(m_refusals));
}

QStringList CBoardSheetPage::CircuitRefusals(int board, const QString& boardName,
                                             const std::vector<CircuitCells>& rows,
                                             const QStringList& dashes) const
{
    // The board's own cell first, as the sheet holds it above the circuits: its voltage as
    // the board list shows it from the file.
    QStringList refusals;
    // The board's voltage is taken from list column 5, as listed from the file, not from the form.
    const RowListModel* boards = m_boardList->rows();
    if (board >= 0 && board < boards->rowCount())
        refusals = RefusedInputMessages(RefusedBoardVoltage(BoardWorkbookPath(), boardName, boards->text(board, 5)));
    refusals += RefusedInputMessages(RefusedCircuitInputs(BoardWorkbookPath(), boardName, rows));
    // A row whose table ran out, as the driver says it after the refused cells, and a row
    // stored "-" that computes now.
    refusals += dashes;
    // The design conditions the sized circuits read.
    std::vector<CircuitCells> named;
    // Only rows with a load name are asked which design conditions they read.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(named),
                 [](const CircuitCells& r) { return !r[CcName].isEmpty(); });
    refusals += RefusedBranchCircuitConditions(theApp, named);
    return refusals;
}

// ---- circuits -------------------------------------------------------------------------------

void CBoardSheetPage::SetupCircuitColumns(int widthSet)
{
    QList<ReportColumn> columns;
    // Width set 0 gives full widths, any other set the input widths.
    for (const CircuitColumnInfo& info : CircuitColumns())
        columns.append(ReportColumn{QString::fromUtf16(info.caption), QString::fromUtf16(info.group),
                                    widthSet == 0 ? info.fullWidth : info.inputWidth,
                                    Qt::AlignCenter});
    m_circuitList->setReportColumns(columns);
    Control<QComboBox>(IdManualSize)->setCurrentIndex(0);
}

QStringList CBoardSheetPage::CircuitTexts() const
{
    // The buffer's raw texts, as against ShownCircuitTexts, which gives the row as the list shows
    // it.
    return RowTexts(Row());
}

QStringList CBoardSheetPage::ShownCircuitTexts() const
{
    return RowTexts(ShownCircuitRow(Row()));
}

std::vector<QStringList> CBoardSheetPage::CircuitRows() const
{
    std::vector<QStringList> rows;
    const RowListModel* model = m_circuitList->rows();
    rows.reserve(std::size_t(model->rowCount()));
    for (int r = 0; r < model->rowCount(); ++r)
        rows.push_back(model->row(r));
    return rows;
}

void CBoardSheetPage::LoadCircuits(int board, const QString& boardName, const QString& supplyType,
                                    const QString& demandFactor)
{
    // The hidden index and the circuit area's name are set first: BoardIndex and
    // Text(IdCircuitBoardName) are what later circuit actions read.
    m_boardIndex->setText(QString::number(board));
    SetText(IdCircuitBoardName, boardName);
    m_supplyType->setText(supplyType);
    ShowDemandFactor(demandFactor);
    std::vector<CircuitCells> stored;
    ReadBoardCircuits(theApp, board, stored);
    std::vector<QStringList> rows;
    rows.reserve(stored.size());
    // A row whose inputs (or its group's, or a design condition it reads) cannot be read
    // shows "-", whatever an earlier computation stored.
    const ListedCircuits listed = ListCircuits(boardName, stored);
    for (const CircuitCells& shown : listed.shown)
        rows.push_back(RowTexts(shown));
    // The count is taken from the rows listed, which are as many as the rows read.
    Block().CircuitCount = int(rows.size());
    m_circuitList->rows()->setRows(std::move(rows));
    // The buffer holds the row at which reading stopped.
    Row() = stored.size() < std::size_t(kMaxBoardCircuits) ? CircuitCells{} : stored.back();
    // All is said in one prompt: an unreadable workbook first; else the circuits left out; then
    // the refusals after a blank line.
    QString leftOut = m_quietUnreadable ? QString() : companion::UnreadableMessage(BoardWorkbookPath());
    if (leftOut.isEmpty())
        leftOut = BoardCircuitsLeftOut(theApp, board, Block().CircuitCount);
    m_refusals = CircuitRefusals(board, boardName, stored, listed.dashes);
    if (!m_quietRefusals && !m_refusals.isEmpty()) {
        const QString refused = RefusalsShown(m_refusals);
        leftOut = leftOut.isEmpty() ? refused : leftOut + QStringLiteral("\n\n") + refused;
    }
    if (!leftOut.isEmpty())
        Prompt::Message(leftOut);
}

void CBoardSheetPage::LoadCircuits(int board)
{
    const RowListModel* model = m_boardList->rows();
    // Name, supply type and demand factor come from list columns 1, 6 and 8; `board` is not
    // checked here.
    LoadCircuits(board, model->text(board, 1), model->text(board, 6), model->text(board, 8));
}

BreakerBeyondTable CBoardSheetPage::ReadCircuitInputs(int mode, const QString& name)
{
    CircuitCells& row = Row();
    row.fill(QString());
    // A non-empty `name` becomes both the number and the load name, as an inserted row uses;
    // otherwise both come from the form.
    row[CcNo] = name.isEmpty() ? Text(IdNo) : name;
    row[CcName] = name.isEmpty() ? Text(IdLoadName) : name;
    row[CcUnitLoad] = Text(IdUnitLoad);
    row[CcQuantity] = Text(IdQuantity);
    row[CcPhase] = Text(IdPhase);
    row[CcLength] = Text(IdLength);
    row[CcBreaker] = JoinBreakerText(Text(IdBreakerType), Text(IdCurve));
    row[CcPoles] = Text(IdPoles);
    row[CcConductor] = Text(IdConductor);
    row[CcMethod] = Text(IdMethod);
    row[CcBar1] = QStringLiteral("|");
    row[CcIsMin] = Text(IdIsMin);
    row[CcBar2] = QStringLiteral("|");
    AppCableLookup lookup(theApp);
    // Mode 2 takes the manual size from the combo, else NO_VALUE; a plain circuit carries no group
    // load (0.0).
    const double manual = mode == 2 ? QuantityOr(Text(IdManualSize), QuantitySign::Positive)
                                    : NO_VALUE;
    return CalcBranchCircuitRow(row, mode, 0.0, manual, BranchCircuitConditionsFromApp(theApp), lookup);
}

BreakerBeyondTable CBoardSheetPage::BuildSubtotalRow(int mode, bool calculate, int rowCount)
{
    CircuitCells& row = Row();
    row.fill(QString());
    row[CcNo] = Text(IdNo);
    row[CcName] = Text(IdLoadName);
    row[CcUnitLoad] = Text(IdUnitLoad);
    row[CcQuantity] = Text(IdQuantity);
    const RowListModel* model = m_circuitList->rows();
    if (!calculate) {
        // Without calculation only the load cells are filled and an empty result is returned.
        if (rowCount > 0) {
            const QString prevNo = model->text(rowCount - 1, CcNo);
            const QString prevSubtotal = model->text(rowCount - 1, CcSubtotal);
            // A line of the open group carries no number of its own.
            if (prevNo == row[CcNo] || (IsOpenEntry(prevNo) && IsOpenEntry(prevSubtotal)))
                row[CcNo].clear();
        }
        return {};
    }
    row[CcPhase] = Text(IdPhase);
    row[CcLength] = Text(IdLength);
    row[CcBreaker] = JoinBreakerText(Text(IdBreakerType), Text(IdCurve));
    row[CcPoles] = Text(IdPoles);
    row[CcConductor] = Text(IdConductor);
    row[CcMethod] = Text(IdMethod);
    row[CcBar1] = QStringLiteral("|");
    row[CcIsMin] = Text(IdIsMin);
    row[CcBar2] = QStringLiteral("|");
    // The load of the group above rowCount, as listed, is carried into the computation and kept
    // afterwards as the row's 소계.
    const double carried = SubtotalGroupLoad(CircuitRows(), rowCount);
    AppCableLookup lookup(theApp);
    const double manual = mode == 2 ? QuantityOr(Text(IdManualSize), QuantitySign::Positive)
                                    : NO_VALUE;
    const BreakerBeyondTable beyond =
        CalcBranchCircuitRow(row, mode, carried, manual, BranchCircuitConditionsFromApp(theApp), lookup);
    // The 소계 is the group's load as entered, whatever the breaker table gives.
    KeepGroupLoad(row, carried);
    // A closing row carries no number of its own.
    row[CcNo].clear();
    return beyond;
}

void CBoardSheetPage::SayBeyondTable(const BreakerBeyondTable& beyond, int index)
{
    // Reads the buffer, so it is called after the row has been built and written.
    if (const QString m = BeyondTableMessage(Text(IdCircuitBoardName), index, beyond, Row()); !m.isEmpty())
        Prompt::Message(m);
}

void CBoardSheetPage::ReadSubtotalLineInputs(int /*row*/)
{
    CircuitCells& row = Row();
    // Only the load cells are filled; a group line has nothing else to compute.
    row.fill(QString());
    row[CcNo] = Text(IdNo);
    row[CcName] = Text(IdLoadName);
    row[CcUnitLoad] = Text(IdUnitLoad);
    row[CcQuantity] = Text(IdQuantity);
}

bool CBoardSheetPage::RefusePhase()
{
    // Only the first refusal is said: phase, then poles, then breaker, conductor and method kinds.
    QString refusal = CheckCircuitPhase(Text(IdPhase));
    // A combo shows no choice after a stored row holding none was picked.
    if (refusal.isEmpty())
        refusal = CheckCircuitPoles(Text(IdPoles));
    if (refusal.isEmpty())
        refusal = CheckCircuitKinds(Text(IdBreakerType), Text(IdConductor), Text(IdMethod));
    if (refusal.isEmpty())
        return false;
    Prompt::Message(refusal);
    return true;
}

bool CBoardSheetPage::RefuseUnreadableGroup(int n)
{
    // The rows above `n` are the group a closing row at `n` would carry.
    const std::vector<RefusedInput> cells =
        RefusedGroupLoadCells(BoardWorkbookPath(), Text(IdCircuitBoardName), CircuitRows(), n);
    if (cells.empty())
        return false;
    Prompt::Message(RefusedInputsMessage(cells));
    return true;
}

bool CBoardSheetPage::ValidateCircuitInput()
{
    if (RefusePhase())
        return false;
    // A negative warning means none; any other is shown by the app, and the input is refused.
    const int warning = CheckCircuitInput(m_supplyType->text(), Text(IdPhase), Text(IdIsMin));
    if (warning < 0)
        return true;
    theApp.ShowCalcWarning(warning);
    return false;
}

bool CBoardSheetPage::HasLoadName(bool line)
{
    // A stored row without a load name ends the board's list: every row after it would vanish.
    if (Text(IdLoadName).isEmpty()) {
        Prompt::Message(tr("부하명을 입력하시기 바랍니다."));
        return false;
    }
    // A group line is checked by its own rule, every other row by the circuit rule.
    const QString refusal = line ? CheckGroupLineQuantities(Text(IdUnitLoad), Text(IdQuantity),
                                                            Text(IdLength), Text(IdIsMin))
                                 : CheckCircuitQuantities(Text(IdUnitLoad), Text(IdQuantity),
                                                          Text(IdLength), Text(IdIsMin));
    if (refusal.isEmpty())
        return true;
    Prompt::Message(refusal);
    return false;
}

bool CBoardSheetPage::AppendCircuit()
{
    const int n = Block().CircuitCount;
    // Refused at the limit before anything is written.
    if (n >= kMaxBoardCircuits) {
        Prompt::Message(tr("분전반 회로는 최대 %1개까지 입력할 수 있습니다.").arg(kMaxBoardCircuits));
        return false;
    }
    // Writes the buffer as row n; the list and the count change only after the write succeeds.
    if (!theApp.WriteCircuitRow(BoardIndex(), n, false)) {
        ShowStoreFailure();
        return false;
    }
    m_circuitList->rows()->appendRow(ShownCircuitTexts());
    Block().CircuitCount = n + 1;
    return true;
}

void CBoardSheetPage::OnAddCircuit()
{
    if (Block().PanelBoardCount() == 0)
        return;
    if (!ValidateCircuitInput() || !HasLoadName())
        return;
    const int n = Block().CircuitCount;
    const RowListModel* model = m_circuitList->rows();
    // The last row an open group line: the new row closes the group.
    const bool closing =
        n > 0 && model->text(n - 1, CcNo) == Row()[CcNo] && IsOpenEntry(model->text(n - 1, CcSubtotal));
    if (closing && RefuseUnreadableGroup(n))
        return;
    // A closing row carries the group of rows 0..n-1 before it; any other row is computed on its
    // own.
    const BreakerBeyondTable beyond = closing ? BuildSubtotalRow(0, true, n) : ReadCircuitInputs(0, QString());
    // The table-ran-out message is given only after the row was stored and listed.
    if (AppendCircuit())
        SayBeyondTable(beyond, n);
}

void CBoardSheetPage::OnModifyCircuit()
{
    StoreSelectedCircuit(0);
}

void CBoardSheetPage::StoreSelectedCircuit(int mode)
{
    const int s = m_circuitList->selectionMark();
    if (s < 0 || s >= Block().CircuitCount)
        return;
    const RowListModel* model = m_circuitList->rows();
    // Classified from the number and 소계 cells as the list shows them.
    const CircuitRowKind kind = ClassifyCircuitRow(model->text(s, CcNo), model->text(s, CcSubtotal));
    // A subtotal line has no phase, 거리 or ISMIN; every other row is computed on the phase chosen.
    const bool line = kind == CircuitRowKind::SubtotalLine;
    if (line && mode == 2) {
        // Its load goes by the closing row's conductor: there is no size of its own to set.
        Prompt::Message(tr("소계 그룹의 행은 도체가 없어 도체 굵기를 반영할 수 없습니다. "
                           "소계 행에서 반영하시기 바랍니다."));
        return;
    }
    // A group line is checked by the line rule only; every other row must also pass the phase,
    // pole and kind checks.
    if (!HasLoadName(line) || (!line && RefusePhase()))
        return;
    Row()[CcNo] = model->text(s, CcNo);
    Row()[CcSubtotal] = model->text(s, CcSubtotal);
    BreakerBeyondTable beyond;
    if (line) {
        ReadSubtotalLineInputs(s);
    } else if (kind == CircuitRowKind::GroupClosing) {
        // Every closing row carries its whole group, however many rows it has.
        if (RefuseUnreadableGroup(s))
            return;
        beyond = BuildSubtotalRow(mode, true, s);
    } else {
        beyond = ReadCircuitInputs(mode, QString());
    }
    // The row is written over index s (not inserted), and only then is the list updated and the
    // selection cleared.
    if (!theApp.WriteCircuitRow(BoardIndex(), s, false)) {
        ShowStoreFailure();
        return;
    }
    m_circuitList->rows()->setRow(s, ShownCircuitTexts());
    m_circuitList->setSelectionMark(-1);
    m_circuitList->clearSelection();
    SayBeyondTable(beyond, s);
    if (line)
        Prompt::Message(tr("소계 연산을 다시 하여야 합니다."));
}

void CBoardSheetPage::OnDeleteCircuit()
{
    const int s = m_circuitList->selectionMark();
    if (s < 0 || s >= Block().CircuitCount)
        return;
    // The plan says how many rows go (a closing row with its group) and whether the delete is
    // refused or needs a new subtotal.
    const CircuitDeletePlan plan = PlanCircuitDelete(CircuitRows(), s);
    if (plan.note == CircuitDeletePlan::Note::DeleteFromTop) {
        Prompt::Message(tr("소계 연산 최상위에서 삭제르 진행해 주세요."));
        return;
    }
    bool stored = true;
    {
        CompanionBatch batch;
        for (int i = 0; i < plan.count && stored; ++i)
            stored = theApp.DeleteCircuitRow(BoardIndex(), s);
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    if (Block().CircuitCount >= kMaxBoardCircuits) {
        // Circuits stored past the limit moved up into the list: show them, or the next "추가"
        // would write over them.
        LoadCircuits(BoardIndex());
        const int n = Block().CircuitCount;
        m_circuitList->setSelectionMark(n == 0 ? -1 : std::min(s, n - 1));
        return;
    }
    m_circuitList->rows()->removeRows(s, plan.count);
    const int n = Block().CircuitCount - plan.count;
    Block().CircuitCount = n;
    // Example: after deleting, n=5 and s=5 gives mark 4; any smaller s stays where it was.
    m_circuitList->setSelectionMark(n == 0 ? -1 : (s == n ? s - 1 : s));
    if (plan.note == CircuitDeletePlan::Note::RecalcSubtotal)
        Prompt::Message(tr("소계 연산을 다시 하여야 합니다."));
}

void CBoardSheetPage::OnInsertCircuit()
{
    const int s = m_circuitList->selectionMark();
    const int n = Block().CircuitCount;
    if (s < 0 || s >= n)
        return;
    if (n >= kMaxBoardCircuits) {
        Prompt::Message(tr("분전반 회로는 최대 %1개까지 입력할 수 있습니다.").arg(kMaxBoardCircuits));
        return;
    }
    const RowListModel* model = m_circuitList->rows();
    BreakerBeyondTable beyond;
    // A row outside any open group gets a computed circuit with a generated name; inside a group
    // it gets a placeholder line of load 1 and quantity 1.
    if (!IsOpenEntry(model->text(s, CcNo)) && !IsOpenEntry(model->text(s, CcSubtotal))) {
        if (RefusePhase())
            return;
        beyond = ReadCircuitInputs(0, CSevrinApp::MakeInsertedItemName());
    } else {
        CircuitCells& row = Row();
        row.fill(QString());
        row[CcName] = CSevrinApp::MakeInsertedItemName();
        row[CcUnitLoad] = QStringLiteral("1");
        row[CcQuantity] = QStringLiteral("1");
    }
    // Written with insert set, so the stored rows from s move down; the list inserts the raw
    // buffer texts at s.
    if (!theApp.WriteCircuitRow(BoardIndex(), s, true)) {
        ShowStoreFailure();
        return;
    }
    m_circuitList->rows()->insertRow(s, CircuitTexts());
    Block().CircuitCount = n + 1;
    SayBeyondTable(beyond, s);
    // A line put into a group a closing row carries changes the group's load.
    if (CarryingClosingRows(CircuitRows())[std::size_t(s)] >= 0)
        Prompt::Message(tr("소계 연산을 다시 하여야 합니다."));
}

void CBoardSheetPage::OnAddSubtotalLine()
{
    if (Block().PanelBoardCount() == 0 || !HasLoadName(true))
        return;
    // Built without calculation, so there is nothing to say about tables; AppendCircuit still
    // refuses at the limit.
    BuildSubtotalRow(0, false, Block().CircuitCount);
    AppendCircuit();
}

void CBoardSheetPage::OnCloseSubtotalGroup()
{
    if (Block().PanelBoardCount() == 0 || !HasLoadName() || RefusePhase())
        return;
    const int n = Block().CircuitCount;
    // Refuses a group with an unreadable cell before the closing row is built.
    if (RefuseUnreadableGroup(n))
        return;
    const BreakerBeyondTable beyond = BuildSubtotalRow(0, true, n);
    if (AppendCircuit())
        SayBeyondTable(beyond, n);
}

void CBoardSheetPage::OnApplyManualConductorSize()
{
    StoreSelectedCircuit(2);
}

void CBoardSheetPage::OnClickCircuitList()
{
    const int s = m_circuitList->selectionMark();
    if (s < 0 || s >= m_circuitList->rows()->rowCount())
        return;
    // The form is filled from the row as the list shows it; a combo whose text is not listed is
    // left without a selection.
    const QStringList cells = m_circuitList->rows()->row(s);
    SetText(IdNo, cells.value(CcNo));
    SetText(IdLoadName, cells.value(CcName));
    SetText(IdUnitLoad, cells.value(CcUnitLoad));
    SetText(IdQuantity, cells.value(CcQuantity));
    SetText(IdLength, cells.value(CcLength));
    SetText(IdIsMin, cells.value(CcIsMin));
    SelectComboItem(IdPhase, cells.value(CcPhase));
    SelectComboItem(IdPoles, cells.value(CcPoles));
    SelectComboItem(IdConductor, cells.value(CcConductor));
    SelectComboItem(IdMethod, cells.value(CcMethod));
    QString type;
    QString curve;
    // The breaker cell holds type and curve in one text, split into the two combos.
    SplitBreakerText(cells.value(CcBreaker), type, curve);
    SelectComboItem(IdBreakerType, type);
    SelectComboItem(IdCurve, curve);
}

void CBoardSheetPage::OnShowAllCircuitColumns()
{
    // The list is emptied before the columns change and is then reloaded for the shown board.
    m_circuitList->rows()->clear();
    SetupCircuitColumns(0);
    LoadCircuits(BoardIndex());
}

void CBoardSheetPage::OnShowInputCircuitColumns()
{
    m_circuitList->rows()->clear();
    SetupCircuitColumns(1);
    LoadCircuits(BoardIndex());
}

// Does nothing; its button is hidden.
void CBoardSheetPage::OnShowBasicCircuitColumns() {}

// ---- linked loads and the fault-current search -----------------------------------------------

void CBoardSheetPage::OnImportCircuitLinkedLoads()
{
    const int board = BoardIndex();
    if (board < 0 || board >= Block().PanelBoardCount())
        return;
    const QString name = Text(IdCircuitBoardName);
    const LinkedLoads linked = CollectLinkedLoads(theApp, name);
    // Nothing is written when a source cannot be read: the counts say 0 and the reason follows.
    if (!linked.unreadable.isEmpty()) {
        Prompt::Message(tr("동력 %1, 부하 %2가 연계 되었습니다.").arg(0).arg(0) + QLatin1Char('\n') +
                            linked.unreadable,
                        Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    const int first = Block().CircuitCount;
    // The limit is checked for all linked rows together before any write. Example: 35 rows and 10
    // linked against a limit of 40 is refused.
    if (first + int(linked.rows.size()) > kMaxBoardCircuits) {
        Prompt::Message(tr("분전반 회로는 최대 %1개까지 입력할 수 있습니다.").arg(kMaxBoardCircuits));
        return;
    }
    bool stored = true;
    {
        CompanionBatch batch;
        // Linked rows are written after the existing ones, one by one through the buffer; the
        // first failed write stops the loop.
        for (std::size_t i = 0; i < linked.rows.size() && stored; ++i) {
            Row() = linked.rows[i];
            stored = theApp.WriteCircuitRow(board, first + int(i), false);
        }
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    // The list is appended only after the batch commits; raw texts are shown, not ShownCircuitRow.
    for (const CircuitCells& r : linked.rows) {
        Row() = r;
        m_circuitList->rows()->appendRow(CircuitTexts());
    }
    Block().CircuitCount = first + int(linked.rows.size());
    Prompt::Message(tr("동력 %1, 부하 %2가 연계 되었습니다.").arg(linked.mccPanels).arg(linked.boards),
                    Prompt::Buttons::Ok, Prompt::Icon::Information);
}

void CBoardSheetPage::OnSearchCircuitMinFaultCurrents()
{
    m_circuitList->setSelectionMark(-1);
    m_circuitList->clearSelection();
    const int board = BoardIndex();
    const QString name = Text(IdCircuitBoardName);
    RowListModel* model = m_circuitList->rows();
    const int count = model->rowCount();
    // The rows as stored: the list shows "-" where a figure rests on a cell that cannot be
    // read, and a closing row's shown "-" is no group load to compute with or to store.
    std::vector<CircuitCells> rows;
    ReadBoardCircuits(theApp, board, rows);
    // The stored rows are cut or padded with empty rows to the listed count, so indices match the
    // list.
    rows.resize(std::size_t(count));
    AppCableLookup lookup(theApp);
    const CircuitSearchResult result = SearchCircuitMinFaultCurrents(
        theApp, name, rows, BranchCircuitConditionsFromApp(theApp), lookup);
    bool stored = true;
    {
        CompanionBatch batch;
        // Only changed rows are written, in one batch; the first failed write stops the loop.
        for (int i : result.changed) {
            if (!stored)
                break;
            Row() = rows[std::size_t(i)];
            stored = theApp.WriteCircuitRow(board, i, false);
        }
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    for (int i : result.changed) {
        Row() = rows[std::size_t(i)];
        // Each changed row is shown as ShownCircuitRow gives it from the full list.
        model->setRow(i, RowTexts(ShownCircuitRow(rows, std::size_t(i))));
    }
    Prompt::Message(tr("부하 %1에 고장 전류 계산 값 %2 (분전반 %3, 일반 %4을\n 참조 하여 재계산 되었습니다.")
                        .arg(count)
                        .arg(result.panelMatches + result.generalMatches)
                        .arg(result.panelMatches)
                        .arg(result.generalMatches),
                    Prompt::Buttons::Ok, Prompt::Icon::Information);
}
