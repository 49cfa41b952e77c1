// sevrin-calc boards: for each panel board of "_20" in order, recomputes its circuit rows from
// their own inputs (calculated rows and placeholders; closing rows with their group's load;
// subtotal lines and linked panels as stored) and then the board as "계산" does, at the board's
// stored demand factor (the project's when the board has none yet, stored as the board's
// unless it cannot be read). Rows and results are written back. Every stored input that cannot
// be read (a circuit's 용량, 수량, Ph, 거리, breaker type, P, conductor type, method or ISMIN, the
// 용량 or 수량 of a row a closing row carries, a linked panel's load, the board's demand factor,
// a design condition the circuits read, the board's voltage) is said in a warning line naming
// its cell; what rests on it prints "-", the board's totals too where it enters them. A closing
// row computed without a load keeps its stored 소계, the group's load the next run reads; a row
// holding only a blank key is a line carrying no load, inside a group too. A circuit whose
// current lies beyond its breaker table, or whose IB or rating lies beyond its conductor
// table, is said in a line naming its row and the table. Prints per circuit "CIRCUIT", the board name and the row's 60 texts, then
// "BOARD", the board name and the 13 items of the board record. Stored quantities (inputs,
// and the figures of rows kept as stored) are printed through the strict reader: one that is
// no number in its range prints "-", never as a figure. The workbook is saved once, after the
// last board.
#include "calccommand.h"

#include "app/core/companionworkbook.h"
#include "app/core/listshape.h"
#include "app/core/sevrin.h"
#include "platform/paths.h"
#include "cable/core/cableapp.h"
#include "loads/core/boardschedule.h"
#include "loads/core/boardcircuitinputs.h"
#include "loads/core/branchcircuit.h"
#include "app/core/quantity.h"
#include "platform/xlsxbook.h"

namespace {

// A circuit cell as printed: the quantity columns through the strict reader; NO. as a label;
// names, kinds, verdicts, breaker and conductor texts as they stand.
QString CircuitCell(const CircuitCells& row, int c)
{
    const QString& text = row[std::size_t(c)];
    if (c == CcNo)
        return LabelText(text);  // a label; a number the program would refuse prints "-"
    // ISMIN (blanks are none given, as an empty cell) and P (a count none of the form's
    // choices, "5" or "3.0", is no count) by their column's rule: "-" when refused.
    if (c == CcIsMin || c == CcPoles) {
        const InputValue v = ReadColumn(
            CircuitInputColumnOf(c == CcIsMin ? CircuitInput::IsMin : CircuitInput::Poles), text);
        return text.isEmpty() || !v.refused ? text : QStringLiteral("-");
    }
    // 수량 is a count: "1.5" is none.
    if (c == CcQuantity && ReadColumn(CircuitInputColumnOf(CircuitInput::Quantity), text).refused)
        return text.isEmpty() ? text : QStringLiteral("-");
    // 2..10 but the phase: loads, currents, length; 13..15 the ratings; 19 the size;
    // 22..29 the size criteria; 32..44 the breaker checks; 46..58 IZ and the voltage drop.
    const bool quantity = (c >= CcUnitLoad && c <= CcLength && c != CcPhase) ||
                          (c >= CcAf && c <= CcAtb) || c == CcSize || (c >= 22 && c <= 29) ||
                          (c >= 32 && c <= 44) || (c >= 46 && c <= 58);
    return quantity ? QuantityText(text, QuantitySign::NonNegative) : text;
}

// The demand factor board `record` is computed at: its own, or the project's where it has none
// (empty or blanks). The project's is stored as the board's own unless it cannot be read: the
// next run would then read that text as the board's, and name a cell nobody typed.
struct BoardFactor
{
    bool project = false;
    QString used;
    QString own;      // the board's cell as it stood
    bool keepOwn = false;
};

BoardFactor DemandFactorOf(CSevrinApp& app, const QString& ownCell)
{
    BoardFactor f;
    f.project = IsOpenEntry(ownCell);
    f.used = f.project ? app.CabinetSizingBlock.DemandFactorPct() : ownCell;
    f.own = ownCell;
    f.keepOwn = f.project && !RefusedProjectDemandFactor(app).isEmpty();
    return f;
}

// Recomputes board `b`'s circuits `rows` from their inputs and stores each; `stored` gets the
// rows as stored, which the board's totals are computed from. Appends to `beyondTables` the
// rows whose current lies beyond a table. False after a line on ctx.err.
bool RecalcBoardCircuits(CalcContext& ctx, const QString& path, int b, const QString& name,
                         std::vector<CircuitCells>& rows, std::vector<CircuitCells>& stored,
                         const BranchCircuitConditions& cond, CableLookup& lookup,
                         QStringList& beyondTables)
{
    stored = rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!IsRecomputedCircuit(rows[i]))
            continue;
        const int sheetRow = companion::kCircuitList.sheetRow(int(i));
        if (const BreakerBeyondTable t = RecalcStoredCircuitRow(rows, i, cond, lookup); t.beyond())
            beyondTables << BreakerBeyondTableMessage(path, name, sheetRow, t);
        else if (t.conductorBeyond())
            beyondTables << ConductorBeyondTableMessage(path, name, sheetRow, t);
        // Printed as computed; a closing row's group load that could not be computed with
        // stays stored for the next run.
        stored[i] = CircuitRowToStore(rows[i], stored[i]);
        theApp.CabinetSizingBlock.CircuitRow = stored[i];
        if (!theApp.WriteCircuitRow(b, int(i), false)) {
            SayNotStored(ctx, BoardNotStoredText(), path);
            return false;
        }
    }
    return true;
}

