#include "loads/core/transformersizing.h"

#include "loads/core/largestmotor.h"
#include "loads/core/sourceinputs.h"

#include "app/core/calcutil.h"
#include "app/core/choicelists.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "loads/core/mccpanel.h"
#include "app/core/quantity.h"
#include "loads/core/usermotor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMaxRows = kMaxTransformerLoadRows;
constexpr int kMaxSheets = 100;

// A figure that may be shown and used: printable (finite, within MAX_QUANTITY) and not the
// no-value marker.
bool Defined(double v)
{
    return IsPrintable(v) && !IsNoValue(v);
}

// "%d" of a value converted by truncation; "-" for a value that has no integer text.
QString TruncatedText(double v)
{
    if (!Defined(v) || std::fabs(v) >= 2147483648.0)
        return QStringLiteral("-");
    return QString::number(static_cast<long long>(std::trunc(v)));
}

// A computed capacity as a sentence states it: one decimal, rounded up, so that the text never
// shows less than was computed (80.91 kVA reads "81.0", 80.9 "80.9"); "-" when there is none.
QString RoundedUpText(double v)
{
    if (!Defined(v) || std::fabs(v) >= 2147483648.0)
        return QStringLiteral("-");
    // The tolerance keeps a value that is a tenth but for binary noise on that tenth.
    return FormatFixed(std::ceil(v * 10.0 - 1e-6) / 10.0, 1);
}

// A power factor or an efficiency: above 0 and at most 1.
bool IsRatio(double v)
{
    return v > 0.0 && v <= 1.0;
}

}  // namespace

long long RoundHalfAway(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18)
        return 0;
    return std::llround(v);  // llround rounds halves away from zero
}

double PickStandardRating(double demand, const RatingLookup& lookup)
{
    if (!Defined(demand) || demand < 0.0)
        return NO_VALUE;
    // The keys are whole numbers: a demand of 100.4 kVA must find the rating above 100.
    const double key = std::max(0.0, std::ceil(demand - 1e-9));
    const double rating = lookup(key);
    if (!Defined(rating))
        return NO_VALUE;
    // Above the largest key the table answers with its last rating, which is too small.
    if (rating < demand - 1e-9)
        return NO_VALUE;
    return rating;
}

QString FixedOrDash(double value, int decimals)
{
    if (!Defined(value))
        return QStringLiteral("-");
    return FormatFixed(value, decimals);
}

TransformerTotals CalcTransformerTotals(const std::vector<TransformerLoadRowT>& rows)
{
    TransformerTotals t;
    for (const TransformerLoadRowT& row : rows) {
        if (t.rows >= kMaxRows)
            break;
        // A typed row always holds both figures (its input check refuses anything else), so
        // an empty or "-" text is a panel, board or row that had none. Its load is unknown, and
        // so is every total it enters: never a smaller transformer in silence.
        const TransformerRowInputs in = ReadTransformerRowInputs(row);
        const double connected = in.connectedVA(), demand = in.demandVA();
        if (!Defined(connected) || !Defined(demand))
            ++t.withoutFigure;
        t.connectedVA += connected;
        t.demandVA += demand;
        ++t.rows;
    }
    return t;
}

std::vector<TransformerLoadRowT> ReadTransformerLoadRows(CSevrinApp& app, int tr)
{
    std::vector<TransformerLoadRowT> rows;
    for (int i = 0; i < kMaxRows; ++i) {
        if (!app.ReadTransformerLoadRow(tr, i))
            break;
        rows.push_back(app.TransformerSizingBlock.TransformerLoadRow);
    }
    return rows;
}

QString TransformerLoadRowsLeftOut(CSevrinApp& app, int tr, int listed)
{
    return companion::ListLeftOutMessage(app.CompanionPath(CSevrinApp::TransformerWorkbook), tr,
                                         companion::kTransformerLoadList, listed);
}

const ColumnRule& TransformerMotorOptionRule()
{
    // Cell A4: the record field's column rule, named as the page labels its check box.
    static const ColumnRule rule =
        ColumnRule::Choice(0, u"최대용량 전동기 고려시", FlagChoices()).emptyNotGiven();
    return rule;
}

TransformerMotorOption ReadTransformerMotorOption(const QString& text)
{
    const InputValue v = ReadColumn(TransformerMotorOptionRule(), text);
    if (v.refused)
        return TransformerMotorOption::Unknown;
    return v.text == QLatin1String("Y") ? TransformerMotorOption::On : TransformerMotorOption::Off;
}

