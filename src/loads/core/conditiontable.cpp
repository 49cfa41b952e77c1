/*
 * Builds the project's design conditions once as a table in ConditionId order and answers every
 * question about a condition through it. Lookups index the table by the id, so the engines,
 * warning lists and screens all read the same rule. A typed condition's text is found in the
 * application's blocks by TextOf and read by its column rule. A choice's stored position is found
 * by IndexOf and turned into the listed value, or none when out of range. The refusal messages say
 * what could not be read, either the key's absence or its stored text.
 */
#include "loads/core/conditiontable.h"

#include "app/core/calcutil.h"
#include "app/core/projectfile.h"
#include "app/core/quantity.h"
#include "app/core/refusedinput.h"
#include "app/core/sevrin.h"
#include "loads/core/designconditions.h"


#include <array>

namespace {

using Id = ConditionId;

// The generator's input factor a, as its combo lists it.
constexpr std::array<double, 2> kGeneratorInputFactor{1.38, 1.45};

constexpr const char* kMcc = "Motor_Control_Center";
constexpr const char* kCabinet = "Cabinet_Sizing";
constexpr const char* kGenerator = "Generator_Sizing";

// Copies every field of the rule into the condition's ColumnRule base through the reference cast,
// then sets the file location and id; position stays false, so the result is a typed condition.
DesignCondition Condition(Id id, const char* section, const char* key, const ColumnRule& rule)
{
    DesignCondition c;
    static_cast<ColumnRule&>(c) = rule;
    c.section = section;
    c.key = key;
    c.id = id;
    return c;
}

// The span only points at `options`; kGeneratorInputFactor has static storage, so it lives as long
// as the table does.
DesignCondition Choice(Id id, const char* section, const char* key, const char16_t* caption,
                       std::span<const double> options)
{
    DesignCondition c = Condition(id, section, key, ColumnRule::Number(0, caption));
    c.position = true;
    c.options = options;
    return c;
}

// Above 0: an efficiency, a margin, a tap, a factor.
DesignCondition Positive(Id id, const char* section, const char* key, const char16_t* caption)
{
    // Takes the rule exactly as ColumnRule::Number builds it, unlike Limit, which asks for a
    // non-negative sign and an empty-reads-0 default.
    return Condition(id, section, key, ColumnRule::Number(0, caption));
}

// An allowed drop in %: at least 0; left empty it is not set (0).
DesignCondition Limit(Id id, const char* key, const char16_t* caption)
{
    // An empty text reads as 0.0, so an unset drop limit still reads as a number rather than
    // unknown.
    return Condition(id, kCabinet, key, ColumnRule::Number(0, caption, QuantitySign::NonNegative).emptyReads(0.0));
}

const std::vector<DesignCondition>& Table()
{
    using namespace DesignOptions;
    // A function-local static: the lambda runs once, on the first call, and later calls share the
    // table.
    static const std::vector<DesignCondition> table = [] {
        // Entries must stay in ConditionId order, since DesignConditionOf indexes this vector by
        // the id; a reordering would give an id another condition's rule and key. LoadPowerFactor
        // adds atMost(1.0) to the Number rule.
        std::vector<DesignCondition> t{
            Choice(Id::StartMultiple, kMcc, "IDC_PRO_1_1_COMBO1", u"β 전전압 기동배율", StartMultiple),
            Choice(Id::SoftStarterLimit, kMcc, "IDC_PRO_1_1_COMBO2", u"λ 소프트 스타터", SoftStarterLimit),
            Choice(Id::InverterLimit, kMcc, "IDC_PRO_1_1_COMBO3", u"λ 인버터", InverterLimit),
            Choice(Id::MccInrushMultiple, kMcc, "IDC_PRO_1_1_COMBO4", u"k 돌입전류 배율", InrushMultiple),
            Choice(Id::StartTimeDol, kMcc, "IDC_PRO_1_1_COMBO5", u"tm DOL", StartTime),
            Choice(Id::StartTimeStarDelta, kMcc, "IDC_PRO_1_1_COMBO6", u"tm Y-D", StartTime),
            Choice(Id::StartTimeReactor, kMcc, "IDC_PRO_1_1_COMBO7", u"tm 리액터", StartTime),
            Choice(Id::StartTimeSoftStarter, kMcc, "IDC_PRO_1_1_COMBO8", u"tm S.S", StartTime),
            Choice(Id::StartTimeInverter, kMcc, "IDC_PRO_1_1_COMBO9", u"tm INV.", StartTime),
            Choice(Id::StartPowerFactor, kMcc, "IDC_PRO_1_1_COMBOA", u"cosθS 전동기 기동시 역률", StartPowerFactor),
            Positive(Id::ReactorTap, kMcc, "IDC_PRO_1_1_EDIT1", u"리액터 TAP"),
            Positive(Id::CtFactor, kMcc, "IDC_PRO_1_1_EDIT2", u"CT 선정조건(IB X)"),

            Choice(Id::AirAmbient, kCabinet, "IDC_PRO_2_3_COMBO1", u"기중 주위온도", AirAmbient),
            Choice(Id::GroundAmbient, kCabinet, "IDC_PRO_2_3_COMBO2", u"지중 주위온도", GroundAmbient),
            Choice(Id::TrayTiers, kCabinet, "IDC_PRO_2_3_COMBO3", u"트레이 단수", TrayTiers),
            Choice(Id::SoilResistivity, kCabinet, "IDC_PRO_2_3_COMBO4", u"토양 열저항률", SoilResistivity),
            Choice(Id::BurialDepth, kCabinet, "IDC_PRO_2_3_COMBO5", u"매설깊이", BurialDepth),
            Choice(Id::SingleCoreThreshold, kCabinet, "IDC_PRO_2_4_COMBO1", u"단심 케이블 적용 단면적",
                   SingleCoreThreshold),
            Choice(Id::ConductorTripTime, kCabinet, "IDC_PRO_2_4_COMBO3", u"SSC 차단기 순시동작시간", TripTime),
            Condition(Id::LoadPowerFactor, kCabinet, "IDC_PRO_2_4_EDIT1",
                      ColumnRule::Number(0, u"부하 역률").atMost(1.0)),
            Positive(Id::LoadEfficiency, kCabinet, "IDC_PRO_2_4_EDIT2", u"부하 효율"),
            Limit(Id::FeederDropPct, "IDC_PRO_2_4_EDIT3", u"허용전압강하 간선 (%)"),
            Limit(Id::BranchDropPct, "IDC_PRO_2_4_EDIT4", u"허용전압강하 분기선 (%)"),
            Limit(Id::MotorBranchDropPct, "IDC_PRO_2_4_EDIT5", u"허용전압강하 전동기 분기선 (%)"),
            Positive(Id::FaultCurrentRatingPct, kCabinet, "IDC_PRO_2_4_EDIT6", u"예상단락전류[%]"),
            Positive(Id::ConductorMarginFactor, kCabinet, "IDC_PRO_2_4_EDIT7", u"SSC 여유계수"),
            Choice(Id::MotorStartPowerFactor, kCabinet, "IDC_PRO_2_5_COMBO1", u"전동기 기동시 역률",
                   StartPowerFactor),
            Limit(Id::MotorFeederStartDropPct, "IDC_PRO_2_5_EDIT1", u"전동기부하를 포함한 간선 기동 전압강하 (%)"),
            Limit(Id::MotorStartDropPct, "IDC_PRO_2_5_EDIT2", u"전동기 단일부하 기동 전압강하 (%)"),
            Positive(Id::MotorStartMarginFactor, kCabinet, "IDC_PRO_2_5_EDIT3", u"SMSTh 여유계수"),
            Choice(Id::InrushMultiple, kCabinet, "IDC_PRO_2_6_COMBO2", u"ATMI 돌입전류 배율 k", InrushMultiple),
            Choice(Id::BreakerTripTime, kCabinet, "IDC_PRO_2_6_COMBO3", u"차단기 순시동작시간 tN", TripTime),
            Positive(Id::InrushMarginFactor, kCabinet, "IDC_PRO_2_6_EDIT1", u"ATMI 여유계수"),

            Choice(Id::OutageInputFactor, kGenerator, "IDC_PRO_6_2_COMBO1", u"정전 시 a", kGeneratorInputFactor),
            Choice(Id::FireInputFactor, kGenerator, "IDC_PRO_6_2_COMBO2", u"화재 시 a", kGeneratorInputFactor),
            Positive(Id::OutageC, kGenerator, "IDC_PRO_6_2_EDIT1", u"정전 시 c"),
            Positive(Id::OutageK, kGenerator, "IDC_PRO_6_2_EDIT2", u"정전 시 k"),
            Positive(Id::FireC, kGenerator, "IDC_PRO_6_2_EDIT3", u"화재 시 c"),
            Positive(Id::FireK, kGenerator, "IDC_PRO_6_2_EDIT4", u"화재 시 k"),
        };
        return t;
    }();
    return table;
}

// Where the blocks hold a typed condition's text; nullptr for a choice.
const QString* TextOf(const CSevrinApp& app, Id id)
{
    // Callers dereference this result for every non-choice condition, so each typed entry of the
    // table needs a case here; a choice falls to nullptr and is never dereferenced.
    const auto& m = app.MotorControlCenterBlock;
    const auto& b = app.CabinetSizingBlock;
    const auto& g = app.GeneratorSizingBlock;
    switch (id) {
    case Id::ReactorTap: return &m.MccConditionText[0];
    case Id::CtFactor: return &m.MccConditionText[1];
    case Id::LoadPowerFactor: return &b.ConductorCriteriaText[0];
    case Id::LoadEfficiency: return &b.ConductorCriteriaText[1];
    case Id::FeederDropPct: return &b.ConductorCriteriaText[2];
    case Id::BranchDropPct: return &b.ConductorCriteriaText[3];
    case Id::MotorBranchDropPct: return &b.ConductorCriteriaText[4];
    case Id::FaultCurrentRatingPct: return &b.ConductorCriteriaText[5];
    case Id::ConductorMarginFactor: return &b.ConductorCriteriaText[6];
    case Id::MotorFeederStartDropPct: return &b.MotorStartCriteriaText[0];
    case Id::MotorStartDropPct: return &b.MotorStartCriteriaText[1];
    case Id::MotorStartMarginFactor: return &b.MotorStartCriteriaText[2];
    case Id::InrushMarginFactor: return &b.BreakerCriteriaText[0];
    case Id::OutageC: return &g.GeneratorConditionText[0];
    case Id::OutageK: return &g.GeneratorConditionText[1];
    case Id::FireC: return &g.GeneratorConditionText[2];
    case Id::FireK: return &g.GeneratorConditionText[3];
    default: return nullptr;
    }
}

// The position the blocks hold for a choice.
int IndexOf(const CSevrinApp& app, Id id)
{
    const auto& m = app.MotorControlCenterBlock;
    const auto& b = app.CabinetSizingBlock;
    const auto& g = app.GeneratorSizingBlock;
    // Contiguous ids map onto block arrays by offset, so those enum runs must stay in the arrays'
    // order. For example, TrayTiers is AirAmbient + 2 and reads InstallConditionIndex[2].
    const int i = int(id);
    if (i >= int(Id::StartMultiple) && i <= int(Id::StartPowerFactor))
        return m.MccConditionIndex[std::size_t(i - int(Id::StartMultiple))];
    if (i >= int(Id::AirAmbient) && i <= int(Id::BurialDepth))
        return b.InstallConditionIndex[std::size_t(i - int(Id::AirAmbient))];
    switch (id) {
    case Id::SingleCoreThreshold: return b.ConductorCriteriaIndex[0];
    case Id::ConductorTripTime: return b.ConductorCriteriaIndex[2];
    case Id::MotorStartPowerFactor: return b.MotorStartCriteriaIndex;
    case Id::InrushMultiple: return b.BreakerCriteriaIndex[1];
    case Id::BreakerTripTime: return b.BreakerCriteriaIndex[2];
    case Id::OutageInputFactor: return g.GeneratorConditionIndex[0];
    case Id::FireInputFactor: return g.GeneratorConditionIndex[1];
    // -1 is outside every option list, so ReadConditionChoice turns an unmapped id into none.
    default: return -1;
    }
}

}  // namespace

