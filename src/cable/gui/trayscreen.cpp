/*
 * Keeps the cable-tray schedule in the tray companion workbook. There is a list of trays, and for
 * the current tray two lists of rows, cables and PE earth conductors, plus four tray choices that
 * the calculation fills eight result fields from. Each tray, cable or PE change is built into
 * theApp.CableTrayBlock and written through theApp first; only after the store succeeds does the
 * shown list and the block's count change. A failed store reloads the lists from the file through
 * ShowStoreFailure. The current tray is the index text in a hidden line edit, set by LoadTrayData;
 * CurrentTray reads it, and an empty one reads as tray 0. OnInitialUpdate zeroes the block's
 * counts and registers the screen, and a zero tray count makes the row and import handlers do
 * nothing.
 */
#include "trayscreen.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/sevrinapp.h"
#include "cable/core/trayapp.h"
#include "cable/core/trayinputs.h"
#include "cable/gui/cablepickerdlg.h"
#include "platform/prompt.h"
#include "report/gui/outputdlg.h"
#include "platform/savefailure.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// The conductor sizes the SQ combos offer, without a unit. A clicked row's stored SQ cell has "㎟"
// stripped before it is matched against these.
const QStringList kSizes = {"1.5", "2.5", "4",   "6",   "10",  "16",  "25",  "35",
                            "50",  "70",  "95",  "120", "150", "185", "240", "300"};
// Core and line counts 1 to 4 for the CORE and LINE combos, so index 3 selects "4" and index 0
// selects "1".
const QStringList kCounts = {"1", "2", "3", "4"};
const QString kMm2 = QStringLiteral("㎟");

// The shared tray block. The app's write calls below are given only tray and row indexes, so the
// record, choices and rows they store are the ones left here beforehand.
CSevrinApp::CableTrayBlockT& Block()
{
    return theApp.CableTrayBlock;
}

QString TrayWorkbookPath()
{
    return theApp.CompanionPath(CSevrinApp::TrayWorkbook);
}

// A function-local static, so one runner is shared by every tray screen. When it is set,
// OnImportTrayCable hands it the dialog instead of calling exec.
CTrayScreen::CablePickerRunner& PickerRunner()
{
    static CTrayScreen::CablePickerRunner runner;
    return runner;
}

// The thirteen columns shared by the cable and PE lists. Columns 4 to 9 (VOLT through 외경) carry
// the group caption "CABLE SPEC.", and the rest carry none.
QList<ReportColumn> TrayRowColumns()
{
    static const char* const kCaptions[kTrayColumnCount] = {
        "No.",  "용도", "FROM", "TO",      "VOLT",           "TYPE",
        "SQ",   "CORE", "LINE", "외경(mm)", "점유폭\n(mm)", "단위중량\n(kg/m)",
        "비고"};
    static const int kWidths[kTrayColumnCount] = {60, 160, 100, 100, 80, 80, 80,
                                                  80, 80,  80,  80,  80, 80};
    QList<ReportColumn> columns;
    for (int c = 0; c < kTrayColumnCount; ++c)
        columns.append(ReportColumn{QString::fromUtf8(kCaptions[c]),
                                    c >= 4 && c <= 9 ? QStringLiteral("CABLE SPEC.") : QString(),
                                    kWidths[c], Qt::AlignCenter});
    return columns;
}

}  // namespace

// What differs between the cable rows and the PE rows of a tray.
struct CTrayScreen::RowOps
{
    // Pointers to members choose, for one row kind, its list view, its block row, its block count,
    // its row builder and the app's writer and remover. This lets AddRow, ModifyRow, DeleteRow and
    // InsertRow be written once for both kinds.
    ReportListView* CTrayScreen::*list;
    std::array<QString, kTrayColumnCount> CSevrinApp::CableTrayBlockT::*row;
    int CSevrinApp::CableTrayBlockT::*count;
    void (CTrayScreen::*build)(int, const QString&);
    bool (CSevrinApp::*write)(int, int, bool);
    bool (CSevrinApp::*remove)(int, int);
};

// Both tables are built once on first use. Any kind other than Cable gets the PE table.
const CTrayScreen::RowOps& CTrayScreen::Ops(RowKind kind) const
{
    static const RowOps cable{&CTrayScreen::m_cableList,
                              &CSevrinApp::CableTrayBlockT::TrayCableRow,
                              &CSevrinApp::CableTrayBlockT::TrayCableCount,
                              &CTrayScreen::BuildTrayCableRow,
                              &CSevrinApp::WriteTrayCableRow,
                              &CSevrinApp::DeleteTrayCableRow};
    static const RowOps pe{&CTrayScreen::m_peList,
                           &CSevrinApp::CableTrayBlockT::TrayPeRow,
                           &CSevrinApp::CableTrayBlockT::TrayPeCount,
                           &CTrayScreen::BuildTrayPeRow,
                           &CSevrinApp::WriteTrayPeRow,
                           &CSevrinApp::DeleteTrayPeRow};
    return kind == RowKind::Cable ? cable : pe;
}

