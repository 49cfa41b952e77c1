#pragma once
// Row helpers shared by the stores of the companion workbooks: the rows of every list, and the
// one-sheet-per-panel workbooks ("_10", "_20").
#include "app/core/companionworkbook.h"
#include "platform/xlsxbook.h"

#include <array>
#include <vector>

namespace companion {

// The columns of a row buffer: a list's width is checked against the buffer its store writes.
template <typename Row>
inline constexpr int kRowWidth = int(std::tuple_size<Row>::value);

// ---- list rows --------------------------------------------------------------------------------
// Every list of the companion workbooks is written, deleted and read through these, with its
// shape (listshape.h): the row operations and the readers never disagree on where it ends.

// Writes list row `row` of sheet `index` (inserted first when `insert`; at the list's end in
// front of the rows it leaves out). A new workbook gets its one sheet "Data" when `index` is 0
// and `newSheet` is set.
template <std::size_t N>
[[nodiscard]] bool WriteListRow(const QString& path, int index, const ListShape& list, int row,
                                bool insert, const std::array<QString, N>& cells,
                                bool newSheet = false)
{
    WorkbookAccess wb(path, WorkbookAccess::Mode::Write);
    if (!wb.ok() || row < 0)
        return false;
    Sheet* sheet = newSheet && index == 0 && wb.book().sheetCount() == 0
                       ? wb.book().addSheet(QStringLiteral("Data"))
                       : wb.sheet(index);
    if (!sheet)
        return false;
    return OpenListRow(*sheet, list, row, insert) &&
           companion::WriteRow(*sheet, list.sheetRow(row), cells) && wb.save();
}

[[nodiscard]] inline bool DeleteListRow(const QString& path, int index, const ListShape& list,
                                        int row)
{
    WorkbookAccess wb(path, WorkbookAccess::Mode::Write);
    Sheet* sheet = wb.sheet(index);
    if (!sheet || row < 0)
        return false;
    return RemoveListRow(*sheet, list, row) && wb.save();
}

// Reads list row `row` of `sheet` into `cells`; false at the list's end (no key).
template <std::size_t N>
bool ReadListRow(const Sheet& sheet, const ListShape& list, int row, std::array<QString, N>& cells)
{
    if (row < 0)
        return false;
    companion::ReadRow(sheet, list.sheetRow(row), cells);
    return RowListed(sheet, list, row);
}

// The rows the list on `sheet` takes (ListedRows), each as ReadListRow reads it.
template <typename Row>
std::vector<Row> ReadListedRows(const Sheet& sheet, const ListShape& list)
{
    std::vector<Row> rows(std::size_t(ListedRows(sheet, list)));
    for (std::size_t r = 0; r < rows.size(); ++r)
        companion::ReadRow(sheet, list.sheetRow(int(r)), rows[r]);
    return rows;
}

// Reads list row `row` into `cells`; false at the list's end (no key) and when there is no
// such sheet. `sheetName` (if given) receives the sheet's name.
template <std::size_t N>
bool ReadListRow(const QString& path, int index, const ListShape& list, int row,
                 std::array<QString, N>& cells, QString* sheetName = nullptr)
{
    WorkbookAccess wb(path, WorkbookAccess::Mode::Read);
    const Sheet* sheet = wb.sheet(index);
    if (!sheet || row < 0)
        return false;
    if (sheetName)
        *sheetName = sheet->name();
    return ReadListRow(*sheet, list, row, cells);
}

// ---- one sheet per panel or board ("_10", "_20") ----------------------------------------------
// Each sheet is named after its panel or board: column 0 of rows 0..5 holds the six header
// texts, rows 0..5 of columns 1..3 the results, and the load or circuit rows follow
// (kMccLoadList, kCircuitList).

constexpr int kHeaderCells = 6;

// Result cells: element -> (row, col).
struct CellPos
{
    int row;
    int col;
};

template <std::size_t N>
void WriteHeader(Sheet& sheet, const std::array<QString, N>& record)
{
    for (int i = 0; i < kHeaderCells; ++i)
        sheet.writeStr(i, 0, record[std::size_t(i + 1)]);
}

template <std::size_t N, std::size_t R>
void WriteResults(Sheet& sheet, const std::array<QString, N>& record, const CellPos (&cells)[R])
{
    for (std::size_t i = 0; i < R; ++i)
        sheet.writeStr(cells[i].row, cells[i].col, record[7 + i]);
}

template <std::size_t N, std::size_t R>
void ReadRecord(const Sheet& sheet, std::array<QString, N>& record, const CellPos (&cells)[R])
{
    record[0] = sheet.name();
    for (int i = 0; i < kHeaderCells; ++i)
        record[std::size_t(i + 1)] = companion::CellText(sheet, i, 0);
    for (std::size_t i = 0; i < R; ++i)
        record[7 + i] = companion::CellText(sheet, cells[i].row, cells[i].col);
}

// The record-per-sheet operations shared by "_10" and "_20".
template <std::size_t N, std::size_t R>
struct SheetStore
{
    using Mode = WorkbookAccess::Mode;

    QString path;
    std::array<QString, N>& record;
    const CellPos (&results)[R];

    [[nodiscard]] bool add()
    {
        WorkbookAccess wb(path, Mode::Write);
        if (!wb.ok() || !companion::SheetNameFree(wb.book(), record[0]))
            return false;
        Sheet* sheet = wb.book().addSheet(record[0]);
        if (!sheet)
            return false;
        WriteHeader(*sheet, record);
        return wb.save();
    }

    [[nodiscard]] bool insert(int index)
    {
        WorkbookAccess wb(path, Mode::Write);
        if (!wb.ok() || index < 0 || index > wb.book().sheetCount() ||
            !companion::SheetNameFree(wb.book(), record[0]))
            return false;
        Sheet* sheet = wb.book().insertSheet(index, record[0]);
        if (!sheet)
            return false;
        WriteHeader(*sheet, record);
        return wb.save();
    }

    [[nodiscard]] bool update(int index)
    {
        WorkbookAccess wb(path, Mode::Write);
        Sheet* sheet = wb.sheet(index);
        if (!sheet || !companion::SheetNameFree(wb.book(), record[0], sheet) ||
            !sheet->setName(record[0]))
            return false;
        WriteHeader(*sheet, record);
        return wb.save();
    }

    [[nodiscard]] bool writeResults(int index)
    {
        WorkbookAccess wb(path, Mode::Write);
        Sheet* sheet = wb.sheet(index);
        if (!sheet)
            return false;
        WriteResults(*sheet, record, results);
        return wb.save();
    }

    [[nodiscard]] bool remove(int index)
    {
        WorkbookAccess wb(path, Mode::Write);
        // Nothing to delete is no success, and saves no empty file.
        if (!wb.ok() || !wb.book().delSheet(index))
            return false;
        return wb.save();
    }

    bool read(int index)
    {
        WorkbookAccess wb(path, Mode::Read);
        const Sheet* sheet = wb.sheet(index);
        if (!sheet)
            return false;
        ReadRecord(*sheet, record, results);
        return true;
    }
};

}  // namespace companion
