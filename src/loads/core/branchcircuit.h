#pragma once
// Branch circuits of a panel board (KECG 1702): the 60-text circuit row, its kinds (calculated
// row, subtotal line, group-closing row, placeholder, linked panel), the sizing of one circuit
// (breaker rating, frame and expected fault current, the conductor-size criteria SB, SCB and
// SSC, I2 < 1.45 IZ and tN < tZ, voltage drop) and the list rules the circuit area applies
// (subtotal groups, the four-case delete, the input check). Plain functions over texts: the
// screen, the driver and the report writer call the same code.
#include "app/core/choicelists.h"
#include "app/core/listshape.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

class CableLookup;
class CSevrinApp;

inline constexpr int kCircuitColumnCount = companion::kCircuitList.width;
using CircuitCells = std::array<QString, kCircuitColumnCount>;

// Circuit columns the list rules and the input step address by name.
enum CircuitColumn : int {
    CcNo = 0, CcName = 1, CcUnitLoad = 2, CcQuantity = 3, CcSubtotal = 4, CcPhase = 5,
    CcL1 = 6, CcL2 = 7, CcL3 = 8, CcIb = 9, CcLength = 10, CcBreaker = 11, CcPoles = 12,
    CcAf = 13, CcAt = 14, CcAtb = 15, CcThermal = 16, CcShortCircuit = 17, CcConductor = 18,
    CcSize = 19, CcMethodCode = 20, CcMethod = 21, CcBar1 = 31, CcIsMin = 43, CcBar2 = 45,
};

// One column of the circuit list: captions of the two header rows ("\n" breaks a caption),
// widths of the full and the input column set (0 hides the column).
struct CircuitColumnInfo
{
    const char16_t* caption;
    const char16_t* group;
    int fullWidth;
    int inputWidth;
};
const std::array<CircuitColumnInfo, kCircuitColumnCount>& CircuitColumns();

// The design conditions a branch circuit reads, as values.
struct BranchCircuitConditions
{
    double airAmbient = 30;           // degC: HFIX wires and cables in air (A, B, E)
    double groundAmbient = 20;        // degC, soil resistivity (K.m/W) and burial depth (m):
    double soilResistivity = 2.5;     // the buried cable's factor (D1)
    double burialDepth = 0.6;
    double trayTiers = 1;             // the cable tray's grouping factor (E)
    double singleCoreThreshold = 16;  // mm2: multi-core below, single-core at and above
    double breakerTripTime = 0.01;    // tN, s
    double loadPowerFactor = 0.9;
    double faultCurrentRatingPct = 100;  // expected fault current, % of the breaking capacity
    double conductorMarginFactor = 1.0;  // margin of SSC
};
// From the panel-board design conditions of the application, each by its rule in the
// condition table: a selection outside its list or a text that is no number in its range is
// NaN (unknown).
BranchCircuitConditions BranchCircuitConditionsFromApp(const CSevrinApp& app);
// The conditions the computed circuits among `rows` read that cannot be read, in one order
// whatever the rows: those every circuit reads (the single-core threshold and tN outside
// their lists, the load power factor outside (0, 1], the expected fault-current percentage
// and the SSC margin not above 0) and the correction factors of the circuits' conductors and
// installation methods (the air temperature for HFIX wires and cables in air, the ground
// temperature, soil resistivity and burial depth for a buried cable, the tray tiers for a
// cable on a tray). One message each, naming the project file's key. What rests on them is
// "-": the voltage drop, the expected fault current and the size.
QStringList RefusedBranchCircuitConditions(const CSevrinApp& app, const std::vector<CircuitCells>& rows);

