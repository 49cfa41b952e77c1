#pragma once
// Every stored input column of a panel-board circuit row described once by its column rule:
// its column, its caption (the circuit form's field name) and its rule - a number above 0 or
// at least 0, or a text in a set - and whether an empty cell means "not given" or "unknown". The circuit sizing
// and the board's sums read a row's inputs through here, the warning list names the cells this
// reader refused and the circuit form checks by the same rules, so none of them can disagree.
#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "loads/core/branchcircuit.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <vector>

enum class CircuitInput {
    UnitLoad, Quantity, Subtotal, Phase, L1, L2, L3, Length, BreakerType, Curve, Poles, Conductor,
    Method, IsMin, Count
};

// The rule of a column, CircuitInput order being column order. 수량 is a count. 소계 is a
// closing row's group load; a phase load (L1..L3) the load a row that is not recomputed puts on
// that phase ("" and "-" load none). The breaker type is the part of its cell before the bar
// (CircuitInputText), the curve (one of BreakerCurveChoices) the part after it.
const ColumnRule& CircuitInputColumnOf(CircuitInput id);
// The text of a row the column's rule reads: the cell, the breaker type of the breaker cell.
QString CircuitInputText(const CircuitCells& row, CircuitInput id);
// The breaker type, conductor type and installation method: what they decide (the breaker
// table and I2, the conductor tables) does not change the circuit's load.
bool IsCircuitKindColumn(int column);
// A linked panel's 소계: the fed panel's load. Its "-" is a result brought in (that board's
// total its own run could not give): unknown, but no input anybody typed, so not refused.
const ColumnRule& CircuitLinkedSubtotalColumn();
// The caption of a described column ("" for none).
QString CircuitInputCaption(int column);
// The breaker cell refused for its curve alone: its type is one of the list's, the part after
// the bar none of BreakerCurveChoices ("MCCB|d", "MCB|B"). Its instantaneous multiple is "-".
bool CircuitCurveRefused(const QString& breakerCell);
// The field a refused cell is named by: the column's caption, the curve's of a breaker cell
// refused for its curve.
QString CircuitRefusalCaption(int column, const QString& cell);
// True when the breaker cell's curve is none of the list's, whatever its type: a cell without
// its bar included. Such a breaker has no instantaneous multiple.
bool CircuitMultipleUnknown(const QString& breakerCell);
// What the sizing takes for a refused cell instead of leaving what rests on it "-" (the
// refusal's `taken`): of the breaker cell whose type is refused, the three-pole MCCB table
// without an I2 factor, and where its curve is none of the list's too (no bar, "MCCB" or
// "abc", or "ACB|B"), that the instantaneous multiple is "-" and why. Empty for every other
// column and for a refused curve beside a known type.
QString CircuitRefusalTaken(int column, const QString& cell);

// The value of a number column, NaN when not given or refused.
double CircuitInputNumber(const InputValue& v);

// A stored row read through the descriptions: the columns the reader refused, in column
// order. A computed row (IsRecomputedCircuit) reads 용량, 수량, Ph, 거리, the breaker type (and,
// the type read, its curve: the one cell is named once), P,
// the conductor type, the method and ISMIN, then, all of those but the three kinds read, a
// closing row's 소계; a linked panel its 소계; a subtotal line its 용량 and 수량 (the load its
// group's closing row carries); every other row (and a computed one unless `recomputed`, whose
// phase loads a run rewrites) its phase loads.
struct CircuitRowInputs
{
    CircuitRowKind kind = CircuitRowKind::Calculated;
    std::array<InputValue, std::size_t(CircuitInput::Count)> values;
    std::vector<int> refusedColumns;

    const InputValue& operator[](CircuitInput id) const { return values[std::size_t(id)]; }
    bool refused(CircuitInput id) const;
};
CircuitRowInputs ReadCircuitRowInputs(const CircuitCells& row, bool recomputed = false);
