/*
 * Builds and runs the calculation sheet: a panel list and a load list backed by the
 * motor-control-centre workbook, where each sheet is one panel and its rows are that panel's
 * loads. Every edit follows one pattern: the inputs are read into MotorControlCenterBlock
 * (MccPanelRecord or MccLoadRow), the checks refuse what they reject, theApp writes the change,
 * and only on success do the list row and the count in the block change. A failed write goes to
 * ShowStoreFailure, which relists everything from the file. A hidden edit, m_position, holds the
 * index of the panel whose loads are shown, and the load operations address that panel through it.
 * Methods wrapped in CallOnThreadOf let report code read and drive the page from another thread.
 */
#include "mccsheetpage.h"

#include "app/core/choicelists.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/mccpanel.h"
#include "app/core/quantity.h"
#include "platform/blockingcall.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/xlsxbook.h"

#include <QButtonGroup>
#include "loads/gui/generatorlinkbox.h"
#include "platform/savefailure.h"
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// The panel list has ten columns, matching the ten captions set in the constructor and the ten
// cells PanelRowTexts builds.
constexpr int kPanelColumns = 10;
// There are forty load columns, one per entry of kLoadColumnTable and one per cell RowOf copies
// into an MccLoadRow.
constexpr int kLoadColumns = 40;

const QStringList& kKinds = LoadKindChoices();
// "-" is added as an extra item so that SelectComboItem can select it when a clicked row shows "-"
// as its start method.
const QStringList kStartMethods = StartMethodChoices() + QStringList{"-"};
const QStringList& kPhases = LoadPhaseChoices();

// Describes one load-list column: its caption and group header (the two header lines), its width
// in the full column set and its width in the input set; a width of 0 hides the column in that
// set.
struct LoadColumn
{
    const char16_t* caption;
    const char16_t* group;
    int full;
    int input;
};
// In the input set only columns with a non-zero input width stay visible, so "입력부하" (full 60,
// input 0) is hidden there; in the full set every column has a width and all forty show.
const LoadColumn kLoadColumnTable[kLoadColumns] = {
    {u"장비명", u"", 100, 100},       {u"장비번호", u"", 80, 80},     {u"종류", u"부하", 50, 50},
    {u"[kW]", u"부하용량", 50, 50},   {u"[kVA]", u"부하용량", 50, 50}, {u"예비부하", u"", 50, 50},
    {u"입력부하", u"", 60, 0},        {u"P", u"전원방식", 50, 50},     {u"W", u"전원방식", 50, 0},
    {u"[kV]", u"전원방식", 50, 0},    {u"η", u"효율", 50, 0},          {u"cosθ", u"역률", 80, 0},
    {u"IB[A]", u"설계전류", 80, 0},   {u"기동방식", u"", 80, 80},      {u"β", u"기동배율", 80, 0},
    {u"C", u"기동계수", 80, 0},       {u"λ", u"전류제한", 80, 0},      {u"k", u"전류배율", 80, 0},
    {u"IMS[A]", u"기동전류", 80, 0},  {u"II[A]", u"돌입전류", 80, 0},  {u"tm[sec]", u"기동시간", 80, 0},
    {u"cosθS", u"기동역률", 80, 0},   {u"DF", u"수용률", 80, 80},      {u"[kVA]", u"수용부하", 80, 0},
    {u"L1", u"상부하 [kVA]", 80, 0},  {u"L2", u"상부하 [kVA]", 80, 0}, {u"L3", u"상부하 [kVA]", 80, 0},
    {u"P", u"MCCB", 80, 0},           {u"AF", u"MCCB", 80, 0},         {u"AT", u"MCCB", 80, 0},
    {u"CT", u"", 60, 0},              {u"[uF]", u"콘덴서", 60, 0},     {u"[mm]", u"UNIT SIZE", 80, 0},
    {u"비고", u"", 40, 0},            {u"[kW]", u"", 80, 0},           {u"기동\n방식", u"", 80, 0},
    {u"기동\n시간", u"", 80, 0},      {u"기동\nkVA", u"", 80, 0},      {u"수용부하\n[kVA]", u"", 80, 0},
    {u"비고", u"", 40, 0},
};

CSevrinApp::MotorControlCenterBlockT& Block()
{
    return theApp.MotorControlCenterBlock;
}

QString MccPath()
{
    return theApp.CompanionPath(CSevrinApp::MccWorkbook);
}

// A panel lists at most kMaxMccLoadRows loads. A row stored past them would not be listed
// again, and "추가" writing at the list's end would overwrite a stored row the list does not
// show: the list refuses to grow past its limit, as the other lists do.
bool RefuseLoadsPastLimit(int loadsAfter)
{
    // With kMaxMccLoadRows as N, a list of N-1 loads accepts one more to reach N, and a list of N
    // refuses with the message.
    if (loadsAfter <= kMaxMccLoadRows)
        return false;
    Prompt::Message(CMccSheetPage::tr("동력 부하는 최대 %1개까지 입력할 수 있습니다.")
                        .arg(kMaxMccLoadRows));
    return true;
}

// The list row of a load: a refused load, motor or demand factor shows no figure that depends
// on it, whatever an earlier calculation stored (a workbook edited by hand, a user motor
// deleted since).
QStringList RowCells(const MccLoadRow& row)
{
    // MccRowShown masks the refused figures before the cells are built, so the list and the
    // calculation show the same "-".
    return RowTexts(MccRowShown(row, AppMotorLookup(theApp)));
}

MccLoadRow RowOf(const QStringList& cells)
{
    MccLoadRow row;
    // value() gives an empty string for an absent cell, so a short list row still yields a full
    // forty-cell MccLoadRow.
    for (int c = 0; c < kLoadColumns; ++c)
        row[std::size_t(c)] = cells.value(c);
    return row;
}

}  // namespace

CMccSheetPage::CMccSheetPage(QWidget* parent) : CFormView(868, 482, parent)
{
    // A page takes the size of the frame it sits in.
    setMinimumSize(0, 0);
    BuildPanelInputs();
    BuildLoadInputs();
    BuildTotalsArea();
    // m_position is hidden and holds, as text, the index of the panel whose loads are listed; it
    // starts at "0" and PanelPosition reads it back.
    m_position = new QLineEdit(QStringLiteral("0"), this);
    m_position->setObjectName(QString::number(IdPosition));
    m_position->hide();
    // m_panelSupply holds the supply of the listed panel out of sight; the load-input check reads
    // it from here.
    m_panelSupply = new QLineEdit(this);
    m_panelSupply->setObjectName(QString::number(IdPanelSupply));
    m_panelSupply->hide();

    // The lists: grid lines, whole rows, info tips; the load list has a two-line header.
    QList<ReportColumn> panelColumns;
    const QList<QPair<QString, int>> captions = {
        {"No.", 80},     {"분전반명", 120}, {"설치위치", 120}, {"설치형태", 0},
        {"FROM", 120},   {"전압[kV]", 80}, {"전원방식", 80}, {"발전기 연결", 80},
        {"연결부하", 80}, {"최대부하제외", 100}};
    for (const auto& [caption, width] : captions)
        panelColumns.append(ReportColumn{caption, QString(), width, Qt::AlignCenter});
    m_panelList->setReportColumns(panelColumns);
    // Column 3 (설치형태) is always hidden, as is the install-type combo built in BuildPanelInputs.
    m_panelList->setColumnHidden(3, true);
    SetupMccLoadColumns(0);
    // The defaults need the edits and combos made by the Build calls above, so they come after
    // them.
    SetDefaults();
    SetFilterEnterEscape(true);
}

