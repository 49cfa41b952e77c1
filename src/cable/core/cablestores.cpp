// Store of the cable schedule "_40", one row per cable on sheet 0.
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"

using companion::kCableList;

// The list shape's width must equal the row width of CableRow, so the build fails if the two ever
// disagree.
static_assert(kCableList.width ==
              companion::kRowWidth<decltype(CSevrinApp::CableScheduleBlockT::CableRow)>);

// ---- "_40" --------------------------------------------------------------------------------

bool CSevrinApp::WriteCableRow(int row, bool insert)
{
    // Writes the shared CableScheduleBlock.CableRow buffer to sheet 0 of the cable workbook;
    // `insert` is passed on unchanged.
    return companion::WriteListRow(CompanionPath(CableWorkbook), 0, kCableList, row, insert,
                                   CableScheduleBlock.CableRow, true);
}

bool CSevrinApp::DeleteCableRow(int row)
{
    return companion::DeleteListRow(CompanionPath(CableWorkbook), 0, kCableList, row);
}

bool CSevrinApp::ReadCableRow(int row)
{
    // Fills the same CableRow buffer that WriteCableRow stores from, so a read replaces whatever
    // row it held.
    return companion::ReadListRow(CompanionPath(CableWorkbook), 0, kCableList, row,
                                  CableScheduleBlock.CableRow);
}
