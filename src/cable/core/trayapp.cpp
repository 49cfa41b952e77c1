/*
 * Reads the project's tray workbook, where tray t is the sheet pair 2t (cable list) and 2t+1 (PE
 * list), into TrayRows and StoredTray records, and recomputes a stored tray. AppTrayLookup
 * forwards the three table lookups to the application object, so the tray calculation uses the
 * program's own reference tables. ReadStoredTrays opens the workbook once and, for each tray,
 * reads the header, choice indexes, stored results and both row lists, then the cells the
 * calculation refuses. RecalcStoredTray works from the stored rows and choices, not from the
 * stored result texts.
 */
#include "cable/core/trayapp.h"

#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "platform/xlsxbook.h"
#include "platform/paths.h"


namespace {

// Reads the rows of a tray sheet's list; true when the sheet holds more than the list takes.
// A list that ends at a row without a number with rows stored below it adds what is said of
// them to `gaps`.
bool ReadSheetRows(const QString& path, const Sheet* sheet, const companion::ListShape& list,
                   std::vector<TrayRow>& rows, QStringList& gaps)
{
    // A missing sheet adds no rows, no gap message and no overflow.
    if (!sheet)
        return false;
    rows = companion::ReadListedRows<TrayRow>(*sheet, list);
    // A sheet past the limit returns before the gap check, so it never also reports a gap.
    if (companion::ListBeyondLimit(*sheet, list))
        return true;
    const QString gap = companion::ListGapMessage(path, *sheet, list);
    if (!gap.isEmpty())
        gaps << gap;
    return false;
}

// Trays are sheet pairs; a sheet at the first pair past the list means more trays.
bool MoreTrays(companion::WorkbookAccess& wb)
{
    // With kTrayListLimit trays taking sheets 0 to 2*limit-1, a sheet at index 2*limit starts one
    // tray more.
    return wb.sheet(2 * kTrayListLimit) != nullptr;
}

}  // namespace

double AppTrayLookup::VLookup(double value, const QString& table, int column)
{
    return m_app.VLookup(value, table, column);
}

double AppTrayLookup::LookupCableDimension(const QString& table, int entry, int core)
{
    return m_app.LookupCableDimension(table, entry, core);
}

int AppTrayLookup::FindCableDimensionIndex(double value, const QString& name)
{
    return m_app.FindCableDimensionIndex(value, name);
}

TrayRows ReadTrayRows(const QString& path, const Sheet* cables, const Sheet* pes)
{
    TrayRows rows;
    const bool moreCables =
        ReadSheetRows(path, cables, companion::kTrayCableList, rows.cables, rows.gaps);
    const bool morePes = ReadSheetRows(path, pes, companion::kTrayPeList, rows.pes, rows.gaps);
    // Overflow of either sheet marks the whole tray.
    rows.beyondLimit = moreCables || morePes;
    // A missing sheet leaves an empty name, so refused cells of the other sheet can still be
    // named.
    rows.cableSheet = cables ? cables->name() : QString();
    rows.peSheet = pes ? pes->name() : QString();
    return rows;
}

TrayRows ReadTrayRows(CSevrinApp& app, int tray)
{
    // A negative tray index gives empty rows without opening the workbook.
    if (tray < 0)
        return {};
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
    if (!wb.ok())
        return {};
    // Tray 3, for example, reads sheets 6 and 7.
    return ReadTrayRows(path, wb.sheet(2 * tray), wb.sheet(2 * tray + 1));
}

bool TraysBeyondLimit(CSevrinApp& app)
{
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    // A missing workbook holds no trays, so none lie past the limit.
    if (!FileExists(path))
        return false;
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
    return wb.ok() && MoreTrays(wb);
}

bool ReadStoredTrays(CSevrinApp& app, std::vector<StoredTray>& trays, bool* moreTrays)
{
    trays.clear();
    if (moreTrays)
        *moreTrays = false;
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    // A missing workbook is a success with no trays, and `moreTrays` stays false.
    if (!FileExists(path))
        return true;
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
    if (!wb.ok())
        return false;
    AppTrayLookup lookup(app);
    // The tray list stops at the first tray whose first sheet is missing.
    for (int t = 0; t < kTrayListLimit; ++t) {
        const Sheet* sheet = wb.sheet(2 * t);
        if (!sheet)
            break;
        StoredTray tray;
        tray.name = sheet->name();
        // Header cells are rows 0-2 of column 0, and the choice indexes rows 3-6 below them.
        for (int i = 0; i < 3; ++i)
            tray.header[std::size_t(i)] = companion::CellText(*sheet, i, 0);
        for (int i = 0; i < 4; ++i)
            tray.choices[std::size_t(i)] = companion::CellText(*sheet, 3 + i, 0);
        companion::ReadCells(*sheet, 0, 1, tray.results.data(), 8);
        companion::ReadCells(*sheet, 0, 11, tray.results.data() + 8, 2);
        // Reuses the open workbook instead of reopening it per tray.
        tray.rows = ReadTrayRows(path, sheet, wb.sheet(2 * t + 1));
        tray.refused = RefusedTrayInputs(path, tray.choices, tray.rows, lookup);
        trays.push_back(std::move(tray));
    }
    if (moreTrays)
        *moreTrays = MoreTrays(wb);
    return true;
}

std::vector<RefusedInput> RefusedTrayInputs(const QString& path,
                                            const std::array<QString, 4>& choices,
                                            const TrayRows& rows, TrayLookup& lookup)
{
    std::vector<RefusedInput> out;
    // Offset 0 names the cable sheet; any other offset names the PE sheet.
    for (TrayRefusedCell& c : RefusedTrayCells(choices, rows.cables, rows.pes, lookup))
        out.push_back({path, c.sheetOffset == 0 ? rows.cableSheet : rows.peSheet, c.sheetRow, c.col,
                       std::move(c.caption), std::move(c.text)});
    return out;
}

TrayOutcome RecalcStoredTray(const StoredTray& tray, TrayLookup& lookup)
{
    TrayOutcome o;
    // An index that selects no item becomes an empty choice, which CalcTray treats as unknown.
    o.choices = TrayChoicesFromIndexes(tray.choices);
    o.result = CalcTray(tray.rows.cables, tray.rows.pes, o.choices, lookup);
    o.texts = MakeTraySpecText(o.choices, o.result);
    return o;
}
