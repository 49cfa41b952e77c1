#include "loads/core/mccpanel.h"
#include "loads/core/conditiontable.h"

#include "app/core/calcutil.h"
#include "app/core/companionrows.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableschedule.h"
#include "library/core/ctratio.h"
#include "loads/core/designconditions.h"
#include "loads/core/largestmotor.h"
#include "loads/core/mccinputs.h"
#include "app/core/quantity.h"
#include "platform/xlsxbook.h"

#include <array>
#include <iterator>
#include <cmath>
#include <limits>

using companion::WorkbookAccess;
using Mode = companion::WorkbookAccess::Mode;

namespace {

using companion::kCableList;
using companion::kMccLoadList;
constexpr int kMaxLinkedSheets = 100;

// Cable schedule columns the panel reads.
enum CableCol {
    CableFrom = 2,
    CableTo = 3,
    CablePoles = 91,
    CableFrame = 96,
    CableTrip = 97,
    CableKa = 102,
    CableVolt = 104,
    CableType = 105,
    CableSq = 106,
    CableCore = 108,
    CableLine = 109,
    CablePe = 110,
    CableConduit = 111,
};


// A stored figure for the sums: "-" and an empty cell (blanks only included) count 0 (a line
// the load does not use, a figure that does not apply). Any other text that is not a number of at least 0 (nan, inf,
// 1e308, a negative load) makes the sum no value: a total that silently left out a load
// would be trusted.
double Sum(const QString& text)
{
    return CellQuantity(text, QuantitySign::NonNegative, 0.0);
}

// A counted row's input load, demand or a line it uses: "-", and an empty cell (one of blanks
// is one), is a load that cannot be given, and the sums it enters have no value either.
double LoadSum(const QString& text)
{
    return QuantityOr(text, QuantitySign::NonNegative);
}

// The caption a refused figure of the totals is named by.
QString FigureCaption(int column)
{
    static const char16_t* const lines[3] = {u"상부하 L1[kVA]", u"상부하 L2[kVA]", u"상부하 L3[kVA]"};
    if (column == MccCol::InputKva)
        return MccInputKvaColumn().captionText();
    if (column == MccCol::DemandKva)
        return MccDemandKvaColumn().captionText();
    if (column >= MccCol::L1 && column <= MccCol::L3)
        return QString::fromUtf16(lines[column - MccCol::L1]);
    return QString::fromUtf16(u"기동전류 IMS[A]");
}

QString Fixed0(double v)
{
    return IsPrintable(v) && !IsNoValue(v) ? FormatFixed(v, 0) : QStringLiteral("-");
}

// A stored text reprinted with `decimals` (and a suffix); "-" when it holds no number.
QString Reprint(const QString& text, int decimals, const QString& suffix = QString())
{
    double v = 0;
    return ReadQuantity(text, QuantitySign::NonNegative, &v) ? FormatFixed(v, decimals) + suffix
                                                             : QStringLiteral("-");
}

// A starting figure of a known largest motor as the panel record stores it: reprinted, or the
// mark of an unknown figure when it holds no number.
QString StoredStartFigure(const QString& text, int decimals, const QString& suffix = QString())
{
    double v = 0;
    return ReadQuantity(text, QuantitySign::NonNegative, &v) ? FormatFixed(v, decimals) + suffix
                                                             : UnknownMotorText();
}

// The input check's refusals of a stored input nothing can read (a load or demand factor that
// holds no quantity, a load given in kW and in kVA, a motor the library does not hold, a kind, spare flag or phase count none
// of its choices, a starting method on a load that is no motor): such a row is computed all
// the same, so that nothing of an earlier calculation is left in it, and shows "-" for what
// rests on the refused input.
bool IsStoredInputRefusal(MccLoadRefusal refusal)
{
    return refusal == MccLoadRefusal::StartMethodNotMotor ||
           refusal == MccLoadRefusal::NoCapacity || refusal == MccLoadRefusal::BothCapacities ||
           refusal == MccLoadRefusal::KwNotPositive ||
           refusal == MccLoadRefusal::KvaNotPositive ||
           refusal == MccLoadRefusal::DemandFactorInvalid ||
           refusal == MccLoadRefusal::MotorNotFound ||
           refusal == MccLoadRefusal::MotorDataIncomplete ||
           refusal == MccLoadRefusal::KindInvalid || refusal == MccLoadRefusal::SpareInvalid ||
           refusal == MccLoadRefusal::PhasesInvalid;
}

// A row that an earlier "계산" stored as shown, "-" for the figures of an input then refused (a
// user motor deleted since), whose inputs the input check now takes (the user motor added
// again, the cell mended): computed again, or it would keep its "-" and the totals theirs.
bool NeedsFiguresAgain(const MccLoadRow& row, const QString& supply, const MotorDataLookup& lookup)
{
    using namespace MccCol;
    // A figure "-", empty or of blanks: none the totals can take.
    const auto noFigure = [&row](int c) {
        return IsOpenEntry(row[std::size_t(c)]) || IsStoredKey(row[std::size_t(c)], QLatin1String("-"));
    };
    if (MayBeMccLinkedRow(row) || (!noFigure(InputKva) && !noFigure(DemandKva)))
        return false;
    const MccLoadRefusal refusal = ValidateMccLoadInput(MccLoadInputOf(row, supply), lookup);
    return refusal == MccLoadRefusal::None || refusal == MccLoadRefusal::SpareInvalid;
}

static_assert(kMccLoadList.keyCol == MccCol::Number &&
              kMccLoadList.width == int(std::tuple_size<MccLoadRow>::value));

}  // namespace

