#pragma once
// Every stored input of a tray described once. A cable or PE row's columns: the column, its
// caption (the tray form's field name), its unit and its rule - a text in a set, a number of
// a sign, or a whole count (cores up to 4, lines from 1 without a limit). In a row that holds a cable (or, on the PE sheet, a
// conductor) an empty cell is unknown; a width or weight that is empty or "-" is not given,
// which adds nothing in a row that holds nothing. The tray record's four choices are stored
// indexes: a whole number inside the list, an empty cell the first item, anything else
// unknown. The sums read a row through here, the warning names the cells this reader refused
// and the tray form checks its rows by the same rules.
#include "app/core/choicelists.h"
#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "cable/core/traysizing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <vector>

enum class TrayInput { Type, Size, Cores, Lines, Width, Weight, Count };

// The columns, in TrayInput order (column order).
std::span<const ColumnRule> TrayInputColumns();
const ColumnRule& TrayInputColumnOf(TrayInput id);
// The caption of a row column ("No." .. "비고").
QString TrayColumnCaption(int column);

// A stored row read through the descriptions. `held`: the row holds a cable (a type, size,
// core or line count) or a conductor (a size); `unsized`: its size is "-" or given and
// refused, which leaves every sum it enters unknown. `width` and `weight` are what the row
// adds (NO_VALUE unknown). `refusedColumns`: the cells that leave a sum unknown, each once,
// in the order they are said: a width or weight that is no number of at least 0, or empty
// or "-" where the tables (`lookup`) give the row's dimension; else the input the tables
// lack (type, core count, line count, or else the size); an unsized row at its size alone; a
// row whose type, core or line count its rule refuses ("abc", "-", "2.5") at those cells
// alone (what it adds is unknown, whatever width or weight is stored).
struct TrayRowInputs
{
    std::array<InputValue, std::size_t(TrayInput::Count)> values;
    bool held = false;
    bool unsized = false;
    double width = 0;
    double weight = 0;
    std::vector<int> refusedColumns;

    const InputValue& operator[](TrayInput id) const { return values[std::size_t(id)]; }
};
// Without `lookup` the row's sums only (no refused cells).
TrayRowInputs ReadTrayRowInputs(const TrayRow& row, bool pe, TrayLookup* lookup);

// The tray record's choices: sheet row (of column 0), caption and items.
struct TrayChoiceInput
{
    int sheetRow;
    const QString* caption;
    const QStringList* items;
};
std::span<const TrayChoiceInput> TrayChoiceInputs();
// A stored index read by its rule: the item it selects, nothing when it selects none.
std::optional<int> ReadTrayChoice(const QString& stored, const QStringList& items);

// The tray form's check of a row it is about to store (computed): "" when the form takes it,
// else the one message naming the first field the reader refused.
QString TrayRowRefusal(const TrayRow& row, bool pe, TrayLookup& lookup);