std::span<const DesignCondition> DesignConditionTable()
{
    return Table();
}

const DesignCondition& DesignConditionOf(ConditionId id)
{
    return Table()[std::size_t(id)];
}

std::optional<double> ReadConditionText(const ProjectInput& c, const QString& text)
{
    // A choice has no text to read, so it never reads as a number here.
    if (c.position)
        return std::nullopt;
    return ReadColumn(c, text).number;
}

std::optional<double> ReadConditionChoice(const ProjectInput& c, int index)
{
    // An index of 2 on kGeneratorInputFactor (two values) gives none; an index of 1 gives 1.45.
    if (!c.position || index < 0 || std::size_t(index) >= c.options.size())
        return std::nullopt;
    return c.options[std::size_t(index)];
}

std::optional<double> ConditionValue(const CSevrinApp& app, ConditionId id)
{
    const DesignCondition& c = DesignConditionOf(id);
    // Dispatches on the rule's kind: choices by their stored position, typed conditions by their
    // text.
    if (c.position)
        return ReadConditionChoice(c, IndexOf(app, id));
    return ReadConditionText(c, *TextOf(app, id));
}

double ConditionOr(const CSevrinApp& app, ConditionId id)
{
    // Unknown becomes NO_VALUE, the form the engines compute with.
    return ConditionValue(app, id).value_or(NO_VALUE);
}