std::vector<MccLoadRow> ReadMccLoadRows(CSevrinApp& app, int panel)
{
    WorkbookAccess wb(app.CompanionPath(CSevrinApp::MccWorkbook), Mode::Read);
    const Sheet* sheet = panel >= 0 ? wb.sheet(panel) : nullptr;
    return sheet ? companion::ReadListedRows<MccLoadRow>(*sheet, kMccLoadList)
                 : std::vector<MccLoadRow>();
}


QString MccLoadRowsLeftOut(CSevrinApp& app, int panel, int listed)
{
    return companion::ListLeftOutMessage(app.CompanionPath(CSevrinApp::MccWorkbook), panel,
                                         kMccLoadList, listed);
}

MccTotalsResult CalcMccPanelTotals(const std::vector<MccLoadRow>& rows, const QString& voltageKv,
                                   const LibTable& ctRatios, const MotorDataLookup& findMotor)
{
    using namespace MccCol;
    double cl = 0, dl = 0, l1 = 0, l2 = 0, l3 = 0;
    int counted = 0;
    const MccLoadRow* largestMotor = nullptr;
    double largestIms = 0;
    double largestDemand = 0;
    bool haveLargestDemand = false;
    // A motor that may be the largest and is not known (its load, motor, kind or phase count
    // refused, its starting current no number): the largest motor is then unknown.
    bool motorUnknown = false;
    MccTotalsResult r;
    std::vector<MccLoadRow>& shown = r.shown;
    std::vector<MccRefusedInputs> refusals;
    shown.reserve(rows.size());
    refusals.reserve(rows.size());
    for (const MccLoadRow& stored : rows) {
        refusals.push_back(RefusedMccInputs(stored, findMotor));
        shown.push_back(MccRowShown(stored, refusals.back()));
    }

    const auto countDemand = [&](double rowDemand) {
        ++counted;
        if (IsNoValue(rowDemand))
            largestDemand = NO_VALUE;
        else if (!haveLargestDemand || rowDemand > largestDemand)
            largestDemand = rowDemand;
        haveLargestDemand = true;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const MccLoadRow& row = shown[i];
        const MccRefusedInputs& refused = refusals[i];
        const QString& spare = row[Spare];
        const bool linked = IsMccLinkedRow(row);
        // The lines the load uses; all three when its kind or phase count is not known.
        const std::array<bool, 3> lines = linked || refused.kind || refused.phases
                                              ? std::array<bool, 3>{true, true, true}
                                              : MccLineUse(row[Kind], row[Phases]);
        if (refused.spare || (refused.kind && !IsStoredKey(spare, QLatin1String("Y")))) {
            // Counted or not, nobody can tell (nor, of a kind none of the choices, how: a fed
            // panel's row counts with an empty flag): every total it would enter has no value,
            // never the smaller sum of leaving it out.
            cl = dl = NO_VALUE;
            l1 = lines[0] ? NO_VALUE : l1;
            l2 = lines[1] ? NO_VALUE : l2;
            l3 = lines[2] ? NO_VALUE : l3;
            countDemand(NO_VALUE);
        } else if (IsStoredKey(spare, QLatin1String("N"))) {
            const double rowDemand = LoadSum(row[DemandKva]);
            cl += LoadSum(row[InputKva]);
            dl += rowDemand;
            // A line the load does not use holds "-"; one it uses and cannot show has no value.
            l1 += lines[0] ? LoadSum(row[L1]) : Sum(row[L1]);
            l2 += lines[1] ? LoadSum(row[L2]) : Sum(row[L2]);
            l3 += lines[2] ? LoadSum(row[L3]) : Sum(row[L3]);
            countDemand(rowDemand);
        } else if (linked && !IsStoredKey(spare, QLatin1String("Y"))) {
            // A fed panel or board: its demand, spread equally over the three lines.
            const MccLinkedLoad load = ReadMccLinkedLoad(row);
            const double rowDemand = load.demand.number.value_or(NO_VALUE);
            cl += load.connected.number.value_or(NO_VALUE);
            dl += rowDemand;
            l1 += rowDemand / 3.0;
            l2 += rowDemand / 3.0;
            l3 += rowDemand / 3.0;
            countDemand(rowDemand);
        }
        // The largest motor: spare motors too (one may be started in place of another). A row
        // whose kind is not known may be a motor, and so may a load of another kind given a
        // starting method (a motor entered under the wrong kind).
        if (linked || (!IsStoredKey(row[Kind], QLatin1String("M")) && !refused.kind && !refused.startMethod))
            continue;
        if (refused.load || refused.motor || refused.kind || refused.phases || refused.startMethod) {
            motorUnknown = true;
            continue;
        }
        double ims = 0;
        if (!ReadQuantity(row[Ims], QuantitySign::NonNegative, &ims)) {
            motorUnknown = true;  // no starting current to rank it by
            continue;
        }
        if (!largestMotor || ims > largestIms) {
            largestMotor = &row;
            largestIms = ims;
        }
    }

    r.counted = counted;
    MccPanelTotalsT& t = r.totals;
    // No counted load has no demand factor to speak of: 0. A total that is no value has none.
    const double df = !std::isfinite(cl) || !std::isfinite(dl) ? NO_VALUE
                      : counted > 0 && cl > 0                  ? dl / cl * 100.0
                                                               : 0.0;
    t[MccTotal::ConnectedKva] = Fixed0(cl);
    t[MccTotal::DemandFactor] = Fixed0(df);
    t[MccTotal::DemandKva] = Fixed0(dl);
    t[MccTotal::L1] = Fixed0(l1);
    t[MccTotal::L2] = Fixed0(l2);
    t[MccTotal::L3] = Fixed0(l3);
    t[MccTotal::MotorWord] = QStringLiteral("기동");
    const MccLoadRow* motor = motorUnknown ? nullptr : largestMotor;
    if (motor) {
        const MccLoadRow& m = *motor;
        t[MccTotal::MotorKw] = Reprint(m[MotorKw], 2);
        t[MccTotal::MotorMethod] = m[MotorMethod];
        t[MccTotal::MotorStartKva] = Reprint(m[MotorStartKva], 0);
        t[MccTotal::MotorStartTime] = Reprint(m[MotorTime], 0, QStringLiteral("s"));
    } else {
        // No motor, or an unknown one: "-" either way on the screen; the record tells them apart.
        for (int i : {MccTotal::MotorKw, MccTotal::MotorMethod, MccTotal::MotorStartKva,
                      MccTotal::MotorStartTime})
            t[std::size_t(i)] = QStringLiteral("-");
    }

    // Main current transformer on the panel's demand current: unknown ("-") with the voltage
    // or the demand.
    const InputValue voltage = ReadColumn(MccPanelVoltageColumn(), voltageKv);
    const double current = voltage.number ? dl / std::sqrt(3.0) / *voltage.number : NO_VALUE;
    t[MccTotal::Ct] = IsPrintable(current) && !IsNoValue(current) ? ChooseCtRatio(ctRatios, current)
                                                                  : QStringLiteral("-");
    // Without the largest load: unknown with the largest motor too, which the feeder starts on
    // top of it.
    t[MccTotal::WithoutLargest] =
        motorUnknown ? QStringLiteral("-") : Fixed0(counted > 0 ? dl - largestDemand : dl);

    // Record items 7 to 19.
    auto& res = r.results;
    res[0] = t[MccTotal::ConnectedKva];
    res[1] = t[MccTotal::DemandFactor];
    res[2] = t[MccTotal::DemandKva];
    LargestMotorStartTexts start = NoMotorStartTexts();
    if (motorUnknown) {
        for (int i = 3; i < 9; ++i)
            res[std::size_t(i)] = UnknownMotorText();
        start = UnknownMotorStartTexts();
    } else if (motor) {
        const MccLoadRow& m = *motor;
        const int cols[6] = {Kw, PowerFactor, Beta, Efficiency, StartPowerFactor, C};
        for (int i = 0; i < 6; ++i)
            res[std::size_t(3 + i)] = QuantityText(m[std::size_t(cols[i])], QuantitySign::Positive);
        // A figure of the known motor that is no number is an unknown figure, never "-", the
        // starting kVA or time of a panel without a motor.
        start.kva = StoredStartFigure(m[MotorStartKva], 0);
        start.time = StoredStartFigure(m[MotorTime], 0, QStringLiteral("s"));
        start.method = t[MccTotal::MotorMethod];
    }
    res[9] = t[MccTotal::WithoutLargest];
    res[10] = start.kva;
    res[11] = start.time;
    res[12] = start.method;
    return r;
}

