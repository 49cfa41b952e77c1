#include "loads/core/boardschedule.h"

#include "app/core/calcutil.h"
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "loads/core/boardcircuitinputs.h"
#include "loads/core/designconditions.h"
#include "loads/core/mccpanel.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableschedule.h"
#include "app/core/companionworkbook.h"
#include "app/core/quantity.h"
#include "platform/xlsxbook.h"

#include <cmath>
#include <limits>

namespace {

using companion::kCircuitList;
static_assert(kCircuitList.keyCol == CcName);
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPhaseVolt = 220.0;  // every phase current, whatever the board's voltage
constexpr double kMainKv = 0.38;      // the main current, whatever the supply type
constexpr int kLinkedScanLimit = 100;


// A stored phase load: "" and "-" mark a phase the circuit does not load. Any other text that
// is no number of at least 0 (nan, inf, 1e308, a negative load) is NaN, so the board's sums
// become no value instead of silently leaving that load out.
double PhaseCell(const QString& text)
{
    const InputValue v = ReadColumn(CircuitInputColumnOf(CircuitInput::L1), text);
    return v.given ? CircuitInputNumber(v) : 0.0;
}

bool IsFaultCurrent(double ka)
{
    return IsPrintable(ka) && ka > 0.0;
}

QString Fixed(double v, int decimals)
{
    return IsPrintable(v) && !IsNoValue(v) ? FormatFixed(v, decimals) : QStringLiteral("-");
}

}  // namespace

BoardPhaseLoads SumBoardPhaseLoads(const std::vector<CircuitCells>& rows)
{
    BoardPhaseLoads s;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CircuitCells& row = rows[i];
        if (row[CcName].isEmpty())
            break;
        if (ClassifyCircuitRow(row[CcNo], row[CcSubtotal]) == CircuitRowKind::LinkedPanel) {
            // A fed panel's load must be known: "-" here is a load that could not be read.
            const double third =
                CircuitInputNumber(ReadColumn(CircuitLinkedSubtotalColumn(), row[CcSubtotal])) / 3.0;
            s.l1 += third;
            s.l2 += third;
            s.l3 += third;
            ++s.linkedPanels;
            continue;
        }
        // A circuit that could not be computed (its load or its current "-": a closing row
        // keeps its group's load stored) carries a load nobody knows, and so does a closing
        // row whose group holds a load that cannot be read; one whose phase or pole count is
        // refused a load on no phase anybody knows.
        if (IsStoredKey(row[CcSubtotal], QLatin1String("-")) || CircuitLoadRefused(row) ||
            (IsRecomputedCircuit(row) && IsStoredKey(row[CcIb], QLatin1String("-"))) ||
            GroupLoadUnreadable(rows, i)) {
            s.l1 = s.l2 = s.l3 = NO_VALUE;
            continue;
        }
        s.l1 += PhaseCell(row[CcL1]);
        s.l2 += PhaseCell(row[CcL2]);
        s.l3 += PhaseCell(row[CcL3]);
    }
    return s;
}

namespace {

// What a refused cell of a circuit holds, as the circuit form and list name it.
QString CircuitCaption(int col, const QString& cell)
{
    const QString caption = CircuitRefusalCaption(col, cell);
    return caption.isEmpty() ? QString::fromUtf16(CircuitColumns()[std::size_t(col)].caption) : caption;
}

}  // namespace

