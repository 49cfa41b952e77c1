// Store of the transformer workbook "_30": sheets "TR-1".."TR-5", each with its record and
// its load rows.
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "platform/xlsxbook.h"

using companion::kTransformerLoadList;
using companion::WorkbookAccess;
using Mode = companion::WorkbookAccess::Mode;

namespace {

// The workbook holds one sheet per transformer, "TR-1" to "TR-5", so a valid `tr` is 0 to 4.
constexpr int kTransformerSheets = 5;
// Record fields 4 to 19 sit in this row, from column 1 on; fields 0 to 3 sit in column 0 of rows 0
// to 3.
constexpr int kTransformerResultRow = 3;
// The load list's column count must match the stored load row's width, or the build stops here.
static_assert(kTransformerLoadList.width ==
              companion::kRowWidth<decltype(CSevrinApp::TransformerSizingBlockT::TransformerLoadRow)>);

}  // namespace

// ---- "_30" --------------------------------------------------------------------------------

bool CSevrinApp::ReadTransformerSheet(int tr)
{
    auto& record = TransformerSizingBlock.TransformerRecord;
    // Reading creates the workbook: the transformer screen reads before it ever writes.
    WorkbookAccess wb(CompanionPath(TransformerWorkbook), Mode::ReadOrCreate);
    if (!wb.ok())
        return false;
    // A new workbook gets its five sheets and an emptied record, and nothing is read. The result
    // is true only when the save succeeds and `tr` names one of the sheets.
    if (wb.isNew()) {
        for (int i = 1; i <= kTransformerSheets; ++i)
            wb.book().addSheet(QStringLiteral("TR-%1").arg(i));
        for (QString& s : record)
            s.clear();
        return wb.save() && tr >= 0 && tr < kTransformerSheets;
    }
    const Sheet* sheet = wb.sheet(tr);
    if (!sheet)
        return false;
    // For example, field 3 (the largest-motor option) comes from row 3, column 0, which is cell
    // A4.
    for (int i = 0; i < 4; ++i)
        record[std::size_t(i)] = companion::CellText(*sheet, i, 0);
    // The 16 fields 4 to 19 are read in order, so field 4 is column 1 and field 19 is column 16.
    companion::ReadCells(*sheet, kTransformerResultRow, 1, record.data() + 4, 16);
    return true;
}

bool CSevrinApp::WriteTransformerSheet(int tr)
{
    WorkbookAccess wb(CompanionPath(TransformerWorkbook), Mode::Write);
    Sheet* sheet = wb.sheet(tr);
    if (!sheet)
        return false;
    const auto& record = TransformerSizingBlock.TransformerRecord;
    for (int i = 0; i < 4; ++i)
        sheet->writeStr(i, 0, record[std::size_t(i)]);
    // The workbook is saved only when the cells were written.
    return companion::WriteCells(*sheet, kTransformerResultRow, 1, record.data() + 4, 16) &&
           wb.save();
}

bool CSevrinApp::WriteTransformerResults(int tr)
{
    WorkbookAccess wb(CompanionPath(TransformerWorkbook), Mode::Write);
    Sheet* sheet = wb.sheet(tr);
    if (!sheet)
        return false;
    // Only the largest motor's figures that the calculation computes; the entered ones stay.
    const auto& record = TransformerSizingBlock.TransformerRecord;
    // Field e goes to column e − 3, the same placing the read uses; for example, field 6 lands in
    // column 3.
    for (const int e : {6, 7, 8, 14, 15, 16})
        sheet->writeStr(kTransformerResultRow, e - 3, record[std::size_t(e)]);
    return wb.save();
}

bool CSevrinApp::WriteTransformerLoadRow(int tr, int row, bool insert)
{
    return companion::WriteListRow(CompanionPath(TransformerWorkbook), tr, kTransformerLoadList,
                                   row, insert, TransformerSizingBlock.TransformerLoadRow);
}

bool CSevrinApp::DeleteTransformerLoadRow(int tr, int row)
{
    return companion::DeleteListRow(CompanionPath(TransformerWorkbook), tr, kTransformerLoadList,
                                    row);
}

bool CSevrinApp::ReadTransformerLoadRow(int tr, int row)
{
    auto& b = TransformerSizingBlock;
    // The read also fills the block's sheet name.
    return companion::ReadListRow(CompanionPath(TransformerWorkbook), tr, kTransformerLoadList,
                                  row, b.TransformerLoadRow, &b.TransformerSheetName);
}