QString MccRefusedMotorsMessage(const QString& panelName, const std::vector<MccLoadRow>& rows,
                                const MotorDataLookup& findMotor)
{
    // One paragraph for each refusal, in the order the input check makes them; each motor is
    // looked up once.
    constexpr MccLoadRefusal kOrder[] = {MccLoadRefusal::MotorNotFound,
                                         MccLoadRefusal::MotorDataIncomplete};
    std::array<QStringList, std::size(kOrder)> numbers;
    for (const MccLoadRow& row : rows) {
        const MccLoadRefusal refusal = MccMotorRefusal(row, findMotor);
        for (std::size_t k = 0; k < std::size(kOrder); ++k)
            if (refusal == kOrder[k])
                numbers[k] << row[MccCol::Number];
    }
    QString text;
    for (std::size_t k = 0; k < std::size(kOrder); ++k) {
        const MccLoadRefusal refusal = kOrder[k];
        if (numbers[k].isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += MccLoadRefusalText(refusal) + QLatin1Char('\n') +
                QStringLiteral("MCC 분전반 %1의 부하 %2: 계산값과 이 부하가 들어가는 합계는 \"-\"입니다.")
                    .arg(panelName, numbers[k].join(QStringLiteral(", ")));
    }
    return text;
}

std::vector<RefusedInput> MccRefusedInputCells(const QString& workbook, const QString& panelName,
                                               const std::vector<MccLoadRow>& rows,
                                               const MotorDataLookup& findMotor)
{
    using namespace MccCol;
    std::vector<RefusedInput> cells;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const MccLoadRow& row = rows[k];
        const int sheetRow = kMccLoadList.sheetRow(int(k));
        const auto refuse = [&](int col) {
            cells.push_back({workbook, panelName, sheetRow, col, FigureCaption(col), row[std::size_t(col)]});
        };
        const auto unreadable = [&row](int col) {
            double v = 0.0;
            return !ReadQuantity(row[std::size_t(col)], QuantitySign::NonNegative, &v);
        };
        // The input cells are those the row's reader refused, by their column's caption.
        const MccRowInputs inputs = ReadMccRowInputs(row);
        for (int col : inputs.refusedColumns)
            cells.push_back({workbook, panelName, sheetRow, col, MccInputCaption(col),
                             row[std::size_t(col)]});
        if (inputs.linked) {
            // Its input load enters the connected load, its demand the demand.
            if (!inputs.loadRefused)
                for (int col : ReadMccLinkedLoad(row).refusedColumns)
                    refuse(col);
            continue;
        }
        const MccRefusedInputs refused = RefusedMccInputs(row, findMotor);
        if (refused.any())
            continue;  // its figures are "-" for the refused input, said above
        // A row taken whole: a figure the totals read that is no number (a hand edit, a
        // starting current the motor's data leave without a factor), an empty one as in the
        // sums.
        if (IsStoredKey(row[Spare], QLatin1String("N"))) {
            if (unreadable(InputKva))
                refuse(InputKva);
            if (unreadable(DemandKva))
                refuse(DemandKva);
            const std::array<bool, 3> lines = MccLineUse(row[Kind], row[Phases]);
            for (int l = 0; l < 3; ++l)
                if (lines[std::size_t(l)] && unreadable(L1 + l))
                    refuse(L1 + l);
        }
        if (IsStoredKey(row[Kind], QLatin1String("M")) && unreadable(Ims))
            refuse(Ims);
    }
    return cells;
}

