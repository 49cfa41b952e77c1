// Store of the tray workbook "_50".
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "platform/xlsxbook.h"

using companion::WorkbookAccess;
using Mode = companion::WorkbookAccess::Mode;

// ---- "_50" --------------------------------------------------------------------------------
// Tray t: sheet 2t (named after the tray) holds its header, results and cables, sheet 2t + 1
// (the name followed by "_") its protective-earth conductors.

namespace {

using TrayBlock = CSevrinApp::CableTrayBlockT;
// Ties each list's width to its row array in the tray block, so the cells that WriteRow writes are
// exactly the columns that the list shape reads back.
static_assert(companion::kTrayCableList.width ==
                  companion::kRowWidth<decltype(TrayBlock::TrayCableRow)> &&
              companion::kTrayPeList.width == companion::kRowWidth<decltype(TrayBlock::TrayPeRow)>);

// The list of sheet 2t + `sheetOffset`.
const companion::ListShape& TrayList(int sheetOffset)
{
    // Offset 0 is the cable sheet; any other offset selects the PE list, so callers pass only 0 or
    // 1.
    return sheetOffset == 0 ? companion::kTrayCableList : companion::kTrayPeList;
}

// The PE sheet takes the tray name with "_" appended: tray "T1" has sheets "T1" and "T1_".
QString PeSheetName(const QString& trayName)
{
    return trayName + QLatin1Char('_');
}

// Only record[1..3] go into rows 0..2 of column 0; record[0] is the name, and it is carried by the
// sheet name. ReadTraySheet reads back these same three cells.
void WriteTrayHeader(Sheet& sheet, const std::array<QString, 4>& record)
{
    for (int i = 0; i < 3; ++i)
        sheet.writeStr(i, 0, record[std::size_t(i + 1)]);
}

// Both names of a tray can be taken (the two sheets `keep` may already carry them).
bool TrayNamesFree(const Book& book, const QString& name, const Sheet* keepCable = nullptr,
                   const Sheet* keepPe = nullptr)
{
    // Both names must be free. A sheet passed as `keep` may already hold its name, so renaming a
    // tray to its current name passes.
    return companion::SheetNameFree(book, name, keepCable) &&
           companion::SheetNameFree(book, PeSheetName(name), keepPe);
}

// The tray must exist: its cable sheet index 2t must lie below the sheet count, and a missing PE
// sheet shows up as a null sheet. The row is opened (inserted or not) and written at the list's
// sheet row, and save is reached only when both steps succeed.
template <std::size_t N>
bool WriteTrayRow(const QString& path, int tray, int sheetOffset, int row, bool insert,
                  const std::array<QString, N>& cells)
{
    WorkbookAccess wb(path, Mode::Write);
    if (!wb.ok() || tray < 0 || row < 0 || 2 * tray >= wb.book().sheetCount())
        return false;
    Sheet* sheet = wb.sheet(2 * tray + sheetOffset);
    if (!sheet)
        return false;
    const companion::ListShape& list = TrayList(sheetOffset);
    return companion::OpenListRow(*sheet, list, row, insert) &&
           companion::WriteRow(*sheet, list.sheetRow(row), cells) && wb.save();
}

bool DeleteTrayRow(const QString& path, int tray, int sheetOffset, int row)
{
    WorkbookAccess wb(path, Mode::Write);
    if (!wb.ok() || tray < 0 || row < 0 || 2 * tray >= wb.book().sheetCount())
        return false;
    Sheet* sheet = wb.sheet(2 * tray + sheetOffset);
    if (!sheet)
        return false;
    // Removal goes through the list shape, so the row index counts list rows, not sheet rows.
    return companion::RemoveListRow(*sheet, TrayList(sheetOffset), row) && wb.save();
}

}  // namespace

bool CSevrinApp::AddTraySheets()
{
    const auto& record = CableTrayBlock.TrayRecord;
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Write);
    // A name already taken, by either of its two sheets, refuses the tray before anything is
    // added.
    if (!wb.ok() || !TrayNamesFree(wb.book(), record[0]))
        return false;
    Sheet* cables = wb.book().addSheet(record[0]);
    // The cable sheet is appended first and the PE sheet right after it, keeping the 2t / 2t + 1
    // pairing; if the second add fails, nothing is saved.
    if (!cables || !wb.book().addSheet(PeSheetName(record[0])))
        return false;
    WriteTrayHeader(*cables, record);
    return wb.save();
}

