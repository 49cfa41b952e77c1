#pragma once
// A motor-control-centre panel as a whole: its totals (connected and demand load, demand
// factor, the demand on each line, the largest motor, the demand without the largest load,
// the main current transformer), its feeder from the cable schedule, its fault currents from
// the bus workbooks, and the operations that fill it from elsewhere in the project (linked
// panels and boards, the branch breakers of the cable schedule, a copy of another panel).
// The calculation sheet, the driver and the report all go through these functions.
#include "app/core/listshape.h"
#include "app/core/refusedinput.h"
#include "loads/core/mccload.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class CSevrinApp;
class LibTable;
class Sheet;

using MccPanelRecordT = std::array<QString, 20>;
using MccPanelTotalsT = std::array<QString, 21>;

// Items of the panel totals (the fields of the totals area).
namespace MccTotal {
enum : int {
    ConnectedKva = 0,  // ΣCL
    DemandFactor = 1,  // %
    DemandKva = 2,     // ΣDL
    L1 = 3,
    L2 = 4,
    L3 = 5,
    MotorKw = 9,       // largest motor
    MotorMethod = 10,
    MotorWord = 11,    // "기동"
    MotorStartKva = 12,
    MotorStartTime = 13,
    BreakerPoles = 14,
    BreakerFrame = 15,
    BreakerTrip = 16,
    Ct = 17,
    BreakingKa = 18,
    Cable = 19,
    WithoutLargest = 20,
};
}

// How many load rows a panel lists; the screen adds no row past it.
inline constexpr int kMaxMccLoadRows = companion::kMccLoadList.limit;

// The rows a panel lists: sheet rows 6, 7, ... up to the first without an equipment number
// (at most kMaxMccLoadRows). Empty when the workbook or the sheet is missing.
std::vector<MccLoadRow> ReadMccLoadRows(CSevrinApp& app, int panel);
// What the screen and the driver say of the stored rows the panel's list of `listed` rows
// leaves out: those past its limit (companion::RowLimitMessage) or below a row without an
// equipment number (companion::RowGapMessage); "" when it lists every stored row.
QString MccLoadRowsLeftOut(CSevrinApp& app, int panel, int listed);

// Totals of the rows. Counted in the sums: rows not marked spare ("N"), and the rows of fed
// panels and boards unless marked spare ("Y"), their demand spread equally over the lines.
// The largest motor is the "M" row (spare or not) with the largest numeric IMS, the first of
// equal ones; the largest load is the counted row with the largest demand. Items 14 to 16, 18
// and 19 (the feeder's) stay empty. `results` are panel record items 7 to 19.
// Rows are taken as MccRowShown gives them (`findMotor` the motor library): a counted row
// whose load, motor, kind, phase count or demand is refused leaves every total it enters "-"
// (and no main CT), never a smaller total, and so does a row whose spare flag is neither "Y"
// nor "N" (nobody can tell whether it counts). A motor whose load, motor or phase count is
// refused, or whose IMS is no number (spare or not), a row whose kind is refused and a load of
// another kind given a starting method (either may be a motor) leave the largest motor unknown: "-" in the totals, and in the demand without
// the largest load, which the feeder starts the largest motor on top of; stored as unknown in
// the record (largestmotor.h), never as a panel without a motor. A row that may be a fed
// panel's with a kind none of the choices (MayBeMccLinkedRow) counts unless marked spare: its
// totals are "-" too. A voltage that is no number above 0 (MccPanelVoltageColumn), or a demand
// that is no value, leaves the main CT "-".
struct MccTotalsResult
{
    MccPanelTotalsT totals;
    std::array<QString, 13> results;
    int counted = 0;
    std::vector<MccLoadRow> shown;  // the rows as the totals took them (MccRowShown)
};
MccTotalsResult CalcMccPanelTotals(const std::vector<MccLoadRow>& rows, const QString& voltageKv,
                                   const LibTable& ctRatios, const MotorDataLookup& findMotor);

