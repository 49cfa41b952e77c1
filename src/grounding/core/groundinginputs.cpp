#include "grounding/core/groundinginputs.h"

#include "app/core/calcutil.h"
#include "app/core/quantity.h"

#include <QCoreApplication>

#include <vector>

namespace {

using S = QuantitySign;
constexpr const char* kGrounding = "Grounding_Design";
constexpr int kRodDiameter = 6;
constexpr int kRodLength = 7;
constexpr int kRodCount = 8;
constexpr int kFirstThickness = 17;
constexpr int kFirstResistivity = 22;

// The key of design input i (0-based): 1 to 9, then A = 10 up to S = 28.
const char* InputKey(int i)
{
    static const char* const keys[28] = {
        "IDC_PRO_9_9_EDIT1", "IDC_PRO_9_9_EDIT2", "IDC_PRO_9_9_EDIT3", "IDC_PRO_9_9_EDIT4",
        "IDC_PRO_9_9_EDIT5", "IDC_PRO_9_9_EDIT6", "IDC_PRO_9_9_EDIT7", "IDC_PRO_9_9_EDIT8",
        "IDC_PRO_9_9_EDIT9", "IDC_PRO_9_9_EDITA", "IDC_PRO_9_9_EDITB", "IDC_PRO_9_9_EDITC",
        "IDC_PRO_9_9_EDITD", "IDC_PRO_9_9_EDITE", "IDC_PRO_9_9_EDITF", "IDC_PRO_9_9_EDITG",
        "IDC_PRO_9_9_EDITH", "IDC_PRO_9_9_EDITI", "IDC_PRO_9_9_EDITJ", "IDC_PRO_9_9_EDITK",
        "IDC_PRO_9_9_EDITL", "IDC_PRO_9_9_EDITM", "IDC_PRO_9_9_EDITN", "IDC_PRO_9_9_EDITO",
        "IDC_PRO_9_9_EDITP", "IDC_PRO_9_9_EDITQ", "IDC_PRO_9_9_EDITR", "IDC_PRO_9_9_EDITS"};
    return keys[i];
}

GroundingInput Input(int i, const ColumnRule& rule)
{
    GroundingInput g;
    static_cast<ColumnRule&>(g) = rule;
    g.section = kGrounding;
    g.key = InputKey(i);
    g.index = i;
    return g;
}

// Above 0; the blank form's 0 gives no figure without being refused.
GroundingInput Positive(int i, const char16_t* caption)
{
    return Input(i, ColumnRule::Number(i, caption).zeroIsBlank());
}

// At least 0; empty means none (0) where `emptyNone`.
GroundingInput NonNegative(int i, const char16_t* caption, bool emptyNone)
{
    const ColumnRule rule = ColumnRule::Number(i, caption, S::NonNegative);
    return Input(i, emptyNone ? rule.emptyReads(0.0) : rule);
}

// The rod count: a whole number, 0 or empty for no rods. Read as any figure, 2.5 rods would
// make 7.5 m of rods out of 3 m ones.
GroundingInput RodCount()
{
    return Input(kRodCount,
                 ColumnRule::Count(kRodCount, u"N : 총 접지봉의 개수", S::NonNegative).emptyReads(0.0));
}

// A temperature: any number.
GroundingInput AnyNumber(int i, const char16_t* caption)
{
    return Input(i, ColumnRule::Number(i, caption, S::Any));
}

const std::vector<GroundingInput>& Table()
{
    static const std::vector<GroundingInput> table = [] {
        std::vector<GroundingInput> t{
            Positive(0, u"I : 고장전류 실효값"),
            Positive(1, u"tC : 통전 시간"),
            Positive(2, u"α : 지락전류 분류계수"),
            AnyNumber(3, u"Tm : 최대 허용 온도"),
            AnyNumber(4, u"Ta : 주위온도"),
            Positive(5, u"h : 접지시스템 매설 깊이"),
            // Left empty, the rod's own length. Needed only with rods counted, and then a 0 is
            // no rod length: said, not the blank form's entry.
            Input(kRodLength, ColumnRule::Number(kRodLength, u"접지봉 길이").emptyReads(0.0)),
            RodCount(),
            Positive(9, u"ρs : 표면층 고유저항률"),
            NonNegative(10, u"hs : 표면층 두께", false),
            Positive(11, u"Sf : 고장전류 분류 계수"),
            Positive(12, u"접지망 총길이[Lc]"),
            Positive(13, u"접지망 둘레길이[Lp]"),
            Positive(14, u"접지망 가로 최대길이[Lx]"),
            Positive(15, u"접지망 세로 최대길이[Ly]"),
            Positive(16, u"병렬도체 사이간격"),
        };
        static const char16_t* const thickness[5] = {u"h1 : 대지 1층 두께", u"h2 : 대지 2층 두께",
                                                     u"h3 : 대지 3층 두께", u"h4 : 대지 4층 두께",
                                                     u"h5 : 대지 5층 두께"};
        static const char16_t* const resistivity[5] = {
            u"ρ1 : 대지 1층 대지저항률", u"ρ2 : 대지 2층 대지저항률", u"ρ3 : 대지 3층 대지저항률",
            u"ρ4 : 대지 4층 대지저항률", u"ρ5 : 대지 5층 대지저항률"};
        // A layer left empty is left out, as one of thickness 0 is.
        for (int i = 0; i < 5; ++i)
            t.push_back(NonNegative(kFirstThickness + i, thickness[i], true));
        for (int i = 0; i < 5; ++i)
            t.push_back(Positive(kFirstResistivity + i, resistivity[i]));
        t.push_back(Positive(27, u"α : 여유율"));
        return t;
    }();
    return table;
}

}  // namespace

