// Store of the generator loads "_60", one row per load on sheet 0.
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"

using companion::kGeneratorLoadList;

// The build stops when the list's width and the block's load-row member disagree in width, so the
// list's columns and the member's cells cannot drift apart unnoticed.
static_assert(kGeneratorLoadList.width ==
              companion::kRowWidth<decltype(CSevrinApp::GeneratorSizingBlockT::GeneratorLoadRow)>);

// ---- "_60" --------------------------------------------------------------------------------

bool CSevrinApp::WriteGeneratorLoadRow(int row, bool insert)
{
    // Stores the block's current load row on sheet 0 at `row`, inserting a row there when `insert`
    // is set; the result tells whether the write went through.
    return companion::WriteListRow(CompanionPath(GeneratorWorkbook), 0, kGeneratorLoadList, row,
                                   insert, GeneratorSizingBlock.GeneratorLoadRow, true);
}

bool CSevrinApp::DeleteGeneratorLoadRow(int row)
{
    return companion::DeleteListRow(CompanionPath(GeneratorWorkbook), 0, kGeneratorLoadList, row);
}

bool CSevrinApp::ReadGeneratorLoadRow(int row)
{
    // Fills the same block member that WriteGeneratorLoadRow stores from, so a row is edited by
    // reading it, changing the member, then writing it back.
    return companion::ReadListRow(CompanionPath(GeneratorWorkbook), 0, kGeneratorLoadList, row,
                                  GeneratorSizingBlock.GeneratorLoadRow);
}