std::optional<int> ConditionChoice(const CSevrinApp& app, ConditionId id)
{
    const DesignCondition& c = DesignConditionOf(id);
    const int index = IndexOf(app, id);
    // The position is returned, not its value, and only after the same range check the value read
    // uses.
    if (!ReadConditionChoice(c, index))
        return std::nullopt;
    return index;
}

QString ConditionStoredText(const CSevrinApp& app, ConditionId id)
{
    const DesignCondition& c = DesignConditionOf(id);
    if (!c.position)
        return *TextOf(app, id);
    // A choice is said as the file holds it ("abc", " 3 kA") while it reads as the position
    // held; one set since (no selection made on a screen) as that position.
    const int index = IndexOf(app, id);
    // The file's text is used only while its StoredChoiceIndex equals the current position; if the
    // position is now 2 but the stored text was position 1, the message says "2".
    const auto it = app.StoredConditionKeys.choiceTexts.constFind(QLatin1String(c.key));
    if (it != app.StoredConditionKeys.choiceTexts.constEnd() && StoredChoiceIndex(it.value()) == index)
        return it.value();
    return QString::number(index);
}

QString ConditionRefusedMessage(const CSevrinApp& app, ConditionId id)
{
    // A condition that reads has no message, so callers can collect every refusal blindly.
    if (ConditionValue(app, id))
        return QString();
    const DesignCondition& c = DesignConditionOf(id);
    const QString& project = app.ProjectPathTable.CurrentProjectPath;
    const QString section = QLatin1String(c.section);
    const QString key = QLatin1String(c.key);
    const QString caption = QString::fromUtf16(c.caption);
    // A key the file lacks is said as missing; otherwise the message quotes what the key holds.
    if (app.StoredConditionKeys.missing.contains(key))
        return MissingConditionMessage(project, section, key, caption);
    return RefusedConditionMessage(project, section, key, caption, ConditionStoredText(app, id));
}

QStringList ConditionRefusedMessages(const CSevrinApp& app, std::span<const ConditionId> ids)
{
    QStringList said;
    for (ConditionId id : ids) {
        const QString message = ConditionRefusedMessage(app, id);
        // Conditions that read are skipped, so the list holds only refusals, in the order of
        // `ids`.
        if (!message.isEmpty())
            said << message;
    }
    return said;
}

QString ConditionTextRefusal(ConditionId id, const QString& text)
{
    // The screens check a typed condition by the same rule the engines read it with.
    return InputTextRefusal(DesignConditionOf(id), text);
}

QString InputTextRefusal(const ProjectInput& c, const QString& text)
{
    // A combo's position is never refused as text.
    if (c.position)
        return QString();
    // The blank form's 0 is no figure: the screen asks for one.
    ColumnRule typed = c;
    // The change is made on a copy, so the table's own rule keeps zeroBlank for reading.
    typed.zeroBlank = false;
    return ColumnRefusal(typed, text);
}
