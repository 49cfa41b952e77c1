#pragma once
// One load row of a motor-control-centre panel: its input check and its calculation (input
// load, wiring, design current, the starting data of a motor after KECG 1702 — IMS = IB x beta
// x C for DOL, Y-D and reactor starting, IMS = IB x lambda for soft starters and inverters —
// demand load and the share of each line). Plain functions over the 40 texts of a row, used
// by the calculation sheet, the driver and the report.
#include "app/core/choicelists.h"
#include "loads/core/designconditions.h"
#include "loads/core/mccinputs.h"
#include "loads/core/mccrow.h"
#include "loads/core/usermotor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The design-condition choices a load row uses: inrush multiple k, the starting times of
// soft starters and inverters (s) and the starting power factor.
struct MccLoadConditions
{
    double k = 1.3;
    double tmSoftStarter = 4;
    double tmInverter = 4;
    double startPowerFactor = 0.1;
};
// From the stored selections: an index outside its list is no value, and what rests on it "-".
MccLoadConditions MccLoadConditionsOf(const MccDesignConditions& c);
MccLoadConditions MccLoadConditionsOf(const CSevrinApp& app);

// A motor's 19 library fields by rated output (kW) and starting method; false when unknown.
using MotorDataLookup = std::function<bool(double kW, const QString& method, MotorRow& fields)>;
// The application's own lookup (user motors, then the library's motor tables).
MotorDataLookup AppMotorLookup(CSevrinApp& app);

// Computes columns 6, 8 to 12, 14 to 21, 23 to 26, 30 to 32 and 34 to 39 of `row` from its
// inputs (columns 2, 3, 4, 7, 13, 22). A figure that does not apply, or that cannot be
// computed from the motor's data, is written "-".
void CalcMccLoadRow(MccLoadRow& row, const MccLoadConditions& c, const MotorDataLookup& findMotor);

// Which lines a load's demand falls on: L1, L2 and L3 each for a three-phase load and for
// "L3P"; a two-phase motor on L1 alone; a single-phase load on its own line.
std::array<bool, 3> MccLineUse(const QString& kind, const QString& phases);

// Which inputs of a stored row the input check refuses: its load (the kW where one is given,
// else the kVA; neither given is no load, and both given a load nobody can tell: the input
// check takes one only; a capacity of blanks is not given), its demand factor, and for a motor ("M") the motor
// itself when the motor library (the user's motors first) holds no motor of its kW and
// starting method, or holds one without efficiency or power factor; a kind or phase count
// none of the choices ("M", "L1", "L2", "L3", "L3P"; "2P", "3P"), on which every figure
// rests; a starting method given for a load of another kind than "M" (MccStartMethodRefused):
// a motor entered under the wrong kind or a load with a stray method, nobody can tell which,
// so every figure of the row is unknown; and a spare flag neither "Y" nor "N", on which no
// figure of the row rests but whether it counts in the panel's totals. The row of a fed panel or board has its kVA only,
// empty (none) while that panel has no result yet, and a spare flag that may be empty (it
// counts, as imported); so has a row numbered "-" whose kind is refused (MayBeMccLinkedRow),
// whose kind is said besides.
struct MccRefusedInputs
{
    bool load = false;
    bool demandFactor = false;
    bool motor = false;
    bool kind = false;
    bool phases = false;
    bool startMethod = false;
    bool spare = false;
    // A refused input that the row's figures rest on (the spare flag is none).
    bool any() const { return load || demandFactor || motor || kind || phases || startMethod; }
};
MccRefusedInputs RefusedMccInputs(const MccLoadRow& row, const MotorDataLookup& findMotor);

// The row as it is shown, printed and summed: every figure that depends on a refused input is
// "-", whatever an earlier calculation stored there (a workbook edited by hand after a run, a
// user motor deleted after its rows were entered). A row whose load, motor, kind, phase
// count or starting method is refused has no figure at all, but for the wiring, the voltage
// and the motor summary's method where they do not rest on the refused input (a motor the
// library does not hold keeps them; a refused starting method keeps the voltage); one whose
// demand factor is refused keeps its input load, current and starting data, and has no demand.
MccLoadRow MccRowShown(const MccLoadRow& row, const MotorDataLookup& findMotor);
// The same for the row's refusals as RefusedMccInputs gave them.
MccLoadRow MccRowShown(const MccLoadRow& row, const MccRefusedInputs& refused);

// The load inputs as the page holds them (combo texts as shown or typed).
struct MccLoadInput
{
    QString panelSupply;  // the selected panel's "전원방식"
    QString kind;
    QString kw;
    QString kva;
    QString phases;
    QString startMethod;
    QString number;  // 장비번호
    QString demandFactor;
    QString spare;
};

enum class MccLoadRefusal {
    None,
    SinglePhasePanel,      // a three-phase load on a single-phase panel (design warning 0)
    StartMethodNotMotor,   // a starting method on a load that is not a motor (warning 6)
    BothCapacities,
    NoCapacity,
    MotorNotFound,
    MotorDataIncomplete,   // the motor's efficiency or power factor is missing or 0
    NoEquipmentNumber,
    KwNotPositive,         // the kW given is not a number above 0
    KvaNotPositive,        // the kVA given is not a number above 0 (below 0 on a fed panel's row)
    DemandFactorInvalid,   // the demand factor is missing, not a number or below 0
    KindInvalid,           // the load kind is none of its choices
    SpareInvalid,          // the spare flag is neither "Y" nor "N"
    PhasesInvalid,         // the phase count is neither "2P" nor "3P"
};

// Checks in this order: supply, starting method, one capacity given, not none, the capacity
// a number above 0 (a fed panel's kVA at least 0: its demand as stored), the motor in the library, its efficiency and power factor, the demand
// factor a number not below 0, the equipment number, then the kind, the spare flag and the
// phase count each one of its choices.
MccLoadRefusal ValidateMccLoadInput(const MccLoadInput& in, const MotorDataLookup& findMotor);
// The input check's refusal of a stored motor row's motor (MotorNotFound,
// MotorDataIncomplete), or None: not a motor, its load refused (the load's own refusal), or
// a motor the library holds.
MccLoadRefusal MccMotorRefusal(const MccLoadRow& row, const MotorDataLookup& findMotor);
// Shows the refusal's message (the numbered design warnings through ShowCalcWarning).
void ShowMccLoadRefusal(CSevrinApp& app, MccLoadRefusal refusal);
// The refusal's message text ("" for None).
QString MccLoadRefusalText(MccLoadRefusal refusal);

// The inputs of a stored row, checked against the panel's supply system.
MccLoadInput MccLoadInputOf(const MccLoadRow& row, const QString& panelSupply);

// A row made by the linked-load import for a panel or board fed from this panel: name, "-",
// "L3P", its load in kVA (columns 4 and 6), demand factor "1.00", and its demand (column 23)
// spread equally over the three lines.
MccLoadRow MakeMccLinkedLoadRow(const QString& name, const QString& kva, double demandKva);
// True for a load row (not a fed panel's) that gives both a kW and a kVA: a hand edit the input
// check refuses, whose load is refused.
bool MccBothCapacitiesGiven(const MccLoadRow& row);
