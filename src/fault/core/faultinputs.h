#pragma once
// The typed inputs of the fault-current section of the project file, each described once by
// the rule the design conditions use: the calculation reads them through here, the warning
// list says the ones it could not read from here, and the screen checks its save by the same
// rule.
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

}  // namespace fault