// ---- layout --------------------------------------------------------------------------------

void CMccSheetPage::AddCentredLabel(const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, this);
    l->setAlignment(Qt::AlignCenter);
    Place(l, 0, x, y, w, 12);
}

QLineEdit* CMccSheetPage::AddEdit(int id, int x, int y, int w)
{
    auto* e = new QLineEdit(this);
    Place(e, id, x, y, w, 12);
    return e;
}

QComboBox* CMccSheetPage::AddEditableCombo(int id, const QStringList& items, int x, int y, int w)
{
    auto* c = new QComboBox(this);
    c->setEditable(true);
    // NoInsert keeps typed text out of the item list; a value must match an item to be selected,
    // and SelectComboItem shows no selection for one that does not.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    Place(c, id, x, y, w, 12);
    return c;
}

void CMccSheetPage::BuildPanelInputs()
{
    const int y = 4;
    AddCentredLabel(tr("분전반명"), 4, y, 30);
    AddEdit(IdPanelName, 34, y, 60);
    AddCentredLabel(tr("설치위치"), 98, y, 30);
    AddEdit(IdLocation, 128, y, 40);
    AddCentredLabel(tr("전압"), 172, y, 18);
    AddEdit(IdVoltage, 190, y, 28);
    AddCentredLabel(tr("kV"), 218, y, 10);
    AddCentredLabel(tr("전원방식"), 232, y, 30);
    m_supply = AddEditableCombo(IdSupply, SupplyTypeChoices(), 262, y, 40);
    AddCentredLabel(tr("FROM"), 306, y, 20);
    m_fromRoom = new QRadioButton(tr("전기실"), this);
    Place(m_fromRoom, IdFromRoom, 326, y, 34, 12);
    m_transformer = AddEditableCombo(IdTransformer, TransformerChoices(), 360, y, 36);
    m_fromPanel = new QRadioButton(tr("분전반"), this);
    Place(m_fromPanel, IdFromPanel, 400, y, 34, 12);
    AddEdit(IdFromPanelName, 434, y, 50);
    // The group makes the two source radio buttons exclusive, so checking one clears the other and
    // ReadPanelInputs can decide rec[3] by "전기실" alone.
    auto* from = new QButtonGroup(this);
    from->addButton(m_fromRoom);
    from->addButton(m_fromPanel);
    m_generator = new GeneratorLinkBox(tr("비상발전기 연결"), this);
    Place(m_generator, IdGenerator, 488, y, 66, 12);
    m_installType = AddEditableCombo(IdInstallType, MountingChoices(), 556, y, 40);
    m_installType->hide();

    auto button = [this](int id, const QString& caption, int x, int w, void (CMccSheetPage::*h)()) {
        QPushButton* b = AddButton(id, caption, x, 3, w, 14);
        connect(b, &QPushButton::clicked, this, h);
        return b;
    };
    button(IdAddPanel, tr("추가"), 620, 40, &CMccSheetPage::OnAddMccPanel);
    button(IdModifyPanel, tr("수정"), 664, 40, &CMccSheetPage::OnModifyMccPanel);
    button(IdDeletePanel, tr("삭제"), 708, 40, &CMccSheetPage::OnDeleteMccPanel);
    // The "+" button starts hidden; SetInsertButtonsVisible shows or hides it together with the
    // load list's "+".
    button(IdInsertPanel, QStringLiteral("+"), 752, 16, &CMccSheetPage::OnInsertMccPanel)->hide();
    button(IdCopyPanel, tr("분전반복사하기"), 772, 64, &CMccSheetPage::OnCopyMccPanel);

    m_panelList = new ReportListView(this, 20);
    Place(m_panelList, IdPanelList, 4, 20, 860, 96);
    connect(m_panelList, &QAbstractItemView::clicked, this, &CMccSheetPage::OnClickMccPanelList);
}

void CMccSheetPage::BuildLoadInputs()
{
    int y = 122;
    AddCentredLabel(tr("분전반명"), 4, y, 30);
    // The listed panel's name is set by LoadMccLoads rather than typed, and the linked-load import
    // looks the panel up by it.
    AddEdit(IdLoadPanelName, 34, y, 60)->setReadOnly(true);
    AddCentredLabel(tr("장비명"), 98, y, 26);
    AddEdit(IdEquipmentName, 124, y, 80);
    AddCentredLabel(tr("장비번호"), 208, y, 32);
    AddEdit(IdEquipmentNumber, 240, y, 40);
    AddCentredLabel(tr("부하종류"), 284, y, 32);
    m_kind = AddEditableCombo(IdLoadKind, kKinds, 316, y, 36);
    AddCentredLabel(tr("용량"), 356, y, 18);
    AddEdit(IdKw, 374, y, 30);
    AddCentredLabel(tr("kW"), 404, y, 12);
    AddEdit(IdKva, 418, y, 30);
    AddCentredLabel(tr("kVA"), 448, y, 16);
    AddCentredLabel(tr("예비부하"), 468, y, 32);
    m_spare = AddEditableCombo(IdSpare, FlagChoices(), 500, y, 30);
    AddCentredLabel(tr("전원방식"), 534, y, 32);
    m_phases = AddEditableCombo(IdPhases, kPhases, 566, y, 30);
    AddCentredLabel(tr("기동방식"), 600, y, 32);
    m_method = AddEditableCombo(IdStartMethod, kStartMethods, 632, y, 40);
    AddCentredLabel(tr("수용률"), 676, y, 26);
    AddEdit(IdDemandFactor, 702, y, 30);
    // Efficiency and power factor are hidden but still in use: OnClickMccLoadList fills them from
    // a row and ReadMccLoadInputs stores them.
    AddEdit(IdEfficiency, 736, y, 30)->hide();
    AddEdit(IdPowerFactor, 770, y, 30)->hide();

    y = 138;
    // y is captured by reference and was set to 138 just above, so every button in this row sits
    // at y 138, below the inputs at 122.
    auto button = [this, &y](int id, const QString& caption, int x, int w,
                             void (CMccSheetPage::*h)()) {
        QPushButton* b = AddButton(id, caption, x, y, w, 14);
        connect(b, &QPushButton::clicked, this, h);
        return b;
    };
    button(IdImportBreakers, tr("MCCB 불러오기"), 4, 60, &CMccSheetPage::OnImportMccBreakers);
    button(IdImportLinked, tr("연계부하 불러오기"), 68, 70, &CMccSheetPage::OnImportMccLinkedLoads);
    button(IdAddLoad, tr("추가"), 620, 40, &CMccSheetPage::OnAddMccLoad);
    button(IdModifyLoad, tr("수정"), 664, 40, &CMccSheetPage::OnModifyMccLoad);
    button(IdDeleteLoad, tr("삭제"), 708, 40, &CMccSheetPage::OnDeleteMccLoad);
    button(IdInsertLoad, QStringLiteral("+"), 752, 16, &CMccSheetPage::OnInsertMccLoad)->hide();
    button(IdShowAllColumns, tr("전체 열보기"), 500, 44, &CMccSheetPage::OnShowAllMccColumns)->hide();
    button(IdShowInputColumns, tr("입력 열보기"), 448, 44, &CMccSheetPage::OnShowInputMccColumns)->hide();
    button(IdShowBasicColumns, tr("기본 열보기"), 396, 44, &CMccSheetPage::OnShowBasicMccColumns)->hide();

    m_loadList = new ReportListView(this, 40);
    Place(m_loadList, IdLoadList, 4, 156, 860, 240);
    connect(m_loadList, &QAbstractItemView::clicked, this, &CMccSheetPage::OnClickMccLoadList);
}

