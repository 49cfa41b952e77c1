#pragma once
// Cable and breaker sizing of one cable schedule row (KECG 1701/1702, KS C IEC 60364-5-52):
// design current and derating, the six conductor-size criteria and the selected size, voltage
// drops, breaker rating, frame and breaking capacity with the protection verdicts, and the cable
// specification (cores, lines, PE conductor, conduit). Plain functions over a row: the cable
// screen, the load import, the fault-current search, the report writer and the recalculation
// driver all call the same code with the same inputs.
#include "cable/core/cablerow.h"

#include <QString>

#include <array>
#include <vector>

// The reference lookups the engine needs. The library implements it over theApp
// (AppCableLookup); tests may supply their own tables.
class CableLookup
{
public:
    virtual ~CableLookup() = default;
    // Floor match on a named table's key column; NO_VALUE for a missing entry.
    virtual double VLookup(double value, const QString& table, int column) = 0;
    // Exact match on the fixed keys of a correction-factor row; NO_VALUE when not listed.
    virtual double HLookup(double value, const QString& table) = 0;
    // A maker's operating multiple for a rating and a starting time; the fallback if none.
    virtual QString GetBreakerDelta(const QString& maker, int rating, int time,
                                    const QString& fallback) = 0;
    // Motor data (19 fields) by rated output and starting method.
    virtual bool FindMotorData(double kW, const QString& startingMethod,
                               std::array<QString, 19>& fields) = 0;
};

// The reference tables that choose by a limit (breaker ratings, conductor ampacities) key
// each entry by the previous entry's limit + 0.01, printed to two decimals, and answer a value
// with the entry of the largest key not above it. Looked up as it stands, a value in the
// 0.01 step above a limit (16.0045 A) finds that limit, below the value. The first entry whose
// limit is not below a value is found by the value rounded up to the cent, the keys'
// resolution: CentCeiling gives it. A value within the rounding noise of its own computation
// of a cent is that cent (35.2 VA x 100 on 220 V is 16 A, not 16.01). NaN and magnitudes of
// every quantity's bound and beyond are returned as they are.
double CentCeiling(double value);

// A table keyed by limits: `table`'s column `column` is the answer; the limits stand in
// `limitTable`'s column `limitColumn` in the same order (the table itself, or the ampacities
// by size of a table that lists sizes by current).
struct LimitTable
{
    const QString& table;
    int column;
    const QString& limitTable;
    int limitColumn;
};

// The first entry of a table keyed by limits whose limit is not below a value (rounded up to
// the cent), or beyond the table: the value lies above its largest limit, and the entry is the
// last one, which cannot carry it. A value that is no number finds nothing.
struct LimitReach
{
    double entry;    // NO_VALUE for a value that is no number or a table without the entry
    bool beyond;
    double largest;  // the largest limit; NO_VALUE when the table has none
};
LimitReach FirstNotBelow(CableLookup& lookup, double value, const LimitTable& t);

// The design conditions the engine reads, as values. A condition the project cannot give (a
// selection outside its option list, a typed condition that is no number in its range) is
// NO_VALUE: unknown, and a row whose size rests on it has none. A drop limit of 0 is one not
// set.
// Panel-board conditions first, then the motor-control-centre ones.
struct CableConditions
{
    double airAmbient = 30;            // degC, methods A, B, E
    double groundAmbient = 20;         // degC, method D
    double trayTiers = 1;
    double soilResistivity = 2.5;      // K.m/W
    double burialDepth = 0.6;          // m
    double singleCoreThreshold = 16;   // mm2: multi-core cables below, single-core at and above
    double conductorTripTime = 0.01;   // s, t of SSC
    double loadPowerFactor = 0.9;
    double loadEfficiency = 1.0;
    double feederDropPct = 3;
    double branchDropPct = 3;
    double motorBranchDropPct = 5;
    double conductorMarginFactor = 1.0;
    double motorStartPowerFactor = 0.3;  // cos(theta m) of a fed panel's largest motor
    double motorFeederStartDropPct = 10;
    double motorStartDropPct = 15;
    double motorStartMarginFactor = 1.0;
    double inrushMultiple = 1.3;         // k of ATMI
    double breakerTripTime = 0.01;       // s, tN of ATSC
    double inrushMarginFactor = 1.0;
    // Motor starting characteristics.
    double mccInrushMultiple = 1.3;
    double mccSoftStarterTime = 10;      // s
    double mccInverterTime = 10;         // s
    double mccStartPowerFactor = 0.3;
    // What the motor tables' starting figures rest on: beta, the reactor's tap, the current
    // limits and the starting times of DOL, star-delta and reactor starts.
    double mccStartMultiple = 6.0;
    double mccReactorTap = 0.65;
    double mccSoftStarterLimit = 3.0;
    double mccInverterLimit = 1.0;
    double mccDolTime = 4;
    double mccStarDeltaTime = 10;
    double mccReactorTime = 10;
};