void MccConditionsUsed::add(const std::vector<MccLoadRow>& rows)
{
    using namespace MccCol;
    for (const MccLoadRow& row : rows) {
        if (!IsStoredKey(row[Kind], QLatin1String("M")) || IsMccLinkedRow(row))
            continue;
        motors = true;
        reactors = reactors || MccStartMethodOf(row[StartMethod]) == QStringLiteral("리액터");
    }
}

QString MccConditionsRefusedMessage(const CSevrinApp& app, const std::vector<MccLoadRow>& rows)
{
    MccConditionsUsed used;
    used.add(rows);
    return MccConditionsRefusedMessage(app, used);
}

QString MccConditionsRefusedMessage(const CSevrinApp& app, const MccConditionsUsed& used)
{
    // Every motor's starting figures rest on the page's selections and its CT on the CT
    // factor; the reactor motors' starting current and kVA on the tap too.
    using Id = ConditionId;
    std::vector<ConditionId> ids;
    if (used.motors)
        ids = {Id::StartMultiple,    Id::SoftStarterLimit,     Id::InverterLimit,
               Id::MccInrushMultiple, Id::StartTimeDol,        Id::StartTimeStarDelta,
               Id::StartTimeReactor, Id::StartTimeSoftStarter, Id::StartTimeInverter,
               Id::StartPowerFactor};
    if (used.reactors)
        ids.push_back(Id::ReactorTap);
    if (used.motors)
        ids.push_back(Id::CtFactor);
    return ConditionRefusedMessages(app, ids).join(QLatin1Char('\n'));
}

