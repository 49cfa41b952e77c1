// Naming the stored inputs the fault calculation refuses.
#include "fault/core/faultrefused.h"

#include "app/core/companionrows.h"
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

// A cell read as QuantityOr reads it: empty and "-" have no value.
bool RefusedValue(const QString& text, QuantitySign sign)
{
    return IsNoValue(QuantityOr(text, sign));
}

// A cell read as CellQuantity reads it: empty and "-" are 0.
bool RefusedEntry(const QString& text, QuantitySign sign)
{
    return IsNoValue(CellQuantity(text, sign, 0.0));
}

struct SheetRef
{
    const QString& path;
    const Sheet& sheet;

    RefusedInput at(int row, int col, const QString& caption) const
    {
        return {path, sheet.name(), row, col, caption, companion::CellText(sheet, row, col)};
    }
};

void RefusedPercentRows(const SheetRef& s, int sheet, std::vector<RefusedInput>& out)
{
    static const QString captions[4] = {QStringLiteral("%R1"), QStringLiteral("%X1"),
                                        QStringLiteral("%R0"), QStringLiteral("%X0")};
    const int rows = companion::ListedRows(s.sheet, companion::FaultDataList(sheet));
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < 4; ++i) {
            const RefusedInput cell = s.at(r, 8 + i, captions[i]);
            if (RefusedValue(cell.text, QuantitySign::NonNegative))
                out.push_back(cell);
        }
    }
}

void RefusedTransformerRows(CSevrinApp& app, const SheetRef& s, std::vector<RefusedInput>& out)
{
    for (int k = 0; k < kTransformers; ++k) {
        std::array<QString, 16> row;
        companion::ReadCells(s.sheet, k, 0, row.data(), int(row.size()));
        if (!HasTransformer(row))
            continue;
        const RefusedInput capacity = s.at(k, 1, QStringLiteral("용량 (PT[kVA])"));
        const RefusedInput z = s.at(k, 2, QStringLiteral("%임피던스 (%Z [%])"));
        const RefusedInput kv = s.at(k, 4, QStringLiteral("2차전압 (V[kV])"));
        const RefusedInput ngr = s.at(k, 7, QStringLiteral("NGR [Ω]"));
        bool inputs = true;
        for (const RefusedInput* cell : {&capacity, &z, &kv}) {
            if (RefusedValue(cell->text, QuantitySign::Positive)) {
                out.push_back(*cell);
                inputs = false;
            }
        }
        if (RefusedEntry(ngr.text, QuantitySign::NonNegative))
            out.push_back(ngr);
        // The impedances were derived from these three at "수정": an input refused above is
        // their cause, said once.
        if (!inputs)
            continue;
        const RefusedInput rt = s.at(k, 10, QStringLiteral("RT [Ω]"));
        const RefusedInput xt = s.at(k, 11, QStringLiteral("XT [Ω]"));
        const bool rtRefused = RefusedValue(rt.text, QuantitySign::NonNegative);
        const bool xtRefused = RefusedValue(xt.text, QuantitySign::NonNegative);
        if (!rtRefused && !xtRefused)
            continue;
        // A capacity the transformer impedance table has no X/R for gives no impedance.
        const double pt = QuantityOr(capacity.text, QuantitySign::Positive);
        if (IsNoValue(app.VLookup(pt, QStringLiteral("TRIMP"), 3))) {
            out.push_back(capacity);
            continue;
        }
        if (rtRefused)
            out.push_back(rt);
        if (xtRefused)
            out.push_back(xt);
    }
}

void RefusedMotorRows(const SheetRef& s, int sheet, std::vector<RefusedInput>& out)
{
    const int rows = companion::ListedRows(s.sheet, companion::FaultDataList(sheet));
    for (int r = 0; r < rows; ++r) {
        for (const auto& [col, caption] : {std::pair{24, QStringLiteral("1/Rm")},
                                           std::pair{26, QStringLiteral("1/Xm")}}) {
            const RefusedInput cell = s.at(r, col, caption);
            if (RefusedEntry(cell.text, QuantitySign::NonNegative))
                out.push_back(cell);
        }
    }
}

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
            const int r = kBusCableList.sheetRow(k);
            for (const auto& [col, caption] :
                 {std::pair{int(BusR20), QStringLiteral("R20 [Ω]")},
                  std::pair{int(BusR250), QStringLiteral("R250 [Ω]")},
                  std::pair{int(BusX), QStringLiteral("X [Ω]")}}) {
                const RefusedInput cell = s.at(r, col, caption);
                if (RefusedValue(cell.text, QuantitySign::NonNegative))
                    out.push_back(cell);
            }
        }
    }
}

}  // namespace

std::vector<RefusedInput> RefusedFaultDataInputs(CSevrinApp& app)
{
    std::vector<RefusedInput> out;
    {
        const QString path = app.CompanionPath(CSevrinApp::FaultDataWorkbook);
        WorkbookAccess wb(path, Mode::Read);
        if (wb.ok()) {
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
        }
    }
    return out;
}

std::vector<RefusedInput> RefusedBusPageInputs(const CSevrinApp& app, int transformer)
{
    std::vector<RefusedInput> out;
    for (int n = 0; n < kTransformers; ++n) {
        if (transformer < 0 || transformer == n)
            RefusedBusPages(app.BusWorkbookPath(n), out);
    }
    return out;
}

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
        if (f.computed && !FaultInputValue(app, f.id))
            out.push_back({QLatin1String(f.section), QLatin1String(f.key), QString::fromUtf16(f.caption),
                           FaultInputText(app, f.id)});
    }
    // The breaker's instantaneous time is a design condition of the panel boards.
    const DesignCondition& trip = DesignConditionOf(ConditionId::ConductorTripTime);
    if (!ConditionValue(app, trip.id))
        out.push_back({QLatin1String(trip.section), QLatin1String(trip.key), QString::fromUtf16(trip.caption),
                       ConditionStoredText(app, trip.id)});
    return out;
}

QString RefusedConditionMessage(const QString& projectPath, const RefusedCondition& c)
{
    return ::RefusedConditionMessage(projectPath, c.section, c.key, c.caption, c.text);
}

QStringList RefusedFaultMessages(CSevrinApp& app, bool busPages)
{
    QStringList said;
    const QString& project = app.ProjectPathTable.CurrentProjectPath;
    for (const RefusedCondition& c : RefusedFaultConditions(app))
        said << RefusedConditionMessage(project, c);
    for (const RefusedInput& input : busPages ? RefusedFaultInputs(app) : RefusedFaultDataInputs(app))
        said << RefusedInputMessage(input);
    return said;
}

}  // namespace fault
