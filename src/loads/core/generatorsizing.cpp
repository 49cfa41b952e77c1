#include "loads/core/generatorsizing.h"
#include "loads/core/conditiontable.h"

#include "app/core/calcutil.h"
#include "app/core/choicelists.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/core/quantity.h"
#include "loads/core/designconditions.h"
#include "loads/core/mccpanel.h"
#include "loads/core/sourceinputs.h"
#include "platform/xlsxbook.h"

#include <utility>

#include <cmath>
#include <limits>

namespace {

constexpr int kMaxRows = kMaxGeneratorLoadRows;
constexpr int kMaxSheets = 100;
constexpr double kOutputPowerFactor = 0.8;

bool Defined(double v)
{
    return IsPrintable(v) && !IsNoValue(v);
}

const QString kOutagePlaceholder =
    QStringLiteral("▣ 정전 시 부하를 고려한 발전기 출력 용량 : _____KVA (_______kW)");
const QString kFirePlaceholder =
    QStringLiteral("▣ 화재 시 부하를 고려한 발전기 출력 용량 : _____KVA (_______kW)");
const QString kSelectionPlaceholder =
    QStringLiteral("▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : _____kW (_______KVA)로 선정");
const QString kGpPlaceholder = QStringLiteral("GP : 발전기 출력 용량 (kVA) ______ (kVA)");

struct Sums
{
    double kw = 0, kva = 0, maxKw = 0;
};

GeneratorCase ComputeCase(const Sums& s, const GeneratorFactors& f)
{
    GeneratorCase c;
    c.kwSum = FixedOrDash(s.kw, 3);
    c.kvaSum = FixedOrDash(s.kva, 3);
    // The largest motor of a column that could not be summed is not known either.
    c.maxKw = FixedOrDash(std::isfinite(s.kw) ? s.maxKw : NO_VALUE, 3);
    // The formula takes the figures as shown, to three decimals; a total that is no value
    // ("-": a load that could not be read) leaves the case without GP.
    double sumP = 0, sumPm = 0, pl = 0, a = 0, cf = 0, k = 0;
    // The totals as shown, read back (false for "-"); the factors must be above 0.
    c.defined = ReadQuantity(c.kvaSum, QuantitySign::NonNegative, &sumP) &&
                ReadQuantity(c.kwSum, QuantitySign::NonNegative, &sumPm) &&
                ReadQuantity(c.maxKw, QuantitySign::NonNegative, &pl) &&
                ReadQuantity(f.a, QuantitySign::Positive, &a) &&
                ReadQuantity(f.c, QuantitySign::Positive, &cf) &&
                ReadQuantity(f.k, QuantitySign::Positive, &k);
    c.gp = c.defined ? ((sumPm - pl) * a + sumP + pl * a * cf) * k : NO_VALUE;
    c.output = c.gp * kOutputPowerFactor;
    c.defined = c.defined && Defined(c.gp) && Defined(c.output) && c.gp >= 0.0;
    c.gpText = FixedOrDash(c.defined ? c.gp : NO_VALUE, 0);
    c.outputText = FixedOrDash(c.defined ? c.output : NO_VALUE, 1);
    return c;
}

}  // namespace

void CalcGeneratorLoadDemand(GeneratorLoadRowT& row)
{
    using namespace gencol;
    // A capacity not given is 0 (a load given in kVA has no kW and the reverse); one given
    // that is no number above 0 is no value, and so is its demand ("-").
    auto capacity = [&](GeneratorInput id) {
        const ColumnRule& c = GeneratorInputColumnOf(id);
        const QString& text = row[std::size_t(c.column)];
        return ReadColumn(c, text).number.value_or(IsOpenEntry(text) ? 0.0 : NO_VALUE);
    };
    const double p = capacity(GeneratorInput::Kw);
    const double s = capacity(GeneratorInput::Kva);
    auto demand = [&](GeneratorInput pctId, int kwCol, int kvaCol) {
        const ColumnRule& c = GeneratorInputColumnOf(pctId);
        const QString& text = row[std::size_t(c.column)];
        if (IsOpenEntry(text))
            return;
        const std::optional<double> pct = ReadColumn(c, text).number;
        auto part = [&](double load) {
            return pct && !IsNoValue(load) ? FixedOrDash(load * *pct / 100.0, 3) : QStringLiteral("-");
        };
        row[std::size_t(kwCol)] = part(p);
        row[std::size_t(kvaCol)] = part(s);
    };
    demand(GeneratorInput::OutagePct, kOutageKw, kOutageKva);
    demand(GeneratorInput::FirePct, kFireKw, kFireKva);
}