std::vector<RefusedInput> RefusedCircuitInputs(const QString& workbook, const QString& boardName,
                                               const std::vector<CircuitCells>& rows,
                                               bool recomputed)
{
    std::vector<RefusedInput> refused;
    const std::vector<int> carriers = CarryingClosingRows(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CircuitCells& row = rows[i];
        if (row[CcName].isEmpty())
            break;
        // A blank key alone holds no input: a line carrying no load, wherever it stands.
        if (HoldsNothing(row))
            continue;
        const bool carried = carriers[i] >= 0;
        for (int c : RefusedCircuitColumns(row, recomputed)) {
            // A group's 용량 or 수량 enters only the closing row that carries it: with none
            // below, no figure rests on it.
            if (!carried && (c == CcUnitLoad || c == CcQuantity) &&
                ClassifyCircuitRow(row[CcNo], row[CcSubtotal]) == CircuitRowKind::SubtotalLine)
                continue;
            refused.push_back({workbook, boardName, kCircuitList.sheetRow(int(i)), c,
                               CircuitCaption(c, row[std::size_t(c)]), row[std::size_t(c)],
                               CircuitRefusalTaken(c, row[std::size_t(c)])});
        }
    }
    return refused;
}

std::vector<RefusedInput> RefusedGroupLoadCells(const QString& workbook, const QString& boardName,
                                                const std::vector<QStringList>& rows, int n)
{
    std::vector<RefusedInput> refused;
    for (const auto& [r, c] : UnreadableGroupCells(rows, n)) {
        const QString text = rows[std::size_t(r)].value(c);
        refused.push_back({workbook, boardName, kCircuitList.sheetRow(r), c, CircuitCaption(c, text), text,
                           QStringLiteral("그룹의 부하를 알 수 없어 소계 행을 계산하지도 저장하지도 "
                                          "않았습니다. 이 값을 고친 뒤 다시 하시기 바랍니다.")});
    }
    return refused;
}

const ColumnRule& BoardVoltageRule()
{
    static const ColumnRule rule = ColumnRule::Number(4, u"전압[kV]");
    return rule;
}

std::vector<RefusedInput> RefusedBoardVoltage(const QString& workbook, const QString& boardName,
                                              const QString& voltage)
{
    if (!ReadColumn(BoardVoltageRule(), voltage).refused)
        return {};
    // Element 4 of the board record: row 3, column 0 of its sheet.
    return {{workbook, boardName, 3, 0, BoardVoltageRule().captionText(), voltage}};
}

std::vector<RefusedInput> RefusedBoardDemandFactor(const QString& workbook,
                                                   const QString& boardName,
                                                   const QString& demandFactor)
{
    double v = 0.0;
    if (ReadQuantity(demandFactor, QuantitySign::NonNegative, &v))
        return {};
    // The demand factor is element 8 of the board record: row 1, column 1 of its sheet.
    return {{workbook, boardName, 1, 1, QStringLiteral("수용률[%]"), demandFactor}};
}

QString RefusedProjectDemandFactor(const CSevrinApp& app)
{
    const QString& text = app.CabinetSizingBlock.BoardDemandFactor;
    double v = 0.0;
    if (ReadQuantity(text, QuantitySign::NonNegative, &v))
        return QString();
    return RefusedConditionMessage(app.ProjectPathTable.CurrentProjectPath,
                                   QStringLiteral("Cabinet_Sizing"),
                                   QStringLiteral("IDC_PRO_2_2_EDIT1"), QStringLiteral("수용률[%]"),
                                   text);
}

std::array<QString, 18> CalcBoardTotals(const BoardPhaseLoads& loads, const QString& demandFactor,
                                        const std::array<QString, 4>& mainBreaker)
{
    const double phases[3] = {loads.l1, loads.l2, loads.l3};
    const double total = loads.l1 + loads.l2 + loads.l3;
    // The demand factor strictly, at least 0; otherwise the board has no demand ("-").
    double df = 0.0;
    const double demand = ReadQuantity(demandFactor, QuantitySign::NonNegative, &df)
                              ? total * df / 100.0 / 1000.0  // kVA
                              : NO_VALUE;
    const double mainCurrent = demand / kSqrt3 / kMainKv;
    std::array<QString, 18> t;
    for (int p = 0; p < 3; ++p) {
        t[std::size_t(p)] = Fixed(phases[p], 2);
        t[std::size_t(4 + p)] = Fixed(phases[p] / kPhaseVolt, 2);
        // A board without load has no shares to show.
        t[std::size_t(7 + p)] =
            total > 0 ? Fixed(phases[p] / total * 100.0, 2) + QStringLiteral(" %") : QStringLiteral("-");
    }
    t[3] = Fixed(total, 2);
    t[11] = Fixed(demand, 2);
    t[12] = Fixed(mainCurrent, 0);
    for (int i = 0; i < 4; ++i)
        t[std::size_t(14 + i)] = mainBreaker[std::size_t(i)];
    return t;
}