void CMccSheetPage::BuildTotalsArea()
{
    auto field = [this](int id, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        Place(e, id, x, y, w, 12);
        return e;
    };
    // The totals form three rows at y 402, 418 and 434; labels that span the block, such as
    // "TOTAL", sit on the middle row.
    const int y0 = 402, dy = 16;
    AddCentredLabel(tr("TOTAL"), 4, y0 + dy, 28);
    const std::pair<const char*, int> total[3] = {
        {"연결부하(CL)", IdConnected}, {"수용률(DF)", IdDemandPct}, {"수용부하(DL)", IdDemand}};
    const char* totalUnits[3] = {"[kVA]", "[%]", "[kVA]"};
    for (int i = 0; i < 3; ++i) {
        AddCentredLabel(tr(total[i].first), 32, y0 + i * dy, 56);
        field(total[i].second, 88, y0 + i * dy, 40);
        AddCentredLabel(QString::fromLatin1(totalUnits[i]), 128, y0 + i * dy, 22);
    }
    AddCentredLabel(tr("상별\n수용부하"), 154, y0 + dy, 34);
    const int lines[3] = {IdLineL1, IdLineL2, IdLineL3};
    for (int i = 0; i < 3; ++i) {
        AddCentredLabel(QStringLiteral("L%1").arg(i + 1), 188, y0 + i * dy, 12);
        field(lines[i], 200, y0 + i * dy, 36);
        AddCentredLabel(QStringLiteral("[kVA]"), 236, y0 + i * dy, 22);
    }
    for (int id : {IdHidden1, IdHidden2, IdHidden3})
        field(id, 0, 0, 10)->hide();

    AddCentredLabel(tr("최대\n전동기"), 262, y0 + dy, 30);
    AddCentredLabel(tr("용량"), 292, y0, 30);
    field(IdMotorKw, 322, y0, 40);
    AddCentredLabel(QStringLiteral("[kW]"), 362, y0, 20);
    AddCentredLabel(tr("기동방식"), 292, y0 + dy, 30);
    field(IdMotorMethod, 322, y0 + dy, 40);
    field(IdMotorWord, 362, y0 + dy, 20);
    AddCentredLabel(tr("기동용량"), 292, y0 + 2 * dy, 30);
    field(IdMotorStartKva, 322, y0 + 2 * dy, 40);
    field(IdMotorStartTime, 362, y0 + 2 * dy, 20);
    AddCentredLabel(QStringLiteral("[kVA]"), 382, y0 + 2 * dy, 22);

    AddCentredLabel(tr("MAIN"), 410, y0 + dy, 24);
    AddCentredLabel(tr("차단기"), 434, y0, 30);
    field(IdBreakerPoles, 464, y0, 24);
    field(IdBreakerFrame, 490, y0, 30);
    field(IdBreakerTrip, 522, y0, 40);
    AddCentredLabel(tr("CT"), 434, y0 + dy, 30);
    field(IdCt, 464, y0 + dy, 60);
    AddCentredLabel(QStringLiteral("[A]"), 524, y0 + dy, 16);
    AddCentredLabel(tr("CABLE"), 434, y0 + 2 * dy, 30);
    field(IdCable, 464, y0 + 2 * dy, 170);

    AddCentredLabel(tr("3상단락전류(Isc)"), 570, y0, 62);
    field(IdBreakingKa, 632, y0, 36);
    AddCentredLabel(QStringLiteral("[kA]"), 668, y0, 18);
    AddCentredLabel(tr("최대용량제외"), 690, y0, 50);
    field(IdWithoutLargest, 740, y0, 40);
    AddCentredLabel(QStringLiteral("[kVA]"), 780, y0, 22);
    AddCentredLabel(tr("최대단락전류"), 690, y0 + dy, 50);
    field(IdMaxFault, 740, y0 + dy, 40);
    AddCentredLabel(QStringLiteral("[kA]"), 780, y0 + dy, 18);
    AddCentredLabel(tr("최소단락전류"), 690, y0 + 2 * dy, 50);
    field(IdMinFault, 740, y0 + 2 * dy, 40);
    AddCentredLabel(QStringLiteral("[kA]"), 780, y0 + 2 * dy, 18);
}

void CMccSheetPage::SetDefaults()
{
    // Each combo default goes through SelectComboItem, so a default that is not among the combo's
    // items leaves the combo with no selection rather than with free text.
    SetText(IdPanelName, QStringLiteral("MCC-A"));
    SetText(IdLocation, QStringLiteral("B2"));
    SetText(IdFromPanelName, QStringLiteral("LV-1"));
    SetText(IdVoltage, QStringLiteral("0.38"));
    SelectComboItem(m_transformer, QStringLiteral("TR-1"));
    SelectComboItem(m_supply, QStringLiteral("1P3W"));
    SelectComboItem(m_installType, QStringLiteral("돌출형"));
    m_fromRoom->setChecked(true);
    SetText(IdEquipmentName, QStringLiteral("스프링클러 주펌프"));
    SetText(IdEquipmentNumber, QStringLiteral("FP-7"));
    SetText(IdKw, QStringLiteral("110"));
    SetText(IdKva, QString());
    SetText(IdDemandFactor, QStringLiteral("1.00"));
    SetText(IdEfficiency, QStringLiteral("0.96"));
    SetText(IdPowerFactor, QStringLiteral("0.86"));
    SelectComboItem(m_kind, QStringLiteral("M"));
    SelectComboItem(m_method, QStringLiteral("리액터"));
    SelectComboItem(m_spare, QStringLiteral("N"));
    SelectComboItem(m_phases, QStringLiteral("3P"));
}

