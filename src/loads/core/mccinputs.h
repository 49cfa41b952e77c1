#pragma once
// Every stored input column of an MCC load row described once by its column rule: its
// workbook column, its caption (the load form's field name) and its rule - a number above 0
// or at least 0, a text in a set, or a starting method the motor library decides on (any
// text) - and whether an empty cell means "not given" or "unknown". The row calculation reads its inputs through here, the
// warning list names the cells this reader refused and the load form checks by the same
// rules, so none of them can disagree with another.
#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "loads/core/mccrow.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

enum class MccInput { Kind, Kw, Kva, Spare, Phases, StartMethod, DemandFactor, Count };

// True for a row of a fed panel or board (kind "L3P", equipment number "-"): the linked-load
// import wrote it, and its load, demand and lines are the fed panel's results.
bool IsMccLinkedRow(const MccLoadRow& row);
// Such a row, or one numbered "-" whose kind is none of the choices (a hand edit of a fed
// panel's kind): nobody can tell it from a fed panel's row, so its cells are read by a fed
// panel's rules and a calculation never takes it for a load of its own.
bool MayBeMccLinkedRow(const MccLoadRow& row);
// The same by the keys as the load form holds them (its kind and equipment number): the one
// answer the stored rows' reader and the form's check both take.
bool MayBeMccLinkedInput(const QString& kind, const QString& number);

// The column of one input of a load row.
const ColumnRule& MccInputColumnOf(MccInput id);
// The columns of a fed panel's or board's row: its kVA (at least 0; empty: no result yet) and
// its spare flag (empty counts, as imported).
const ColumnRule& MccLinkedInputColumnOf(MccInput id);
// The rule of one input of this row: a fed panel's row (MayBeMccLinkedRow) by a fed panel's.
const ColumnRule& MccRowInputColumnOf(const MccLoadRow& row, MccInput id);
// The same for a row of these keys (the load form's kind and equipment number).
const ColumnRule& MccInputColumnFor(const QString& kind, const QString& number, MccInput id);
// One cell of a load row read by its column's rule, a fed panel's by a fed panel's.
InputValue ReadMccCell(const MccLoadRow& row, MccInput id);

// The rules of one row's inputs with its kind and equipment number read once, for a reader of
// several of its inputs (the functions above read them again on every call, and a panel of a
// thousand loads is read many times over). It reads the row it was made of, which must outlive
// it and keep its kind and number.
class MccRowRules
{
public:
    explicit MccRowRules(const MccLoadRow& row);
    bool linked() const { return m_linked; }            // IsMccLinkedRow
    bool mayBeLinked() const { return m_mayBeLinked; }  // MayBeMccLinkedRow
    const ColumnRule& column(MccInput id) const;        // MccRowInputColumnOf
    InputValue read(MccInput id) const;                 // ReadMccCell

private:
    const MccLoadRow& m_row;
    bool m_linked;
    bool m_mayBeLinked;
};

// A starting method given for a load that is no motor: anything but "-" or an empty cell (a
// cell of blanks is one) is refused, as nobody can tell whether the load or its kind is meant.
// A kind "M" takes any text here (the motor lookup decides on it).
bool MccStartMethodRefused(const QString& kind, const QString& method);
// A stored starting method as its rule reads it: without the blanks around it (" 리액터" is the
// reactor start of the motor library).
QString MccStartMethodOf(const QString& stored);

// A stored row read through the descriptions: each input's typed value and the columns the
// reader refused, in column order. The load is the capacity pair (ReadCapacityPair): both
// given is a load nobody can tell (both cells refused), neither given no load (the kVA cell
// refused). A fed panel's row reads its kVA and spare flag
// only; one that may be a fed panel's (MayBeMccLinkedRow) its kind, and its kVA and spare flag
// by a fed panel's rules. The starting method of a load of a known kind other than "M" is
// refused by MccStartMethodRefused; a motor's by the motor lookup, never here.
struct MccRowInputs
{
    bool linked = false;
    bool mayBeLinked = false;  // linked, or its kind refused on a row numbered "-"
    std::array<InputValue, std::size_t(MccInput::Count)> values;
    bool loadRefused = false;
    std::vector<int> refusedColumns;

    const InputValue& operator[](MccInput id) const { return values[std::size_t(id)]; }
    bool refused(MccInput id) const;
};
MccRowInputs ReadMccRowInputs(const MccLoadRow& row);

// The figures of a row the panel's totals read: its input load (입력부하, the connected load)
// and its demand (수용부하), numbers of at least 0; an empty cell is unknown.
const ColumnRule& MccInputKvaColumn();
const ColumnRule& MccDemandKvaColumn();

// What the row of a fed panel or board carries into its panel's totals, as the import stored
// it: its input load and its demand. Both are empty only while the fed panel has no result
// (its kVA empty too): it carries 0. A demand left empty together with the lines is the
// import's layout without a demand (demand factor 1.00): its input load. Any other empty cell
// (one of blanks is one) under a load the row carries is a figure nobody can tell: refused,
// never 0 nor the other cell's figure.
struct MccLinkedLoad
{
    InputValue connected;
    InputValue demand;
    std::vector<int> refusedColumns;  // in column order
};
MccLinkedLoad ReadMccLinkedLoad(const MccLoadRow& row);

// The caption of a described column ("" for none).
QString MccInputCaption(int column);

// The panel's voltage (record item 4, cell A4 of its sheet), kV: a number above 0. It sizes the
// panel's main CT; the loads take the standard low voltages.
const ColumnRule& MccPanelVoltageColumn();
inline constexpr int kMccPanelVoltageSheetRow = 3;