// The lambdas wrap AddButton and Place so each control is made, positioned and given its id in one
// line. A button with a handler gets its clicked signal connected to it.
CTrayScreen::CTrayScreen(QWidget* parent) : CFormView(943, 537, parent)
{
    auto button = [this](int id, const QString& caption, int x, int y, int w, int h,
                         void (CTrayScreen::*handler)()) {
        QPushButton* b = AddButton(id, caption, x, y, w, h);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto label = [this](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        Place(l, 0, x, y, w, 12);
        return l;
    };
    auto edit = [this](int id, int x, int y, int w, bool enabled = true) {
        auto* e = new QLineEdit(this);
        e->setEnabled(enabled);
        Place(e, id, x, y, w, 12);
        return e;
    };
    auto combo = [this](int id, int x, int y, int w, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->addItems(items);
        Place(c, id, x, y, w, 12);
        return c;
    };
    auto list = [this](int id, int x, int y, int w, int h, int headerHeight) {
        auto* l = new ReportListView(this, headerHeight);
        Place(l, id, x, y, w, h);
        return l;
    };

    // Navigation and project buttons on the left edge.
    button(IdSelectTop, tr("선택화면"), 12, 7, 50, 14, &CTrayScreen::OnTraySelectScreen);
    // This button gets no handler, unlike the other navigation buttons.
    AddButton(IdSave, tr("저장하기"), 12, 462, 50, 14);  // rows are stored as they change
    button(IdOutput, tr("출력하기"), 12, 480, 50, 14, &CTrayScreen::OnOutputTray);
    button(IdSelectBottom, tr("선택화면"), 12, 498, 50, 14, &CTrayScreen::OnTraySelectScreen);
    button(IdHome, tr("초기화면"), 12, 516, 50, 14, &CTrayScreen::OnTrayStartScreen);

    // Trays: the four fields, the list and its buttons.
    int y = 7;
    label(tr("트레이 No."), 68, y, 40);
    edit(IdTrayName, 108, y, 80);
    label(tr("설치위치"), 192, y, 34);
    edit(IdTrayLocation, 226, y, 60);
    label(tr("From"), 290, y, 24);
    edit(IdTrayFrom, 314, y, 60);
    label(tr("To"), 378, y, 16);
    edit(IdTrayTo, 394, y, 60);
    // The tray list header is 20 high against 40 for the row lists, whose captions run over two
    // lines under the "CABLE SPEC." group.
    m_trayList = list(IdTrayList, 68, 23, 386, 120, 20);
    connect(m_trayList, &QAbstractItemView::clicked, this, &CTrayScreen::OnClickTrayList);
    button(IdAddTray, tr("추가"), 458, 23, 40, 14, &CTrayScreen::OnAddTray);
    button(IdModifyTray, tr("수정"), 458, 41, 40, 14, &CTrayScreen::OnModifyTray);
    button(IdDeleteTray, tr("삭제"), 458, 59, 40, 14, &CTrayScreen::OnDeleteTray);
    // The "+" insert buttons start hidden; SetInsertButtonsVisible shows or hides all three at
    // once.
    button(IdInsertTray, QStringLiteral("+"), 458, 77, 40, 14, &CTrayScreen::OnInsertTray)
        ->hide();

    // Tray choices and results.
    const int cx = 520;
    label(tr("트레이 높이(H)"), cx, 7, 70);
    m_height = combo(IdHeight, cx + 72, 7, 50, TrayHeightItems());
    label(tr("계산적용 여유율"), cx, 23, 70);
    m_margin = combo(IdMargin, cx + 72, 23, 50, TrayMarginItems());
    label(tr("선정"), cx + 130, 7, 24);
    label(tr("TYPE"), cx + 156, 7, 30);
    m_trayType = combo(IdTrayType, cx + 188, 7, 50, TrayTypeItems());
    label(tr("COVER"), cx + 156, 23, 30);
    m_cover = combo(IdCover, cx + 188, 23, 50, TrayCoverItems());
    const struct
    {
        int id;
        const char* caption;
        const char* unit;
    } results[8] = {
        {IdWidthSum, "점유폭합", ""},
        {IdWeightSum, "단위중량합", ""},
        {IdTrayWidth, "점유폭기준 높이(H)", ""},
        {IdOccupancy, "최종 케이블 점유율", ""},
        {IdCableWeight, "케이블 중량", "Kg/m"},
        {IdTrayWeight, "트레이 중량", "Kg/m"},
        {IdCoverWeight, "커버 중량", "Kg/m"},
        {IdTotalWeight, "총중량", "Kg/m"},
    };
    // The eight results lie in two columns of four: i / 4 picks the column and i % 4 the row. For
    // example, i = 5 (트레이 중량) lands at cx + 150 across and 43 + 18 = 61 down, with its Kg/m label
    // 124 further right.
    for (int i = 0; i < 8; ++i) {
        const int rx = cx + (i / 4) * 150;
        const int ry = 43 + (i % 4) * 18;
        label(tr(results[i].caption), rx, ry, 70);
        // The result fields are disabled because only CalcTray writes them; MakeTraySpecText reads
        // them back.
        edit(results[i].id, rx + 72, ry, 50, false);
        if (*results[i].unit)
            label(QString::fromLatin1(results[i].unit), rx + 124, ry, 20);
    }
    button(IdApply, tr("반영\n하기"), cx + 300, 43, 40, 30, &CTrayScreen::OnApplyTray);

    // Cable inputs, list and buttons.
    y = 150;
    label(tr("트레이 No."), 68, y, 40);
    m_currentName = edit(IdCurrentTrayName, 108, y, 70, false);
    // Holds the current tray's index as text and is never shown. Empty means no tray is loaded,
    // though CurrentTray then still yields 0.
    m_currentIndex = edit(IdCurrentTrayIndex, 0, 0, 10);
    m_currentIndex->hide();
    label(tr("용도"), 182, y, 20);
    edit(IdPurpose, 202, y, 60);
    label(tr("From"), 266, y, 22);
    edit(IdCableFrom, 288, y, 50);
    label(tr("To"), 342, y, 14);
    edit(IdCableTo, 356, y, 50);
    label(tr("VOLT"), 410, y, 22);
    edit(IdCableVolt, 432, y, 40);
    label(tr("TYPE"), 476, y, 22);
    m_cableType = combo(IdCableType, 498, y, 40, CableTypeChoices());
    label(tr("SQ"), 542, y, 14);
    m_cableSq = combo(IdCableSq, 556, y, 40, kSizes);
    label(tr("CORE"), 600, y, 22);
    m_cableCore = combo(IdCableCore, 622, y, 30, kCounts);
    label(tr("LINE"), 656, y, 22);
    m_cableLine = combo(IdCableLine, 678, y, 30, kCounts);
    button(IdImport, tr("계통정보 불러오기"), 784, 148, 80, 14,
           &CTrayScreen::OnImportTrayCable);
    m_cableList = list(IdCableList, 68, 166, 808, 160, 40);
    connect(m_cableList, &QAbstractItemView::clicked, this,
            &CTrayScreen::OnClickTrayCableList);
    button(IdAddCable, tr("추가"), 884, 166, 50, 14, &CTrayScreen::OnAddTrayCable);
    button(IdModifyCable, tr("수정"), 884, 184, 50, 14, &CTrayScreen::OnModifyTrayCable);
    button(IdDeleteCable, tr("삭제"), 884, 202, 50, 14, &CTrayScreen::OnDeleteTrayCable);
    button(IdInsertCable, QStringLiteral("+"), 884, 220, 50, 14,
           &CTrayScreen::OnInsertTrayCable)
        ->hide();

    // Earth conductors: F-GV single cores, only size and line count chosen.
    y = 334;
    label(tr("PE"), 68, y, 20);
    label(tr("VOLT"), 92, y, 22);
    edit(IdPeVolt, 114, y, 40, false);
    label(tr("TYPE"), 158, y, 22);
    edit(IdPeType, 180, y, 30, false);
    label(tr("SQ"), 214, y, 14);
    m_peSq = combo(IdPeSq, 228, y, 40, kSizes);
    label(tr("CORE"), 272, y, 22);
    edit(IdPeCore, 294, y, 20, false);
    label(tr("LINE"), 318, y, 22);
    m_peLine = combo(IdPeLine, 340, y, 30, kCounts);
    m_peList = list(IdPeList, 68, 350, 808, 104, 40);
    connect(m_peList, &QAbstractItemView::clicked, this, &CTrayScreen::OnClickTrayPeList);
    button(IdAddPe, tr("추가"), 884, 350, 50, 14, &CTrayScreen::OnAddTrayPe);
    button(IdModifyPe, tr("수정"), 884, 368, 50, 14, &CTrayScreen::OnModifyTrayPe);
    button(IdDeletePe, tr("삭제"), 884, 386, 50, 14, &CTrayScreen::OnDeleteTrayPe);
    button(IdInsertPe, QStringLiteral("+"), 884, 404, 50, 14, &CTrayScreen::OnInsertTrayPe)
        ->hide();
}

// The registration is cleared only while it still points at this screen, so a newer screen
// registered for kScreen is left in place.
CTrayScreen::~CTrayScreen()
{
    if (theApp.ScreenView(kScreen) == this)
        theApp.SetScreen(kScreen, nullptr);
}

// Sets up the column headers and default inputs. It then zeroes every count, so no row can be
// added until FillTrayList or LoadTrayData sets them, and finally registers the screen with the
// app.
void CTrayScreen::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetFilterEnterEscape(true);
    m_trayList->setReportColumns({{QStringLiteral("TRAY NO."), QString(), 300},
                                  {tr("설치위치"), QString(), 100},
                                  {QStringLiteral("FROM"), QString(), 100},
                                  {QStringLiteral("TO"), QString(), 100}});
    m_cableList->setReportColumns(TrayRowColumns());
    m_peList->setReportColumns(TrayRowColumns());

    for (int id : {IdTrayName, IdTrayLocation, IdTrayFrom, IdTrayTo})
        Control<QLineEdit>(id)->clear();
    Control<QLineEdit>(IdPurpose)->setText(tr("동력간선"));
    Control<QLineEdit>(IdCableFrom)->setText(QStringLiteral("S/S"));
    Control<QLineEdit>(IdCableTo)->setText(QStringLiteral("PE-EV-A"));
    Control<QLineEdit>(IdCableVolt)->setText(QStringLiteral("0.6/1kV"));
    m_cableType->setCurrentIndex(1);                      // FR8
    m_cableSq->setCurrentIndex(int(kSizes.indexOf(QStringLiteral("35"))));
    m_cableCore->setCurrentIndex(3);                      // 4 cores
    m_cableLine->setCurrentIndex(0);
    Control<QLineEdit>(IdPeVolt)->setText(QStringLiteral("0.6/1kV"));
    Control<QLineEdit>(IdPeType)->setText(QStringLiteral("FGV"));
    Control<QLineEdit>(IdPeCore)->setText(QStringLiteral("1"));
    m_peSq->setCurrentIndex(int(kSizes.indexOf(QStringLiteral("6"))));
    m_peLine->setCurrentIndex(0);
    for (QComboBox* c : {m_height, m_margin, m_trayType, m_cover})
        c->setCurrentIndex(0);
    Block().TrayCount = 0;
    Block().TrayCableCount = 0;
    Block().TrayPeCount = 0;
    theApp.SetScreen(kScreen, this);
}