std::span<const ColumnRule> TransformerMotorInputRules()
{
    using namespace trfield;
    const auto figure = [](int field, const char16_t* caption) { return ColumnRule::Number(field, caption); };
    const auto ratio = [&](int field, const char16_t* caption) { return figure(field, caption).atMost(1.0); };
    static const ColumnRule rules[] = {
        figure(kPm, u"최대전동기 출력용량(Pm [kW])"),  ratio(kCosM, u"전동기 운전 시 역률(cosθm)"),
        figure(kBeta, u"전동기 전전압 기동배율(β)"),  figure(kZ, u"변압기 %임피던스(%Z [%])"),
        figure(kEpsilon, u"허용전압강하율(ε[%])"),    ratio(kCos, u"기저부하 종합역률(cosθ)"),
        ratio(kEtaM, u"전동기 운전 시 효율(ηm)"),      ratio(kCosMs, u"전동기 기동 시 역률(cosθms)"),
        figure(kC, u"전동기 기동방식에 따른 계수(C)"),
    };
    return rules;
}

TransformerMotorInputs ReadTransformerMotorInputs(const TransformerRecordT& r)
{
    using namespace trfield;
    TransformerMotorInputs in;
    const auto read = [&r](int field) {
        for (const ColumnRule& rule : TransformerMotorInputRules())
            if (rule.column == field)
                return ReadColumn(rule, r[std::size_t(field)]).number.value_or(NO_VALUE);
        return NO_VALUE;
    };
    in.pm = read(kPm);
    in.cosM = read(kCosM);
    in.beta = read(kBeta);
    in.z = read(kZ);
    in.epsilon = read(kEpsilon);
    in.cos = read(kCos);
    in.etaM = read(kEtaM);
    in.cosMs = read(kCosMs);
    in.c = read(kC);
    return in;
}

TransformerMotorBlock CalcTransformerMotorBlock(double demandKva, const TransformerMotorInputs& in,
                                                const RatingLookup& lookup)
{
    TransformerMotorBlock b;
    // Power factors and the efficiency lie in (0, 1]; Pm, β, C, %Z and ε are above 0. Any
    // input outside its range (or not read at all: NaN) leaves what depends on it "-".
    auto ratio = [](double v) { return IsRatio(v) ? v : NO_VALUE; };
    auto positive = [](double v) { return Defined(v) && v > 0.0 ? v : NO_VALUE; };
    auto sine = [](double cosine) { return IsRatio(cosine) ? std::sqrt(1.0 - cosine * cosine) : NO_VALUE; };
    const double pm = positive(in.pm), cosM = ratio(in.cosM), beta = positive(in.beta);
    const double z = positive(in.z), epsilon = positive(in.epsilon), cos = ratio(in.cos);
    const double etaM = ratio(in.etaM), cosMs = ratio(in.cosMs), c = positive(in.c);
    // The base load is what the demand leaves beside the motor; a motor larger than the
    // whole demand leaves none that could be negative.
    b.s = demandKva - pm;
    if (!(b.s >= 0.0))
        b.s = NO_VALUE;
    b.p1 = b.s * cos;
    b.sinMs = sine(cosMs);
    b.q1 = b.s * sine(cos);
    b.k = pm / (etaM * cosM) * beta * c;
    b.p2 = b.k * cosMs;
    b.q2 = b.k * b.sinMs;
    const double startKva = std::hypot(b.p1 + b.p2, b.q1 + b.q2);
    b.ptr = startKva / epsilon * z;
    // A capacity that is not positive is no transformer either.
    if (!(Defined(b.ptr) && b.ptr > 0.0))
        b.ptr = NO_VALUE;
    b.ptrRating = Defined(b.ptr) ? PickStandardRating(b.ptr, lookup) : NO_VALUE;
    b.defined = Defined(b.ptr) && Defined(b.ptrRating);

    b.sText = FixedOrDash(b.s, 0);
    b.p1Text = Defined(b.p1) ? FixedOrDash(double(RoundHalfAway(b.p1)), 0) : QStringLiteral("-");
    b.sinMsText = FixedOrDash(b.sinMs, 3);
    b.q1Text = FixedOrDash(b.q1, 3);
    b.p2Text = FixedOrDash(b.p2, 2);
    b.q2Text = FixedOrDash(b.q2, 2);
    b.ptrText = FixedOrDash(b.ptr, 0);
    b.ptrRatingText = FixedOrDash(b.ptrRating, 0);
    b.decision = QStringLiteral("최대용량 전동기 기동 시 전압강하를 고려한 변압기 용량 PTR은 %1kVA이므로, "
                                "따라서, 변압기 용량은 3Φ %2kVA로 선정한다.")
                     .arg(RoundedUpText(b.ptr), TruncatedText(b.ptrRating));
    return b;
}

