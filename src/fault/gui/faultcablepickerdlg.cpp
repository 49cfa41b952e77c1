/*
 * A dialog that lists the cables stored in the cable sheet of the fault data workbook so one can
 * be picked. FillCableRows reads the sheet row by row into the list and clears
 * theApp.FaultCurrentBlock.BusRow. Clicking a row copies its cells after the number into BusRow,
 * so BusRow stays empty until a row is clicked. The workbook is only read here, never written.
 */
#include "fault/gui/faultcablepickerdlg.h"

#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/windowfit.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultvalues.h"
#include "platform/prompt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CFaultCablePickerDlg::CFaultCablePickerDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("List"));
    ResizeWithinScreen(this, QSize(1300, 760));
    m_list = new ReportListView(this, 40);
    m_list->setObjectName(QStringLiteral("1599"));
    const QString spec = QStringLiteral("CABLE SPEC.");
    const QString imp = QStringLiteral("IMPEDANCE COMPOSITION");
    m_list->setReportColumns({{QStringLiteral("NO."), QString(), 40},
                              {QStringLiteral("CBL.(EQ) NO."), QString(), 180},
                              {QStringLiteral("FROM"), QString(), 70},
                              {QStringLiteral("TO"), QString(), 70},
                              {QStringLiteral("[m]"), QStringLiteral("LENGTH"), 70},
                              {QStringLiteral("TYPE"), spec, 70},
                              {QStringLiteral("SQ[㎟]"), spec, 70},
                              {QStringLiteral("CORE"), spec, 70},
                              {QStringLiteral("LINE"), spec, 70},
                              {QStringLiteral("PE[㎟]"), spec, 70},
                              {QStringLiteral("N"), spec, 70},
                              {QStringLiteral("R90[Ω]"), imp, 80},
                              {QStringLiteral("R20[Ω]"), imp, 80},
                              {QStringLiteral("R250[Ω]"), imp, 80},
                              {QStringLiteral("X[Ω]"), imp, 80},
                              {QStringLiteral("RPE250[Ω]"), imp, 80},
                              {QStringLiteral("XPE[Ω]"), imp, 80}});
    connect(m_list, &QTableView::clicked, this, &CFaultCablePickerDlg::OnClickCableList);
    auto* ok = new QPushButton(tr("확인"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    FillCableRows();
}

void CFaultCablePickerDlg::FillCableRows()
{
    // FaultCableRow serves as the read buffer for each sheet row, so its earlier contents are
    // overwritten.
    auto& b = theApp.FaultCurrentBlock;
    std::vector<QStringList> rows;
    const QString path = theApp.CompanionPath(CSevrinApp::FaultDataWorkbook);
    {
        // Only read: a missing or unreadable workbook, or one without the cable sheet, gives an
        // empty list and is left as it is.
        companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
        const Sheet* sheet = wb.ok() ? wb.sheet(fault::CableSheet) : nullptr;
        const companion::ListShape& list = companion::kFaultCableList;
        // Reads at most list.limit rows and stops at the first row that ReadListRow rejects. A
        // null sheet ends the loop at once.
        for (int r = 0; sheet && r < list.limit; ++r) {
            if (!companion::ReadListRow(*sheet, list, r, b.FaultCableRow))
                break;
            // The stored number is replaced by the row's 1-based position, so the list is always
            // numbered 1, 2, 3 and so on.
            b.FaultCableRow[0] = QString::number(r + 1);
            QStringList row;
            for (const QString& cell : b.FaultCableRow)
                row << cell;
            rows.push_back(row);
        }
    }
    m_list->rows()->setRows(std::move(rows));
    // Clears BusRow entries 0 to 16, so a value from an earlier pick cannot survive into this
    // dialog.
    for (int c = 0; c <= 16; ++c)
        b.BusRow[std::size_t(c)].clear();
    // An unreadable workbook would look like a project without feeder cables.
    if (const QString unreadable = companion::UnreadableMessage(path); !unreadable.isEmpty())
        Prompt::Message(unreadable);
}

void CFaultCablePickerDlg::OnClickCableList()
{
    const int s = m_list->selectionMark();
    if (s < 0)
        return;
    // BusRow[j] takes list column j + 1, which skips the number. For example, BusRow[0] gets the
    // name and BusRow[3] gets the length; entry 16 stays cleared.
    for (int j = 0; j < 16; ++j)
        theApp.FaultCurrentBlock.BusRow[std::size_t(j)] = m_list->rows()->text(s, j + 1);
}