bool ReadBoardCircuits(CSevrinApp& app, int board, std::vector<CircuitCells>& rows)
{
    rows.clear();
    companion::WorkbookAccess wb(app.CompanionPath(CSevrinApp::PanelBoardWorkbook),
                                 companion::WorkbookAccess::Mode::Read);
    const Sheet* sheet = wb.sheet(board);
    if (!sheet)
        return false;
    rows = companion::ReadListedRows<CircuitCells>(*sheet, kCircuitList);
    return true;
}


QString BoardCircuitsLeftOut(CSevrinApp& app, int board, int listed)
{
    return companion::ListLeftOutMessage(app.CompanionPath(CSevrinApp::PanelBoardWorkbook), board,
                                         kCircuitList, listed);
}

BoardFaultCurrents FindBoardFaultCurrents(CSevrinApp& app, const QString& name)
{
    BoardFaultCurrents f;
    BusFaultIndex buses(app);
    for (int tr = 0; tr < 5; ++tr) {
        const BusFaultIndex::Hit hit = buses.FindEqual(tr, name);
        // A bus found without a value keeps what an earlier transformer gave, or "-"; so does
        // one whose value is no fault current (not above 0, not printable).
        if (hit.hasMaximum && IsFaultCurrent(hit.maximum))
            f.maximum = FormatFixed(hit.maximum, 3);
        if (hit.hasMinimum && IsFaultCurrent(hit.minimum))
            f.minimum = FormatFixed(hit.minimum, 3);
    }
    return f;
}

std::vector<int> RecalcDashedCircuits(std::vector<CircuitCells>& rows, const BranchCircuitConditions& cond,
                                      CableLookup& lookup)
{
    std::vector<int> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CircuitCells stored = rows[i];
        if (stored[CcName].isEmpty())
            break;
        if (!IsRecomputedCircuit(stored))
            continue;
        // Any figure may have been left "-" (the load, the current, the size, the voltage
        // drop...): the row is taken as computed only where one of them computes now. A row
        // whose "-" still rests on a cell or a condition that cannot be read stays as stored,
        // and so does every sound row: figures stored at entry never move.
        RecalcStoredCircuitRow(rows, i, cond, lookup);
        if (StoredDashesComputedNow(stored, rows[i]).empty()) {
            rows[i] = stored;
            continue;
        }
        rows[i] = CircuitRowToStore(rows[i], stored);
        changed.push_back(int(i));
    }
    return changed;
}

bool CalcPanelBoardInApp(CSevrinApp& app, int board, const QString& name,
                         const QString& demandFactor, const QString* storedFactor)
{
    std::vector<CircuitCells> rows;
    if (board < 0 || !ReadBoardCircuits(app, board, rows))
        return false;
    CompanionBatch batch;
    {
        AppCableLookup lookup(app);
        for (int i : RecalcDashedCircuits(rows, BranchCircuitConditionsFromApp(app), lookup)) {
            app.CabinetSizingBlock.CircuitRow = rows[std::size_t(i)];
            if (!app.WriteCircuitRow(board, i, false)) {
                batch.discard();
                return false;
            }
        }
    }
    return batch.commit(StorePanelBoardTotals(app, board, name, rows, demandFactor, storedFactor));
}

