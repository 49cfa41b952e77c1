/*
 * Builds the fault-current inputs once, in FaultInputId order, plus one column rule for each
 * stored cell of the workbook sheets and bus pages, so every read goes through one rule and yields
 * a value, NO_VALUE or a refusal. Utility percents come from UtilityInput and the other inputs
 * from FaultConditionText. Motor contributions are read as a pair, and a refused cell or refused
 * pole count leaves both reciprocals unknown.
 */
#include "fault/core/faultinputs.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"

#include <algorithm>
#include <vector>

namespace fault {

namespace {

using Id = FaultInputId;
using S = QuantitySign;
constexpr const char* kFault = "Fault_Current";

// Copies the rule into the ColumnRule base of the FaultInput, then adds section, key and id;
// computed false marks an input the calculation does not read.
FaultInput Input(Id id, const char* key, const ColumnRule& rule, bool computed = true)
{
    FaultInput f;
    static_cast<ColumnRule&>(f) = rule;
    f.section = kFault;
    f.key = key;
    f.id = id;
    f.computed = computed;
    return f;
}

// A utility percent impedance: at least 0; left empty it is an ideal source (0).
FaultInput Percent(Id id, const char* key, const char16_t* caption)
{
    return Input(id, key, ColumnRule::Number(0, caption, S::NonNegative).emptyReads(0.0));
}

// A coefficient or voltage factor: above 0.
FaultInput Factor(Id id, const char* key, const char16_t* caption, bool computed = true)
{
    return Input(id, key, ColumnRule::Number(0, caption), computed);
}

// A conductor temperature: any number, but a number.
FaultInput Temperature(Id id, const char* key, const char16_t* caption)
{
    return Input(id, key, ColumnRule::Number(0, caption, S::Any));
}

// The function-local static is built on the first call. Entries must stay in FaultInputId order,
// because FaultInputOf indexes by the enum value; one entry out of place gives every later id the
// wrong rule and key.
const std::vector<FaultInput>& Table()
{
    static const std::vector<FaultInput> table{
        Percent(Id::UtilityR1, "IDC_PRO_8_1_EDIT3", u"계통 정상분 %R"),
        Percent(Id::UtilityX1, "IDC_PRO_8_1_EDIT4", u"계통 정상분 %jX"),
        Percent(Id::UtilityR0, "IDC_PRO_8_1_EDIT5", u"계통 영상분 %R"),
        Percent(Id::UtilityX0, "IDC_PRO_8_1_EDIT6", u"계통 영상분 %jX"),
        Factor(Id::Alpha20, "IDC_PRO_8_2_EDIT1", u"도체저항온도계수 (α)"),
        Temperature(Id::T90, "IDC_PRO_8_2_EDIT2", u"도체온도 (T90 [℃])"),
        Temperature(Id::T20, "IDC_PRO_8_2_EDIT3", u"도체온도 (T20 [℃])"),
        Factor(Id::Alpha250, "IDC_PRO_8_2_EDIT4", u"도체저항온도계수 (α)"),
        Temperature(Id::T250, "IDC_PRO_8_2_EDIT5", u"도체온도 (T90 [℃])"),
        Temperature(Id::T20At250, "IDC_PRO_8_2_EDIT6", u"도체온도 (T20 [℃])"),
        Factor(Id::CmaxLv, "IDC_PRO_8_2_EDIT7", u"Cmax(최대전압계수)"),
        Factor(Id::CminLv, "IDC_PRO_8_2_EDIT8", u"Cmin(최소전압계수)"),
        Factor(Id::CmaxHv, "IDC_PRO_8_2_EDIT9", u"Cmax(최대전압계수)"),
        Factor(Id::CminHv, "IDC_PRO_8_2_EDIT10", u"Cmin(최소전압계수)"),
        Factor(Id::CmaxThird, "IDC_PRO_8_2_EDIT11", u"Cmax(최대전압계수)", false),
        Factor(Id::CminThird, "IDC_PRO_8_2_EDIT12", u"Cmin(최소전압계수)", false),
    };
    return table;
}

}  // namespace

// The span views the static vector, so it stays valid for the rest of the program.
std::span<const FaultInput> FaultInputTable()
{
    return Table();
}

const FaultInput& FaultInputOf(FaultInputId id)
{
    return Table()[std::size_t(id)];
}

const QString& FaultInputText(const CSevrinApp& app, FaultInputId id)
{
    const auto& b = app.FaultCurrentBlock;
    const int i = int(id);
    // UtilityR1..UtilityX0 (ids 0..3) map to UtilityInput cells 2..5, e.g. UtilityX1 (1) reads
    // cell 3. Later ids count from Alpha20, so T90 (5) reads FaultConditionText[1]. Both offsets
    // must follow any change to the enum.
    if (i <= int(Id::UtilityX0))
        return b.UtilityInput[std::size_t(2 + i)];
    return b.FaultConditionText[std::size_t(i - int(Id::Alpha20))];
}

std::optional<double> FaultInputValue(const CSevrinApp& app, FaultInputId id)
{
    return ReadConditionText(FaultInputOf(id), FaultInputText(app, id));
}

double FaultInputOr(const CSevrinApp& app, FaultInputId id)
{
    // An empty optional, whether the text was refused or not given, becomes NO_VALUE.
    return FaultInputValue(app, id).value_or(NO_VALUE);
}

QString FaultInputTextRefusal(FaultInputId id, const QString& text)
{
    return InputTextRefusal(FaultInputOf(id), text);
}

namespace {

ColumnRule NonNegative(int column, const char16_t* caption)
{
    return ColumnRule::Number(column, caption, S::NonNegative);
}

}  // namespace

const ColumnRule& TransformerColumn(TransformerCell cell)
{
    static const ColumnRule rules[] = {
        ColumnRule::Number(1, u"용량 (PT[kVA])"),
        ColumnRule::Number(2, u"%임피던스 (%Z [%])"),
        ColumnRule::Number(4, u"2차전압 (V[kV])"),
        NonNegative(7, u"NGR [Ω]").emptyReads(0.0),
        NonNegative(10, u"RT [Ω]"),
        NonNegative(11, u"XT [Ω]"),
        NonNegative(14, u"RS [Ω]"),
        NonNegative(15, u"XS [Ω]"),
    };
    return rules[std::size_t(cell)];
}

const ColumnRule& LinePercentColumn(int i)
{
    static const ColumnRule rules[] = {NonNegative(8, u"%R1"), NonNegative(9, u"%X1"),
                                       NonNegative(10, u"%R0"), NonNegative(11, u"%X0")};
    // The clamp keeps the index inside the array: -1 gets the %R1 rule and 7 gets %X0.
    return rules[std::size_t(std::clamp(i, 0, 3))];
}

const ColumnRule& MotorContributionColumn(bool reactance)
{
    // Empty and "-" both read as not given instead of refused, which lets ReadMotorContribution
    // tell a motor without contribution from a refused figure.
    static const ColumnRule r = NonNegative(24, u"1/Rm").emptyNotGiven().dashEmpty();
    static const ColumnRule x = NonNegative(26, u"1/Xm").emptyNotGiven().dashEmpty();
    return reactance ? x : r;
}

const ColumnRule& BusCableColumn(int col)
{
    static const ColumnRule rules[] = {NonNegative(11, u"R20 [Ω]"), NonNegative(12, u"R250 [Ω]"),
                                       NonNegative(13, u"X [Ω]")};
    // Columns 11..13 map to indices 0..2, e.g. column 12 gives R250. Any other column, such as 5,
    // falls back to the R20 rule.
    return rules[std::size_t(col >= 11 && col <= 13 ? col - 11 : 0)];
}

const ColumnRule& LineDistanceColumn()
{
    static const ColumnRule rule = ColumnRule::Number(7, u"거리 [km]");
    return rule;
}

const ColumnRule& LinePerKmColumn(int i)
{
    static const ColumnRule rules[] = {NonNegative(3, u"R1 [%/km]"), NonNegative(4, u"X1 [%/km]"),
                                       NonNegative(5, u"R0 [%/km]"), NonNegative(6, u"X0 [%/km]")};
    return rules[std::size_t(std::clamp(i, 0, 3))];
}

const ColumnRule& CableColumn(CableCell cell)
{
    static const ColumnRule rules[] = {
        ColumnRule::Number(4, u"LENGTH [m]"),
        ColumnRule::Number(6, u"SQ[㎟]"),
        ColumnRule::Whole(8, u"LINE", 4).emptyNotGiven().dashEmpty(),
        ColumnRule::Number(9, u"PE[㎟]"),
        ColumnRule::Count(10, u"N"),
    };
    return rules[std::size_t(cell)];
}

const ColumnRule& MotorColumn(MotorCell cell)
{
    static const ColumnRule rules[] = {
        ColumnRule::Number(3, u"용량 [kW]"),
        ColumnRule::Number(4, u"용량 [kVA]"),
        ColumnRule::Number(6, u"전압 [kV]").emptyNotGiven().dashEmpty(),
        ColumnRule::Number(9, u"LRC"),
        ColumnRule::Count(10, u"Pole"),
        ColumnRule::Number(11, u"X/R"),
    };
    return rules[std::size_t(cell)];
}

const ColumnRule& CableCountColumn(const QString& type)
{
    // An "HFIX" type is read by the Lines rule (column 8, whole 1..4); every other type by the
    // parallel count N (column 10).
    return CableColumn(IsStoredKey(type, QLatin1String("HFIX")) ? CableCell::Lines : CableCell::Parallel);
}

bool StoredCountRefused(const ColumnRule& rule, const QString& text)
{
    // emptyNotGiven is applied here so an empty count is never refused; only a given text the rule
    // rejects counts.
    return ReadColumn(rule.emptyNotGiven(), text).refused;
}

double FaultCellValue(const ColumnRule& rule, const QString& text)
{
    return ReadColumn(rule, text).number.value_or(NO_VALUE);
}

MotorContribution ReadMotorContribution(const QString& rCell, const QString& xCell)
{
    const InputValue r = ReadColumn(MotorContributionColumn(false), rCell);
    const InputValue x = ReadColumn(MotorContributionColumn(true), xCell);
    MotorContribution m;
    // The page writes both reciprocals or neither.
    m.rRefused = r.refused || (!r.given && x.number);
    m.xRefused = x.refused || (!x.given && r.number);
    // The two are one motor's admittance: with either refused, the figure beside it is no
    // contribution anyone can vouch for, and neither sum may take it.
    const bool known = !m.rRefused && !m.xRefused;
    // With neither cell refused, a none reads as 0 through value_or, so an empty or "-" pair
    // contributes 0 and 0.
    m.r = known ? r.number.value_or(0.0) : NO_VALUE;
    m.x = known ? x.number.value_or(0.0) : NO_VALUE;
    return m;
}

MotorContribution ReadMotorContribution(const QString& rCell, const QString& xCell,
                                        const QString& poleCell)
{
    MotorContribution m = ReadMotorContribution(rCell, xCell);
    // Only a figure rests on the pole count: a row not completed (empty) or without
    // contribution ("-") keeps adding nothing.
    const bool figure = ReadColumn(MotorContributionColumn(false), rCell).number ||
                        ReadColumn(MotorContributionColumn(true), xCell).number;
    if (figure && StoredCountRefused(MotorColumn(MotorCell::Pole), poleCell)) {
        // The pole count is the cause, said once.
        m.poleRefused = true;
        // The reciprocal refusals are cleared so the pole count is the only cell named.
        m.rRefused = m.xRefused = false;
        m.r = m.x = NO_VALUE;
    }
    return m;
}

}  // namespace fault