void CTrayScreen::SetCablePickerRunner(CablePickerRunner runner)
{
    PickerRunner() = std::move(runner);
}

// Looks for a line edit first, then a combo, and gives an empty string for an id that is neither.
QString CTrayScreen::Text(int id) const
{
    if (auto* e = Control<QLineEdit>(id))
        return e->text();
    if (auto* c = Control<QComboBox>(id))
        return c->currentText();
    return QString();
}

// toInt of an empty or non-numeric text is 0, so with no tray loaded the callers act on tray 0.
int CTrayScreen::CurrentTray() const
{
    return m_currentIndex->text().toInt();
}

// The name cell of the first listed tray, used to reload tray 0 after a delete.
QString CTrayScreen::FirstTrayName() const
{
    return m_trayList->rows()->text(0, 0);
}

void CTrayScreen::SetInsertButtonsVisible(bool visible)
{
    for (int id : {IdInsertTray, IdInsertCable, IdInsertPe})
        if (QPushButton* b = Control<QPushButton>(id))
            b->setVisible(visible);
}

// Matches whole, case-sensitive text. For example, "35" gives index 7 in kSizes, while "36" gives
// count(), which the click handlers turn into index -1.
int CTrayScreen::SelectComboItem(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A text no item carries leaves the combo without a selection.
    return i < 0 ? combo->count() : i;
}