// ---- small helpers -------------------------------------------------------------------------

QString CMccSheetPage::Text(int id) const
{
    // A line edit wins over a combo for the same id; an id that names neither, such as a radio
    // button's, gives an empty string.
    if (auto* e = Control<QLineEdit>(id))
        return e->text();
    if (auto* c = Control<QComboBox>(id))
        return c->currentText();
    return QString();
}

void CMccSheetPage::SetText(int id, const QString& text)
{
    // Only line edits are set; a combo id changes nothing, which is why combos go through
    // SelectComboItem.
    if (auto* e = Control<QLineEdit>(id))
        e->setText(text);
}

void CMccSheetPage::SelectComboItem(QComboBox* combo, const QString& text)
{
    // Signals are blocked so that selecting an item does not fire the combo's change handlers.
    const QSignalBlocker block(combo);
    // Matching is exact and case-sensitive: "tr-1" does not select "TR-1".
    const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(i);
    if (i < 0)
        combo->setEditText(QString());  // not an item: no selection
}

int CMccSheetPage::LoadSelection() const
{
    const int s = m_loadList->selectionMark();
    // A stale mark past the list's end counts as no selection, so a mark of 5 in a five-row list
    // gives -1.
    return s >= 0 && s < m_loadList->rows()->rowCount() ? s : -1;
}

int CMccSheetPage::PanelSelection() const
{
    const int s = m_panelList->selectionMark();
    return s >= 0 && s < m_panelList->rows()->rowCount() ? s : -1;
}

void CMccSheetPage::SetInsertButtonsVisible(bool visible)
{
    for (int id : {IdInsertPanel, IdInsertLoad})
        if (QPushButton* b = Control<QPushButton>(id))
            b->setVisible(visible);
}

int CMccSheetPage::PanelPosition() const
{
    return LeadingInt(m_position->text());
}

QString CMccSheetPage::GetGeneratorLinkMark() const
{
    return m_generator->Mark();
}

QStringList CMccSheetPage::PanelNames() const
{
    QStringList names;
    // Column 1 holds the panel name, so this lists the names in list order for the duplicate-name
    // check.
    for (int r = 0; r < m_panelList->rows()->rowCount(); ++r)
        names.append(m_panelList->rows()->text(r, 1));
    return names;
}

QStringList CMccSheetPage::PanelRowTexts(int number) const
{
    const auto& rec = Block().MccPanelRecord;
    // The cells follow the panel-list captions: the number, then rec[0..6] for name through
    // generator link, then rec[7] and rec[16] under "연결부하" and "최대부하제외"; number 4 gives a ten-cell
    // row starting with "4".
    QStringList cells{QString::number(number)};
    for (int i = 0; i <= 6; ++i)
        cells.append(rec[std::size_t(i)]);
    cells.append(rec[7]);
    cells.append(rec[16]);
    return cells;
}

void CMccSheetPage::ReadPanelInputs()
{
    auto& rec = Block().MccPanelRecord;
    // The record is cleared first so that no entry from an earlier panel, such as rec[7] or
    // rec[16], carries into this one.
    rec = {};
    rec[0] = Text(IdPanelName);
    rec[1] = Text(IdLocation);
    rec[2] = m_installType->currentText();
    // FROM takes the transformer combo when "전기실" is checked and the from-panel name edit
    // otherwise.
    rec[3] = m_fromRoom->isChecked() ? m_transformer->currentText() : Text(IdFromPanelName);
    rec[4] = Text(IdVoltage);
    rec[5] = m_supply->currentText();
    rec[6] = GetGeneratorLinkMark();
}

void CMccSheetPage::RefuseName(int check)
{
    // A check that yields no message shows nothing.
    const QString text = MccPanelNameMessage(MccPanelNameCheck(check));
    if (!text.isEmpty())
        Prompt::Message(text);
}

bool CMccSheetPage::RefuseVoltage()
{
    // The panel's voltage sizes its main current transformer: a number above 0.
    const QString text = ColumnRefusal(MccPanelVoltageColumn(), Block().MccPanelRecord[4]);
    if (text.isEmpty())
        return false;
    Prompt::Message(text);
    return true;
}

void CMccSheetPage::ReloadFromWorkbook()
{
    // The position is read before LoadMccPanels and then clamped against the new count: a shown
    // position of 3 with two panels left lists panel 0.
    const int position = PanelPosition();
    LoadMccPanels();
    const int count = Block().MccPanelCount;
    if (count > 0) {
        LoadMccLoads(position >= 0 && position < count ? position : 0);
    } else {
        // With no panel left, the load side is emptied and the count in the block set to zero, so
        // "추가" finds no panel to add to.
        m_loadList->rows()->clear();
        Block().MccLoadCount = 0;
        SetText(IdLoadPanelName, QString());
        m_panelSupply->clear();
    }
}

void CMccSheetPage::ShowStoreFailure()
{
    // The lists show what the file holds, whatever the failed action changed.
    {
        // m_quietUnreadable is true only for the reload, so the relisting shows none of its own
        // unreadable or refused messages and the failure message below is the one the user sees;
        // the rollback restores the earlier value when the block ends.
        const QScopedValueRollback quiet(m_quietUnreadable, true);
        ReloadFromWorkbook();
    }
    Prompt::Message(RefusedSaveText(tr("동력 파일을 저장하지 못했습니다."), {MccPath()}));
}

// ---- lists ---------------------------------------------------------------------------------

void CMccSheetPage::SetupMccLoadColumns(int columnSet)
{
    // Any set other than 1 is treated as the full set 0.
    m_columnSet = columnSet == 1 ? 1 : 0;
    QList<ReportColumn> columns;
    for (const LoadColumn& c : kLoadColumnTable)
        columns.append(ReportColumn{QString::fromUtf16(c.caption), QString::fromUtf16(c.group),
                                    m_columnSet == 1 ? c.input : c.full, Qt::AlignCenter});
    m_loadList->setReportColumns(columns);
    for (int c = 0; c < kLoadColumns; ++c)
        m_loadList->setColumnHidden(c, columns[c].width == 0);
}