std::vector<RefusedInput> MccRefusedPanelCells(CSevrinApp& app, int panel, const QString& panelName,
                                               const std::vector<MccLoadRow>& rows,
                                               const MotorDataLookup& findMotor)
{
    const QString path = app.CompanionPath(CSevrinApp::MccWorkbook);
    std::vector<RefusedInput> cells;
    {
        WorkbookAccess wb(path, Mode::Read);
        if (const Sheet* sheet = panel >= 0 ? wb.sheet(panel) : nullptr) {
            const ColumnRule& rule = MccPanelVoltageColumn();
            const QString voltage = companion::CellText(*sheet, kMccPanelVoltageSheetRow, rule.column);
            if (ReadColumn(rule, voltage).refused)
                cells.push_back(
                    {path, sheet->name(), kMccPanelVoltageSheetRow, rule.column, rule.captionText(), voltage});
        }
    }
    for (RefusedInput& cell : MccRefusedInputCells(path, panelName, rows, findMotor))
        cells.push_back(std::move(cell));
    return cells;
}

QString MccPanelRefusalsMessage(CSevrinApp& app, int panel, const QString& panelName,
                                const std::vector<MccLoadRow>& rows)
{
    const MotorDataLookup lookup = AppMotorLookup(app);
    QStringList said = {
        MccRefusedMotorsMessage(panelName, rows, lookup),
        RefusedInputsMessage(MccRefusedPanelCells(app, panel, panelName, rows, lookup)),
        MccConditionsRefusedMessage(app, rows),
    };
    said.removeAll(QString());
    return said.join(QLatin1Char('\n'));
}