// ---- trays ---------------------------------------------------------------------------------

void CTrayScreen::FillTrayList()
{
    // Reads tray sheets in order until one fails to read or kTrayListLimit is reached. Each
    // successful read leaves its four fields in TrayRecord, which are copied into the row.
    std::vector<QStringList> rows;
    auto& record = Block().TrayRecord;
    for (int t = 0; t < kTrayListLimit; ++t) {
        if (!theApp.ReadTraySheet(t))
            break;
        rows.push_back({record[0], record[1], record[2], record[3]});
    }
    // The tray count becomes the number of sheets actually read.
    Block().TrayCount = int(rows.size());
    m_trayList->rows()->setRows(std::move(rows));
    // An unreadable workbook lists no tray, so no cable list follows to say it.
    if (const QString unreadable = companion::UnreadableMessage(TrayWorkbookPath()); !unreadable.isEmpty()) {
        if (!m_quietUnreadable)
            Prompt::Message(unreadable);
    } else if (Block().TrayCount == kTrayListLimit && TraysBeyondLimit(theApp)) {
        // The limit is reported only when the list is full and TraysBeyondLimit finds more sheets
        // that were not listed.
        Prompt::Message(companion::RowLimitMessage(TrayWorkbookPath(), kTrayListLimit));
    }
    // The rows shown belonged to a tray of the list just replaced (another project's, after a
    // load): no tray is current until one is loaded, and new rows count from 0.
    ClearCurrentTray();
}

// Empties both row lists, their counts, the current tray's name and index, and the eight result
// fields.
void CTrayScreen::ClearCurrentTray()
{
    m_cableList->rows()->clear();
    m_peList->rows()->clear();
    Block().TrayCableCount = 0;
    Block().TrayPeCount = 0;
    m_currentName->clear();
    m_currentIndex->clear();
    for (int id : {IdWidthSum, IdWeightSum, IdTrayWidth, IdOccupancy, IdCableWeight, IdTrayWeight,
                   IdCoverWeight, IdTotalWeight})
        Control<QLineEdit>(id)->clear();
}

// Copies the four tray fields into the block's record, which AddTraySheets and UpdateTraySheets
// write and the list row is made from.
void CTrayScreen::ReadTrayRecordInputs()
{
    auto& record = Block().TrayRecord;
    record[0] = Text(IdTrayName);
    record[1] = Text(IdTrayLocation);
    record[2] = Text(IdTrayFrom);
    record[3] = Text(IdTrayTo);
}

QStringList CTrayScreen::ListedTrayNames() const
{
    QStringList names;
    const RowListModel* rows = m_trayList->rows();
    for (int r = 0; r < rows->rowCount(); ++r)
        names.append(rows->text(r, 0));
    return names;
}

// `except` drops the row being modified from the names compared, so a tray can keep its own name.
// Passing -1 compares against every listed tray.
bool CTrayScreen::CheckTrayName(const QString& name, int except)
{
    QStringList others = ListedTrayNames();
    if (except >= 0 && except < others.size())
        others.removeAt(except);
    switch (::CheckTrayName(name, others)) {
    case TrayNameCheck::Ok:
        return true;
    case TrayNameCheck::Taken:
        Prompt::Message(tr("해당 트레이스가 존재합니다. !!!"));
        return false;
    case TrayNameCheck::Invalid:
        break;
    }
    Prompt::Message(tr("트레이 이름으로 쓸 수 없습니다.\n%1\n(1~30자, 다음 문자는 쓸 수 없습니다: "
                       ": \\ / ? * [ ])")
                        .arg(name));
    return false;
}

// m_quietUnreadable stays true until return, so the reloads below do not repeat the
// unreadable-workbook message that the failure message already covers.
void CTrayScreen::ShowStoreFailure(bool reloadTrays)
{
    const QScopedValueRollback quiet(m_quietUnreadable, true);
    // The screen shows what the file holds, whatever the failed action changed.
    if (reloadTrays) {
        // Saved first because FillTrayList clears them. They are put back only when that index is
        // still within the reloaded list; otherwise CurrentTray falls to 0 for the row reload.
        const QString index = m_currentIndex->text();
        const QString name = m_currentName->text();
        FillTrayList();
        if (!index.isEmpty() && index.toInt() < Block().TrayCount) {
            m_currentIndex->setText(index);
            m_currentName->setText(name);
        }
    }
    ReloadTrayRows();
    Prompt::Message(RefusedSaveText(tr("트레이 파일을 저장하지 못했습니다."), {TrayWorkbookPath()}));
}

void CTrayScreen::OnAddTray()
{
    // The record and the combos' choice indexes are placed in the block before AddTraySheets is
    // called.
    ReadTrayRecordInputs();
    SyncTrayChoices(false);
    const auto& record = Block().TrayRecord;
    // An empty name returns with no message; any other name must pass CheckTrayName against all
    // listed trays.
    if (record[0].isEmpty() || !CheckTrayName(record[0], -1))
        return;
    if (!theApp.AddTraySheets()) {
        ShowStoreFailure(true);
        return;
    }
    m_trayList->rows()->appendRow({record[0], record[1], record[2], record[3]});
    // The count grows only after the sheets were stored, keeping it equal to the list's row count.
    Block().TrayCount += 1;
}