// A voltage, circuits and a demand factor that cannot be read print "-", and so do the board's
// totals they enter: each said on its own line, in the sheet's order. The project's demand
// factor is said with every board that takes it; the run says it once (CalcDiagnostics).
void SayBoardRefusals(CalcContext& ctx, const QString& path, const QString& name,
                      const QString& voltage, const std::vector<RefusedInput>& refusedCircuits,
                      const QStringList& beyondTables, const BoardFactor& factor)
{
    WarnRefusedInputs(ctx, RefusedBoardVoltage(path, name, voltage));
    WarnRefusedInputs(ctx, refusedCircuits);
    for (const QString& line : beyondTables)
        ctx.err << line << '\n';
    if (!factor.project)
        WarnRefusedInputs(ctx, RefusedBoardDemandFactor(path, name, factor.used));
    else if (const QString refused = RefusedProjectDemandFactor(theApp); !refused.isEmpty())
        ctx.err << refused << '\n';
}

// The board's lines: one "CIRCUIT" per row, then "BOARD" with its record.
void PrintBoard(CalcContext& ctx, const QString& name, const std::vector<CircuitCells>& rows,
                const QString& demandFactor)
{
    QStringList fields;
    for (const CircuitCells& row : rows) {
        fields = {QStringLiteral("CIRCUIT"), name};
        for (int c = 0; c < kCircuitColumnCount; ++c)
            fields.append(CircuitCell(row, c));
        WriteCalcLine(ctx.out, fields);
    }
    fields = {QStringLiteral("BOARD"), name};
    const auto& record = theApp.CabinetSizingBlock.PanelBoardRecord();
    for (const QString& item : record)
        fields.append(item);
    // The voltage as its rule reads it: one refused (also an empty cell) prints "-".
    if (ReadColumn(BoardVoltageRule(), record[4]).refused)
        fields[2 + 4] = QStringLiteral("-");
    fields[2 + 8] = QuantityText(demandFactor, QuantitySign::NonNegative);  // demand factor, %
    WriteCalcLine(ctx.out, fields);
}

// Recomputes and stores every board within the caller's batch; false after a line on ctx.err.
bool RecalcBoards(CalcContext& ctx, const QString& path, int boards)
{
    const BranchCircuitConditions cond = BranchCircuitConditionsFromApp(theApp);
    AppCableLookup lookup(theApp);
    auto& record = theApp.CabinetSizingBlock.PanelBoardRecord();
    for (int b = 0; b < boards; ++b) {
        std::vector<CircuitCells> rows;
        if (!theApp.ReadPanelBoardSheet(b) || !ReadBoardCircuits(theApp, b, rows)) {
            SayUnreadable(ctx, path);
            return false;
        }
        WarnRowsLeftOut(ctx, BoardCircuitsLeftOut(theApp, b, int(rows.size())));
        // With each board whose circuits are sized with it; the run says each once.
        for (const QString& condition : RefusedBranchCircuitConditions(theApp, rows))
            ctx.err << condition << '\n';
        const QString name = record[0];
        const QString voltage = record[4];
        const BoardFactor factor = DemandFactorOf(theApp, record[8]);
        // Judged as the inputs stood before the run: what it writes is never a refused input.
        const std::vector<RefusedInput> refusedCircuits = RefusedCircuitInputs(path, name, rows, true);
        // A current beyond its breaker table leaves the row and the board's totals "-".
        QStringList beyondTables;
        std::vector<CircuitCells> stored;
        if (!RecalcBoardCircuits(ctx, path, b, name, rows, stored, cond, lookup, beyondTables))
            return false;
        // Every circuit is computed and stored: the board is computed from them as stored,
        // with nothing left to compute again.
        if (!StorePanelBoardTotals(theApp, b, name, stored, factor.used, factor.keepOwn ? &factor.own : nullptr)) {
            SayNotStored(ctx, BoardNotStoredText(), path);
            return false;
        }
        SayBoardRefusals(ctx, path, name, voltage, refusedCircuits, beyondTables, factor);
        PrintBoard(ctx, name, rows, factor.used);
    }
    return true;
}

int RunBoards(CalcContext& ctx)
{
    const QString path = theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook);
    if (!FileExists(path))
        return 0;  // no panel boards yet
    int boards = 0;
    {
        companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
        if (!wb.ok()) {
            SayUnreadable(ctx, path);
            return 1;
        }
        boards = wb.book().sheetCount();
    }

    // One save for the whole run, after the last board; a failure on the way stores nothing.
    WarnUnreadableFeeders(ctx);
    CompanionBatch batch;
    if (!RecalcBoards(ctx, path, boards)) {
        batch.discard();
        return 1;
    }
    if (!batch.finish()) {
        SayNotStored(ctx, BoardNotStoredText(), path);
        return 1;
    }
    return 0;
}

const CalcCommandRegistrar reg("boards", &RunBoards);

}  // namespace