bool ValidateGeneratorLoadCapacity(const QString& kw, const QString& kva, QString* message)
{
    *message = CapacityPairRefusal(ReadColumn(GeneratorInputColumnOf(GeneratorInput::Kw), kw),
                                   ReadColumn(GeneratorInputColumnOf(GeneratorInput::Kva), kva));
    return message->isEmpty();
}

bool ValidateGeneratorLoadInput(const QString& kw, const QString& kva, const QString& outagePct,
                                const QString& firePct, QString* message)
{
    if (!ValidateGeneratorLoadCapacity(kw, kva, message))
        return false;
    // An empty demand factor (or one of blanks) leaves the load out of that case on purpose.
    QString refusal = ColumnRefusal(GeneratorInputColumnOf(GeneratorInput::Kw), kw);
    if (refusal.isEmpty())
        refusal = ColumnRefusal(GeneratorInputColumnOf(GeneratorInput::Kva), kva);
    if (refusal.isEmpty())
        refusal = ColumnRefusal(GeneratorInputColumnOf(GeneratorInput::OutagePct), outagePct);
    if (refusal.isEmpty())
        refusal = ColumnRefusal(GeneratorInputColumnOf(GeneratorInput::FirePct), firePct);
    if (refusal.isEmpty())
        return true;
    *message = refusal;
    return false;
}

QString GeneratorFactorText(const QString& text)
{
    // An empty factor (blanks alone too) is no number either: "-", never an empty field.
    return IsOpenEntry(text) ? QStringLiteral("-") : QuantityText(text, QuantitySign::Positive);
}