// Sizes the circuit in place from its inputs (columns 2, 3, 5, 10, 11, 12, 18, 21, 43) and
// writes columns 4, 6..9, 13..17, 19, 20, 22..30, 32..42, 44 and 46..59. mode 2 takes the
// conductor size `manualSize` (mm2) instead of the largest criterion. `carriedLoad` (VA) is
// added to the circuit's own load: a subtotal group's load on its closing row. Inputs are
// read strictly: a load, quantity or length that is no number of at least 0, or a current
// beyond the largest breaker of the table, leave every figure "-" and both verdicts "Chk"; a
// phase that is none of CircuitPhases() or a pole count none of PoleCountChoices() the same but for
// 소계, the load it is. A breaker type none of BreakerTypeChoices() takes the three-pole MCCB
// table and has no I2 factor (I2 "-", "Chk"); a conductor type or installation method none of
// its choices has no conductor table (the size "-", both verdicts "Chk"). The size needs SSC: without a fault current (an ISMIN given but no
// number above 0; no breaking capacity, percentage or margin to derive one) the size and
// everything built on it are "-" and both verdicts "Chk". A section beyond the table takes
// the table's largest, and the short-circuit verdict says "Chk". Returns the breaker table
// the current lies beyond, if it does, or else the conductor table a current lies beyond.
struct BreakerBeyondTable;
BreakerBeyondTable CalcBranchCircuitRow(CircuitCells& row, int mode, double carriedLoad,
                                        double manualSize, const BranchCircuitConditions& cond,
                                        CableLookup& lookup);

// A circuit whose design current lies above the largest rating of its breaker table: no
// breaker of the table serves it, so its figures are "-" and so are the board's totals it
// enters. Or, its breaker found, a current its conductor must carry (IB for SB, the rating for
// SCB) above the largest ampacity of its conductor table: no size, so the size and what rests
// on it are "-" and both verdicts "Chk"; the load, IB and the breaker stay.
struct BreakerBeyondTable
{
    QString table;          // "MCB", "RCBO", "CBR", "MCCB2", "MCCB3"; empty: a breaker serves it
    double current = 0.0;   // IB, A
    double largest = 0.0;   // the table's largest rating, A
    QString conductorTable;        // "HFIX2A".."CABLE3E"; empty: a conductor carries it
    QString conductorCurrentName;  // "IB" or "AT"
    double conductorCurrent = 0.0;  // A
    double conductorLargest = 0.0;  // the table's largest ampacity (as derated), A

    bool beyond() const { return !table.isEmpty(); }
    bool conductorBeyond() const { return !conductorTable.isEmpty(); }
};
// The lines saying so, naming the circuit's row of the board's sheet (0-based).
QString BreakerBeyondTableMessage(const QString& workbook, const QString& boardName, int sheetRow,
                                  const BreakerBeyondTable& b);
QString ConductorBeyondTableMessage(const QString& workbook, const QString& boardName, int sheetRow,
                                    const BreakerBeyondTable& b);

// ---- row kinds and list rules -------------------------------------------------------------

enum class CircuitRowKind {
    Calculated,    // a numbered circuit with its load
    SubtotalLine,  // a line of a subtotal group: no load of its own yet
    GroupClosing,  // closes a group with the group's load
    Placeholder,   // "_____" inserted by "+", computed like a circuit
    LinkedPanel,   // "PNL": a fed panel's load
};
// By NO. (column 0) and 소계 (column 4) only; either of blanks only is an empty cell.
CircuitRowKind ClassifyCircuitRow(const QString& no, const QString& subtotal);

// The rows a closing row at list index n carries, or one appended after row n - 1: upward from
// n - 1 up to and including the first numbered row (the group's head), and never a row that
// holds a 소계 (a computed circuit, a fed panel, another closing row: a load on its own
// breaker already), before which the walk stops, as at the list's top; [first, n). The one
// rule that decides a subtotal group, for the driver, the search and every action of the
// circuit list. A row holding nothing but blanks among them (a blank key alone) is a line
// carrying no load.
struct CarriedRows
{
    int first = 0;
    int end = 0;
    bool contains(int r) const { return r >= first && r < end; }
};
CarriedRows CarriedRowsOf(const std::vector<QStringList>& rows, int n);
CarriedRows CarriedRowsOf(const std::vector<CircuitCells>& rows, int n);
// For each row of a board's list, the closing row that carries it (the first closing row
// below it whose CarriedRowsOf holds it), or -1.
std::vector<int> CarryingClosingRows(const std::vector<CircuitCells>& rows);
std::vector<int> CarryingClosingRows(const std::vector<QStringList>& rows);
// A row holding nothing but blanks in every cell: no input, no load.
bool HoldsNothing(const CircuitCells& row);