void CMccSheetPage::LoadMccPanels()
{
    std::vector<QStringList> rows;
    auto& rec = Block().MccPanelRecord;
    {
        // The workbook access lives only inside these braces, so it has ended before any prompt
        // below.
        companion::WorkbookAccess wb(MccPath(), companion::WorkbookAccess::Mode::Read);
        if (wb.ok()) {
            // Panels are read one per sheet, in sheet order: the sheet name is the panel name,
            // rows 0..5 of column 0 give rec[1..6], and row 0 of columns 1 and 3 gives rec[7] and
            // rec[16].
            for (int i = 0; i < wb.book().sheetCount(); ++i) {
                const Sheet* s = wb.sheet(i);
                // rec is reset for each sheet so that one sheet's cells never carry into the next.
                rec = {};
                rec[0] = s->name();
                for (int r = 0; r < 6; ++r)
                    rec[std::size_t(r + 1)] = companion::CellText(*s, r, 0);
                rec[7] = companion::CellText(*s, 0, 1);
                rec[16] = companion::CellText(*s, 0, 3);
                // The totals as the panel's own totals area shows them: "-" for one that
                // needs a row whose load or demand factor is refused.
                ShowStoredMccResults(rec, *s, theApp.SwitchgearLibBlock.CtRatioTable,
                                     AppMotorLookup(theApp));
                rows.push_back(PanelRowTexts(i + 1));
            }
        }
    }
    // The panel count follows what was listed, which is 0 when the workbook cannot be read.
    Block().MccPanelCount = int(rows.size());
    m_panelList->rows()->setRows(std::move(rows));
    // An unreadable workbook lists no panel, so no load list follows to say it.
    if (!m_quietUnreadable) {
        if (const QString unreadable = companion::UnreadableMessage(MccPath()); !unreadable.isEmpty())
            Prompt::Message(unreadable);
    }
}

void CMccSheetPage::LoadMccLoads(int panelPosition, const QString& panelName,
                                    const QString& supply)
{
    // The hidden position, the read-only name and the hidden supply are set first, because the
    // load operations and the input check read them from there.
    m_position->setText(QString::number(panelPosition));
    SetText(IdLoadPanelName, panelName);
    m_panelSupply->setText(supply);
    std::vector<QStringList> rows;
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(theApp, panelPosition);
    for (const MccLoadRow& row : stored)
        rows.push_back(RowCells(row));
    Block().MccLoadCount = int(rows.size());
    m_loadList->rows()->setRows(std::move(rows));
    // While quiet, the unreadable message is skipped; the rows-left-out message is consulted only
    // when no unreadable message was taken.
    QString leftOut = m_quietUnreadable ? QString() : companion::UnreadableMessage(MccPath());
    if (leftOut.isEmpty())
        leftOut = MccLoadRowsLeftOut(theApp, panelPosition, Block().MccLoadCount);
    if (!leftOut.isEmpty())
        Prompt::Message(leftOut);
    // Stored motors the library does not hold (a user motor deleted since), cells nothing can
    // read and design conditions that are no number: said each time they are listed, as the
    // rows left out are.
    if (const QString refused = MccPanelRefusalsMessage(theApp, panelPosition, panelName, stored);
        !refused.isEmpty() && !m_quietUnreadable)
        Prompt::Message(refused);
    // The totals are cleared and then filled from this panel's stored results.
    ShowStoredTotals(panelPosition);
}

void CMccSheetPage::LoadMccLoads(int panelPosition)
{
    const RowListModel* panels = m_panelList->rows();
    // Column 1 is the panel name and column 6 its supply, matching the panel-list captions.
    LoadMccLoads(panelPosition, panels->text(panelPosition, 1), panels->text(panelPosition, 6));
}

void CMccSheetPage::ClearTotals()
{
    for (int id : TotalsFieldIds)
        SetText(id, QString());
    // The fault fields are not among TotalsFieldIds, so they are cleared separately.
    SetText(IdMaxFault, QString());
    SetText(IdMinFault, QString());
}

void CMccSheetPage::ShowTotals(const MccPanelCalc& c)
{
    // TotalsFieldIds and c.totals are walked by the same index.
    for (int i = 0; i < int(TotalsFieldIds.size()); ++i)
        SetText(TotalsFieldIds[std::size_t(i)], c.totals[std::size_t(i)]);
    SetText(IdMaxFault, c.fault.maximum);
    SetText(IdMinFault, c.fault.minimum);
}

void CMccSheetPage::ShowStoredTotals(int panel)
{
    // Never the figures of the panel (or project) shown before.
    ClearTotals();
    // When the stored results cannot be read, the fields stay empty.
    const MccPanelCalc c = ReadMccPanelResults(theApp, panel);
    if (c.read)
        ShowTotals(c);
}

void CMccSheetPage::SelectMccPanel(int panelPosition)
{
    CallOnThreadOf(this, [this, panelPosition] {
        const RowListModel* panels = m_panelList->rows();
        // The cells are taken by panel-list column: 1 name, 2 location, 3 install type, 4 FROM, 5
        // voltage, 6 supply, 7 generator link.
        const auto cell = [&](int c) { return panels->text(panelPosition, c); };
        SetText(IdPanelName, cell(1));
        SetText(IdLocation, cell(2));
        SetText(IdVoltage, cell(5));
        SelectComboItem(m_installType, cell(3));
        SelectComboItem(m_supply, cell(6));
        const QString from = cell(4);
        // A FROM that contains "TR-", such as "TR-1", selects the transformer and "전기실"; anything
        // else, such as "LV-1", goes into the from-panel name with "분전반".
        if (from.contains(QLatin1String("TR-"))) {
            SelectComboItem(m_transformer, from);
            m_fromRoom->setChecked(true);
        } else {
            SetText(IdFromPanelName, from);
            m_fromPanel->setChecked(true);
        }
        // An unknown flag is said naming its cell, before what the panel's loads say.
        if (!m_generator->ShowStored(cell(7)) && !m_quietUnreadable)
            Prompt::Message(RefusedInputsMessage(RefusedGeneratorLink(MccPath(), cell(1), cell(7))));
        // The totals area shows the panel's stored results.
        LoadMccLoads(panelPosition, cell(1), cell(6));
    });
}

void CMccSheetPage::CalcMccPanel(int panelPosition)
{
    CallOnThreadOf(this, [this, panelPosition] {
        const MccPanelCalc c = CalcMccPanelResults(theApp, panelPosition);
        // When the panel cannot be read, the page keeps showing what it showed before.
        if (!c.read)
            return;
        ShowTotals(c);
        // The listed rows as the totals took them: a motor the library no longer holds shows
        // "-", not the figures it was added with.
        if (panelPosition == PanelPosition()) {
            const std::vector<MccLoadRow> stored = ReadMccLoadRows(theApp, panelPosition);
            RowListModel* loads = m_loadList->rows();
            if (int(stored.size()) == loads->rowCount()) {
                for (int r = 0; r < loads->rowCount(); ++r) {
                    const QStringList cells = RowCells(stored[std::size_t(r)]);
                    if (loads->row(r) != cells)
                        loads->setRow(r, cells);
                }
            }
        }
        const auto& rec = Block().MccPanelRecord;
        // The panel row's "연결부하" and "최대부하제외" cells take rec[7] and rec[16] from the block's panel
        // record.
        m_panelList->rows()->setCell(panelPosition, 8, rec[7]);
        m_panelList->rows()->setCell(panelPosition, 9, rec[16]);
        // When the results could not be stored, ShowStoreFailure relists from the file, and if a
        // panel is listed the stored totals replace the ones just shown.
        if (!c.stored)
            ShowStoreFailure();
    });
}

