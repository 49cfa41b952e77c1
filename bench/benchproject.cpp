/*
 * Builds the synthetic projects the benches measure. Generators make MCC loads, cable rows and
 * board circuits from a row index, cycling through the library motor table and fixed code lists.
 * Each Write function sets one of the app's shared record fields, calls the matching Add or Write
 * method, and returns false at the first call that fails. A CompanionBatch is opened before the
 * first write, and its finish() gives the result. SetUpBenchMcc sets the workbook paths and loads
 * the library before the generators read a.MotorLibBlock.MotorTable2.
 */
#include "benchproject.h"

#include "benchpaths.h"
#include "app/core/companionworkbook.h"
#include "loads/core/designconditions.h"

#include <QFile>

#include <algorithm>
#include <functional>

std::array<QString, 12> BenchCompanionSuffixes()
{
    // Order matters here: the array is assigned whole to CompanionSuffixTable, so a suffix's
    // position gives its role, not the number in it ("_30" sits fifth).
    return {"_10.xlsx", "_20.xlsx",  "_40.xlsx",  "_50.xlsx",  "_30.xlsx",  "_60.xlsx",
            "_80.xlsx", "_851.xlsx", "_852.xlsx", "_853.xlsx", "_854.xlsx", "_855.xlsx"};
}

MccLoadRow BenchMccLoad(const LibTable& motors, int panel, int k)
{
    MccLoadRow row;
    row[MccCol::Name] = QStringLiteral("부하 %1").arg(k + 1);
    row[MccCol::Number] = QStringLiteral("M-%1-%2").arg(panel + 1).arg(k + 1);
    row[MccCol::Spare] = k % 10 == 9 ? QStringLiteral("Y") : QStringLiteral("N");
    row[MccCol::Phases] = QStringLiteral("3P");
    row[MccCol::DemandFactor] = QStringLiteral("0.8");
    // max(1, Count) keeps the modulus defined on an empty library. Panel 1, load 3 with ten motors
    // gives entry 4, so each panel starts one motor further on.
    const int e = (panel + k) % std::max(1, motors.Count);
    // Loads 4, 9, 14, ... are lighting loads, and so is every load when the library is empty, so
    // no motor cell is read then. Load 9 is both spare and lighting.
    if (k % 5 == 4 || motors.Count == 0) {
        row[MccCol::Kind] = QStringLiteral("L1");
        row[MccCol::Kva] = QStringLiteral("12");
        row[MccCol::StartMethod] = QStringLiteral("-");
    } else {
        row[MccCol::Kind] = QStringLiteral("M");
        // Columns 1 and 7 are the rating and starting method that FindMotorData matches on.
        row[MccCol::Kw] = motors.Cell(e, 1);
        row[MccCol::StartMethod] = motors.Cell(e, 7);
    }
    return row;
}

