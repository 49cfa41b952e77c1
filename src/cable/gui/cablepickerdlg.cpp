/*
 * Lists the rows of the cable schedule so that one can be picked, and hands the picked row's texts
 * over in PickedCableTexts. On its first show the dialog reads sheet 0 of the cable workbook and
 * shows each listed row as its stored inputs allow, taking twelve columns through kSourceColumns.
 * A click copies the clicked list row into PickedCableTexts and strips the units from its size,
 * core, line and PE cells. The texts are emptied at each initialisation, so a dialog closed
 * without a click hands over empty texts.
 */
#include "cablepickerdlg.h"

#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/windowfit.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableschedule.h"
#include "platform/prompt.h"
#include "platform/xlsxbook.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// List column -> cable row column.
constexpr int kSourceColumns[12] = {0, 1, 2, 3, 104, 105, 106, 107, 108, 109, 110, 111};

}  // namespace

CCablePickerDlg::CCablePickerDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("케이블&차단기 리스트"));
    m_list = new ReportListView(this, 40);
    m_list->setObjectName(QStringLiteral("1001"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("확인"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    buttons->addButton(tr("취소"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QAbstractItemView::clicked, this, &CCablePickerDlg::OnClickCableBreakerList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    // The requested size is fitted within the screen.
    ResizeWithinScreen(this, QSize(1080, 600));
}

void CCablePickerDlg::showEvent(QShowEvent* event)
{
    // The list is filled on the first show only, not in the constructor, and never again on a
    // later show.
    if (!m_initialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CCablePickerDlg::OnInitDialog()
{
    m_initialized = true;
    const QString spec = QStringLiteral("CABLE SPEC.");
    m_list->setReportColumns({
        {QStringLiteral("No."), QString(), 40},
        {QStringLiteral("CBL.\nNo."), QString(), 160},
        {QStringLiteral("From"), QString(), 80},
        {QStringLiteral("To"), QString(), 80},
        {QStringLiteral("VOLT"), spec, 80},
        {QStringLiteral("TYPE"), spec, 80},
        {QStringLiteral("SQ"), spec, 80},
        {QStringLiteral("공사방법"), spec, 80},
        {QStringLiteral("CORE"), spec, 80},
        {QStringLiteral("LINE"), spec, 80},
        {QStringLiteral("PE"), spec, 80},
        {QStringLiteral("CONDUIT"), spec, 80},
    });
    // Emptied before the list is read, so nothing of an earlier pick survives a dialog that is
    // cancelled or never clicked.
    PickedCableTexts.fill(QString());

    std::vector<QStringList> rows;
    const QString path = theApp.CompanionPath(CSevrinApp::CableWorkbook);
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
    if (const Sheet* sheet = wb.sheet(0)) {
        // The rows the cable list shows.
        CableRow row;
        const int listed = companion::ListedRows(*sheet, companion::kCableList);
        for (int r = 0; r < listed; ++r) {
            companion::ReadListRow(*sheet, companion::kCableList, r, row);
            // A row whose inputs are refused offers no size of an earlier run.
            const CableRow shown = StoredCableRowShown(theApp, row);
            QStringList cells;
            cells.reserve(12);
            cells.append(QString::number(r + 1));  // numbered by position, whatever is stored
            for (int c = 1; c < 12; ++c)
                cells.append(shown[std::size_t(kSourceColumns[c])]);
            rows.push_back(std::move(cells));
        }
    }
    // Set even when sheet 0 is missing, which leaves an empty list.
    m_list->rows()->setRows(std::move(rows));
    // An unreadable schedule would look like a project without cables.
    if (const QString unreadable = companion::UnreadableMessage(path); !unreadable.isEmpty())
        Prompt::Message(unreadable);
}

void CCablePickerDlg::OnClickCableBreakerList()
{
    const int sel = m_list->selectionMark();
    // A click outside any row, or a stale selection, leaves the picked texts as they were.
    if (sel < 0 || sel >= m_list->rows()->rowCount())
        return;
    const QStringList cells = m_list->rows()->row(sel);
    for (int c = 0; c < 12; ++c)
        PickedCableTexts[std::size_t(c)] = cells.value(c);
    const QString mm2 = QStringLiteral("㎟");
    // Units are stripped so that bare numbers are handed over: SQ "16㎟" becomes "16", CORE "4C"
    // becomes "4", LINE "2L" becomes "2", and PE loses its "㎟" too. A "-" stays "-".
    PickedCableTexts[6].remove(mm2);
    PickedCableTexts[8].remove(QLatin1Char('C'));
    PickedCableTexts[9].remove(QLatin1Char('L'));
    PickedCableTexts[10].remove(mm2);
}