std::span<const GroundingInput> GroundingInputTable()
{
    return Table();
}

const GroundingInput* GroundingInputOf(int index)
{
    for (const GroundingInput& g : Table())
        if (g.index == index)
            return &g;
    return nullptr;
}

GroundingRods GroundingRodsOf(const GroundingInputs& t)
{
    const std::optional<double> count = GroundingInputValue(t, kRodCount);
    if (!count)
        return GroundingRods::Unknown;
    return *count > 0.0 ? GroundingRods::Counted : GroundingRods::None;
}

bool GroundingRodsCounted(const GroundingInputs& t)
{
    return GroundingRodsOf(t) != GroundingRods::None;
}

QString GroundingRodText(const GroundingInputs& t)
{
    return WithoutBlanks(t[kRodDiameter]).toString();
}

bool GroundingRodHolds(const QString& designation, const QString& rodText)
{
    return designation.contains(rodText);
}

bool GroundingRodRefused(const GroundingInputs& t, const GroundingLibBlockT& lib)
{
    if (!GroundingRodsCounted(t))
        return false;
    const QString rod = GroundingRodText(t);
    const LibTable& rods = lib.GroundRodTable;
    for (int row = 0; row < rods.Count; ++row)
        if (GroundingRodHolds(rods.Cell(row, 0), rod))
            return false;
    return true;
}

QString GroundingRodCaption()
{
    return QStringLiteral("접지봉 지름");
}

QString GroundingRodKey()
{
    return QLatin1String(InputKey(kRodDiameter));
}

bool GroundingInputApplies(const GroundingInputs& t, int index)
{
    if (index == kRodLength)
        return GroundingRodsCounted(t);
    if (index >= kFirstResistivity && index < kFirstResistivity + 5) {
        double h = 0.0;
        return ReadQuantity(t[std::size_t(index - 5)], QuantitySign::Positive, &h);
    }
    return true;
}

std::optional<double> GroundingInputValue(const GroundingInputs& t, int index)
{
    const GroundingInput* g = GroundingInputOf(index);
    if (!g)
        return std::nullopt;
    return ReadConditionText(*g, t[std::size_t(index)]);
}