MccLoadRow BenchMotorLoad(const LibTable& motors, int i)
{
    MccLoadRow row;
    const int e = i % std::max(1, motors.Count);
    row[MccCol::Name] = QStringLiteral("전동기 %1").arg(i + 1);
    // Zero-padded to four digits: i = 6 gives "M-0007".
    row[MccCol::Number] = QStringLiteral("M-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    row[MccCol::Spare] = QStringLiteral("N");
    row[MccCol::Phases] = QStringLiteral("3P");
    row[MccCol::DemandFactor] = QStringLiteral("0.8");
    row[MccCol::Kind] = QStringLiteral("M");
    row[MccCol::Kw] = motors.Cell(e, 1);
    row[MccCol::StartMethod] = motors.Cell(e, 7);
    return row;
}

namespace {

bool WritePanels(CSevrinApp& a, int panels, int loads, const std::function<MccLoadRow(int, int)>& load)
{
    auto& rec = a.MotorControlCenterBlock.MccPanelRecord;
    CompanionBatch batch;
    for (int p = 0; p < panels; ++p) {
        // rec refers to the app's shared panel record; clearing it keeps the previous panel's
        // fields out of this one.
        rec = {};
        rec[0] = QStringLiteral("MCC-%1").arg(p + 1);
        rec[3] = QStringLiteral("TR-1");
        rec[4] = QStringLiteral("0.38");
        rec[5] = QStringLiteral("3P4W");
        if (!a.AddMccPanelSheet())
            return false;
        for (int k = 0; k < loads; ++k) {
            // Load rows also pass through a shared record, which is set before each
            // WriteMccLoadRow call.
            a.MotorControlCenterBlock.MccLoadRow = load(p, k);
            if (!a.WriteMccLoadRow(p, k, false))
                return false;
        }
    }
    return batch.finish();
}

}  // namespace

bool WriteBenchMccPanels(CSevrinApp& a, int panels, int loads)
{
    return WritePanels(a, panels, loads, [&a](int p, int k) { return BenchMccLoad(a.MotorLibBlock.MotorTable2, p, k); });
}

bool WriteBenchMotorPanels(CSevrinApp& a, int panels, int loads)
{
    return WritePanels(a, panels, loads,
                       [&a, loads](int p, int k) { return BenchMotorLoad(a.MotorLibBlock.MotorTable2, p * loads + k); });
}

CableRow BenchCableRowBase(int r)
{
    CableRow row;
    row[0] = QString::number(r + 1);
    // Columns 31, 43 and 62 hold a bar separator.
    row[31] = row[43] = row[62] = QStringLiteral("|");
    row[2] = QStringLiteral("MDB-%1").arg(r % 7);
    row[3] = QStringLiteral("L-%1").arg(r, 4, 10, QLatin1Char('0'));
    static const char* methods[4] = {"A", "B", "D", "E"};
    static const char* makers[4] = {"LSM", "LSS", "HG", "User"};
    row[33] = QLatin1String(methods[r % 4]);
    // Method follows r % 4 and maker follows (r / 4) % 4, so all sixteen method-maker pairs come
    // up in every sixteen rows; r = 5 gives B with LSS.
    row[71] = QLatin1String(makers[(r / 4) % 4]);
    row[30] = QString::number(20 + r % 180);
    // Two runs on rows 0, 9, 18, ..., one run elsewhere.
    row[44] = QString::number(1 + (r % 9 == 0));
    row[51] = QString::number(5 + (r % 30), 'f', 3);
    row[103] = QString::number(3 + (r % 40), 'f', 3);
    row[105] = r % 3 ? QStringLiteral("FCV") : QStringLiteral("FR8");
    row[23] = QStringLiteral("0.9");
    return row;
}

CableRow BenchCableRow(const LibTable& motors, int r)
{
    CableRow row = BenchCableRowBase(r);
    row[8] = QStringLiteral("3");
    row[9] = QStringLiteral("4");
    row[10] = QStringLiteral("0.38");
    switch (r % 4) {
    case 0:  // three-phase feeder
        row[4] = QStringLiteral("L3P");
        // r = 4 gives 10 + 3.7 * 4 = "24.80".
        row[6] = QString::number(10 + 3.7 * (r % 100), 'f', 2);
        break;
    case 1:  // every second row a motor of the library, which come round in turn
    case 3: {
        // Rows 1, 3, 5 and 7 give entries 0, 1, 2 and 3: r / 2 makes the motor rows take
        // consecutive library entries.
        const int e = (r / 2) % std::max(1, motors.Count);
        row[4] = QStringLiteral("M");
        row[5] = motors.Cell(e, 1);
        row[14] = motors.Cell(e, 7);
        row[9] = QStringLiteral("3");
        break;
    }
    default:  // single-phase branch
        row[4] = QStringLiteral("L1");
        row[6] = QString::number(1 + 0.13 * (r % 60), 'f', 2);
        row[8] = QStringLiteral("1");
        row[9] = QStringLiteral("2");
        row[10] = QStringLiteral("0.22");
        break;
    }
    return row;
}

bool WriteBenchCables(CSevrinApp& a, int rows)
{
    CompanionBatch batch;
    for (int r = 0; r < rows; ++r) {
        a.CableScheduleBlock.CableRow = BenchCableRow(a.MotorLibBlock.MotorTable2, r);
        if (!a.WriteCableRow(r, false))
            return false;
    }
    return batch.finish();
}

void SetUpBenchMcc(CSevrinApp& a)
{
    // Paths and suffixes are set before LoadLibraryWorkbook, and the condition fields before
    // ApplyMccDesignConditions(a) is called.
    a.ProjectPathTable.LibWorkbookPath = BenchProgramDir() + "/LIB/lib_v3p4.xlsx";
    a.ProjectPathTable.BreakerWorkbookPath = BenchProgramDir() + "/LIB/breaker_v3p4.xlsx";
    a.ProjectPathTable.CompanionSuffixTable = BenchCompanionSuffixes();
    a.LoadLibraryWorkbook();
    a.MotorControlCenterBlock.MccConditionIndex = {6, 0, 0, 1, 1, 3, 2, 2, 2, 4};
    a.MotorControlCenterBlock.MccConditionText = {"0.65", "1.5"};
    ApplyMccDesignConditions(a);
}

bool WriteBenchMccProject(CSevrinApp& a, const QString& project, int panels, int loads)
{
    // QFile::copy does not overwrite, so a file already at `project` makes this return false.
    if (!QFile::copy(BenchProgramDir() + "/FORM/form.pro", project))
        return false;
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The project is made current before writing, since the panel writes go into the current
    // project.
    a.ProjectPathTable.CurrentProjectPath = project;
    return WriteBenchMccPanels(a, panels, loads);
}

CircuitCells BenchCircuit(int r)
{
    static const char* phases[4] = {"L1", "L2", "L3", "A"};
    static const char* breakers[4] = {"MCB|C", "RCBO|C", "MCCB|D", "CBR|10"};
    static const char* methods[4] = {"A", "B", "D", "E"};
    CircuitCells row;
    row[CcNo] = QString::number(r + 1);
    row[CcName] = QStringLiteral("회로-%1").arg(r + 1);
    row[CcUnitLoad] = QString::number(40 + 37 * (r % 50));
    row[CcQuantity] = QString::number(1 + r % 12);
    row[CcPhase] = QLatin1String(phases[r % 4]);
    row[CcLength] = QString::number(5 + r % 60);
    // Each breaker cell holds a type and a curve joined by a bar; the value changes every four
    // rows.
    row[CcBreaker] = QLatin1String(breakers[(r / 4) % 4]);
    // Three poles fall on the same rows (r % 4 == 3) whose phase is "A".
    row[CcPoles] = r % 4 == 3 ? QStringLiteral("3") : QStringLiteral("2");
    row[CcConductor] = r % 3 ? QStringLiteral("HFIX") : QStringLiteral("FCV");
    // Rows not divisible by 3 take A or B only, and multiples of 3 take all four: r = 3 gives E, r
    // = 4 gives A.
    row[CcMethod] = QLatin1String(methods[r % (r % 3 ? 2 : 4)]);
    row[CcIsMin] = QString::number(1.5 + 0.1 * (r % 40), 'f', 3);
    row[CcBar1] = row[CcBar2] = QStringLiteral("|");
    return row;
}

bool WriteBenchBoards(CSevrinApp& a, int boards, int circuits)
{
    auto& b = a.CabinetSizingBlock;
    CompanionBatch batch;
    for (int n = 0; n < boards; ++n) {
        // The board fields are set through the record reference before AddPanelBoardSheet is
        // called.
        b.PanelBoardRecord() = {QStringLiteral("LN-%1").arg(n + 1), "B1", "매립형", "TR-1", "0.38", "3P4W", "X"};
        if (!a.AddPanelBoardSheet())
            return false;
        for (int r = 0; r < circuits; ++r) {
            b.CircuitRow = BenchCircuit(r);
            if (!a.WriteCircuitRow(n, r, false))
                return false;
        }
    }
    return batch.finish();
}