TransformerCapacity CalcTransformerCapacityFigures(const TransformerTotals& totals,
                                                   bool motorOption,
                                                   const TransformerMotorInputs& inputs,
                                                   const RatingLookup& lookup)
{
    TransformerCapacity c;
    c.totals = totals;
    c.motorOption = motorOption;
    // No load row: nothing to size. Never 0 kVA and the table's smallest unit.
    c.hasLoads = totals.rows > 0;
    if (!c.hasLoads) {
        const QString none = QStringLiteral("-");
        c.rating = NO_VALUE;
        c.connectedText = c.demandFactorText = c.demandText = c.ratingText = c.capacityText = none;
        return c;
    }
    // A demand that is no value (a load that could not be read, a sum beyond MAX_QUANTITY)
    // has no whole kVA and no rating: never 0 kVA and the smallest unit.
    c.demandDefined = Defined(totals.demandVA) && totals.demandVA >= 0.0;
    c.demandKva = c.demandDefined ? RoundHalfAway(totals.demandVA / 1000.0) : 0;
    c.rating = c.demandDefined ? PickStandardRating(double(c.demandKva), lookup) : NO_VALUE;
    const QString kvaText = c.demandDefined ? TruncatedText(double(c.demandKva)) : QStringLiteral("-");
    c.decision = QStringLiteral("상기 계산상 %1kVA이므로 3φ %2 변압기 1대로 결정함.")
                     .arg(kvaText, TruncatedText(c.rating));
    c.capacityText = TruncatedText(c.rating);
    c.connectedText = FixedOrDash(totals.connectedVA, 0);
    // ΣDL / ΣCL: a connected load of 0 is a zero divisor, whatever demand is stored beside
    // it (spare rows, a hand edit), so the factor has no value rather than 0.
    c.demandFactorText = Defined(totals.connectedVA) && totals.connectedVA > 0.0
                             ? FixedOrDash(totals.demandVA / totals.connectedVA, 2)
                             : QStringLiteral("-");
    c.demandText = FixedOrDash(totals.demandVA, 0);
    c.ratingText = FixedOrDash(c.rating, 0);
    if (motorOption) {
        const int kva = int(std::clamp<long long>(c.demandKva, -2147483647LL, 2147483647LL));
        // Without a demand there is no base load to start the motor against.
        c.motor = CalcTransformerMotorBlock(c.demandDefined ? double(kva) : NO_VALUE, inputs, lookup);
        // The transformer must carry its load and start its largest motor: the larger of the
        // demand's rating and the PTR rating, and none when either is unknown.
        const double chosen = Defined(c.rating) && c.motor.defined
                                  ? std::max(c.rating, c.motor.ptrRating)
                                  : NO_VALUE;
        c.capacityText = TruncatedText(chosen);
    }
    return c;
}

TransformerCapacity CalcTransformerCapacityFigures(const TransformerTotals& totals,
                                                   TransformerMotorOption option,
                                                   const TransformerMotorInputs& inputs,
                                                   const RatingLookup& lookup)
{
    TransformerCapacity c =
        CalcTransformerCapacityFigures(totals, option == TransformerMotorOption::On, inputs, lookup);
    // Not knowing whether the largest motor decides, the capacity is unknown: never the
    // demand's rating in silence, nor a unit decided on it.
    if (option == TransformerMotorOption::Unknown && c.hasLoads) {
        c.motorOptionUnknown = true;
        c.capacityText = QStringLiteral("-");
        c.decision = QStringLiteral("-");
        // Whether the start is checked at all is unknown: its figures are unknown, not absent.
        TransformerMotorBlock& m = c.motor;
        for (QString* text : {&m.sText, &m.p1Text, &m.sinMsText, &m.q1Text, &m.p2Text, &m.q2Text, &m.ptrText,
                              &m.ptrRatingText, &m.decision})
            *text = QStringLiteral("-");
    }
    return c;
}

