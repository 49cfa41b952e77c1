#include "benchproject.h"

#include "benchpaths.h"
#include "app/core/companionworkbook.h"
#include "loads/core/designconditions.h"

#include <QFile>

#include <algorithm>

std::array<QString, 12> BenchCompanionSuffixes()
{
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
    const int e = (panel + k) % std::max(1, motors.Count);
    if (k % 5 == 4 || motors.Count == 0) {
        row[MccCol::Kind] = QStringLiteral("L1");
        row[MccCol::Kva] = QStringLiteral("12");
        row[MccCol::StartMethod] = QStringLiteral("-");
    } else {
        row[MccCol::Kind] = QStringLiteral("M");
        row[MccCol::Kw] = motors.Cell(e, 1);
        row[MccCol::StartMethod] = motors.Cell(e, 7);
    }
    return row;
}

bool WriteBenchMccPanels(CSevrinApp& a, int panels, int loads)
{
    auto& rec = a.MotorControlCenterBlock.MccPanelRecord;
    CompanionBatch batch;
    for (int p = 0; p < panels; ++p) {
        rec = {};
        rec[0] = QStringLiteral("MCC-%1").arg(p + 1);
        rec[3] = QStringLiteral("TR-1");
        rec[4] = QStringLiteral("0.38");
        rec[5] = QStringLiteral("3P4W");
        if (!a.AddMccPanelSheet())
            return false;
        for (int k = 0; k < loads; ++k) {
            a.MotorControlCenterBlock.MccLoadRow = BenchMccLoad(a.MotorLibBlock.MotorTable2, p, k);
            if (!a.WriteMccLoadRow(p, k, false))
                return false;
        }
    }
    return batch.finish();
}

void SetUpBenchMcc(CSevrinApp& a)
{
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
    if (!QFile::copy(BenchProgramDir() + "/FORM/form.pro", project))
        return false;
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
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
    row[CcBreaker] = QLatin1String(breakers[(r / 4) % 4]);
    row[CcPoles] = r % 4 == 3 ? QStringLiteral("3") : QStringLiteral("2");
    row[CcConductor] = r % 3 ? QStringLiteral("HFIX") : QStringLiteral("FCV");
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
