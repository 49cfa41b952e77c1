// "fault": the fault-current screen's "계산" without a window: the system fault level, every
// transformer's secondary bus and every named bus of every transformer, with the bus results
// written back to the bus workbooks as the screen writes them.
//
//   INCOMING <15 results of the 22.9 kV bus>
//   TR       n  <15 results of TR-n's secondary bus>
//   BUS      n  cell  name  <the 15 texts stored in row 0 of the bus page>
//
// A workbook of the calculation that exists but cannot be read stops it before any file is
// written; a workbook that does not take its results fails the run, and then none of them
// changes. Either prints no result line and one line on stderr naming the workbooks. A list that holds more rows than it takes
// (lines, incoming cables, motors, cables, a bus page's cables) is computed on its first
// kMaxListRows rows and named in a warning line. Every stored input the run cannot read (a
// design condition of the project file, a cell of "_80" or of a bus page) is named in a
// warning line of its own; what rests on it prints "-".
#include "calccommand.h"

#include "app/core/sevrin.h"
#include "fault/core/buspages.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultvalues.h"

#include <QStringList>

namespace {

QStringList Results(const fault::BusView& v)
{
    QStringList fields;
    for (const QString& t : v.Results)
        fields << t;
    return fields;
}

int Fail(CalcContext& ctx, const fault::FaultStoreOutcome& outcome)
{
    // The screen's words for its "계산", on one line.
    ctx.err << fault::FaultStoreMessage(outcome, true).replace(QLatin1Char('\n'), QLatin1Char(' '))
            << '\n';
    return 1;
}

int RunFault(CalcContext& ctx)
{
    fault::FaultBusPages pages;
    const fault::FaultRun run = fault::RunFaultCalculation(theApp, pages);
    if (!run.outcome.ok())
        return Fail(ctx, run.outcome);
    // A list past its limit was computed on its first rows, and one that ends at a row
    // without its key leaves the rows below out: both said, and the run succeeds.
    for (const QString& path : run.beyondLimit)
        WarnRowLimit(ctx, path, fault::kMaxListRows);
    for (const QString& gap : run.gaps)
        WarnRowsLeftOut(ctx, gap);
    for (const fault::RefusedCondition& c : run.refusedConditions)
        ctx.err << fault::RefusedConditionMessage(theApp.ProjectPathTable.CurrentProjectPath, c)
                << '\n';
    WarnRefusedInputs(ctx, run.refusedInputs);

    WriteCalcLine(ctx.out, QStringList{QStringLiteral("INCOMING")} + Results(pages.Incoming));
    for (int n = 0; n < fault::kTransformers; ++n) {
        WriteCalcLine(ctx.out, QStringList{QStringLiteral("TR"), QString::number(n + 1)} +
                                   Results(pages.Columns[std::size_t(n)].TransformerCell));
    }
    for (const fault::StoredBus& bus : run.buses) {
        QStringList fields{QStringLiteral("BUS"), QString::number(bus.transformer + 1),
                           QString::number(bus.page + 1), bus.name};
        for (const QString& t : bus.results)
            fields << t;
        WriteCalcLine(ctx.out, fields);
    }
    return 0;
}

const CalcCommandRegistrar reg("fault", &RunFault);

}  // namespace