double GroundingInputOr(const GroundingInputs& t, int index)
{
    return GroundingInputValue(t, index).value_or(NO_VALUE);
}

bool GroundingInputRefused(const GroundingInputs& t, int index)
{
    const GroundingInput* g = GroundingInputOf(index);
    if (!g || !GroundingInputApplies(t, index))
        return false;
    return ReadColumn(*g, t[std::size_t(index)]).refused;
}

std::span<const GroundingChoice> GroundingChoiceTable()
{
    using Id = GroundingChoiceId;
    const auto choice = [](Id id, const char* key, const char16_t* caption, int listed) {
        GroundingChoice c;
        static_cast<ColumnRule&>(c) = ColumnRule::Number(0, caption);
        c.section = kGrounding;
        c.key = key;
        c.position = true;
        c.id = id;
        c.listed = listed;
        return c;
    };
    static const std::vector<GroundingChoice> table{
        choice(Id::FinalSize, "IDC_PRO_9_1_COMBO2", u"최종 접지선 도체 굵기",
               int(GroundingFinalSizes().size())),
        choice(Id::SystemKind, "IDC_PRO_9_9_COMBO1", u"접지시스템의 종류", int(GroundingSystemKinds().size())),
        choice(Id::Material, "IDC_PRO_9_9_COMBO2", u"도체 종류", 0),
        choice(Id::GridShape, "IDC_PRO_9_9_COMBO3", u"접지망 형태", int(GroundingGridShapes().size())),
    };
    return table;
}

const GroundingChoice& GroundingChoiceOf(GroundingChoiceId id)
{
    return GroundingChoiceTable()[std::size_t(id)];
}

int GroundingChoiceCount(const GroundingChoice& c, const GroundingLibBlockT& lib)
{
    return c.listed > 0 ? c.listed : lib.ConductorMaterialTable.Count;
}

int& GroundingChoiceStored(GroundingDesignBlockT& b, GroundingChoiceId id)
{
    switch (id) {
    case GroundingChoiceId::FinalSize: return b.ConductorSizeIndex[1];
    case GroundingChoiceId::SystemKind: return b.GroundingConditionIndex[0];
    case GroundingChoiceId::Material: return b.GroundingConditionIndex[1];
    case GroundingChoiceId::GridShape: break;
    }
    return b.GroundingConditionIndex[2];
}

int GroundingChoiceStored(const GroundingDesignBlockT& b, GroundingChoiceId id)
{
    return GroundingChoiceStored(const_cast<GroundingDesignBlockT&>(b), id);
}

std::optional<int> GroundingChoiceIndex(const GroundingDesignBlockT& b, const GroundingLibBlockT& lib,
                                        GroundingChoiceId id)
{
    const int index = GroundingChoiceStored(b, id);
    if (index < 0 || index >= GroundingChoiceCount(GroundingChoiceOf(id), lib))
        return std::nullopt;
    return index;
}

QString GroundingInputsRefusal(const GroundingInputs& t, const GroundingLibBlockT* lib)
{
    // The designation is said in its place among the inputs, after those before it.
    const bool rodRefused = lib && GroundingRodRefused(t, *lib);
    for (const GroundingInput& g : Table()) {
        if (rodRefused && g.index > kRodDiameter) {
            QStringList designations;
            for (int row = 0; row < lib->GroundRodTable.Count; ++row)
                designations << lib->GroundRodTable.Cell(row, 0);
            return QCoreApplication::translate(
                       "Grounding", "%1 값은 접지봉 규격 %2 중 하나에 들어 있어야 합니다. 값을 확인하시기 바랍니다.")
                .arg(GroundingRodCaption(), designations.join(QStringLiteral(", ")));
        }
        if (!GroundingInputApplies(t, g.index))
            continue;
        const QString refusal = InputTextRefusal(g, t[std::size_t(g.index)]);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}
