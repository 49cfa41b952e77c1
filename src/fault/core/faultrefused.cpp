// Naming the stored inputs the fault calculation refuses.
#include "fault/core/faultrefused.h"

#include "app/core/companionrows.h"
#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "fault/core/buspages.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultinputs.h"
#include "loads/core/conditiontable.h"
#include "platform/xlsxbook.h"

#include <QStringList>

namespace fault {

namespace {

using companion::WorkbookAccess;
using Mode = companion::WorkbookAccess::Mode;

// Pairs a workbook path with one of its sheets so that every refused cell reported from it carries
// the path, the sheet's name, the row, the column, the caption and the cell's current text. Both
// members are references, so a SheetRef must not outlive the path string or the sheet it was built
// from.
struct SheetRef
{
    const QString& path;
    const Sheet& sheet;

    // Reads the cell's text from the sheet now, so the message shows what is stored and not what
    // the calculation made of it.
    RefusedInput at(int row, int col, const QString& caption) const
    {
        return {path, sheet.name(), row, col, caption, companion::CellText(sheet, row, col)};
    }
    // The cell of `rule`'s column in `row`, named by its caption.
    RefusedInput at(int row, const ColumnRule& rule) const
    {
        return at(row, rule.column, rule.captionText());
    }
};

// A cell counts as refused only when its column rule's reader flags the text as refused. Whether
// an empty cell passes is left to that rule.
bool Refused(const ColumnRule& rule, const RefusedInput& cell)
{
    return ReadColumn(rule, cell.text).refused;
}

// The sheet index picks the list shape, so only rows the list takes are read. Each row is checked
// in the four percent-impedance columns, and each refused one is reported on its own.
void RefusedPercentRows(const SheetRef& s, int sheet, std::vector<RefusedInput>& out)
{
    const int rows = companion::ListedRows(s.sheet, companion::FaultDataList(sheet));
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < 4; ++i) {
            const RefusedInput cell = s.at(r, LinePercentColumn(i));
            if (Refused(LinePercentColumn(i), cell))
                out.push_back(cell);
        }
    }
}

// Row k of the transformer sheet is transformer k. Its first 16 cells are read once, both to tell
// whether the row holds a transformer at all and to get the capacity text used for the
// impedance-table lookup.
void RefusedTransformerRows(CSevrinApp& app, const SheetRef& s, std::vector<RefusedInput>& out)
{
    using T = TransformerCell;
    for (int k = 0; k < kTransformers; ++k) {
        std::array<QString, 16> row;
        companion::ReadCells(s.sheet, k, 0, row.data(), int(row.size()));
        if (!HasTransformer(row))
            continue;
        // Stays true only while capacity, %Z and voltage are all readable. A refused NGR does not
        // clear it, because RT and XT are not derived from the NGR.
        bool inputs = true;
        for (T c : {T::Capacity, T::PercentZ, T::Voltage}) {
            const RefusedInput cell = s.at(k, TransformerColumn(c));
            if (Refused(TransformerColumn(c), cell)) {
                out.push_back(cell);
                inputs = false;
            }
        }
        // The NGR is reported on its own and never stops the RT/XT check below.
        if (const RefusedInput ngr = s.at(k, TransformerColumn(T::Ngr)); Refused(TransformerColumn(T::Ngr), ngr))
            out.push_back(ngr);
        // The impedances were derived from these three at "수정": an input refused above is
        // their cause, said once.
        if (!inputs)
            continue;
        const RefusedInput rt = s.at(k, TransformerColumn(T::Rt));
        const RefusedInput xt = s.at(k, TransformerColumn(T::Xt));
        const bool rtRefused = Refused(TransformerColumn(T::Rt), rt);
        const bool xtRefused = Refused(TransformerColumn(T::Xt), xt);
        // Both impedances readable: nothing more to say for this transformer.
        if (!rtRefused && !xtRefused)
            continue;
        // A capacity the transformer impedance table has no X/R for gives no impedance.
        const double pt = FaultCellValue(TransformerColumn(T::Capacity), row[1]);
        // When the "TRIMP" table has no entry for this capacity, the capacity cell is named
        // instead of RT or XT, since a missing table entry is why they have no value. The loop
        // then moves on, so at most one cell is named for that cause.
        if (IsNoValue(app.VLookup(pt, QStringLiteral("TRIMP"), 3))) {
            out.push_back(s.at(k, TransformerColumn(T::Capacity)));
            continue;
        }
        if (rtRefused)
            out.push_back(rt);
        if (xtRefused)
            out.push_back(xt);
    }
}