void CTrayScreen::OnModifyTray()
{
    // Acts only on a marked row that is still within the list.
    const int sel = m_trayList->selectionMark();
    if (sel < 0 || sel >= m_trayList->rows()->rowCount())
        return;
    ReadTrayRecordInputs();
    SyncTrayChoices(false);
    const auto& record = Block().TrayRecord;
    // The marked row is excluded from the name comparison, so saving without renaming is accepted.
    if (!CheckTrayName(record[0], sel))
        return;
    if (!theApp.UpdateTraySheets(sel)) {
        ShowStoreFailure(true);
        return;
    }
    m_trayList->rows()->setRow(sel, {record[0], record[1], record[2], record[3]});
    m_trayList->setSelectionMark(-1);
    m_trayList->clearSelection();
    // The name beside the cable inputs follows a renamed current tray.
    if (!m_currentIndex->text().isEmpty() && CurrentTray() == sel)
        m_currentName->setText(record[0]);
}

void CTrayScreen::OnDeleteTray()
{
    const int sel = m_trayList->selectionMark();
    const int count = m_trayList->rows()->rowCount();
    if (sel < 0 || sel >= count)
        return;
    // The tray workbook path, removed whole when the deleted tray is the only one.
    const QString path = TrayWorkbookPath();
    // The last tray goes with its workbook.
    const bool stored = count == 1 ? (!QFile::exists(path) || QFile::remove(path))
                                   : theApp.DeleteTraySheets(sel);
    if (!stored) {
        ShowStoreFailure(true);
        return;
    }
    m_trayList->rows()->removeRow(sel);
    Block().TrayCount = count - 1;
    if (count > 1) {
        // After a delete, tray 0 is loaded, whichever tray was current before.
        LoadTrayData(0, FirstTrayName());
    } else {
        ClearCurrentTray();
    }
    const int n = count - 1;
    // Keeps the mark on the same position or the new last row. For example, with 3 trays and the
    // third deleted, n = 2 and the mark becomes min(2, 1) = 1.
    m_trayList->setSelectionMark(n == 0 ? -1 : std::min(sel, n - 1));
}

void CTrayScreen::OnInsertTray()
{
    const int sel = m_trayList->selectionMark();
    // A marked tray is required even though the new tray is appended at the end.
    if (sel < 0 || sel >= m_trayList->rows()->rowCount())
        return;
    auto& record = Block().TrayRecord;
    // All four fields (name, location, from, to) get the same generated name, which must still
    // pass the name check.
    record.fill(CSevrinApp::MakeInsertedItemName());
    SyncTrayChoices(false);
    if (!CheckTrayName(record[0], -1))
        return;
    // The new tray goes after the last one, whichever tray is marked.
    const int at = m_trayList->rows()->rowCount();
    if (!theApp.InsertTraySheets(at)) {
        ShowStoreFailure(true);
        return;
    }
    m_trayList->rows()->appendRow({record[0], record[1], record[2], record[3]});
    // `at` was the row count before the insert, so the count becomes that plus one.
    Block().TrayCount = at + 1;
}

void CTrayScreen::OnClickTrayList()
{
    const int sel = m_trayList->selectionMark();
    if (sel < 0 || sel >= m_trayList->rows()->rowCount())
        return;
    // The clicked tray's fields go into the inputs, and then its rows and choices are loaded as
    // the current tray.
    const QStringList cells = m_trayList->rows()->row(sel);
    Control<QLineEdit>(IdTrayName)->setText(cells.value(0));
    Control<QLineEdit>(IdTrayLocation)->setText(cells.value(1));
    Control<QLineEdit>(IdTrayFrom)->setText(cells.value(2));
    Control<QLineEdit>(IdTrayTo)->setText(cells.value(3));
    LoadTrayData(sel, cells.value(0));
}

void CTrayScreen::ReloadTrayRows()
{
    // Reads the current tray's cable and PE rows from the workbook, so the lists show what is
    // stored rather than what the screen last held.
    const TrayRows stored = ReadTrayRows(theApp, CurrentTray());
    const auto fill = [](ReportListView* list, const std::vector<TrayRow>& rows) {
        std::vector<QStringList> cells;
        cells.reserve(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            QStringList r = RowTexts(rows[k]);
            r[0] = QString::number(k + 1);  // numbered by position, whatever is stored
            cells.push_back(std::move(r));
        }
        list->rows()->setRows(std::move(cells));
    };
    fill(m_cableList, stored.cables);
    fill(m_peList, stored.pes);
    Block().TrayCableCount = int(stored.cables.size());
    Block().TrayPeCount = int(stored.pes.size());
    // The block's rows are left holding the last stored row of each kind. A list left empty keeps
    // whatever row the block held before.
    if (!stored.cables.empty())
        Block().TrayCableRow = stored.cables.back();
    if (!stored.pes.empty())
        Block().TrayPeRow = stored.pes.back();
    if (const QString unreadable = companion::UnreadableMessage(TrayWorkbookPath()); !unreadable.isEmpty()) {
        if (!m_quietUnreadable)
            Prompt::Message(unreadable);
    } else if (stored.beyondLimit) {
        Prompt::Message(companion::RowLimitMessage(TrayWorkbookPath(), kTrayRowLimit));
    }
    // Each gap the read reports is shown as its own message, after the unreadable or limit
    // message.
    for (const QString& gap : stored.gaps)
        Prompt::Message(gap);
    SayRefusedInputs(stored);
}