MccFeeder FindMccFeeder(CSevrinApp& app, const QString& panelName)
{
    MccFeeder f;
    const QString path = app.CompanionPath(CSevrinApp::CableWorkbook);
    WorkbookAccess wb(path, Mode::Read);
    const Sheet* sheet = wb.sheet(0);
    if (!sheet) {
        // A schedule that cannot be read may hold the feeder: unknown, not "no feeder".
        if (!companion::UnreadableMessage(path).isEmpty()) {
            f.found = true;
            f.poles = f.frame = f.trip = f.breakingKa = f.cable = QStringLiteral("-");
        }
        return f;
    }
    const int listed = companion::ListedRows(*sheet, kCableList);
    for (int r = 0; r < listed; ++r) {
        if (companion::CellText(*sheet, kCableList.sheetRow(r), CableTo) != panelName)
            continue;
        // A feeder whose inputs are refused brings no breaker or cable of an earlier run.
        CableRow stored;
        companion::ReadListRow(*sheet, kCableList, r, stored);
        const CableRow shown = StoredCableRowShown(app, stored);
        const auto cell = [&](int c) { return shown[std::size_t(c)]; };
        // "-" (no figure) takes no unit.
        const auto withUnit = [&](int c, const char* unit) {
            const QString text = cell(c);
            return IsStoredKey(text, QLatin1String("-")) ? text : text + QLatin1String(unit);
        };
        f.found = true;
        f.poles = withUnit(CablePoles, "P");
        f.frame = cell(CableFrame);
        f.trip = withUnit(CableTrip, "AT");
        f.breakingKa = cell(CableKa);
        // A feeder without a size has no cable to specify.
        f.cable = IsStoredKey(cell(CableSq), QLatin1String("-"))
                      ? cell(CableSq)
                      : cell(CableVolt) + QLatin1Char(' ') + cell(CableType) + QLatin1Char(' ') +
                            cell(CableSq) + QLatin1Char('/') + cell(CableCore) + QLatin1Char('-') +
                            cell(CableLine) + QStringLiteral(",E-") + cell(CablePe) +
                            QLatin1Char('(') + cell(CableConduit) + QLatin1Char(')');
        break;
    }
    return f;
}

MccFaultCurrents FindMccFaultCurrents(CSevrinApp& app, const QString& panelName)
{
    MccFaultCurrents f;
    for (int tr = 0; tr < 5; ++tr) {
        // A bus page whose value cells are empty leaves the presets: it gives no value.
        double minimum = NO_VALUE;
        double maximum = minimum;
        if (!app.FindBusFaultValues(tr, panelName, minimum, maximum))
            continue;
        // A fault current is above 0; anything else read from a bus page is no value.
        if (IsPrintable(maximum) && maximum > 0.0)
            f.maximum = FormatFixed(maximum, 3);
        if (IsPrintable(minimum) && minimum > 0.0)
            f.minimum = FormatFixed(minimum, 3);
    }
    return f;
}

namespace {

// The totals of the stored rows, stored as the panel's results when `store` is set.
MccPanelCalc PanelResults(CSevrinApp& app, int panel, bool store)
{
    MccPanelCalc c;
    auto& block = app.MotorControlCenterBlock;
    if (!app.ReadMccPanelSheet(panel))
        return c;
    if (!store && block.MccPanelRecord[7].isEmpty())
        return c;
    c.read = true;
    const std::vector<MccLoadRow> rows = ReadMccLoadRows(app, panel);
    const MotorDataLookup lookup = AppMotorLookup(app);
    std::vector<MccLoadRow> taken = rows;
    if (store) {
        const MccLoadConditions cond = MccLoadConditionsOf(app);
        for (MccLoadRow& row : taken)
            if (NeedsFiguresAgain(row, block.MccPanelRecord[5], lookup))
                CalcMccLoadRow(row, cond, lookup);
    }
    const MccTotalsResult t = CalcMccPanelTotals(taken, block.MccPanelRecord[4],
                                                 app.SwitchgearLibBlock.CtRatioTable, lookup);
    c.totals = t.totals;
    if (store) {
        CompanionBatch batch;
        bool ok = true;
        // A row the totals take as refused (a user motor deleted since it was computed) keeps
        // no figure of an earlier run in the workbook either, where the imports would find it;
        // one whose refused input is taken again keeps its figures again.
        // A fed panel's row (or one that may be) is the import's: never written here.
        for (std::size_t k = 0; k < rows.size() && ok; ++k) {
            const MccLoadRow& shown = t.shown[k];
            if (shown == rows[k] || MayBeMccLinkedRow(rows[k]))
                continue;
            block.MccLoadRow = shown;
            ok = app.WriteMccLoadRow(panel, int(k), false);
        }
        for (int i = 0; i < 13; ++i)
            block.MccPanelRecord[std::size_t(7 + i)] = t.results[std::size_t(i)];
        c.stored = batch.commit(ok && app.WriteMccPanelResults(panel));
    }

    const QString name = block.MccPanelRecord[0];
    const MccFeeder feeder = FindMccFeeder(app, name);
    if (feeder.found) {
        c.totals[MccTotal::BreakerPoles] = feeder.poles;
        c.totals[MccTotal::BreakerFrame] = feeder.frame;
        c.totals[MccTotal::BreakerTrip] = feeder.trip;
        c.totals[MccTotal::BreakingKa] = feeder.breakingKa;
        c.totals[MccTotal::Cable] = feeder.cable;
    }
    block.MccPanelTotals = c.totals;
    c.fault = FindMccFaultCurrents(app, name);
    return c;
}

}  // namespace