// What the screen ("계산", and each time it lists a panel's loads), the driver and the report
// say of a panel's stored motors the input check refuses as the motor library does not hold
// them (or holds them without efficiency or power factor): the input check's own message and
// the equipment numbers of the rows, under the MCC panel's name; "" when there is none. Such
// a row shows "-" for its figures and for every total it enters (MccRowShown).
QString MccRefusedMotorsMessage(const QString& panelName, const std::vector<MccLoadRow>& rows,
                                const MotorDataLookup& findMotor);

// The stored cells of a panel's rows (sheet `panelName` of `workbook`) that nothing can read,
// one each, in row and column order: the input cells the row's reader refused
// (ReadMccRowInputs, by their columns' captions) - a kind, spare flag or phase count none of its choices, a
// load (kW, else kVA) that is no number above 0 or not given, a demand factor that is no
// number of at least 0, a fed panel's or board's load or demand that is no number; and of a
// row whose inputs are all taken, a figure the totals read that is no number (input load,
// demand, the lines it uses, a motor's IMS). A motor the library does not hold is said by
// MccRefusedMotorsMessage instead. Every figure and total resting on them is "-".
std::vector<RefusedInput> MccRefusedInputCells(const QString& workbook, const QString& panelName,
                                               const std::vector<MccLoadRow>& rows,
                                               const MotorDataLookup& findMotor);

// The motor design conditions that `rows` rest on and that hold no number above 0: the
// reactor tap (a reactor-started motor's C, so its IMS and starting kVA) and the CT factor
// (every motor's CT), each said once naming the project file; "" when none. The figures resting
// on them are "-".
QString MccConditionsRefusedMessage(const CSevrinApp& app, const std::vector<MccLoadRow>& rows);
// Which motor design conditions rows rest on, gathered over many panels (the driver's run).
struct MccConditionsUsed
{
    bool motors = false;    // a motor: the CT factor
    bool reactors = false;  // a reactor-started motor: the reactor tap
    void add(const std::vector<MccLoadRow>& rows);
};
QString MccConditionsRefusedMessage(const CSevrinApp& app, const MccConditionsUsed& used);

// Every stored cell of panel `panel` that nothing can read, in the order of its sheet: its own
// voltage (A4, a number above 0, on which its main CT rests: "-"; none without a sheet to
// read), then its rows' (MccRefusedInputCells).
std::vector<RefusedInput> MccRefusedPanelCells(CSevrinApp& app, int panel, const QString& panelName,
                                               const std::vector<MccLoadRow>& rows,
                                               const MotorDataLookup& findMotor);

// Everything the screen, the driver and the report say of a panel's stored rows: the refused
// motors, the refused cells (MccRefusedPanelCells) and the refused
// design conditions, one message each, joined by line breaks; "" when there is none.
QString MccPanelRefusalsMessage(CSevrinApp& app, int panel, const QString& panelName,
                                const std::vector<MccLoadRow>& rows);

// The feeder of a panel: the first cable-schedule row whose "To" is the panel.
struct MccFeeder
{
    bool found = false;
    QString poles;       // "3P"
    QString frame;       // AF
    QString trip;        // "100AT"
    QString breakingKa;
    QString cable;       // "0.6/1kV FCV 35/3-1,E-16(ST|36)"
};
MccFeeder FindMccFeeder(CSevrinApp& app, const QString& panelName);

// Maximum and minimum short-circuit currents (kA, "%.3f") of the bus named after the panel,
// the last transformer that has a value winning; "-" where no bus gives one.
struct MccFaultCurrents
{
    QString maximum = QStringLiteral("-");
    QString minimum = QStringLiteral("-");
};
MccFaultCurrents FindMccFaultCurrents(CSevrinApp& app, const QString& panelName);