std::vector<RefusedInput> RefusedTransformerInputs(const QString& workbook, const QString& sheetName,
                                                   const std::vector<TransformerLoadRowT>& rows,
                                                   const TransformerRecordT& record)
{
    std::vector<RefusedInput> refused;
    const auto& list = companion::kTransformerLoadList;
    const int count = std::min(int(rows.size()), kMaxRows);
    for (int i = 0; i < count; ++i) {
        const TransformerLoadRowT& row = rows[std::size_t(i)];
        for (int col : ReadTransformerRowInputs(row).refusedColumns)
            refused.push_back({workbook, sheetName, list.sheetRow(i), col, TransformerInputCaption(col),
                               row[std::size_t(col)]});
    }
    using namespace trfield;
    if (count == 0)
        return refused;
    const QString& option = record[kMotorOption];
    switch (ReadTransformerMotorOption(option)) {
    case TransformerMotorOption::Off:
        return refused;
    case TransformerMotorOption::Unknown:
        // The option is cell A4.
        refused.push_back({workbook, sheetName, 3, 0, TransformerMotorOptionRule().captionText(), option});
        return refused;
    case TransformerMotorOption::On:
        break;
    }
    // The motor inputs lie on row 3 from column 1 on (record field f in column f - 3).
    for (const ColumnRule& rule : TransformerMotorInputRules()) {
        const QString& text = record[std::size_t(rule.column)];
        if (ReadColumn(rule, text).refused)
            refused.push_back({workbook, sheetName, 3, rule.column - 3, rule.captionText(), text});
    }
    return refused;
}

void ApplyMotorBlockToRecord(const TransformerMotorBlock& b, TransformerRecordT& r)
{
    using namespace trfield;
    r[kS] = b.sText;
    r[kP1] = b.p1Text;
    r[kSinMs] = b.sinMsText;
    r[kQ1] = b.q1Text;
    r[kP2] = b.p2Text;
    r[kQ2] = b.q2Text;
    r[kDecision] = b.decision;
}

RatingLookup TransformerRatingLookup(CSevrinApp& app)
{
    return [&app](double kva) { return app.VLookup(kva, QStringLiteral("TR"), 2); };
}

void CalcTransformerLoadDemand(TransformerLoadRowT& row, const QString& connectedVA,
                               const QString& demandPct)
{
    row[trcol::kConnectedVA] = connectedVA;
    row[trcol::kDemandPct] = demandPct;
    // A load that cannot be read has no demand ("-"), never 0.
    const auto load = ReadColumn(TransformerInputColumnOf(TransformerInput::ConnectedVA), connectedVA).number;
    const auto pct = ReadColumn(TransformerInputColumnOf(TransformerInput::DemandPct), demandPct).number;
    row[trcol::kDemandVA] = FixedOrDash(load && pct ? *load * *pct / 100.0 : NO_VALUE, 0);
    row[trcol::kRemark].clear();
}

QString CheckTransformerLoadInput(const QString& connectedVA, const QString& demandPct)
{
    const QString refusal =
        ColumnRefusal(TransformerInputColumnOf(TransformerInput::ConnectedVA), connectedVA);
    if (!refusal.isEmpty())
        return refusal;
    return ColumnRefusal(TransformerInputColumnOf(TransformerInput::DemandPct), demandPct);
}

TransformerLoadRowT TransformerRowFromMccPanel(const std::array<QString, 20>& panel, int number)
{
    // Panel totals CL, DF and DL are items 7, 8 and 9; CL and DL are kVA.
    TransformerLoadRowT row;
    row[trcol::kNumber] = QString::number(number);
    row[trcol::kPanel] = panel[0];
    row[trcol::kDescription] = QStringLiteral("-");
    row[trcol::kConnectedVA] = FixedOrDash(QuantityOr(panel[7], QuantitySign::NonNegative) * 1000.0, 0);
    row[trcol::kDemandPct] = FixedOrDash(QuantityOr(panel[8], QuantitySign::NonNegative), 0);
    row[trcol::kDemandVA] = FixedOrDash(QuantityOr(panel[9], QuantitySign::NonNegative) * 1000.0, 0);
    return row;
}

TransformerLoadRowT TransformerRowFromBoard(const std::array<QString, 13>& board, int number)
{
    // Board totals: connected load (VA), demand factor (%), demand load (kVA).
    TransformerLoadRowT row;
    row[trcol::kNumber] = QString::number(number);
    row[trcol::kPanel] = board[0];
    row[trcol::kDescription] = QStringLiteral("-");
    row[trcol::kConnectedVA] = FixedOrDash(QuantityOr(board[7], QuantitySign::NonNegative), 0);
    row[trcol::kDemandPct] = FixedOrDash(QuantityOr(board[8], QuantitySign::NonNegative), 0);
    row[trcol::kDemandVA] = FixedOrDash(QuantityOr(board[9], QuantitySign::NonNegative) * 1000.0, 0);
    return row;
}

