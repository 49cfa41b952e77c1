/*
 * A dialog that shows the fault-current impedance summary as a six-column report list with OK and
 * Cancel buttons. The constructor builds the list and buttons, then calls FillImpedanceSummary
 * once. That method reads theApp.FaultCurrentBlock.ImpedanceSummary, a flat array of texts with
 * kSummaryTexts entries per row. It copies each row's name and four impedance texts into the list.
 * From the reference rows on, it shows dashes wherever the matching transformer row has no
 * impedance.
 */
#include "fault/gui/debugdlg.h"
#include "app/core/quantity.h"

#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/windowfit.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultvalues.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows 17..26 are the reference system and base of transformer (r - 17) mod 5.
constexpr int kFirstReferenceRow = 17;
// Transformer rows start at index 2, and the mod-5 mapping gives five of them, 2 to 6. For
// example, r = 17 maps to 2, r = 21 maps to 6, and r = 22 maps back to 2.
constexpr int kFirstTransformerRow = 2;

}  // namespace

CDebugDlg::CDebugDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("TR Imp."));
    ResizeWithinScreen(this, QSize(560, 600));
    m_list = new ReportListView(this, 40);
    m_list->setObjectName(QStringLiteral("1731"));
    const QString group = QStringLiteral("IMPEDANCE COMPOSITION");
    m_list->setReportColumns({{QStringLiteral("NO."), QString(), 40},
                              {QStringLiteral("CBL.(EQ) NO."), QString(), 150},
                              {QStringLiteral("R90"), group, 80},
                              {QStringLiteral("R20"), group, 80},
                              {QStringLiteral("R250"), group, 80},
                              {QStringLiteral("X"), group, 80}});
    auto* cancel = new QPushButton(tr("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* ok = new QPushButton(tr("확인"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    FillImpedanceSummary();
}

void CDebugDlg::FillImpedanceSummary()
{
    const auto& s = theApp.FaultCurrentBlock.ImpedanceSummary;
    // Row r, column i sits at r * kSummaryTexts + i. Column 0 holds the name and columns 1 to 4
    // hold R90, R20, R250 and X.
    const auto text = [&s](int r, int i) { return s[std::size_t(r * fault::kSummaryTexts + i)]; };
    // Sums the four impedance cells of a row, using 0.0 as the fallback passed to CellQuantity, so
    // a total of exactly zero is read as a transformer with no impedance.
    const auto weight = [&text](int r) {
        double w = 0.0;
        for (int i = 1; i <= 4; ++i)
            w += CellQuantity(text(r, i), QuantitySign::Any, 0.0);
        return w;
    };
    std::vector<QStringList> rows;
    rows.reserve(fault::kSummaryRows);
    for (int r = 0; r < fault::kSummaryRows; ++r) {
        // The first cell is the 1-based row number, so r = 0 shows "1".
        QStringList row{QString::number(r + 1), text(r, 0)};
        // A transformer without impedance (never entered, deleted, or no calculation yet) has
        // no reference system and no base: not known, never an impedance of 0 ohm.
        const bool noTransformer =
            r >= kFirstReferenceRow &&
            weight(kFirstTransformerRow + (r - kFirstReferenceRow) % 5) == 0.0;
        for (int i = 1; i <= 4; ++i)
            row << (noTransformer ? QStringLiteral("-") : text(r, i));
        rows.push_back(row);
    }
    // All rows are replaced in one call, so the list never mixes old and new summary rows.
    m_list->rows()->setRows(std::move(rows));
}
