#pragma once
// The stored inputs of the fault calculation that it cannot read: cells of the fault-current
// data workbook "_80" and of the bus workbooks, and the design conditions of the project file.
// Every figure built on one is "-" (the readers in faultcurrent.cpp and busfault.cpp give it
// no value); these functions name each, so that the screen, the report and the driver say
// which entry to mend.
#include "app/core/refusedinput.h"

#include <QString>
#include <QStringList>

#include <vector>

class CSevrinApp;

namespace fault {

// Every stored cell the calculation reads and refuses by its column's rule (faultinputs.h), in
// workbook and sheet order:
// - the lines and incoming cables: a percent impedance (%R1, %X1, %R0, %X0) that is no number
//   of at least 0;
// - a transformer row that holds a transformer: a capacity, %Z or voltage that is no positive
//   number, an NGR that is no number of at least 0 (empty is 0 ohm, "-" is refused); with
//   those readable, a transformer impedance (RT, XT) without value: the capacity when the
//   impedance table holds no X/R for it, else the impedance cell itself;
// - a motor row: a contribution (1/Rm, 1/Xm) that is no number of at least 0, or a none
//   (empty, "-") beside a figure in the other (both none is a motor without contribution); on
//   a row with a contribution figure, a pole count given that is no whole number from 1;
// - a feeder cable (sheet 8) and a cable of a named bus page: the count its impedances rest on
//   (N, or the lines of an "HFIX" wire) given and refused; else, on a bus page, an R20, R250
//   or X that is no number of at least 0.
// Only the rows the lists take are looked at. Workbooks that are missing or cannot be read
// give nothing here (the calculation says those).
std::vector<RefusedInput> RefusedFaultInputs(CSevrinApp& app);
// The same of "_80" alone, and of the bus workbooks alone (of transformer `transformer`, 0..4,
// or of all five for -1).
std::vector<RefusedInput> RefusedFaultDataInputs(CSevrinApp& app);
std::vector<RefusedInput> RefusedBusPageInputs(const CSevrinApp& app, int transformer = -1);

// A design condition of the project file that the calculation cannot read.
struct RefusedCondition
{
    QString section;  // "Fault_Current", "Cabinet_Sizing"
    QString key;      // "IDC_PRO_8_2_EDIT7"
    QString caption;  // the field's label
    QString text;     // what it holds
};
// The utility's percent impedances (a number of at least 0, empty 0), the conductor factors
// (α positive, the temperatures any number, empty 0), the voltage factors (positive) and the
// breaker's instantaneous operating time (an index of its five choices), where refused.
std::vector<RefusedCondition> RefusedFaultConditions(const CSevrinApp& app);
// "저장된 값을 읽을 수 없습니다: PATH 섹션 SECTION 키 KEY (CAPTION "TEXT"). 이 값에 따른 결과는
// "-"입니다."
QString RefusedConditionMessage(const QString& projectPath, const RefusedCondition& condition);

// Every refused input of the calculation, one message each: the design conditions first, then
// the cells of "_80" and, with `busPages`, those of the bus workbooks.
QStringList RefusedFaultMessages(CSevrinApp& app, bool busPages = true);

}  // namespace fault