void CTrayScreen::SayRefusedInputs(const TrayRows& rows)
{
    // The stored cells that leave the tray's figures "-", with the choices in effect.
    AppTrayLookup lookup(theApp);
    // The refusal is judged with the choices now in Block().TrayResult, so they must be read or
    // synced before this call.
    const QString said = RefusedInputsMessage(
        RefusedTrayInputs(TrayWorkbookPath(), Block().TrayResult, rows, lookup));
    if (!said.isEmpty())
        Prompt::Message(said);
}

void CTrayScreen::LoadTrayData(int trayIndex, const QString& trayName)
{
    // The index is set first because ReloadTrayRows reads the tray through CurrentTray.
    m_currentIndex->setText(QString::number(trayIndex));
    m_currentName->setText(trayName);
    // The stored choices first: the rows are said with them.
    auto& choices = Block().TrayResult;
    // Cleared so that a tray without stored results does not inherit the previous tray's choices.
    choices.fill(QString());
    theApp.ReadTrayResults(trayIndex);
    ReloadTrayRows();
    // The combos take the stored choices before CalcTray, which reads them through CurrentChoices.
    SyncTrayChoices(true);
    CalcTray(trayIndex);
}

void CTrayScreen::SyncTrayChoices(bool toControls)
{
    auto& indexes = Block().TrayResult;
    QComboBox* const combos[4] = {m_height, m_margin, m_trayType, m_cover};
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = combos[i];
        QString& stored = indexes[std::size_t(i)];
        // Stored text to combo: TrayChoiceIndex maps the stored index text against the combo's
        // items. The signal blocker keeps the change from reaching any connected handler.
        if (toControls) {
            QStringList items;
            for (int k = 0; k < c->count(); ++k)
                items.append(c->itemText(k));
            const QSignalBlocker block(c);
            c->setCurrentIndex(TrayChoiceIndex(stored, items));
        } else if (c->currentIndex() >= 0) {
            // Combo to stored text, as the item's index. For example, the third height item is
            // stored as "2".
            stored = QString::number(c->currentIndex());
        }
        // A combo without a selection shows a stored index that selects no item: the stored
        // text stays as it is, said and never replaced by a choice nobody made.
    }
}

TrayChoices CTrayScreen::CurrentChoices() const
{
    // The combos' item texts rather than their indexes, which is the form ::CalcTray and
    // ::MakeTraySpecText take.
    return {m_height->currentText(), m_margin->currentText(), m_trayType->currentText(),
            m_cover->currentText()};
}

// ---- calculation ---------------------------------------------------------------------------

void CTrayScreen::CalcTrayCableRow()
{
    AppTrayLookup lookup(theApp);
    ::CalcTrayCableRow(Block().TrayCableRow, lookup);
}

void CTrayScreen::CalcTrayPeRow()
{
    AppTrayLookup lookup(theApp);
    ::CalcTrayPeRow(Block().TrayPeRow, lookup);
}

TrayResult CTrayScreen::CalcTray(int trayIndex, bool warn)
{
    // Always from the workbook, so every stored row operation is reflected.
    const TrayRows rows = ReadTrayRows(theApp, trayIndex);
    AppTrayLookup lookup(theApp);
    // The rows are passed as just read from the workbook, and the combos' texts are the choices.
    const TrayResult r = ::CalcTray(rows.cables, rows.pes, CurrentChoices(), lookup);
    const std::pair<int, const QString*> fields[8] = {
        {IdWidthSum, &r.widthSumText},       {IdWeightSum, &r.weightSumText},
        {IdTrayWidth, &r.widthText},         {IdOccupancy, &r.occupancyText},
        {IdCableWeight, &r.cableWeightText}, {IdTrayWeight, &r.trayWeightText},
        {IdCoverWeight, &r.coverWeightText}, {IdTotalWeight, &r.totalWeightText},
    };
    // Each of the eight result fields receives its text from the result, in the same order as the
    // layout in the constructor.
    for (const auto& [id, text] : fields)
        Control<QLineEdit>(id)->setText(*text);
    // The overfill warning is raised here only when asked; OnApplyTray passes false and raises it
    // itself after storing.
    if (warn && r.overfilled)
        theApp.ShowCalcWarning(5);
    return r;
}

void CTrayScreen::MakeTraySpecText()
{
    // Built from the texts now shown, not recalculated, so it reflects the last CalcTray. The two
    // sums are not part of it.
    TrayResult shown;
    shown.widthText = Text(IdTrayWidth);
    shown.occupancyText = Text(IdOccupancy);
    shown.cableWeightText = Text(IdCableWeight);
    shown.trayWeightText = Text(IdTrayWeight);
    shown.coverWeightText = Text(IdCoverWeight);
    shown.totalWeightText = Text(IdTotalWeight);
    Block().TrayResultRow = ::MakeTraySpecText(CurrentChoices(), shown);
}

void CTrayScreen::OnApplyTray()
{
    // The order is: choices into the block, calculation, spec text, store, refusals, then the
    // warning.
    SyncTrayChoices(false);
    const int t = CurrentTray();
    const TrayResult r = CalcTray(t, false);
    MakeTraySpecText();
    // The results are in the file before the warning is shown.
    if (Block().TrayCount > 0 && !theApp.WriteTrayResults(t)) {
        ShowStoreFailure(false);
        return;
    }
    if (Block().TrayCount > 0)
        SayRefusedInputs(ReadTrayRows(theApp, t));
    if (r.overfilled)
        theApp.ShowCalcWarning(5);
}

// ---- cable and PE rows ---------------------------------------------------------------------