int CMccSheetPage::PanelCount()
{
    // These accessors read the lists on the page's thread, for callers on other threads.
    return CallOnThreadOf(this, [this] { return m_panelList->rows()->rowCount(); });
}

QStringList CMccSheetPage::PanelRow(int row)
{
    return CallOnThreadOf(this, [this, row] { return m_panelList->rows()->row(row); });
}

std::vector<QStringList> CMccSheetPage::LoadRows()
{
    return CallOnThreadOf(this, [this] {
        std::vector<QStringList> rows;
        for (int r = 0; r < m_loadList->rows()->rowCount(); ++r)
            rows.push_back(m_loadList->rows()->row(r));
        return rows;
    });
}

QString CMccSheetPage::FieldText(int id)
{
    return CallOnThreadOf(this, [this, id] { return Text(id); });
}

// ---- panels --------------------------------------------------------------------------------

void CMccSheetPage::OnAddMccPanel()
{
    ReadPanelInputs();
    // ReadPanelInputs leaves the panel in MccPanelRecord, from which both the name check and the
    // new list row are taken.
    const QString name = Block().MccPanelRecord[0];
    const MccPanelNameCheck check = CheckMccPanelName(name, PanelNames());
    // An empty name is ignored without a message; any other rejected name is reported.
    if (check == MccPanelNameCheck::Empty)
        return;
    if (check != MccPanelNameCheck::Ok) {
        RefuseName(int(check));
        return;
    }
    if (RefuseVoltage())
        return;
    // The count is taken before the sheet is added, so with three panels the new row is numbered 4
    // and the count becomes 4.
    const int n = Block().MccPanelCount;
    // The sheet is added before the list row, so a failed store leaves the list matching the file.
    if (!theApp.AddMccPanelSheet()) {
        ShowStoreFailure();
        return;
    }
    m_panelList->rows()->appendRow(PanelRowTexts(n + 1));
    Block().MccPanelCount = n + 1;
}

void CMccSheetPage::OnModifyMccPanel()
{
    const int s = PanelSelection();
    if (s < 0)
        return;
    ReadPanelInputs();
    const QString name = Block().MccPanelRecord[0];
    // Unlike add, the modify check is given the selected row s.
    const MccPanelNameCheck check = CheckMccPanelName(name, PanelNames(), s);
    if (check == MccPanelNameCheck::Empty)
        return;
    if (check != MccPanelNameCheck::Ok) {
        RefuseName(int(check));
        return;
    }
    if (RefuseVoltage())
        return;
    // The stored results stay with the panel.
    QStringList cells = m_panelList->rows()->row(s);
    if (!theApp.UpdateMccPanelSheet(s)) {
        ShowStoreFailure();
        return;
    }
    // Cells 1..7 take rec[0..6], so cell 1 gets the name and cell 7 the generator mark; cell 0,
    // the number, is left alone.
    for (int i = 0; i <= 6; ++i)
        cells[i + 1] = Block().MccPanelRecord[std::size_t(i)];
    m_panelList->rows()->setRow(s, cells);
    if (s == PanelPosition()) {
        // The load operations address the panel by the name and supply they show.
        SetText(IdLoadPanelName, cells[1]);
        m_panelSupply->setText(cells[6]);
    }
    // The selection mark is cleared, so a following "수정" or "삭제" needs a fresh click.
    m_panelList->setSelectionMark(-1);
    m_panelList->clearSelection();
}