// True when every design condition the start of a motor of this starting method rests on is
// known: a start that applies but rests on an unknown one is itself unknown.
bool MotorStartConditionsKnown(const CableConditions& cond, const QString& startMethod);

// True when every condition has a value (none is unknown); the motor-start conditions of the
// starting methods are MotorStartConditionsKnown's.
bool CableConditionsKnown(const CableConditions& cond);

// What the cable form adds when the row is computed from the screen rather than from the store.
struct CableFormExtras
{
    QString startingMethod;       // "기동방식"
    bool mccPanel = false;        // "MCC 분전반"
    QString maxExcludedKva;       // "최대부하 제외용량"
    QString maxMotorStartKva;     // "최대M기동용량"
    QString maxMotorStartTime;    // "최대M기동시간"
    QString maxMotorStartMethod;  // "최대M기동방식"
};

// Computes the row in place. manual: the conductor sizes, the frame and the rating are taken
// from the entries staged in columns 45, 47, 50, 54, 57, 59, 97 and 98. fromStored: the starting
// method and the fed-panel values come from the row (columns 14 and 25 to 29), not the form;
// a fed-panel value that is no number of at least 0 (a power factor also one above 1) shows "-".
// Columns 0, 2, 3, 4, 33 and 105 are left as they are, and column 30 unless its length is no
// positive number ("-" then). Every input is read by the shared strict reader: a length, load,
// voltage or demand factor that is no positive number, or a phase, wire or parallel count that
// is no whole number from 1, is no value, and so is everything computed from it ("-", never
// nan, inf or a negative figure).
// A row without a design current (or with a refused minimum fault current) gets no size and no
// breaker: the conductor-size, rating, frame and cable-specification columns show "-" and the
// verdicts "Check", as for a row whose maker is unknown. A motor given in kVA only is a load of
// its kVA: the design conditions' power factor and efficiency, "-" in columns 14 to 22. A
// motor whose kW is given but is no number has no motor data: no efficiency, power factor,
// starting figures or design current, so no size either. A motor without starting data (in kVA
// only, or one the motor tables do not know or give a factor as "-") has "-" for every figure
// built on them (SMSVD%, SMSTh, delta, ATMS, ATMI), which decide nothing: its size and breaker
// come from the criteria that are known. A criterion that applies but rests on a design
// condition that is unknown (the SSC margin of a row with ISMIN, the SMSTh margin of a motor
// start) leaves the row without a size, and so does one whose own size is unknown: SCB of a
// row whose maker is unknown (every feeder has its breaker), a criterion whose table gives no
// size. A manual entry nobody can read (CableManualRefusal) is unknown as well: for a size
// the selected size is then "-", for the rating or frame that figure and what rests on it. So does a correction factor of the row's method that
// is unknown (an air or ground ambient, tray tiers, soil resistivity or burial depth the
// project cannot give, or the library without its factor): the total factor, the size and IZ
// are "-" (IZ also for manual sizes), the verdicts "Check". A factor the method does not take
// (the ground's of a cable in air) is left out. A phase count that is no number leaves every
// figure that rests on the phases "-", the short-circuit size among them. A parallel count
// nobody can read leaves what is divided or multiplied by it "-" (the sizes, the drops, IZ,
// the lines), never IB or the breaker, which it does not enter. A load type nobody can read
// leaves everything that rests on it "-": the input load and current, the drop limits and a
// fed panel's starting figures. An empty cable type is unknown: no conduit.
void CalcCableAndBreaker(CableRow& row, bool manual, bool fromStored, const CableConditions& cond,
                         const CableFormExtras& form, CableLookup& lookup);

