/*
 * Lays out a page's controls on the form grid and keeps its report lists in step with the fault
 * data workbook. The Add helpers create each control as a child of the page and place it. Edit,
 * Combo, Text and SetText find a control again by its id, written in decimal as the object name.
 * FillListFromSheet loads a list from one sheet, CheckListAgainstWorkbook compares a list with the
 * sheet after a write, and ReportWriteFailure or EditDone reload the list with a message when a
 * write did not reach the file.
 */
#include "fault/gui/faultpage.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultrows.h"
#include "fault/core/faultvalues.h"
#include "platform/prompt.h"
#include "platform/paths.h"
#include "platform/savefailure.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

CFaultPage::CFaultPage(QWidget* parent) : CFormView(868, 482, parent)
{
    // A page takes the size of the page area it sits in.
    setMinimumSize(0, 0);
}

QLineEdit* CFaultPage::Edit(int id) const
{
    // Only direct children of the page are searched, so a same-named widget nested deeper is not
    // found; an unknown id gives null.
    return findChild<QLineEdit*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QComboBox* CFaultPage::Combo(int id) const
{
    return findChild<QComboBox*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QString CFaultPage::Text(int id) const
{
    // The edit is tried before the combo, so if both share an id the edit's text is returned; an
    // id with neither gives an empty string.
    if (QLineEdit* e = Edit(id))
        return e->text();
    if (QComboBox* c = Combo(id))
        return c->currentText();
    return QString();
}

void CFaultPage::SetText(int id, const QString& text)
{
    // Only line edits are set; a combo id is ignored.
    if (QLineEdit* e = Edit(id)) {
        e->setText(text);
        // Moves the cursor back to the start so a long value shows its beginning rather than its
        // end.
        e->setCursorPosition(0);
    }
}

QLabel* CFaultPage::AddLabel(const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(Units().Rect(x, y, w, h));
    return label;
}

QLineEdit* CFaultPage::AddEdit(int id, int x, int y, int w, const QString& text, bool enabled)
{
    auto* edit = new QLineEdit(text, this);
    // Edits and combos are 12 units tall, radio buttons 10.
    Place(edit, id, x, y, w, 12);
    edit->setAlignment(Qt::AlignCenter);
    edit->setEnabled(enabled);
    return edit;
}

QComboBox* CFaultPage::AddCombo(int id, int x, int y, int w, const QStringList& items)
{
    auto* combo = new QComboBox(this);
    Place(combo, id, x, y, w, 12);
    combo->addItems(items);
    return combo;
}

QRadioButton* CFaultPage::AddRadio(int id, const QString& caption, int x, int y, int w)
{
    auto* radio = new QRadioButton(caption, this);
    Place(radio, id, x, y, w, 10);
    return radio;
}

ReportListView* CFaultPage::AddList(int id, int x, int y, int w, int h,
                                    const QList<ReportColumn>& columns)
{
    auto* list = new ReportListView(this, 40);
    Place(list, id, x, y, w, h);
    list->setReportColumns(columns);
    // Impedances are printed with six decimals: their columns follow them.
    list->setWidenToContents(true);
    return list;
}

CFormulaPicture* CFaultPage::AddFormula(const QString& name, FormulaNode formula, int x, int y,
                                        int w, int h)
{
    auto* f = new CFormulaPicture(std::move(formula), this);
    // The name is set after Place, so it is the name that stays on the picture.
    Place(f, 0, x, y, w, h);
    f->setObjectName(name);
    return f;
}

bool CFaultPage::FaultWorkbookExists()
{
    const QString path = theApp.CompanionPath(CSevrinApp::FaultDataWorkbook);
    return FileExists(path);
}

void CFaultPage::EnsureFaultWorkbook()
{
    // The line sheet's first row is read only when the workbook is missing; an existing workbook
    // is left as it is.
    if (!FaultWorkbookExists())
        theApp.ReadFaultDataRow(fault::LineSheet, 0);
}

bool CFaultPage::CheckSourceWorkbook(const QString& path)
{
    const QString unreadable = companion::UnreadableMessage(path);
    // An empty message means the workbook can be read; otherwise the message is shown and the
    // caller should stop.
    if (unreadable.isEmpty())
        return true;
    Prompt::Message(unreadable);
    return false;
}

void CFaultPage::FillListFromSheet(ReportListView* list, int sheet)
{
    std::vector<QStringList> rows;
    int count = 0;
    // Without a workbook the list is emptied and the sheet's stored count is set to zero through
    // the reference FaultListCount returns.
    if (FaultWorkbookExists())
        count = fault::FillFaultList(theApp, sheet, &rows);
    else
        fault::FaultListCount(theApp, sheet) = 0;
    list->rows()->setRows(std::move(rows));
    // The row-limit warning needs both a full list of kMaxListRows rows and more rows in the
    // sheet; a full list with nothing beyond falls through to the gap message, if there is one.
    if (count == fault::kMaxListRows && fault::FaultListBeyondLimit(theApp, sheet))
        Prompt::Message(companion::RowLimitMessage(
            theApp.CompanionPath(CSevrinApp::FaultDataWorkbook), fault::kMaxListRows));
    else if (const QString gap = fault::FaultListGap(theApp, sheet); !gap.isEmpty())
        Prompt::Message(gap);
}

bool CFaultPage::CheckListAgainstWorkbook(ReportListView* list, int sheet)
{
    std::vector<QStringList> stored;
    fault::FillFaultList(theApp, sheet, &stored);
    // Row counts are compared first; rows are then compared with their first cell dropped from
    // both, so a difference only in that cell does not count.
    bool same = int(stored.size()) == list->rows()->rowCount();
    for (int r = 0; same && r < int(stored.size()); ++r) {
        QStringList shown = list->rows()->row(r);
        QStringList kept = stored[std::size_t(r)];
        shown.removeFirst();
        kept.removeFirst();
        same = shown == kept;
    }
    if (same) {
        // FillFaultList left the count at the workbook's rows, which the list shows.
        return true;
    }
    Prompt::Message(FaultWriteFailedMessage());
    // On a mismatch the list takes the workbook's rows, so it shows what the file actually holds.
    list->rows()->setRows(std::move(stored));
    return false;
}

void CFaultPage::ReportWriteFailure(ReportListView* list, int sheet)
{
    Prompt::Message(FaultWriteFailedMessage());
    FillListFromSheet(list, sheet);
}

bool CFaultPage::EditDone(const fault::ListEdit& edit, ReportListView* list, int sheet)
{
    // A write that did not reach the file reloads the list; the return value still comes from the
    // edit itself.
    if (edit.notStored())
        ReportWriteFailure(list, sheet);
    return bool(edit);
}

void CFaultPage::RenumberList(ReportListView* list)
{
    list->rows()->renumberFrom(0);
}

void CFaultPage::MarkAfterDelete(ReportListView* list, int s, int count)
{
    // Keeps the selection at the deleted index, or at the last row if that index is now past the
    // end, or at none if the list is empty; for example, s=3 with 3 rows left marks row 2.
    list->setSelectionMark(count == 0 ? -1 : (s >= count ? count - 1 : s));
}

QString FaultWriteFailedMessage()
{
    return RefusedSaveText(QObject::tr("고장전류 파일(_80)에 저장하지 못했습니다."),
                           {theApp.CompanionPath(CSevrinApp::FaultDataWorkbook)}) +
           QLatin1Char('\n') + QObject::tr("목록을 파일의 내용으로 다시 불러옵니다.");
}
