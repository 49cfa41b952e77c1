#pragma once
// The typed inputs of the fault-current section of the project file, each described once by
// the rule the design conditions use: the calculation reads them through here, the warning
// list says the ones it could not read from here, and the screen checks its save by the same
// rule.
#include "app/core/columnrule.h"
#include "loads/core/conditiontable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class CSevrinApp;

namespace fault {

enum class FaultInputId {
    UtilityR1,  // percent impedances of the utility, on the system base
    UtilityX1,
    UtilityR0,
    UtilityX0,
    Alpha20,    // conversion of the cable resistances to 20 and 250 degrees
    T90,
    T20,
    Alpha250,
    T250,
    T20At250,
    CmaxLv,     // voltage factors
    CminLv,
    CmaxHv,
    CminHv,
    CmaxThird,
    CminThird,
    Count
};

struct FaultInput : ProjectInput
{
    FaultInputId id{};
    bool computed = true;  // read by the calculation (the third pair of voltage factors is not)
};

// Every input, in FaultInputId order.
std::span<const FaultInput> FaultInputTable();
const FaultInput& FaultInputOf(FaultInputId id);

// The text the block holds for the input.
const QString& FaultInputText(const CSevrinApp& app, FaultInputId id);
// What it holds, read by its rule: the value, or none (unknown).
std::optional<double> FaultInputValue(const CSevrinApp& app, FaultInputId id);
// The same, NO_VALUE for unknown.
double FaultInputOr(const CSevrinApp& app, FaultInputId id);

// The screen's check of a typed text: empty when the rule reads it, else the refusal naming
// the field.
QString FaultInputTextRefusal(FaultInputId id, const QString& text);

// ---- the stored cells of "_80" and of the bus pages the calculation reads -------------------
// Each column has one rule (ReadColumn): the calculation reads the cell by it, the warnings
// name the cell it refuses, and the pages check what they store by it.
//
// - Lines and incoming cables (sheets 0 and 1), the distance-applied %R1, %X1, %R0, %X0
//   (columns 8..11): a number of at least 0; empty or "-" is no impedance anyone gave.
// - A transformer (sheet 2): capacity, %Z and secondary voltage (1, 2, 4) above 0; the NGR
//   (7) at least 0, left empty a neutral without resistor (0 ohm); a "-" there is refused, as
//   nothing tells it from an NGR that was lost. The impedances derived at "수정" (RT, XT, RS,
//   XS: 10, 11, 14, 15) at least 0; "-" is one that could not be derived.
// - A motor (sheets 3..7), the reciprocals 1/Rm and 1/Xm of its contribution (24, 26): at
//   least 0; empty (a motor brought in and not completed) and "-" (a motor without
//   contribution) are none, read as a pair (ReadMotorContribution).
// - A cable of a bus page: R20, R250 and X (11, 12, 13) at least 0.
enum class TransformerCell { Capacity, PercentZ, Voltage, Ngr, Rt, Xt, Rs, Xs };
const ColumnRule& TransformerColumn(TransformerCell cell);
// Column 8 + i (i 0..3: %R1, %X1, %R0, %X0) of a line or incoming-cable row.
const ColumnRule& LinePercentColumn(int i);
// Column 24 (1/Rm) or 26 (1/Xm) of a motor row.
const ColumnRule& MotorContributionColumn(bool reactance);
// Column 11, 12 or 13 of a bus row (R20, R250, X); the R20 rule for any other column.
const ColumnRule& BusCableColumn(int col);

// The cells a list row is computed from when it is built (faultrows.h):
// - a line or incoming cable from the line table: its distance in km (7) above 0, its per-km
//   %R1, %X1, %R0, %X0 (3..6) at least 0;
// - a feeder cable: length (4), size (6) and PE size (9) above 0, the parallel count N (10) a
//   whole number from 1; the lines (8) one of 1 to 4, left open (empty, "-") one line, as only
//   2 lines double a wire;
// - a motor: kW (3), kVA (4), LRC (9) and X/R (11) above 0, Pole (10) a whole number from 1;
//   a voltage (6) left open (empty, "-") is a motor without contribution.
enum class CableCell { Length, Size, Lines, Pe, Parallel };
enum class MotorCell { Kw, Kva, Voltage, Lrc, Pole, XR };
const ColumnRule& LineDistanceColumn();
// Column 3 + i (i 0..3) of a line or incoming-cable row.
const ColumnRule& LinePerKmColumn(int i);
const ColumnRule& CableColumn(CableCell cell);
const ColumnRule& MotorColumn(MotorCell cell);
// The count a cable row's impedances rest on: the lines of an "HFIX" wire (they double it),
// else the parallel count N (it divides them). A bus row holds the same cells one column left.
const ColumnRule& CableCountColumn(const QString& type);
// A count read beside the figures stored from it (a list row's N, lines or Pole): one given that
// its rule refuses leaves them resting on nothing anyone can tell; one left empty is not read,
// the stored figures stand as they were built.
bool StoredCountRefused(const ColumnRule& rule, const QString& text);

// A stored cell read by its rule: the value, NO_VALUE when refused or unknown.
double FaultCellValue(const ColumnRule& rule, const QString& text);

// A motor's contribution from its two cells: both none (empty or "-") is a motor that adds
// nothing (0 and 0); one none beside a figure is a row the page never writes, and that none is
// refused as any text the rule refuses. A refused cell leaves the whole admittance unknown
// (both NO_VALUE), the figure beside it too; only the refused cell is named.
struct MotorContribution
{
    double r = 0.0;  // 1/Rm, 0 for none, NO_VALUE when unknown
    double x = 0.0;  // 1/Xm
    bool rRefused = false;
    bool xRefused = false;
    bool poleRefused = false;
};
MotorContribution ReadMotorContribution(const QString& rCell, const QString& xCell);
// The same with the pole count (10) the reciprocals were built on: a row with a figure in
// either cell whose pole count is refused (StoredCountRefused) has an unknown contribution
// (NO_VALUE), and the pole is the cell to name (poleRefused, the reciprocals not). Rows without
// a figure (both empty or "-") add nothing, as above.
MotorContribution ReadMotorContribution(const QString& rCell, const QString& xCell,
                                        const QString& poleCell);

}  // namespace fault