// The load a subtotal group carries onto a closing row appended after list row n - 1:
// 용량 x 수량 of the rows CarriedRowsOf(rows, n) holds.
double SubtotalGroupLoad(const std::vector<QStringList>& rows, int n);
// The cells (list row, column) of those rows whose 용량 or 수량 cannot be read, in list order:
// the group's load is then unknown.
std::vector<std::pair<int, int>> UnreadableGroupCells(const std::vector<QStringList>& rows, int n);
// The load a stored closing row carries besides its own: 소계 - 용량 x 수량 (its group's);
// 0 for every other kind of row; NaN when one of the three is no number of at least 0.
double CarriedLoadOf(const CircuitCells& row);
// True when row i of a board's list is a closing row and a row of its group (CarriedRowsOf)
// holds a 용량 or 수량 that cannot be read: the group's load its 소계
// carries rests on that cell, so the closing row's load is unknown.
bool GroupLoadUnreadable(const std::vector<CircuitCells>& rows, std::size_t i);
// True when row i of a board's list is one of the rows a closing row below it carries
// (CarryingClosingRows): its 용량 x 수량 enters that row's load. A group's head or line with no
// closing row below carries its load nowhere.
bool CarriedByClosingRow(const std::vector<CircuitCells>& rows, std::size_t i);

// What "삭제" does with the selected row s: a numbered row with a 소계 goes alone (said to need
// the 소계 again when a closed group without a head follows it); a group's head takes its lines
// and its closing row; a line goes alone, said; a closing row is refused where its group has a
// head to delete from, and goes alone where it has none (said when it carried lines).
struct CircuitDeletePlan
{
    enum class Note { None, RecalcSubtotal, DeleteFromTop };
    int count = 0;  // rows to delete from s on
    Note note = Note::None;
};
CircuitDeletePlan PlanCircuitDelete(const std::vector<QStringList>& rows, int s);

// The phases a circuit may be on, as the circuit form offers them: one of L1..L3, or "A" (a
// third on each).
const QStringList& CircuitPhases();
// The message refusing a phase that is none of CircuitPhases() (empty, "L9", "l1"), naming the
// field; empty when the phase may be used.
QString CheckCircuitPhase(const QString& phase);
// The message refusing a pole count none of PoleCountChoices(), naming the field; empty
// otherwise. A stored pole count is one of them as the combo stores it ("2", "3", "4"); any
// other text ("", "1", "5", "-1", "3.0", "nan", "2P") is none: whether the circuit is
// single-phase at 220 V or three-phase at 380 V is then unknown.
QString CheckCircuitPoles(const QString& poles);
// The message refusing the first of a breaker type, conductor type and installation method
// that is none of BreakerTypeChoices(), ConductorTypeChoices(), InstallationMethodChoices(),
// naming the field; empty when all three are.
QString CheckCircuitKinds(const QString& breakerType, const QString& conductor,
                          const QString& method);

// The cells of a stored row that its sizing or the board's totals cannot read, as columns in
// row order (ReadCircuitRowInputs, by the column descriptions of boardcircuitinputs.h): of a
// computed row (IsRecomputedCircuit) 용량, 수량, Ph, 거리, the breaker type, P, the conductor
// type, the method and a given ISMIN, then, all of those but the three kinds read, a 소계 that
// is no load (a closing row's group load, a figure of an
// earlier run); of a linked panel its 소계; of every other row a phase load (L1..L3) that is
// neither empty, "-" nor a load. Empty for a row nothing refuses. `recomputed`: the rows are
// judged as they stood before a run that recomputes them, whose phase loads are results of
// that run and so no input.
std::vector<int> RefusedCircuitColumns(const CircuitCells& row, bool recomputed = false);
// A computed row whose load, phase or current is unknown: every refused cell but an ISMIN, a
// conductor type or a method (which leave only the size unknown) and a breaker type (I2). Its
// figures are "-" and so is every board total.
bool CircuitLoadRefused(const CircuitCells& row);
// Row `row` as a list shows it, whatever an earlier computation stored: a row whose load is
// refused (CircuitLoadRefused) shows every figure "-" and both verdicts "Chk", its 소계 kept
// only where the load itself is known (a refused phase or pole count); a row whose ISMIN,
// conductor type or method is refused shows its size and what rests on it "-", one whose
// breaker type is refused its I2 "-" and "Chk". Other rows as they are.
CircuitCells ShownCircuitRow(const CircuitCells& row);
// Row i of a board's list as the list shows it: ShownCircuitRow, and a closing row whose
// group's load cannot be read (GroupLoadUnreadable) with every figure "-", 소계 included, and
// both verdicts "Chk".
CircuitCells ShownCircuitRow(const std::vector<CircuitCells>& rows, std::size_t i);