void CMccSheetPage::OnDeleteMccPanel()
{
    const int s = PanelSelection();
    if (s < 0)
        return;
    const int count = Block().MccPanelCount;
    bool stored;
    // With one panel, or none counted, deleting removes the whole workbook file; a file that does
    // not exist counts as stored.
    if (count <= 1) {
        // The last panel goes with its workbook.
        const QString path = MccPath();
        stored = !QFile::exists(path) || QFile::remove(path);
    } else {
        stored = theApp.DeleteMccPanelSheet(s);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    RowListModel* panels = m_panelList->rows();
    panels->removeRow(s);
    Block().MccPanelCount = panels->rowCount();
    // The numbers are rewritten from the first row so they run 1..n after the removal.
    panels->renumberFrom(0);
    if (Block().MccPanelCount > 0) {
        // After a delete the load list shows panel 0, whichever panel it showed before.
        LoadMccLoads(0);
    } else {
        m_loadList->rows()->clear();
        Block().MccLoadCount = 0;
        SetText(IdLoadPanelName, QString());
        m_panelSupply->clear();
        // With nothing listed, the position resets to "0".
        m_position->setText(QStringLiteral("0"));
    }
    const int n = panels->rowCount();
    // The mark stays on the same index, or moves to the new last row: deleting row 4 of five
    // leaves four rows and marks row 3.
    m_panelList->setSelectionMark(n == 0 ? -1 : std::min(s, n - 1));
}

void CMccSheetPage::OnInsertMccPanel()
{
    const int s = PanelSelection();
    if (s < 0)
        return;
    ReadPanelInputs();
    // An inserted panel takes a generated name, not the typed one, and any result other than Ok,
    // including Empty, is reported.
    Block().MccPanelRecord[0] = CSevrinApp::MakeInsertedItemName();
    const MccPanelNameCheck check = CheckMccPanelName(Block().MccPanelRecord[0], PanelNames());
    if (check != MccPanelNameCheck::Ok) {
        RefuseName(int(check));
        return;
    }
    if (RefuseVoltage())
        return;
    if (!theApp.InsertMccPanelSheet(s)) {
        ShowStoreFailure();
        return;
    }
    // The inserted row is numbered s+1, and the rows from s on are renumbered.
    m_panelList->rows()->insertRow(s, PanelRowTexts(s + 1));
    Block().MccPanelCount += 1;
    m_panelList->rows()->renumberFrom(s);
    // The selected panel moved one sheet down with the insertion.
    const int position = PanelPosition();
    // Listing panel 2 and inserting at 1 moves the position to 3; inserting at 3 leaves it at 2.
    if (position >= s)
        m_position->setText(QString::number(position + 1));
}

void CMccSheetPage::OnCopyMccPanel()
{
    const int s = PanelSelection();
    if (s < 0)
        return;
    ReadPanelInputs();
    const QStringList names = PanelNames();
    auto& rec = Block().MccPanelRecord;
    // The copy's name is made from the typed panel name, a time stamp and the existing names.
    rec[0] = MakeMccCopyName(Text(IdPanelName), CSevrinApp::MakeTimeStamp(), names);
    const MccPanelNameCheck check = CheckMccPanelName(rec[0], names);
    if (check != MccPanelNameCheck::Ok) {
        RefuseName(int(check));
        return;
    }
    const int n = Block().MccPanelCount;
    bool stored = true;
    {
        // The new panel and every load row of the marked one (whichever panel the load list
        // shows) are stored together or not at all.
        CompanionBatch batch;
        // The new panel becomes sheet n and receives the load rows of panel s; the load copy is
        // skipped when the sheet add fails.
        stored = theApp.AddMccPanelSheet() && CopyMccLoadRows(theApp, s, n);
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    // The list changes only after the commit has succeeded.
    m_panelList->rows()->appendRow(PanelRowTexts(n + 1));
    Block().MccPanelCount = n + 1;
    m_panelList->setSelectionMark(-1);
    m_panelList->clearSelection();
}

void CMccSheetPage::OnClickMccPanelList()
{
    const int s = PanelSelection();
    if (s >= 0)
        SelectMccPanel(s);
}

// ---- load rows -----------------------------------------------------------------------------

MccLoadRow CMccSheetPage::ReadMccLoadInputs(const QString& insertionName, const MccLoadRow& base)
{
    using namespace MccCol;
    // Starting from base keeps the columns the inputs do not set; "수정" passes the listed row as
    // base.
    MccLoadRow row = base;
    // An empty insertionName takes the name and number from the edits; otherwise the name is
    // generated and the number is insertionName.
    if (insertionName.isEmpty()) {
        row[Name] = Text(IdEquipmentName);
        row[Number] = Text(IdEquipmentNumber);
    } else {
        row[Name] = CSevrinApp::MakeInsertedItemName();
        row[Number] = insertionName;
    }
    row[Kind] = m_kind->currentText();
    row[Kw] = Text(IdKw);
    row[Kva] = Text(IdKva);
    row[Spare] = m_spare->currentText();
    row[Phases] = m_phases->currentText();
    row[Efficiency] = Text(IdEfficiency);
    row[PowerFactor] = Text(IdPowerFactor);
    row[StartMethod] = m_method->currentText();
    row[DemandFactor] = Text(IdDemandFactor);
    // The derived columns are computed from the inputs, the project's load conditions and the
    // motor lookup, before masking.
    CalcMccLoadRow(row, MccLoadConditionsOf(theApp), AppMotorLookup(theApp));
    // A "+" row is not checked: what it cannot compute from is stored as "-".
    row = MccRowShown(row, AppMotorLookup(theApp));
    // The row is left in MccLoadRow, where the imports also place each row before calling
    // WriteMccLoadRow.
    Block().MccLoadRow = row;
    return row;
}

namespace {
// The page's load inputs for the input check.
MccLoadInput InputsOf(const MccLoadRow& row, const QString& supply)
{
    return MccLoadInputOf(row, supply);
}
}  // namespace

void CMccSheetPage::OnAddMccLoad()
{
    // Nothing is added while no panel exists, and the limit is checked against the count after the
    // add.
    if (Block().MccPanelCount == 0 || RefuseLoadsPastLimit(Block().MccLoadCount + 1))
        return;
    // The probe carries only the fields the input check reads; the supply comes from the listed
    // panel, not from the panel inputs.
    MccLoadRow probe;
    probe[MccCol::Kind] = m_kind->currentText();
    probe[MccCol::Kw] = Text(IdKw);
    probe[MccCol::Kva] = Text(IdKva);
    probe[MccCol::Phases] = m_phases->currentText();
    probe[MccCol::StartMethod] = m_method->currentText();
    probe[MccCol::Number] = Text(IdEquipmentNumber);
    probe[MccCol::DemandFactor] = Text(IdDemandFactor);
    probe[MccCol::Spare] = m_spare->currentText();
    const MccLoadRefusal refusal =
        ValidateMccLoadInput(InputsOf(probe, m_panelSupply->text()), AppMotorLookup(theApp));
    if (refusal != MccLoadRefusal::None) {
        ShowMccLoadRefusal(theApp, refusal);
        return;
    }
    const int p = PanelPosition();
    // k is the current count, so a list of 12 loads writes row index 12 and the count becomes 13.
    const int k = Block().MccLoadCount;
    const MccLoadRow row = ReadMccLoadInputs(QString());
    if (!theApp.WriteMccLoadRow(p, k, false)) {
        ShowStoreFailure();
        return;
    }
    m_loadList->rows()->appendRow(RowCells(row));
    Block().MccLoadCount = k + 1;
}

void CMccSheetPage::OnModifyMccLoad()
{
    MccLoadRow probe;
    probe[MccCol::Kind] = m_kind->currentText();
    probe[MccCol::Kw] = Text(IdKw);
    probe[MccCol::Kva] = Text(IdKva);
    probe[MccCol::Phases] = m_phases->currentText();
    probe[MccCol::StartMethod] = m_method->currentText();
    probe[MccCol::Number] = Text(IdEquipmentNumber);
    probe[MccCol::DemandFactor] = Text(IdDemandFactor);
    probe[MccCol::Spare] = m_spare->currentText();
    const MccLoadRefusal refusal =
        ValidateMccLoadInput(InputsOf(probe, m_panelSupply->text()), AppMotorLookup(theApp));
    if (refusal != MccLoadRefusal::None) {
        ShowMccLoadRefusal(theApp, refusal);
        return;
    }
    const int s = LoadSelection();
    if (s < 0)
        return;
    // The row's breaker and remark stay; everything else comes from the inputs.
    const MccLoadRow row = ReadMccLoadInputs(QString(), RowOf(m_loadList->rows()->row(s)));
    // The row is written at the selected index of the listed panel, and the list mark is cleared
    // afterwards.
    if (!theApp.WriteMccLoadRow(PanelPosition(), s, false)) {
        ShowStoreFailure();
        return;
    }
    m_loadList->rows()->setRow(s, RowCells(row));
    m_loadList->setSelectionMark(-1);
    m_loadList->clearSelection();
}

void CMccSheetPage::OnDeleteMccLoad()
{
    const int s = LoadSelection();
    if (s < 0)
        return;
    // Whether the list is at the limit is decided before the delete, since the delete changes the
    // count.
    const bool full = Block().MccLoadCount >= kMaxMccLoadRows;
    if (!theApp.DeleteMccLoadRow(PanelPosition(), s)) {
        ShowStoreFailure();
        return;
    }
    if (full) {
        // A row stored past the limit moved up into the list: show it, or the next "추가"
        // would write over it.
        LoadMccLoads(PanelPosition());
        // The mark stays at s, or moves to the last row of the reloaded list.
        m_loadList->setSelectionMark(std::min(s, Block().MccLoadCount - 1));
        return;
    }
    RowListModel* loads = m_loadList->rows();
    loads->removeRow(s);
    Block().MccLoadCount = loads->rowCount();
    const int n = loads->rowCount();
    m_loadList->setSelectionMark(n == 0 ? -1 : std::min(s, n - 1));
}

void CMccSheetPage::OnInsertMccLoad()
{
    const int s = LoadSelection();
    if (s < 0 || RefuseLoadsPastLimit(Block().MccLoadCount + 1))
        return;
    // The insert passes a generated name as insertionName and calls WriteMccLoadRow with true,
    // where add and modify pass false.
    const MccLoadRow row = ReadMccLoadInputs(CSevrinApp::MakeInsertedItemName());
    if (!theApp.WriteMccLoadRow(PanelPosition(), s, true)) {
        ShowStoreFailure();
        return;
    }
    // The list row goes in at s, matching the write, and the count grows by one.
    m_loadList->rows()->insertRow(s, RowCells(row));
    Block().MccLoadCount += 1;
}

void CMccSheetPage::OnClickMccLoadList()
{
    const int s = LoadSelection();
    if (s < 0)
        return;
    const QStringList cells = m_loadList->rows()->row(s);
    // The list columns map to the edits as 0 name, 1 number, 3 kW, 4 kVA, 10 η, 11 cosθ and 22 DF;
    // the combos take column 2 kind, 13 start method, 5 spare and 7 phases (P).
    const std::pair<int, int> edits[] = {{IdEquipmentName, 0}, {IdEquipmentNumber, 1}, {IdKw, 3},
                                         {IdKva, 4},           {IdEfficiency, 10},     {IdPowerFactor, 11},
                                         {IdDemandFactor, 22}};
    for (const auto& [id, column] : edits)
        SetText(id, cells.value(column));
    SelectComboItem(m_kind, cells.value(2));
    SelectComboItem(m_method, cells.value(13));
    SelectComboItem(m_spare, cells.value(5));
    SelectComboItem(m_phases, cells.value(7));
}

void CMccSheetPage::OnShowAllMccColumns()
{
    // The rows are cleared before the columns change and then relisted for the shown panel.
    m_loadList->rows()->clear();
    SetupMccLoadColumns(0);
    LoadMccLoads(PanelPosition());
}

void CMccSheetPage::OnShowInputMccColumns()
{
    m_loadList->rows()->clear();
    SetupMccLoadColumns(1);
    LoadMccLoads(PanelPosition());
}

void CMccSheetPage::OnShowBasicMccColumns() {}

// ---- imports -------------------------------------------------------------------------------

void CMccSheetPage::OnImportMccLinkedLoads()
{
    const QString name = Text(IdLoadPanelName);
    // Nothing happens when there is no panel or no listed panel name.
    if (Block().MccPanelCount == 0 || name.isEmpty())
        return;
    const int p = PanelPosition();
    const MccLinkedLoads linked = CollectMccLinkedLoads(theApp, name);
    if (!linked.unreadable.isEmpty()) {
        // When the source cannot be read, the message shows zero counts with the unreadable text,
        // and nothing is written.
        Prompt::Message(tr("동력 %1, 부하 %2가 연계 되었습니다.").arg(0).arg(0) + QLatin1Char('\n') +
                            linked.unreadable,
                        Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    const int first = Block().MccLoadCount;
    // The limit counts every linked row: with 10 loads and 5 linked, the check is made on 15.
    if (RefuseLoadsPastLimit(first + int(linked.rows.size())))
        return;
    bool stored = true;
    {
        CompanionBatch batch;
        // The rows go to indexes first, first+1 and so on (10..14 in the example above); the loop
        // stops at the first failed write, and commit receives the result.
        for (std::size_t i = 0; i < linked.rows.size() && stored; ++i) {
            Block().MccLoadRow = linked.rows[i];
            stored = theApp.WriteMccLoadRow(p, first + int(i), false);
        }
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    for (const MccLoadRow& row : linked.rows)
        m_loadList->rows()->appendRow(RowCells(row));
    Block().MccLoadCount = first + int(linked.rows.size());
    // The success message reports linked.panels and linked.boards.
    Prompt::Message(tr("동력 %1, 부하 %2가 연계 되었습니다.").arg(linked.panels).arg(linked.boards),
                    Prompt::Buttons::Ok, Prompt::Icon::Information);
}

void CMccSheetPage::OnImportMccBreakers()
{
    const QString name = Text(IdLoadPanelName);
    const int p = PanelPosition();
    std::vector<MccLoadRow> rows;
    // The listed rows, not a fresh read, are matched, so the indexes in changedRows are list
    // indexes.
    for (int r = 0; r < m_loadList->rows()->rowCount(); ++r)
        rows.push_back(RowOf(m_loadList->rows()->row(r)));
    // MatchMccBreakers sets its matches into rows, and changedRows lists the indexes it changed.
    const MccBreakerImport r = MatchMccBreakers(theApp, name, rows);
    // Nothing matched: said only when the schedule left rows out (they might have matched) or
    // could not be read.
    if (r.matched == 0 && r.leftOut.isEmpty() && r.unreadable.isEmpty())
        return;
    bool stored = true;
    {
        CompanionBatch batch;
        // Only the changed rows are written, each at its own index, and writing stops at the first
        // failure.
        for (int k : r.changedRows) {
            if (!stored)
                break;
            // Each changed row is placed in MccLoadRow before its write.
            Block().MccLoadRow = rows[std::size_t(k)];
            stored = theApp.WriteMccLoadRow(p, k, false);
        }
        stored = batch.commit(stored);
    }
    if (!stored) {
        ShowStoreFailure();
        return;
    }
    // After the commit the same rows are replaced in the list with their masked cells.
    for (int k : r.changedRows)
        m_loadList->rows()->setRow(k, RowCells(rows[std::size_t(k)]));
    QString text = tr("총 %1개 중 일치된 %2 개의 MCCB 항목을 설정하였습니다.").arg(r.total).arg(r.matched);
    for (const QString& said : {r.leftOut, r.unreadable})
        if (!said.isEmpty())
            text += QLatin1Char('\n') + said;
    // The exclamation icon marks a message that also reports left-out or unreadable schedule rows.
    const bool warn = !r.leftOut.isEmpty() || !r.unreadable.isEmpty();
    Prompt::Message(text, Prompt::Buttons::Ok,
                    warn ? Prompt::Icon::Exclamation : Prompt::Icon::Information);
}