// The whole panel calculation: reads the panel's record and rows, computes the totals, stores
// the record's results in its sheet (and a row refused by MccRowShown as it is shown, so that
// no figure of an earlier run stays stored), and looks up the feeder and the fault currents. Leaves
// the record in MccPanelRecord and the totals in MccPanelTotals.
struct MccPanelCalc
{
    bool read = false;    // false: the panel's sheet could not be read, nothing computed
    bool stored = false;  // the results reached the workbook
    MccPanelTotalsT totals;
    MccFaultCurrents fault;
};
MccPanelCalc CalcMccPanelResults(CSevrinApp& app, int panel);
// The totals area of a panel as "계산" shows it, from what is stored (the rows as stored, the
// feeder of the cable schedule, the bus workbooks), writing nothing. A panel whose results
// were never stored (no connected load in its sheet) gives none: `read` is false.
MccPanelCalc ReadMccPanelResults(CSevrinApp& app, int panel);

// The results of a panel as the list of panels shows them at open (record items 7 to 19):
// derived from the rows stored in its sheet as ReadMccPanelResults derives the totals area, so
// a total that needs a refused row is "-", never the figure of an earlier run. Nothing is
// written. A panel whose results were never stored (item 7 empty) keeps them as they are.
// `record` holds the panel's voltage (item 4).
void ShowStoredMccResults(MccPanelRecordT& record, const Sheet& sheet, const LibTable& ctRatios,
                          const MotorDataLookup& findMotor);

// Recomputes the panel's stored rows as a modification of each would (rows the input check
// refuses stay as stored, except that a refused load, motor or demand factor leaves "-" in
// every figure that depends on it) and stores them; the rows as they now stand in `rows`. A
// fed panel's row the input check refuses (MayBeMccLinkedRow) is never computed or written:
// in `rows` as MccRowShown shows it. False when the panel cannot be read or the workbook could
// not be saved.
bool RecalcMccPanelLoads(CSevrinApp& app, int panel, std::vector<MccLoadRow>& rows);

// The linked-load rows for the panel `panelName`: every MCC panel and every panel board whose
// FROM is that name, in sheet order (panels first). When "_10" or "_20" exists and cannot be
// read, none of them: `unreadable` says which (companion::UnreadableSourcesMessage).
struct MccLinkedLoads
{
    std::vector<MccLoadRow> rows;
    int panels = 0;
    int boards = 0;
    QString unreadable;
};
MccLinkedLoads CollectMccLinkedLoads(CSevrinApp& app, const QString& panelName);

// For the actions that take rows from the MCC panels and the panel boards (linked loads, the
// transformer's, the generator's and the cable schedule's imports): the
// companion::UnreadableSourcesMessage of "_10" and "_20"; "" when both read or are missing.
QString UnreadableLoadWorkbooks(const CSevrinApp& app);

// Copies the branch breakers of the cable schedule into the rows: for each cable row from
// `panelName` the first load row whose equipment number is its "To" takes its poles, frame
// and rating. `total` counts every cable row read: the rows the schedule lists. What is said
// of the stored rows it leaves out (CableRowsLeftOut) is in `leftOut`; they set nothing. A
// schedule that exists and cannot be read sets nothing and is said in `unreadable`
// (companion::UnreadableMessage).
struct MccBreakerImport
{
    int total = 0;
    int matched = 0;
    std::vector<int> changedRows;  // in the order they were set
    QString leftOut;
    QString unreadable;
};
MccBreakerImport MatchMccBreakers(CSevrinApp& app, const QString& panelName,
                                  std::vector<MccLoadRow>& rows);

// Panel names follow the workbook's sheet-name rules and are unique ignoring case.
enum class MccPanelNameCheck { Ok, Empty, Invalid, Duplicate };
// `names` are the panels of the list; `except` the position of the panel being renamed.
MccPanelNameCheck CheckMccPanelName(const QString& name, const QStringList& names, int except = -1);
QString MccPanelNameMessage(MccPanelNameCheck check);
// "<base>_<stamp>", with "_2", "_3", ... appended when a panel of that name exists already
// (two copies within one second).
QString MakeMccCopyName(const QString& base, const QString& stamp, const QStringList& names);
// Copies the load rows of panel `source` into panel `target` (whose sheet exists); false when
// the workbook or either sheet is missing or the save failed.
[[nodiscard]] bool CopyMccLoadRows(CSevrinApp& app, int source, int target);