GeneratorCapacity CalcGeneratorOutput(const std::vector<GeneratorLoadRowT>& rows,
                                      const GeneratorFactors& outage, const GeneratorFactors& fire,
                                      const RatingLookup& gen, const RatingLookup& gen2)
{
    GeneratorCapacity r;
    r.rating = r.ratingKva = NO_VALUE;
    r.summary = {kOutagePlaceholder, kFirePlaceholder, kSelectionPlaceholder};
    r.gpLine = {kGpPlaceholder, kGpPlaceholder};
    r.hasRows = !rows.empty();
    if (!r.hasRows)
        return r;

    using namespace gencol;
    Sums out, fir;
    int n = 0;
    // A row given a demand factor counts in that case. When it has no demand to count (its
    // demand column empty or "-", its capacity or factor no number: a refused load brought in,
    // a hand edit) the case's sums have no value rather than fall short of that load, and a
    // demand stored beside a capacity that is now refused is an earlier figure, never used.
    // A row without a demand factor adds the demand it stores, if any.
    auto add = [](const GeneratorRowInputs& in, GeneratorInput id, double* sum, double* largest) {
        if (in.unknown[std::size_t(id)]) {
            *sum = NO_VALUE;
            return;
        }
        const InputValue& v = in[id];
        if (!v.number)
            return;
        *sum += *v.number;
        if (largest && *v.number > *largest)
            *largest = *v.number;
    };
    for (const GeneratorLoadRowT& row : rows) {
        if (n++ >= kMaxRows)
            break;
        const GeneratorRowInputs in = ReadGeneratorRowInputs(row);
        add(in, GeneratorInput::OutageKw, &out.kw, &out.maxKw);
        add(in, GeneratorInput::OutageKva, &out.kva, nullptr);
        add(in, GeneratorInput::FireKw, &fir.kw, &fir.maxKw);
        add(in, GeneratorInput::FireKva, &fir.kva, nullptr);
    }
    r.outage = ComputeCase(out, outage);
    r.fire = ComputeCase(fir, fire);

    // Both cases must be known: the rating covers the larger of the two.
    if (r.outage.defined && r.fire.defined) {
        r.rating = PickStandardRating(GetMaxOf2(r.outage.output, r.fire.output), gen);
        if (Defined(r.rating)) {
            r.ratingKva = gen2(r.rating);
            if (!Defined(r.ratingKva))
                r.ratingKva = NO_VALUE;
        }
    }
    const QString ratingText = FixedOrDash(r.rating, 0);
    const QString ratingKvaText = FixedOrDash(r.ratingKva, 0);
    r.summary[0] = QStringLiteral("▣ 정전 시 부하를 고려한 발전기 출력 용량 : %1KVA (%2kW)")
                       .arg(r.outage.gpText, r.outage.outputText);
    r.summary[1] = QStringLiteral("▣ 화재 시 부하를 고려한 발전기 출력 용량 : %1KVA (%2kW)")
                       .arg(r.fire.gpText, r.fire.outputText);
    r.summary[2] = QStringLiteral("▣ 발전기 용량은 (정전 시, 화재 시) 중 최대 용량 : %1kW (%2KVA)로 선정")
                       .arg(ratingText, ratingKvaText);
    r.gpLine[0] = QStringLiteral("GP : 발전기 출력 용량 (kVA) %1 (kVA)").arg(r.outage.gpText);
    r.gpLine[1] = QStringLiteral("GP : 발전기 출력 용량 (kVA) %1 (kVA)").arg(r.fire.gpText);
    r.hidden = {r.outage.gpText, r.fire.gpText, r.outage.gpText, r.fire.gpText, ratingText,
                ratingKvaText};
    return r;
}

std::vector<RefusedInput> RefusedGeneratorInputs(const QString& workbook, const QString& sheetName,
                                                 const std::vector<GeneratorLoadRowT>& rows)
{
    std::vector<RefusedInput> refused;
    const int count = std::min(int(rows.size()), kMaxRows);
    for (int i = 0; i < count; ++i) {
        const GeneratorLoadRowT& row = rows[std::size_t(i)];
        for (int col : ReadGeneratorRowInputs(row).refusedColumns)
            refused.push_back({workbook, sheetName, companion::kGeneratorLoadList.sheetRow(i), col,
                               GeneratorInputCaption(col), row[std::size_t(col)]});
    }
    return refused;
}

QString GeneratorLoadSheetName(CSevrinApp& app)
{
    companion::WorkbookAccess wb(app.CompanionPath(CSevrinApp::GeneratorWorkbook),
                                 companion::WorkbookAccess::Mode::Read);
    const Sheet* sheet = wb.sheet(0);
    return sheet ? sheet->name() : QString();
}

std::vector<GeneratorLoadRowT> ReadGeneratorLoadRows(CSevrinApp& app)
{
    std::vector<GeneratorLoadRowT> rows;
    for (int i = 0; i < kMaxRows; ++i) {
        if (!app.ReadGeneratorLoadRow(i))
            break;
        rows.push_back(app.GeneratorSizingBlock.GeneratorLoadRow);
    }
    return rows;
}

QString GeneratorLoadRowsLeftOut(CSevrinApp& app, int listed)
{
    return companion::ListLeftOutMessage(app.CompanionPath(CSevrinApp::GeneratorWorkbook), 0,
                                         companion::kGeneratorLoadList, listed);
}

RatingLookup GeneratorRatingLookup(CSevrinApp& app)
{
    return [&app](double kw) { return app.VLookup(kw, QStringLiteral("GEN"), 2); };
}

