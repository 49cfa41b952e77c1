// Stores of the motor-control-centre workbook "_10" (one sheet per panel) and the
// panel-name registry of the bus searches.
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "platform/xlsxbook.h"

using companion::CellPos;
using companion::kMccLoadList;
using companion::SheetStore;
using companion::WorkbookAccess;
using Mode = companion::WorkbookAccess::Mode;

namespace {

// The width of the MCC load-row layout must equal the element count of the record's load row, so a
// row read or written through kMccLoadList fills the whole record; a change to either side fails
// to compile.
static_assert(kMccLoadList.width ==
              companion::kRowWidth<decltype(CSevrinApp::MotorControlCenterBlockT::MccLoadRow)>);

// Thirteen result cells, one for each panel-record element from 7 to 19 in order, grouped as
// three, six and four cells.
constexpr CellPos kMccResultCells[13] = {
    {0, 1}, {1, 1}, {2, 1},                          // elements 7..9
    {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2},  // 10..15
    {0, 3}, {1, 3}, {2, 3}, {3, 3},                  // 16..19
};

}  // namespace

// ---- "_10" --------------------------------------------------------------------------------

namespace {
// Each wrapper below builds a fresh store from the current workbook path, the 20-text panel record
// and the result cells, so a changed path takes effect on the next call.
SheetStore<20, 13> MccStore(CSevrinApp& app)
{
    return {app.CompanionPath(CSevrinApp::MccWorkbook), app.MotorControlCenterBlock.MccPanelRecord,
            kMccResultCells};
}
}  // namespace

bool CSevrinApp::AddMccPanelSheet()
{
    return MccStore(*this).add();
}

bool CSevrinApp::InsertMccPanelSheet(int panel)
{
    return MccStore(*this).insert(panel);
}

bool CSevrinApp::UpdateMccPanelSheet(int panel)
{
    return MccStore(*this).update(panel);
}

bool CSevrinApp::WriteMccPanelResults(int panel)
{
    return MccStore(*this).writeResults(panel);
}

bool CSevrinApp::DeleteMccPanelSheet(int panel)
{
    return MccStore(*this).remove(panel);
}

bool CSevrinApp::ReadMccPanelSheet(int panel)
{
    return MccStore(*this).read(panel);
}

bool CSevrinApp::WriteMccLoadRow(int panel, int row, bool insert)
{
    // Writes the block's current MccLoadRow as list row `row` of panel sheet `panel`, passing the
    // insert flag through unchanged.
    return companion::WriteListRow(CompanionPath(MccWorkbook), panel, kMccLoadList, row, insert,
                                   MotorControlCenterBlock.MccLoadRow);
}

bool CSevrinApp::DeleteMccLoadRow(int panel, int row)
{
    return companion::DeleteListRow(CompanionPath(MccWorkbook), panel, kMccLoadList, row);
}

bool CSevrinApp::ReadMccLoadRow(int panel, int row)
{
    auto& block = MotorControlCenterBlock;
    // Fills the block's MccLoadRow and also its MccSheetName from the same read.
    return companion::ReadListRow(CompanionPath(MccWorkbook), panel, kMccLoadList, row,
                                  block.MccLoadRow, &block.MccSheetName);
}

// ---- panel-name registry --------------------------------------------------------------------

void CSevrinApp::CollectPanelNames()
{
    auto& reg = PanelNameRegistry;
    // Reset first, so a workbook that cannot be opened leaves no stale names from an earlier
    // collection.
    reg.PanelNameCount = 0;
    // The smaller of the declared capacity and the array size, so the write index can never pass
    // the array's end.
    const int capacity = std::min<int>(reg.PanelNameCapacity, int(reg.PanelNames.size()));
    // MCC sheets are collected before panel-board sheets, and a workbook that fails to open is
    // skipped. Names are not de-duplicated.
    for (const int role : {MccWorkbook, PanelBoardWorkbook}) {
        WorkbookAccess wb(CompanionPath(role), Mode::Read);
        if (!wb.ok())
            continue;
        for (int i = 0; i < wb.book().sheetCount(); ++i) {
            // Once full, the method stops at once, so later sheets and the second workbook are
            // left out.
            if (reg.PanelNameCount >= capacity)
                return;
            reg.PanelNames[std::size_t(reg.PanelNameCount++)] = wb.sheet(i)->name();
        }
    }
}

bool CSevrinApp::IsPanelName(const QString& name) const
{
    const auto& reg = PanelNameRegistry;
    // Bounded by both the count and the array size. The comparison is exact QString equality, so
    // case and spacing must match.
    for (int i = 0; i < reg.PanelNameCount && i < int(reg.PanelNames.size()); ++i)
        if (reg.PanelNames[std::size_t(i)] == name)
            return true;
    return false;
}