// Whether the R, X and pole cells are refused is decided together by ReadMotorContribution. A none
// beside a figure counts as refused, and a pole count only matters on a row with a contribution.
// Refused cells are added in the order pole, R, X.
void RefusedMotorRows(const SheetRef& s, int sheet, std::vector<RefusedInput>& out)
{
    const int rows = companion::ListedRows(s.sheet, companion::FaultDataList(sheet));
    const ColumnRule& r = MotorContributionColumn(false);
    const ColumnRule& x = MotorContributionColumn(true);
    const ColumnRule& pole = MotorColumn(MotorCell::Pole);
    for (int k = 0; k < rows; ++k) {
        const RefusedInput rCell = s.at(k, r);
        const RefusedInput xCell = s.at(k, x);
        const RefusedInput poleCell = s.at(k, pole);
        const MotorContribution m = ReadMotorContribution(rCell.text, xCell.text, poleCell.text);
        if (m.poleRefused)
            out.push_back(poleCell);
        if (m.rRefused)
            out.push_back(rCell);
        if (m.xRefused)
            out.push_back(xCell);
    }
}

// The feeder cables of sheet 8: a count the row's impedances rest on that is refused.
void RefusedCableRows(const SheetRef& s, std::vector<RefusedInput>& out)
{
    const int rows = companion::ListedRows(s.sheet, companion::FaultDataList(CableSheet));
    for (int k = 0; k < rows; ++k) {
        // The count column depends on the cable type text in column 5 of the row.
        // StoredCountRefused reports a count only when one is given and cannot be read.
        const ColumnRule& count = CableCountColumn(companion::CellText(s.sheet, k, 5));
        if (const RefusedInput cell = s.at(k, count); StoredCountRefused(count, cell.text))
            out.push_back(cell);
    }
}

// Opens one bus workbook read-only and scans every sheet in it. A workbook that cannot be opened
// adds nothing.
void RefusedBusPages(const QString& path, std::vector<RefusedInput>& out)
{
    WorkbookAccess wb(path, Mode::Read);
    if (!wb.ok())
        return;
    using companion::kBusCableList;
    for (int p = 0; p < wb.book().sheetCount(); ++p) {
        const Sheet* sheet = wb.sheet(p);
        if (!sheet)
            continue;
        const SheetRef s{path, *sheet};
        const int rows = companion::ListedRows(*sheet, kBusCableList);
        for (int k = 0; k < rows; ++k) {
            // The list index k is turned into the sheet row where that cable is stored.
            const int r = kBusCableList.sheetRow(k);
            // The cable's impedances rest on its count (one column left of the cable row's):
            // a refused count is their cause, said once.
            const ColumnRule& count = CableCountColumn(companion::CellText(*sheet, r, 4));
            // The count is read one column left of the rule's own column, but the rule's caption
            // still names it in the message.
            const RefusedInput countCell = s.at(r, count.column - 1, count.captionText());
            // A refused count is the cause of every impedance on that row, so the row's R20, R250
            // and X cells are not also reported.
            if (StoredCountRefused(count, countCell.text)) {
                out.push_back(countCell);
                continue;
            }
            for (int col : {int(BusR20), int(BusR250), int(BusX)}) {
                const RefusedInput cell = s.at(r, BusCableColumn(col));
                if (Refused(BusCableColumn(col), cell))
                    out.push_back(cell);
            }
        }
    }
}

}  // namespace