RatingLookup GeneratorApparentLookup(CSevrinApp& app)
{
    return [&app](double kw) { return app.VLookup(kw, QStringLiteral("GEN_2"), 2); };
}

QString GeneratorInputFactorText(int index)
{
    const std::optional<double> a =
        ReadConditionChoice(DesignConditionOf(ConditionId::OutageInputFactor), index);
    return a ? QString::number(*a) : QString();
}

GeneratorFactors GeneratorOutageFactors(const CSevrinApp& app)
{
    const auto& b = app.GeneratorSizingBlock;
    return {GeneratorInputFactorText(b.GeneratorConditionIndex[0]), b.GeneratorConditionText[0],
            b.GeneratorConditionText[1]};
}

GeneratorFactors GeneratorFireFactors(const CSevrinApp& app)
{
    const auto& b = app.GeneratorSizingBlock;
    return {GeneratorInputFactorText(b.GeneratorConditionIndex[1]), b.GeneratorConditionText[2],
            b.GeneratorConditionText[3]};
}

QStringList RefusedGeneratorFactors(const CSevrinApp& app)
{
    // a: the position in its list ("1.38", "1.45"); c and k numbers above 0.
    using Id = ConditionId;
    static constexpr ConditionId kFactors[] = {Id::OutageInputFactor, Id::OutageC, Id::OutageK,
                                               Id::FireInputFactor,   Id::FireC,   Id::FireK};
    return ConditionRefusedMessages(app, kFactors);
}

GeneratorLoadRowT GeneratorRowFromMccLoad(const QString& panel, const std::array<QString, 40>& load,
                                          int number)
{
    // Load columns 0..4: equipment name, number, kind, kW, kVA; 13: starting method.
    GeneratorLoadRowT row;
    row[gencol::kNumber] = QString::number(number);
    row[gencol::kPanel] = panel;
    for (int c = 0; c < 5; ++c)
        row[std::size_t(gencol::kEquipment + c)] = load[std::size_t(c)];
    // The capacities come as they are when they hold a number above 0, otherwise as "-".
    for (int c : {gencol::kKw, gencol::kKva})
        row[std::size_t(c)] = QuantityText(row[std::size_t(c)], QuantitySign::Positive);
    row[gencol::kStart] = load[13];
    return row;
}

GeneratorLoadRowT GeneratorRowFromBoard(const std::array<QString, 13>& board, int number)
{
    GeneratorLoadRowT row;
    row[gencol::kNumber] = QString::number(number);
    row[gencol::kPanel] = board[0];
    row[gencol::kEquipment] = QStringLiteral("-");
    row[gencol::kTag] = QStringLiteral("-");
    row[gencol::kType] = QStringLiteral("L3P");
    // A board never computed has no demand: "-", as one that could not be computed.
    row[gencol::kKva] = IsOpenEntry(board[9]) ? QStringLiteral("-")
                                           : QuantityText(board[9], QuantitySign::NonNegative);
    row[gencol::kStart] = QStringLiteral("-");
    return row;
}

const ColumnRule& GeneratorLinkRule()
{
    // Cell A6: named as the sheet pages label the check box.
    static const ColumnRule rule =
        ColumnRule::Choice(0, u"비상발전기 연결", GeneratorLinkChoices()).emptyNotGiven();
    return rule;
}

GeneratorLink ReadGeneratorLink(const QString& text)
{
    const InputValue v = ReadColumn(GeneratorLinkRule(), text);
    if (v.refused)
        return GeneratorLink::Unknown;
    return v.text == QLatin1String("O") ? GeneratorLink::On : GeneratorLink::Off;
}

std::vector<RefusedInput> RefusedGeneratorLink(const QString& workbook, const QString& sheet,
                                               const QString& text)
{
    if (ReadGeneratorLink(text) != GeneratorLink::Unknown)
        return {};
    return {{workbook, sheet, 5, GeneratorLinkRule().column, GeneratorLinkRule().captionText(), text,
             QStringLiteral("비상발전기 연결 여부를 알 수 없어 이 판넬은 발전기 부하로 불러오지 "
                            "않습니다. O 또는 X로 정하시기 바랍니다.")}};
}

