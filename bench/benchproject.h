#pragma once
// The projects the benches build: motor-control-centre panels of library motors, written as
// the program writes them.
#include "app/core/sevrin.h"
#include "cable/core/cablerow.h"
#include "loads/core/branchcircuit.h"
#include "loads/core/mccpanel.h"

#include <array>

// The companion-workbook suffixes of the program folder's configuration, by role.
std::array<QString, 12> BenchCompanionSuffixes();

// Load k of panel `panel`: the motors of the library in turn, every fifth a lighting load of
// 12 kVA, the tenth spare.
MccLoadRow BenchMccLoad(const LibTable& motors, int panel, int k);

// Load i of a project of motors only: the library's motors (every rated output with every
// starting method) in turn, three-phase, demand factor 0.8.
MccLoadRow BenchMotorLoad(const LibTable& motors, int i);

// Panels MCC-1 .. MCC-<panels> of `loads` loads each, as WriteBenchMccPanels but every load a
// motor of BenchMotorLoad, numbered across the panels so that the library's motors come round
// in turn through the whole project.
bool WriteBenchMotorPanels(CSevrinApp& a, int panels, int loads);

// What every bench's cable row r holds whatever its kind: its number, panels and name, the
// installation method and breaker maker (the four of each in turn), length, run count, drops,
// conductor and power factor.
CableRow BenchCableRowBase(int r);

// Row r of a cable schedule: every second row a motor of the library, which come round in turn
// (every rated output with every starting method), the others three-phase feeders and
// single-phase branches, on the four breaker makers and the four installation methods.
CableRow BenchCableRow(const LibTable& motors, int r);

// Cable rows 0 .. rows-1 (BenchCableRow) written into the current project's schedule in one
// batch; false when a row could not be written.
bool WriteBenchCables(CSevrinApp& a, int rows);

// The build's library and breaker workbooks loaded, the companion suffixes and the motor-control
// design conditions the MCC benches take.
void SetUpBenchMcc(CSevrinApp& a);

// The project file `project` made from the form (owner-only) and made current, with its panels
// written as WriteBenchMccPanels writes them; false when any could not be written.
bool WriteBenchMccProject(CSevrinApp& a, const QString& project, int panels, int loads);

// Panels MCC-1 .. MCC-<panels> of `loads` loads each (BenchMccLoad) on TR-1 at 0.38 kV, 3P4W,
// written into the current project's workbook in one batch; false when a panel or a row could
// not be written.
bool WriteBenchMccPanels(CSevrinApp& a, int panels, int loads);

// Circuit r of a board: loads, phases, breakers, conductors and installation methods taken in
// turn, its inputs only (the calculation fills the rest).
CircuitCells BenchCircuit(int r);

// Panel boards LN-1 .. LN-<boards> of `circuits` circuits each (BenchCircuit, as stored, not
// computed) on TR-1 at 0.38 kV, 3P4W, written into the current project's workbook in one batch;
// false when a board or a circuit could not be written.
bool WriteBenchBoards(CSevrinApp& a, int boards, int circuits);
