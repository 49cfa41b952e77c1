#pragma once
// The board level of the panel-board schedule: the totals of one board (phase loads,
// currents and shares, demand load and main current), its main breaker from the cable
// schedule and its fault currents from the bus workbooks, the board-name check, the linked
// loads of the fed panels and boards, and the minimum fault-current search over a board's
// circuits. The screen, the driver and the report writer call these.
#include "app/core/columnrule.h"
#include "app/core/listshape.h"
#include "app/core/refusedinput.h"
#include "loads/core/branchcircuit.h"

#include <QString>

#include <array>
#include <vector>

class CableLookup;
class CSevrinApp;

// Circuits are read up to the first row without a load name, at most this many.
inline constexpr int kMaxBoardCircuits = companion::kCircuitList.limit;

struct BoardPhaseLoads
{
    double l1 = 0;
    double l2 = 0;
    double l3 = 0;
    int linkedPanels = 0;  // "PNL" rows counted, spread equally over L1..L3
};
// Phase loads in VA over the rows (empty and "-" cells skipped). A linked panel row carries
// no phase of its own: its load (소계) counts a third on each phase, or the board would leave
// out the sub-boards it feeds. A phase cell or a linked load that is no number of at least 0,
// a circuit whose load is "-" (it could not be computed), one whose load, phase or pole
// count is refused (CircuitLoadRefused) and a closing row whose group holds a 용량 or 수량
// that cannot be read (GroupLoadUnreadable) make the sums NaN: the board's totals then show "-"
// rather than a figure short of that load.
BoardPhaseLoads SumBoardPhaseLoads(const std::vector<CircuitCells>& rows);

// The cells of board `boardName`'s circuits (its sheet in the panel-board workbook at
// `workbook`) that the sizing or the totals cannot read (RefusedCircuitColumns), in list
// order: what the screen, the driver and the report say, one text each; a group row's 용량 or
// 수량 only where a closing row carries it (CarryingClosingRows); a row holding only a blank key
// never. Rows after the first without a load name are not the board's. `recomputed`: the rows as they stood before a run
// that recomputes them (RefusedCircuitColumns): a result is never a refused input.
std::vector<RefusedInput> RefusedCircuitInputs(const QString& workbook, const QString& boardName,
                                               const std::vector<CircuitCells>& rows,
                                               bool recomputed = false);
// The cells of board `boardName`'s list `rows` that a closing row appended after row n - 1
// would carry and that cannot be read (UnreadableGroupCells): the group's load is unknown, so
// the closing row is neither computed nor stored (its 소계 would be no load the next run could
// read back). One refusal each, saying so.
std::vector<RefusedInput> RefusedGroupLoadCells(const QString& workbook, const QString& boardName,
                                                const std::vector<QStringList>& rows, int n);
// The board's voltage (kV, element 4 of the board record, cell A4 of its sheet): a number
// above 0, as the board form takes it. Nothing of the board is computed from it (every phase
// current is at 220 V, the main current at 0.38 kV); one that cannot be read is echoed "-".
const ColumnRule& BoardVoltageRule();
// The board's voltage when its rule refuses it: its cell, or none.
std::vector<RefusedInput> RefusedBoardVoltage(const QString& workbook, const QString& boardName,
                                              const QString& voltage);
// A board demand factor (%) that is no number of at least 0: its cell on the board's sheet,
// or none. The demand and the main current are then "-".
std::vector<RefusedInput> RefusedBoardDemandFactor(const QString& workbook,
                                                   const QString& boardName,
                                                   const QString& demandFactor);
// The project's demand factor (%) a board without its own takes, when it is no number of at
// least 0: RefusedConditionMessage naming its key; "" when it reads.
QString RefusedProjectDemandFactor(const CSevrinApp& app);

// The 18 totals of a board: phase loads, total, phase currents at 220 V and shares, demand
// load at the demand factor (%) and the main current at 0.38 kV, the four main-breaker texts.
// A board without load shows "-" for the shares.
std::array<QString, 18> CalcBoardTotals(const BoardPhaseLoads& loads, const QString& demandFactor,
                                        const std::array<QString, 4>& mainBreaker);