namespace {

// Remembers the row just imported when it came without a capacity to give a demand factor.
void NoteWithoutLoad(GeneratorImport& imp, const QString& name)
{
    const GeneratorLoadRowT& row = imp.rows.back();
    const QString& kw = row[gencol::kKw];
    const QString& kva = row[gencol::kKva];
    const auto dash = [](const QString& t) { return IsStoredKey(t, QLatin1String("-")); };
    if (dash(kw) || dash(kva) || (IsOpenEntry(kw) && IsOpenEntry(kva)))
        imp.withoutLoad << name;
}

}  // namespace

QString GeneratorImportMessage(const GeneratorImport& imp)
{
    QString text = QStringLiteral("동력 %1, 부하 %2가 연계 되었습니다.").arg(imp.mccLoads).arg(imp.boards);
    if (!imp.unreadable.isEmpty())
        return text + QLatin1Char('\n') + imp.unreadable;
    if (!imp.withoutLoad.isEmpty())
        text += QStringLiteral("\n다음 부하는 용량이 없습니다(\"-\": 거부된 부하 또는 계산되지 않은 분전반): %1\n"
                               "수용률을 주면 발전기 합계와 용량이 \"-\"로 표시됩니다.")
                    .arg(imp.withoutLoad.join(QStringLiteral(", ")));
    for (const QString& leftOut : imp.leftOut)
        text += QLatin1Char('\n') + leftOut;
    for (const QString& unknown : RefusedInputMessages(imp.unknownLinks))
        text += QLatin1Char('\n') + unknown;
    return text;
}

GeneratorImport BuildGeneratorImport(CSevrinApp& app, int firstNumber)
{
    GeneratorImport imp;
    imp.unreadable = UnreadableLoadWorkbooks(app);
    if (!imp.unreadable.isEmpty())
        return imp;
    int number = firstNumber;
    // A panel or board marked "O" (element 6 of its record, element 0 its sheet's name); one
    // whose flag is unknown is named.
    const auto marked = [&imp](const QString& workbook, const auto& record) {
        const std::vector<RefusedInput> unknown = RefusedGeneratorLink(workbook, record[0], record[6]);
        imp.unknownLinks.insert(imp.unknownLinks.end(), unknown.begin(), unknown.end());
        return ReadGeneratorLink(record[6]) == GeneratorLink::On;
    };
    auto& panel = app.MotorControlCenterBlock.MccPanelRecord;
    const QString mccPath = app.CompanionPath(CSevrinApp::MccWorkbook);
    for (int i = 0; i < kMaxSheets && app.ReadMccPanelSheet(i); ++i) {
        if (!marked(mccPath, panel))
            continue;
        const QString name = panel[0];
        const std::vector<MccLoadRow> loads = ReadMccLoadRows(app, i);
        for (const MccLoadRow& load : loads) {
            imp.rows.push_back(GeneratorRowFromMccLoad(name, load, number++));
            ++imp.mccLoads;
            NoteWithoutLoad(imp, name + QLatin1Char(' ') + load[MccCol::Number]);
        }
        const QString leftOut = MccLoadRowsLeftOut(app, i, int(loads.size()));
        if (!leftOut.isEmpty())
            imp.leftOut << leftOut;
    }
    auto& board = app.CabinetSizingBlock.BoardRecord;
    const QString boardPath = app.CompanionPath(CSevrinApp::PanelBoardWorkbook);
    for (int i = 0; i < kMaxSheets && app.ReadPanelBoardSheet(i); ++i) {
        if (!marked(boardPath, board))
            continue;
        imp.rows.push_back(GeneratorRowFromBoard(board, number++));
        ++imp.boards;
        NoteWithoutLoad(imp, board[0]);
    }
    return imp;
}