bool CSevrinApp::InsertTraySheets(int tray)
{
    const auto& record = CableTrayBlock.TrayRecord;
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Write);
    // A tray index equal to the tray count is allowed: with 3 trays (6 sheets), tray 3 inserts at
    // places 6 and 7, at the end.
    if (!wb.ok() || tray < 0 || 2 * tray > wb.book().sheetCount() ||
        !TrayNamesFree(wb.book(), record[0]))
        return false;
    Sheet* cables = wb.book().insertSheet(2 * tray, record[0]);
    if (!cables || !wb.book().insertSheet(2 * tray + 1, PeSheetName(record[0])))
        return false;
    WriteTrayHeader(*cables, record);
    return wb.save();
}

bool CSevrinApp::UpdateTraySheets(int tray)
{
    const auto& record = CableTrayBlock.TrayRecord;
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Write);
    if (tray < 0)
        return false;
    Sheet* cables = wb.sheet(2 * tray);
    Sheet* pe = wb.sheet(2 * tray + 1);
    // The tray's own two sheets are passed as `keep`, so only the other trays' names can make the
    // new name taken.
    if (!cables || !pe || !TrayNamesFree(wb.book(), record[0], cables, pe))
        return false;
    if (!cables->setName(record[0]) || !pe->setName(PeSheetName(record[0])))
        return false;
    WriteTrayHeader(*cables, record);
    return wb.save();
}

bool CSevrinApp::DeleteTraySheets(int tray)
{
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Write);
    if (!wb.ok() || tray < 0 || !wb.book().delSheet(2 * tray))
        return false;
    // The PE sheet has moved into place 2t; the last tray may have lost it already.
    wb.book().delSheet(2 * tray);
    return wb.save();
}

bool CSevrinApp::ReadTraySheet(int tray)
{
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Read);
    // A negative tray never reaches wb.sheet; a missing sheet leaves the record untouched and
    // returns false.
    const Sheet* sheet = tray < 0 ? nullptr : wb.sheet(2 * tray);
    if (!sheet)
        return false;
    auto& record = CableTrayBlock.TrayRecord;
    // The name comes from the sheet itself, and rows 0..2 of column 0 fill record[1..3].
    record[0] = sheet->name();
    for (int i = 0; i < 3; ++i)
        record[std::size_t(i + 1)] = companion::CellText(*sheet, i, 0);
    return true;
}

bool CSevrinApp::WriteTrayResults(int tray)
{
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Write);
    Sheet* sheet = tray < 0 ? nullptr : wb.sheet(2 * tray);
    if (!sheet)
        return false;
    const auto& choice = CableTrayBlock.TrayResult;
    const auto& result = CableTrayBlock.TrayResultRow;
    // The four stored choice indexes sit in rows 3..6 of column 0, below the three header cells.
    for (int i = 0; i < 4; ++i)
        sheet->writeStr(3 + i, 0, choice[std::size_t(i)]);
    // The ten result texts go out in two runs, the first eight from cell (0, 1) and the last two
    // from (0, 11); save runs only when both writes succeed.
    return companion::WriteCells(*sheet, 0, 1, result.data(), 8) &&
           companion::WriteCells(*sheet, 0, 11, result.data() + 8, 2) && wb.save();
}

bool CSevrinApp::ReadTrayResults(int tray)
{
    WorkbookAccess wb(CompanionPath(TrayWorkbook), Mode::Read);
    const Sheet* sheet = tray < 0 ? nullptr : wb.sheet(2 * tray);
    if (!sheet)
        return false;
    auto& choice = CableTrayBlock.TrayResult;
    // Only the four choices are read back; the result texts stay in the sheet for the report.
    for (int i = 0; i < 4; ++i)
        choice[std::size_t(i)] = companion::CellText(*sheet, 3 + i, 0);
    return true;
}

bool CSevrinApp::WriteTrayCableRow(int tray, int row, bool insert)
{
    // Cable rows go to sheet 2t, PE rows (offset 1) to sheet 2t + 1.
    return WriteTrayRow(CompanionPath(TrayWorkbook), tray, 0, row, insert,
                        CableTrayBlock.TrayCableRow);
}

bool CSevrinApp::WriteTrayPeRow(int tray, int row, bool insert)
{
    return WriteTrayRow(CompanionPath(TrayWorkbook), tray, 1, row, insert,
                        CableTrayBlock.TrayPeRow);
}

bool CSevrinApp::DeleteTrayCableRow(int tray, int row)
{
    return DeleteTrayRow(CompanionPath(TrayWorkbook), tray, 0, row);
}

bool CSevrinApp::DeleteTrayPeRow(int tray, int row)
{
    return DeleteTrayRow(CompanionPath(TrayWorkbook), tray, 1, row);
}