// Reports in workbook order: line, incoming cable, transformer, one motor sheet per transformer,
// then the feeder cables. The inner braces end the workbook access before the list is returned. A
// workbook that cannot be read gives an empty list.
std::vector<RefusedInput> RefusedFaultDataInputs(CSevrinApp& app)
{
    std::vector<RefusedInput> out;
    {
        const QString path = app.CompanionPath(CSevrinApp::FaultDataWorkbook);
        WorkbookAccess wb(path, Mode::Read);
        if (wb.ok()) {
            // The sheet index is passed along so that each sheet is read with its own list shape.
            for (int sheet : {int(LineSheet), int(IncomingCableSheet)}) {
                if (const Sheet* s = wb.sheet(sheet))
                    RefusedPercentRows({path, *s}, sheet, out);
            }
            if (const Sheet* s = wb.sheet(TransformerSheet))
                RefusedTransformerRows(app, {path, *s}, out);
            for (int k = 0; k < kTransformers; ++k) {
                if (const Sheet* s = wb.sheet(FirstMotorSheet + k))
                    RefusedMotorRows({path, *s}, FirstMotorSheet + k, out);
            }
            if (const Sheet* s = wb.sheet(CableSheet))
                RefusedCableRows({path, *s}, out);
        }
    }
    return out;
}

// A negative transformer takes all bus workbooks. A non-negative value matches only that index, so
// a value of kTransformers or above gives an empty list.
std::vector<RefusedInput> RefusedBusPageInputs(const CSevrinApp& app, int transformer)
{
    std::vector<RefusedInput> out;
    for (int n = 0; n < kTransformers; ++n) {
        if (transformer < 0 || transformer == n)
            RefusedBusPages(app.BusWorkbookPath(n), out);
    }
    return out;
}

// Data-workbook cells come first; the bus-page entries are moved onto the end, since the temporary
// list is not used again.
std::vector<RefusedInput> RefusedFaultInputs(CSevrinApp& app)
{
    std::vector<RefusedInput> out = RefusedFaultDataInputs(app);
    for (RefusedInput& input : RefusedBusPageInputs(app))
        out.push_back(std::move(input));
    return out;
}

std::vector<RefusedCondition> RefusedFaultConditions(const CSevrinApp& app)
{
    std::vector<RefusedCondition> out;
    for (const FaultInput& f : FaultInputTable()) {
        // Only computed entries of the fault input table are checked. An entry is refused when
        // FaultInputValue gives no value for it, and its stored text is shown as is.
        if (f.computed && !FaultInputValue(app, f.id))
            out.push_back({QLatin1String(f.section), QLatin1String(f.key), QString::fromUtf16(f.caption),
                           FaultInputText(app, f.id)});
    }
    // The breaker's instantaneous time is a design condition of the panel boards.
    const DesignCondition& trip = DesignConditionOf(ConditionId::ConductorTripTime);
    // The trip time lives in the loads condition table rather than the fault input table, so it is
    // checked separately after the table loop.
    if (!ConditionValue(app, trip.id))
        out.push_back({QLatin1String(trip.section), QLatin1String(trip.key), QString::fromUtf16(trip.caption),
                       ConditionStoredText(app, trip.id)});
    return out;
}

QString RefusedConditionMessage(const QString& projectPath, const RefusedCondition& c)
{
    // Forwards to the global function of the same name; the leading :: keeps this from calling
    // itself.
    return ::RefusedConditionMessage(projectPath, c.section, c.key, c.caption, c.text);
}

QStringList RefusedFaultMessages(CSevrinApp& app, bool busPages)
{
    QStringList said;
    // The project path is used only in the design-condition messages. Cell messages carry their
    // own workbook path.
    const QString& project = app.ProjectPathTable.CurrentProjectPath;
    for (const RefusedCondition& c : RefusedFaultConditions(app))
        said << RefusedConditionMessage(project, c);
    // With busPages false, only the "_80" cells are named and the bus workbooks are not opened.
    for (const RefusedInput& input : busPages ? RefusedFaultInputs(app) : RefusedFaultDataInputs(app))
        said << RefusedInputMessage(input);
    return said;
}

}  // namespace fault