MccPanelCalc CalcMccPanelResults(CSevrinApp& app, int panel)
{
    return PanelResults(app, panel, true);
}

MccPanelCalc ReadMccPanelResults(CSevrinApp& app, int panel)
{
    return PanelResults(app, panel, false);
}

void ShowStoredMccResults(MccPanelRecordT& record, const Sheet& sheet, const LibTable& ctRatios,
                          const MotorDataLookup& findMotor)
{
    if (record[7].isEmpty())
        return;
    const MccTotalsResult t =
        CalcMccPanelTotals(companion::ReadListedRows<MccLoadRow>(sheet, kMccLoadList), record[4],
                           ctRatios, findMotor);
    for (int i = 0; i < 13; ++i)
        record[std::size_t(7 + i)] = t.results[std::size_t(i)];
}

bool RecalcMccPanelLoads(CSevrinApp& app, int panel, std::vector<MccLoadRow>& rows)
{
    auto& block = app.MotorControlCenterBlock;
    if (!app.ReadMccPanelSheet(panel))
        return false;
    const QString supply = block.MccPanelRecord[5];
    rows = ReadMccLoadRows(app, panel);
    const MccLoadConditions cond = MccLoadConditionsOf(app);
    const MotorDataLookup lookup = AppMotorLookup(app);
    CompanionBatch batch;
    bool ok = true;
    for (std::size_t k = 0; k < rows.size() && ok; ++k) {
        MccLoadRow& row = rows[k];
        const MccLoadRow stored = row;
        const MccLoadRefusal refusal = ValidateMccLoadInput(MccLoadInputOf(row, supply), lookup);
        // A fed panel's row the input check refuses is the import's, not a load to compute:
        // stored as it was, whatever its cells (a refused cell never makes it a row of another
        // kind), and listed as shown.
        if (refusal != MccLoadRefusal::None && MayBeMccLinkedRow(row)) {
            row = MccRowShown(row, lookup);
            continue;
        }
        const MccRefusedInputs refused = RefusedMccInputs(row, lookup);
        if (refusal == MccLoadRefusal::None ||
            ((refused.any() || refused.spare) && IsStoredInputRefusal(refusal))) {
            CalcMccLoadRow(row, cond, lookup);
        } else if (!refused.any()) {
            continue;  // refused for another reason: kept as stored
        }
        // A refused load, motor or demand factor keeps no figure of an earlier calculation.
        row = MccRowShown(row, lookup);
        if (refusal != MccLoadRefusal::None && row == stored)
            continue;
        block.MccLoadRow = row;
        ok = app.WriteMccLoadRow(panel, int(k), false);
    }
    // A row that cannot be stored leaves every row as the file held it.
    return batch.commit(ok);
}

QString UnreadableLoadWorkbooks(const CSevrinApp& app)
{
    return companion::UnreadableSourcesMessage(
        {app.CompanionPath(CSevrinApp::MccWorkbook), app.CompanionPath(CSevrinApp::PanelBoardWorkbook)});
}