bool StorePanelBoardTotals(CSevrinApp& app, int board, const QString& name,
                           const std::vector<CircuitCells>& rows, const QString& demandFactor,
                           const QString* storedFactor)
{
    std::array<QString, 4> breaker;
    app.FindCableScheduleRow(name, breaker);
    auto& b = app.CabinetSizingBlock;
    b.PanelBoardTotals() = CalcBoardTotals(SumBoardPhaseLoads(rows), demandFactor, breaker);
    auto& record = b.PanelBoardRecord();
    const auto& totals = b.PanelBoardTotals();
    record[7] = totals[3];
    record[8] = storedFactor ? *storedFactor : demandFactor;
    record[9] = totals[11];
    record[10] = totals[0];
    record[11] = totals[1];
    record[12] = totals[2];
    // The scan ends on the row after the last circuit, as the store's own sum leaves it.
    b.CircuitRow = rows.size() < std::size_t(kMaxBoardCircuits) ? CircuitCells{} : rows.back();
    return app.WritePanelBoardResults(board);
}

QString CheckBoardName(const QString& name, const std::vector<QString>& names, int except)
{
    if (name.isEmpty())
        return QStringLiteral("분전반명을 입력하시기 바랍니다.");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (int(i) != except && names[i].compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("해당 분전반이 존재합니다. !!!");
    }
    if (!IsValidSheetName(name))
        return QStringLiteral("분전반명 \"%1\"은(는) 사용할 수 없습니다.\n"
                              "31자 이내로, 문자 : \\ / ? * [ ] 없이 입력하시기 바랍니다.")
            .arg(name);
    return QString();
}

LinkedLoads CollectLinkedLoads(CSevrinApp& app, const QString& boardName)
{
    LinkedLoads linked;
    linked.unreadable = UnreadableLoadWorkbooks(app);
    if (!linked.unreadable.isEmpty())
        return linked;
    auto& mcc = app.MotorControlCenterBlock;
    for (int r = 0; r < kLinkedScanLimit; ++r) {
        if (!app.ReadMccPanelSheet(r))
            break;
        if (mcc.MccPanelRecord[3] != boardName)
            continue;
        // A demand that is no number comes as "-", and the board's sums show it.
        const double kva = QuantityOr(mcc.MccPanelRecord[9], QuantitySign::NonNegative);
        linked.rows.push_back(MakeLinkedPanelRow(mcc.MccPanelRecord[0],
                                                 IsNoValue(kva) ? QStringLiteral("-")
                                                                : Fixed(kva * 1000.0, 0)));
        ++linked.mccPanels;
    }
    auto& record = app.CabinetSizingBlock.PanelBoardRecord();
    for (int r = 0; r < kLinkedScanLimit; ++r) {
        if (!app.ReadPanelBoardSheet(r))
            break;
        if (record[3] != boardName)
            continue;
        linked.rows.push_back(
            MakeLinkedPanelRow(record[0], QuantityText(record[7], QuantitySign::NonNegative)));
        ++linked.boards;
    }
    return linked;
}

CircuitSearchResult SearchCircuitMinFaultCurrents(CSevrinApp& app, const QString& boardName,
                                                  std::vector<CircuitCells>& rows,
                                                  const BranchCircuitConditions& cond,
                                                  CableLookup& lookup)
{
    CircuitSearchResult result;
    app.CollectPanelNames();
    BusFaultIndex buses(app);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CircuitCells& row = rows[i];
        if (!IsRecomputedCircuit(row))
            continue;
        const bool panel = app.IsPanelName(row[CcName]);
        BusFaultIndex::Hit hit;
        for (int tr = 0; tr < 5 && !hit.found; ++tr)
            hit = panel ? buses.FindEqual(tr, row[CcName]) : buses.FindContaining(tr, boardName);
        // A bus without a minimum current gives the row nothing to compute with.
        if (!hit.found || !hit.hasMinimum || !IsFaultCurrent(hit.minimum))
            continue;
        const CircuitCells stored = row;
        row[CcIsMin] = FormatFixed(hit.minimum, 3);
        RecalcStoredCircuitRow(rows, i, cond, lookup);
        row = CircuitRowToStore(row, stored);
        result.changed.push_back(int(i));
        (panel ? result.panelMatches : result.generalMatches) += 1;
    }
    return result;
}