namespace {

// Remembers the panel of the row just imported when it came without a load figure.
void NoteWithoutTotals(TransformerImport& imp)
{
    const TransformerLoadRowT& row = imp.rows.back();
    const auto dash = [](const QString& t) { return IsStoredKey(t, QLatin1String("-")); };
    if (dash(row[trcol::kConnectedVA]) || dash(row[trcol::kDemandVA]))
        imp.withoutTotals << row[trcol::kPanel];
}

}  // namespace

QString ImportWithoutTotalsMessage(const QStringList& names)
{
    if (names.isEmpty())
        return QString();
    return QStringLiteral("다음 판넬은 부하 합계가 없습니다(\"-\": 계산되지 않았거나 거부된 부하): %1\n"
                          "이 변압기의 부하 합계와 용량도 \"-\"로 표시됩니다.")
        .arg(names.join(QStringLiteral(", ")));
}

QString ImportUnknownMotorMessage(const QStringList& names)
{
    if (names.isEmpty())
        return QString();
    return QStringLiteral("다음 MCC 분전반은 최대 전동기를 알 수 없습니다(거부된 전동기 부하): %1\n"
                          "이 변압기의 최대 전동기와 그 기동 검토도 \"-\"로 표시됩니다.")
        .arg(names.join(QStringLiteral(", ")));
}

TransformerImport BuildTransformerImport(CSevrinApp& app, const QString& trName, int firstNumber)
{
    TransformerImport imp;
    imp.unreadable = UnreadableLoadWorkbooks(app);
    if (!imp.unreadable.isEmpty())
        return imp;
    int number = firstNumber;
    double largest = 0.0;
    QString method;
    bool motorUnknown = false;
    auto& panel = app.MotorControlCenterBlock.MccPanelRecord;
    for (int i = 0; i < kMaxSheets && app.ReadMccPanelSheet(i); ++i) {
        if (panel[3] != trName)  // "FROM", compared exactly
            continue;
        imp.rows.push_back(TransformerRowFromMccPanel(panel, number++));
        ++imp.mccPanels;
        NoteWithoutTotals(imp);
        // Items 10..15: output, cosθ, β, η, cosθ at start and C of the panel's largest motor,
        // item 19 its starting method; the first of equal outputs wins. A field that holds no
        // number comes as "-", so the starting check shows "-" rather than a guess. A panel
        // whose largest motor is unknown (a motor's load is refused, the motor library does
        // not hold it, its starting current is no number) leaves the transformer's largest
        // motor unknown too, never a smaller motor of another panel.
        const LargestMotorRating motor = LargestMotorRatingOf(panel);
        if (motor.kind == LargestMotorKind::Unknown) {
            motorUnknown = true;
            imp.motorUnknown << panel[0];
        } else if (motor.kind == LargestMotorKind::Known && motor.kw > largest) {
            largest = motor.kw;
            for (std::size_t f = 0; f < motor.items.size(); ++f)
                imp.motor[f] = QuantityText(motor.items[f], QuantitySign::Positive);
            method = motor.method;
        }
    }
    if (motorUnknown) {
        imp.motor.fill(QStringLiteral("-"));
        method.clear();
    }
    imp.hasMotor = !imp.motor[0].isEmpty();
    // A soft starter or an inverter holds the starting current to λ·IB whatever the motor's
    // own multiple, and the sheet gives such a motor no C: as the MCC sheet computes its
    // starting kVA, β takes the motor's λ and C is 1, so K = Pm / (ηm·cosθm) · λ.
    const bool limited = method == QLatin1String("S.S") || method == QLatin1String("INV") ||
                         method == QLatin1String("Elev");
    MotorRow data;
    if (imp.hasMotor && limited && app.FindMotorData(largest, method, data)) {
        const QString lambda = QuantityText(data[MotorField::Lambda], QuantitySign::Positive);
        if (!IsOpenEntry(lambda) && !IsStoredKey(lambda, QLatin1String("-"))) {
            imp.motor[2] = lambda;
            imp.motor[5] = QStringLiteral("1");
        }
    }
    auto& board = app.CabinetSizingBlock.BoardRecord;
    for (int i = 0; i < kMaxSheets && app.ReadPanelBoardSheet(i); ++i) {
        if (board[3] != trName)
            continue;
        imp.rows.push_back(TransformerRowFromBoard(board, number++));
        ++imp.boards;
        NoteWithoutTotals(imp);
    }
    return imp;
}