void CTrayScreen::BuildTrayCableRow(int row, const QString& insertName)
{
    TrayRow& r = Block().TrayCableRow;
    // Numbered by position from 1. For example, row index 4 gets "5".
    r[0] = QString::number(row + 1);
    // An inserted row carries the generated name in purpose, from and to, while the spec columns
    // come from the inputs.
    const bool inserted = !insertName.isEmpty();
    r[1] = inserted ? insertName : Text(IdPurpose);
    r[2] = inserted ? insertName : Text(IdCableFrom);
    r[3] = inserted ? insertName : Text(IdCableTo);
    r[4] = Text(IdCableVolt);
    r[5] = m_cableType->currentText();
    r[6] = m_cableSq->currentText();
    r[7] = m_cableCore->currentText();
    r[8] = m_cableLine->currentText();
    // Columns 9 onward are cleared so that only CalcTrayCableRow fills them.
    for (int c = 9; c < kTrayColumnCount; ++c)
        r[std::size_t(c)].clear();
    CalcTrayCableRow();
}

void CTrayScreen::BuildTrayPeRow(int row, const QString& insertName)
{
    TrayRow& r = Block().TrayPeRow;
    r[0] = QString::number(row + 1);
    // PE rows have no from or to ("-"). Their volt, type and core come from the disabled fields
    // set in OnInitialUpdate.
    r[1] = insertName.isEmpty() ? QStringLiteral("PE") : insertName;
    r[2] = QStringLiteral("-");
    r[3] = QStringLiteral("-");
    r[4] = Text(IdPeVolt);
    r[5] = Text(IdPeType);
    r[6] = m_peSq->currentText();
    r[7] = Text(IdPeCore);
    r[8] = m_peLine->currentText();
    for (int c = 9; c < kTrayColumnCount; ++c)
        r[std::size_t(c)].clear();
    CalcTrayPeRow();
}

bool CTrayScreen::AtRowLimit(RowKind kind)
{
    // Rows past the limit would be written but never read back.
    if (Block().*Ops(kind).count < kTrayRowLimit)
        return false;
    Prompt::Message(kind == RowKind::Cable
                        ? tr("트레이 케이블 리스트는 최대 %1개까지 입력할 수 있습니다.").arg(kTrayRowLimit)
                        : tr("트레이 PE 리스트는 최대 %1개까지 입력할 수 있습니다.").arg(kTrayRowLimit));
    return true;
}

bool CTrayScreen::RowRefused(RowKind kind)
{
    // The rules the sums and the warning read the stored row by.
    AppTrayLookup lookup(theApp);
    // The block's row just built is checked; a non-empty text is the refusal and stops the store.
    const QString refusal =
        TrayRowRefusal(Block().*Ops(kind).row, kind == RowKind::Pe, lookup);
    if (refusal.isEmpty())
        return false;
    Prompt::Message(refusal);
    return true;
}

void CTrayScreen::AddRow(RowKind kind)
{
    const RowOps& ops = Ops(kind);
    // Returns when no tray is listed or the kind's list is full.
    if (Block().TrayCount <= 0 || AtRowLimit(kind))
        return;
    // The current count is the next row's index.
    const int n = Block().*ops.count;
    (this->*ops.build)(n, QString());
    if (RowRefused(kind))
        return;
    if (!(theApp.*ops.write)(CurrentTray(), n, false)) {
        ShowStoreFailure(false);
        return;
    }
    (this->*ops.list)->rows()->appendRow(RowTexts(Block().*ops.row));
    // The count grows only after a successful write.
    Block().*ops.count = n + 1;
}

void CTrayScreen::ModifyRow(RowKind kind)
{
    const RowOps& ops = Ops(kind);
    ReportListView* list = this->*ops.list;
    const int sel = list->selectionMark();
    if (sel < 0 || sel >= list->rows()->rowCount())
        return;
    (this->*ops.build)(sel, QString());
    if (RowRefused(kind))
        return;
    // Written with the insert flag false, so it replaces the stored row at `sel`.
    if (!(theApp.*ops.write)(CurrentTray(), sel, false)) {
        ShowStoreFailure(false);
        return;
    }
    // The mark and selection are cleared so a second click is needed before the next modify.
    list->rows()->setRow(sel, RowTexts(Block().*ops.row));
    list->setSelectionMark(-1);
    list->clearSelection();
}

void CTrayScreen::DeleteRow(RowKind kind)
{
    const RowOps& ops = Ops(kind);
    ReportListView* list = this->*ops.list;
    const int sel = list->selectionMark();
    if (sel < 0 || sel >= list->rows()->rowCount())
        return;
    if (!(theApp.*ops.remove)(CurrentTray(), sel)) {
        ShowStoreFailure(false);
        return;
    }
    list->rows()->removeRow(sel);
    const int n = list->rows()->rowCount();
    Block().*ops.count = n;
    // The remaining rows are numbered again from 1 so the "No." column matches positions after the
    // removal.
    list->rows()->renumberFrom(0);
    // Keeps the mark at the same position or the new last row, and clears it when the list is
    // empty.
    list->setSelectionMark(n == 0 ? -1 : std::min(sel, n - 1));
}

void CTrayScreen::InsertRow(RowKind kind)
{
    const RowOps& ops = Ops(kind);
    ReportListView* list = this->*ops.list;
    const int sel = list->selectionMark();
    if (sel < 0 || sel >= list->rows()->rowCount() || AtRowLimit(kind))
        return;
    (this->*ops.build)(sel, CSevrinApp::MakeInsertedItemName());
    if (!(theApp.*ops.write)(CurrentTray(), sel, true)) {
        ShowStoreFailure(false);
        return;
    }
    // The rows below keep their numbers until the tray is loaded again.
    list->rows()->insertRow(sel, RowTexts(Block().*ops.row));
    Block().*ops.count += 1;
}