// The circuit rows stored in sheet `board` of the panel-board workbook. False (rows empty)
// when the workbook or the sheet cannot be read.
bool ReadBoardCircuits(CSevrinApp& app, int board, std::vector<CircuitCells>& rows);
// What the screen and the driver say of the stored circuits the board's list of `listed` rows
// leaves out: those past its limit or below a circuit without a load name; "" when none.
QString BoardCircuitsLeftOut(CSevrinApp& app, int board, int listed);

// "최대단락전류" and "최소단락전류" of a board: its bus searched by name under TR-1..TR-5, a
// later transformer's find winning; "-" where no bus (or no value) is found.
struct BoardFaultCurrents
{
    QString maximum = QStringLiteral("-");
    QString minimum = QStringLiteral("-");
};
BoardFaultCurrents FindBoardFaultCurrents(CSevrinApp& app, const QString& name);

// The rows of a board's list that an earlier run stored with a figure "-" (any figure: the
// load, the current, the breaker, the size, the voltage drop...) and that their inputs compute
// now (StoredDashesComputedNow: a cell or a design condition since mended), computed again as
// the driver does and left as they are to be stored (CircuitRowToStore). Rows whose "-" still
// rests on something that cannot be read, and rows without a "-" of that kind, come out as
// they went in. The rows changed, in order.
std::vector<int> RecalcDashedCircuits(std::vector<CircuitCells>& rows, const BranchCircuitConditions& cond,
                                      CableLookup& lookup);

// Computes board `board` named `name` from its stored circuits: fills PanelBoardTotals and the
// results of PanelBoardRecord (items 7..12, item 8 the demand factor given) and writes them
// into the board's sheet. Stored circuits an earlier run left "-" that compute now are
// computed again first (RecalcDashedCircuits) and stored with the results, so the totals are
// what the inputs give. False, with nothing written, when the board has no sheet; false
// also when the results could not be stored. `storedFactor`, where given, is stored as item 8
// instead: a board without a factor of its own that computed at a project's factor that cannot
// be read keeps its own cell open, or the next run would read that text as the board's.
bool CalcPanelBoardInApp(CSevrinApp& app, int board, const QString& name,
                         const QString& demandFactor, const QString* storedFactor = nullptr);
// The board part of CalcPanelBoardInApp over circuits `rows` as they are stored, for a caller
// that has just computed and stored every circuit itself. False when the results could not be
// stored.
bool StorePanelBoardTotals(CSevrinApp& app, int board, const QString& name,
                           const std::vector<CircuitCells>& rows, const QString& demandFactor,
                           const QString* storedFactor = nullptr);

// A board name checked before anything changes: the message to show, or empty text when the
// name may be used. `names` are the boards of the list; `except` is the row being renamed
// (-1 for none). Empty names, names the workbook cannot hold as a sheet name and names of
// another board (ignoring case, as sheet names are) are refused.
QString CheckBoardName(const QString& name, const std::vector<QString>& names, int except);

// The linked loads of board `boardName`: one "PNL" row per motor-control-centre panel (its
// demand load x 1000, "%.0f" VA) and per panel board (its total connected load as stored)
// whose FROM names the board, panels first. When "_10" or "_20" exists and cannot be read,
// none of them: `unreadable` says which (companion::UnreadableSourcesMessage).
struct LinkedLoads
{
    std::vector<CircuitCells> rows;
    int mccPanels = 0;
    int boards = 0;
    QString unreadable;
};
LinkedLoads CollectLinkedLoads(CSevrinApp& app, const QString& boardName);

// The minimum fault-current search over a board's rows: a row named after a panel or board
// takes the minimum current of the bus of that exact name, any other row that of the first
// bus whose name contains the board's name, transformers TR-1..TR-5 in order. Rows found are
// recomputed (closing rows with their group's load) and left as they are to be stored
// (CircuitRowToStore: a closing row keeps the group's load it could not compute with);
// subtotal lines and linked panels keep their texts. `changed` lists the rows rewritten.
struct CircuitSearchResult
{
    int panelMatches = 0;
    int generalMatches = 0;
    std::vector<int> changed;
};
CircuitSearchResult SearchCircuitMinFaultCurrents(CSevrinApp& app, const QString& boardName,
                                                  std::vector<CircuitCells>& rows,
                                                  const BranchCircuitConditions& cond,
                                                  CableLookup& lookup);