MccLinkedLoads CollectMccLinkedLoads(CSevrinApp& app, const QString& panelName)
{
    MccLinkedLoads r;
    r.unreadable = UnreadableLoadWorkbooks(app);
    if (!r.unreadable.isEmpty())
        return r;
    const auto& panel = app.MotorControlCenterBlock.MccPanelRecord;
    for (int i = 0; i < kMaxLinkedSheets && app.ReadMccPanelSheet(i); ++i) {
        if (panel[3] != panelName)
            continue;
        // A fed MCC panel brings its stored demand ΣDL (none yet: 0); one that is no number
        // comes as "-".
        const double demand =
            panel[9].isEmpty() ? 0.0 : QuantityOr(panel[9], QuantitySign::NonNegative);
        r.rows.push_back(MakeMccLinkedLoadRow(
            panel[0], QuantityText(panel[9], QuantitySign::NonNegative), demand));
        ++r.panels;
    }
    const auto& board = app.CabinetSizingBlock.BoardRecord;
    for (int i = 0; i < kMaxLinkedSheets && app.ReadPanelBoardSheet(i); ++i) {
        if (board[3] != panelName)
            continue;
        // A board keeps its connected load in VA and its demand load in kVA.
        const double connectedKva = Sum(board[7]) / 1000.0;
        double demand = 0;
        if (!ReadQuantity(board[9], QuantitySign::NonNegative, &demand))
            demand = std::isfinite(connectedKva) ? connectedKva : NO_VALUE;
        r.rows.push_back(MakeMccLinkedLoadRow(board[0], Fixed0(connectedKva), demand));
        ++r.boards;
    }
    return r;
}

MccBreakerImport MatchMccBreakers(CSevrinApp& app, const QString& panelName,
                                  std::vector<MccLoadRow>& rows)
{
    MccBreakerImport r;
    const QString path = app.CompanionPath(CSevrinApp::CableWorkbook);
    r.unreadable = companion::UnreadableMessage(path);
    if (!r.unreadable.isEmpty())
        return r;
    WorkbookAccess wb(path, Mode::Read);
    const Sheet* sheet = wb.sheet(0);
    if (!sheet)
        return r;
    r.total = companion::ListedRows(*sheet, kCableList);
    for (int j = 0; j < r.total; ++j) {
        const auto cell = [&](int c) { return companion::CellText(*sheet, kCableList.sheetRow(j), c); };
        if (cell(CableFrom) != panelName)
            continue;
        const QString to = cell(CableTo);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k][MccCol::Number] != to)
                continue;
            rows[k][MccCol::BreakerPoles] = cell(CablePoles);
            rows[k][MccCol::BreakerFrame] = cell(CableFrame);
            rows[k][MccCol::BreakerTrip] = cell(CableTrip);
            r.changedRows.push_back(int(k));
            ++r.matched;
            break;  // only the first row of that number
        }
    }
    r.leftOut = CableRowsLeftOut(app, r.total);
    return r;
}

MccPanelNameCheck CheckMccPanelName(const QString& name, const QStringList& names, int except)
{
    if (name.isEmpty())
        return MccPanelNameCheck::Empty;
    if (!IsValidSheetName(name))
        return MccPanelNameCheck::Invalid;
    for (int i = 0; i < names.size(); ++i)
        if (i != except && names[i].compare(name, Qt::CaseInsensitive) == 0)
            return MccPanelNameCheck::Duplicate;
    return MccPanelNameCheck::Ok;
}

QString MccPanelNameMessage(MccPanelNameCheck check)
{
    switch (check) {
    case MccPanelNameCheck::Ok:
    case MccPanelNameCheck::Empty:
        return QString();
    case MccPanelNameCheck::Invalid:
        return QStringLiteral("분전반명으로 사용할 수 없는 이름입니다.\n31자 이내로, : \\ / ? * [ ] "
                              "문자 없이 입력해 주세요.");
    case MccPanelNameCheck::Duplicate:
        return QStringLiteral("해당 부하가 존재합니다. !!!");
    }
    return QString();
}

QString MakeMccCopyName(const QString& base, const QString& stamp, const QStringList& names)
{
    const QString first = base + QLatin1Char('_') + stamp;
    QString name = first;
    for (int n = 2; CheckMccPanelName(name, names) == MccPanelNameCheck::Duplicate; ++n)
        name = first + QLatin1Char('_') + QString::number(n);
    return name;
}

bool CopyMccLoadRows(CSevrinApp& app, int source, int target)
{
    WorkbookAccess wb(app.CompanionPath(CSevrinApp::MccWorkbook), Mode::Write);
    Sheet* from = wb.sheet(source);
    Sheet* to = wb.sheet(target);
    if (!from || !to || source == target)
        return false;
    const std::vector<MccLoadRow> rows = companion::ReadListedRows<MccLoadRow>(*from, kMccLoadList);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!companion::WriteRow(*to, kMccLoadList.sheetRow(int(r)), rows[r]))
            return false;
    }
    return wb.save();
}