// A stored row the calculation has been through: it has its cable number and selected size.
bool IsComputedCableRow(const CableRow& row);
// A cable's label (column B), "FROM/TO" of its route without the blanks around each name.
QString CableRouteLabel(const QString& from, const QString& to);

// The inputs of a row that the engine cannot build a figure on, as its own readers take them
// when it computes the row from the store: the columns of a load (the kW where one is given
// or the row is a motor, else the kVA; neither is no load), phase or wire count, voltage,
// length or demand factor that is no positive number (the length also when empty), fed-panel
// figures it refuses, an installation method or maker it does not know, a parallel count
// that is given but no whole number from 1 and a minimum or maximum fault current that is given
// but no number of at least 0. Empty when every input is known. This is the one list: what the
// lists, the report and the pickers show follows from it (CableRowShown).
std::vector<int> CableRowUnknownInputs(const CableRow& row);

// True for a row the lists show as stored: one not computed, or one whose inputs are all
// known (CableRowUnknownInputs is empty) under design conditions that are all known (for a
// motor, those of its starting method too).
bool CableRowShownAsStored(const CableRow& stored, const CableConditions& cond);

// The row as the list shows it and the report prints it. A computed row with an unknown input,
// or under a design condition that is unknown, shows what a fresh computation of its inputs
// gives (as the fault-current search and the driver compute a stored row): "-" for every
// figure that rests on the unknown input or condition and "Check" for the verdicts, never the
// figures of an earlier run; its input columns stay as stored. Any other row is shown as
// stored. Nothing is written.
CableRow CableRowShown(const CableRow& stored, const CableConditions& cond, CableLookup& lookup);

// Efficiency and power factor of a motor (0.9 and 0.8 when the motor data lack them: its
// running current keeps these; its starting figures are unknown).
void LookupMotorEfficiency(CableLookup& lookup, double kW, const QString& startingMethod,
                           double& efficiency, double& powerFactor);

// The starting characteristics of a motor of kW given (the texts of columns 15 to 22: beta, C,
// lambda, m, IMS, II, tm, starting power factor), from its motor data, the starting method and
// its own current IBm; "-" for a figure the motor data do not give.
std::array<QString, 8> CalcMotorStartCharacteristics(CableLookup& lookup,
                                                    const CableConditions& cond, double kW,
                                                    const QString& startMethod, double ibm);

// The design warnings of a computed row, in the order they are shown: 8 running voltage drop
// (SVD%) over its limit, 1 starting voltage drop (SMSVD%) over its limit, 2 IB<IN<IZ fails,
// 2 I2<1.45xIZ fails, 3 tN<tZ fails, 4 ISMAX above the breaking capacity, 9 an ISMAX the
// breaker has no breaking capacity for. Figures are compared as the row shows them; a drop or
// a limit without a figure ("-", empty) decides nothing, and a verdict that is "Check" because
// a figure it compares (IZ, ATB, ATTh, tZ, tN) has none raises no warning of a comparison.
std::vector<int> CheckCableAlarms(const CableRow& row);
// 1 when the row raises any of those warnings or has a verdict "Check", else 0.
int CableRowNeedsCheck(const CableRow& row);

// Exactly one of kW and kVA must be given: the message to show, or empty text when it is.
QString ValidateCableCapacity(const QString& kW, const QString& kVA);