// The circuit input check of "추가": -1 when the circuit may be added, otherwise the design
// warning to show (0 a three-phase circuit on a single-phase board, 7 no minimum fault
// current).
int CheckCircuitInput(const QString& supplyType, const QString& phase, const QString& isMin);

// The typed quantities of a circuit: 용량, 수량 and 거리 numbers of at least 0 (a spare circuit,
// a device on the board itself), ISMIN empty or a number above 0. The message naming the
// first field refused; empty when all may be used.
QString CheckCircuitQuantities(const QString& unitLoad, const QString& quantity,
                               const QString& length, const QString& isMin);
// The same for a subtotal group's line, which has no 거리: an empty 거리 is not refused.
QString CheckGroupLineQuantities(const QString& unitLoad, const QString& quantity,
                                 const QString& length, const QString& isMin);

// The rows the fault-current search and the driver recompute: calculated rows, placeholders
// and closing rows (with the group load they carry). Subtotal lines and linked panels are not
// computed: that would wipe the group's open line or the fed panel's load.
bool IsRecomputedCircuit(const CircuitCells& row);
// Recomputes a stored row of those kinds from its own inputs (automatic size).
BreakerBeyondTable RecalcStoredCircuitRow(CircuitCells& row, const BranchCircuitConditions& cond,
                                          CableLookup& lookup);
// The same for row i of a board's list: a closing row whose group's load cannot be read
// (GroupLoadUnreadable) carries no load anybody knows, and is uncomputable.
BreakerBeyondTable RecalcStoredCircuitRow(std::vector<CircuitCells>& rows, std::size_t i,
                                          const BranchCircuitConditions& cond, CableLookup& lookup);

// The row to store after `computed` was recomputed from the stored row `stored`: a closing
// row's 소계 is the group's load as entered, which the next run reads back; where the
// computation gives no load ("-", a cell that cannot be read or no breaker for the current),
// the stored 소계 stays, so that the row computes again once the cause is mended. The row as
// computed is what is shown and printed.
CircuitCells CircuitRowToStore(const CircuitCells& computed, const CircuitCells& stored);

// The cells of the stored row `stored` that hold "-" where `recomputed`, the same row computed
// again from its inputs as they stand, has a figure: what an earlier run could not compute (a
// cell or a design condition since mended, a table the current now fits). In column order;
// empty when every "-" of the row still rests on something that cannot be read.
std::vector<int> StoredDashesComputedNow(const CircuitCells& stored, const CircuitCells& recomputed);

// A closing row just computed with `carriedLoad` (its group's, known) whose computation gave
// no load (no breaker for its current): its 소계 is set to the group's load as entered, its own
// 용량 x 수량 and the carried load, for the next run to read back.
void KeepGroupLoad(CircuitCells& row, double carriedLoad);

// The linked-panel row of a fed panel or board: "PNL", its name, its load in VA, 1, the load.
CircuitCells MakeLinkedPanelRow(const QString& name, const QString& loadVa);

// "%s|%s" of a breaker type and curve; SplitBreakerText splits at the first bar (a text
// without one gives an empty type and the whole text as curve).
QString JoinBreakerText(const QString& type, const QString& curve);
void SplitBreakerText(const QString& text, QString& type, QString& curve);