void CTrayScreen::OnAddTrayCable() { AddRow(RowKind::Cable); }
void CTrayScreen::OnModifyTrayCable() { ModifyRow(RowKind::Cable); }
void CTrayScreen::OnDeleteTrayCable() { DeleteRow(RowKind::Cable); }
void CTrayScreen::OnInsertTrayCable() { InsertRow(RowKind::Cable); }
void CTrayScreen::OnAddTrayPe() { AddRow(RowKind::Pe); }
void CTrayScreen::OnModifyTrayPe() { ModifyRow(RowKind::Pe); }
void CTrayScreen::OnDeleteTrayPe() { DeleteRow(RowKind::Pe); }
void CTrayScreen::OnInsertTrayPe() { InsertRow(RowKind::Pe); }

void CTrayScreen::OnClickTrayCableList()
{
    const int sel = m_cableList->selectionMark();
    if (sel < 0 || sel >= m_cableList->rows()->rowCount())
        return;
    const QStringList cells = m_cableList->rows()->row(sel);
    Control<QLineEdit>(IdPurpose)->setText(cells.value(1));
    Control<QLineEdit>(IdCableFrom)->setText(cells.value(2));
    Control<QLineEdit>(IdCableTo)->setText(cells.value(3));
    Control<QLineEdit>(IdCableVolt)->setText(cells.value(4));
    const auto select = [this](QComboBox* c, const QString& text) {
        const int i = SelectComboItem(c, text);
        c->setCurrentIndex(i < c->count() ? i : -1);
    };
    select(m_cableType, cells.value(5));
    // The stored SQ cell has its unit stripped and CORE and LINE have their 'C' and 'L' stripped
    // before matching. A value not offered leaves the combo with no selection.
    select(m_cableSq, cells.value(6).remove(kMm2));
    select(m_cableCore, cells.value(7).remove(QLatin1Char('C')));
    select(m_cableLine, cells.value(8).remove(QLatin1Char('L')));
}

void CTrayScreen::OnClickTrayPeList()
{
    const int sel = m_peList->selectionMark();
    if (sel < 0 || sel >= m_peList->rows()->rowCount())
        return;
    const QStringList cells = m_peList->rows()->row(sel);
    const auto select = [this](QComboBox* c, const QString& text) {
        const int i = SelectComboItem(c, text);
        c->setCurrentIndex(i < c->count() ? i : -1);
    };
    // Only SQ and LINE are restored, because the PE's other spec fields are fixed.
    select(m_peSq, cells.value(6).remove(kMm2));
    select(m_peLine, cells.value(8).remove(QLatin1Char('L')));
}

void CTrayScreen::OnImportTrayCable()
{
    // Nothing to put the cable into yet.
    if (Block().TrayCount <= 0)
        return;
    CCablePickerDlg dlg(this);
    // The injected runner, when set, replaces the modal exec.
    const int result = PickerRunner() ? PickerRunner()(dlg) : dlg.exec();
    const auto& picked = dlg.PickedCableTexts;
    // A cancel, or a pick whose first text is empty, adds nothing.
    if (result != QDialog::Accepted || picked[0].isEmpty())
        return;
    // Both limits are checked before anything is written, so a full PE list also blocks the cable
    // row.
    if (AtRowLimit(RowKind::Cable) || AtRowLimit(RowKind::Pe))
        return;
    const int t = CurrentTray();

    TrayRow& cable = Block().TrayCableRow;
    const int k = Block().TrayCableCount;
    cable = TrayRow{};
    cable[0] = QString::number(k + 1);
    cable[1] = QStringLiteral("-");
    // Picked texts 2 to 6 fill FROM through SQ directly; CORE and LINE come from picked 8 and 9.
    for (int c = 2; c <= 6; ++c)
        cable[std::size_t(c)] = picked[std::size_t(c)];
    cable[7] = picked[8];  // CORE
    cable[8] = picked[9];  // LINE
    CalcTrayCableRow();
    // The cable row is stored and listed before its PE row. If the PE write then fails, the cable
    // row stays.
    if (!theApp.WriteTrayCableRow(t, k, false)) {
        ShowStoreFailure(false);
        return;
    }
    m_cableList->rows()->appendRow(RowTexts(cable));
    Block().TrayCableCount = k + 1;

    // Its earth conductor: one F-GV core of the cable's PE size.
    TrayRow& pe = Block().TrayPeRow;
    const int j = Block().TrayPeCount;
    pe = TrayRow{};
    pe[0] = QString::number(j + 1);
    pe[1] = QStringLiteral("PE");
    pe[2] = QStringLiteral("-");
    pe[3] = QStringLiteral("-");
    // The PE takes the cable's voltage and its size from picked text 10, as a single core on one
    // line.
    pe[4] = picked[4];
    pe[5] = QStringLiteral("FGV");
    pe[6] = picked[10];
    pe[7] = QStringLiteral("1");
    pe[8] = QStringLiteral("1");
    CalcTrayPeRow();
    if (!theApp.WriteTrayPeRow(t, j, false)) {
        ShowStoreFailure(false);
        return;
    }
    m_peList->rows()->appendRow(RowTexts(pe));
    Block().TrayPeCount = j + 1;
}

// ---- screen buttons ------------------------------------------------------------------------

void CTrayScreen::OnOutputTray()
{
    // The output dialog is opened for the cable-tray report, with this screen as its parent.
    COutputDlg::RunForScreenReport(COutputDlg::CableTray, this);
}

void CTrayScreen::OnTraySelectScreen()
{
    SwitchView(Screen::Project);
}

void CTrayScreen::OnTrayStartScreen()
{
    SwitchView(Screen::Start);
}
