#include "cable/core/cableapp.h"
#include "app/core/quantity.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "loads/core/designconditions.h"

#include <QHash>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

struct LookupKey
{
    const void* table;  // the interned name
    int column;
    std::uint64_t valueBits;
    bool operator==(const LookupKey&) const = default;
};

struct LookupKeyHash
{
    std::size_t operator()(const LookupKey& k) const noexcept
    {
        std::size_t h = std::hash<const void*>()(k.table);
        h ^= std::hash<std::uint64_t>()(k.valueBits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h ^ (std::size_t(k.column) * 0x100000001b3ULL);
    }
};

std::uint64_t Bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

// Results already looked up in this batch: the library's tables do not change meanwhile, so a
// repeated question gets the same answer without another pass over the table (and without
// reloading a maker's breaker sheet, which every maker-table lookup does).
struct AppCableLookup::Cache
{
    QHash<QString, int> names;  // table name -> slot, so keys compare by number
    std::unordered_map<LookupKey, double, LookupKeyHash> vlookups;
    std::unordered_map<LookupKey, double, LookupKeyHash> hlookups;
    std::unordered_map<LookupKey, QString, LookupKeyHash> deltas;
    struct Motor
    {
        bool found;
        std::array<QString, 19> fields;
    };
    std::unordered_map<LookupKey, Motor, LookupKeyHash> motors;

    const void* Intern(const QString& name)
    {
        auto it = names.find(name);
        if (it == names.end())
            it = names.insert(name, int(names.size()) + 1);
        return reinterpret_cast<const void*>(std::uintptr_t(it.value()));
    }
};

AppCableLookup::AppCableLookup(CSevrinApp& app) : m_app(app), m_cache(new Cache) {}

AppCableLookup::~AppCableLookup()
{
    delete m_cache;
}

double AppCableLookup::VLookup(double value, const QString& table, int column)
{
    const LookupKey key{m_cache->Intern(table), column, Bits(value)};
    const auto it = m_cache->vlookups.find(key);
    if (it != m_cache->vlookups.end())
        return it->second;
    const double v = m_app.VLookup(value, table, column);
    m_cache->vlookups.emplace(key, v);
    return v;
}

double AppCableLookup::HLookup(double value, const QString& table)
{
    const LookupKey key{m_cache->Intern(table), 0, Bits(value)};
    const auto it = m_cache->hlookups.find(key);
    if (it != m_cache->hlookups.end())
        return it->second;
    const double v = m_app.HLookup(value, table);
    m_cache->hlookups.emplace(key, v);
    return v;
}

QString AppCableLookup::GetBreakerDelta(const QString& maker, int rating, int time,
                                        const QString& fallback)
{
    // The fallback is part of the answer, so it is part of the key.
    const LookupKey key{m_cache->Intern(maker + QLatin1Char('\t') + fallback), time,
                        std::uint64_t(std::int64_t(rating))};
    const auto it = m_cache->deltas.find(key);
    if (it != m_cache->deltas.end())
        return it->second;
    QString v = m_app.GetBreakerDelta(maker, rating, time, fallback);
    m_cache->deltas.emplace(key, v);
    return v;
}

bool AppCableLookup::FindMotorData(double kW, const QString& startingMethod,
                                   std::array<QString, 19>& fields)
{
    // The user's motor rows are read from the library workbook on every search: ask once.
    const LookupKey key{m_cache->Intern(QStringLiteral("motor\t") + startingMethod), 0, Bits(kW)};
    auto it = m_cache->motors.find(key);
    if (it == m_cache->motors.end()) {
        Cache::Motor m;
        m.found = m_app.FindMotorData(kW, startingMethod, m.fields);
        it = m_cache->motors.emplace(key, std::move(m)).first;
    }
    if (!it->second.found)
        return false;
    // A user row fills fields 1..18 only; field 0 stays the caller's.
    for (int f = 1; f < 19; ++f)
        fields[std::size_t(f)] = it->second.fields[std::size_t(f)];
    if (!it->second.fields[0].isEmpty())
        fields[0] = it->second.fields[0];
    return true;
}

namespace {

// How a typed design condition is read.
enum class ConditionRule {
    PowerFactor,  // above 0, at most 1
    Positive,     // an efficiency or a margin: above 0
    Limit,        // an allowed drop in %: at least 0; empty is 0, a limit not set
};

// The typed design conditions of the "Cabinet_Sizing" section the cable engine reads: the
// text, its project-file key and caption, how it is read and where it goes.
struct TypedCondition
{
    const QString& (*text)(const CSevrinApp::CabinetSizingBlockT& b);
    const char* key;
    const char16_t* caption;
    ConditionRule rule;
    double CableConditions::*member;
};

template <auto Array, int I>
const QString& TextOf(const CSevrinApp::CabinetSizingBlockT& b)
{
    return (b.*Array)[std::size_t(I)];
}

using Block = CSevrinApp::CabinetSizingBlockT;
constexpr auto kConductor = &Block::ConductorCriteriaText;
constexpr auto kMotorStart = &Block::MotorStartCriteriaText;
constexpr auto kBreaker = &Block::BreakerCriteriaText;

const TypedCondition kTypedConditions[] = {
    {&TextOf<kConductor, 0>, "IDC_PRO_2_4_EDIT1", u"부하 역률", ConditionRule::PowerFactor,
     &CableConditions::loadPowerFactor},
    {&TextOf<kConductor, 1>, "IDC_PRO_2_4_EDIT2", u"부하 효율", ConditionRule::Positive,
     &CableConditions::loadEfficiency},
    {&TextOf<kConductor, 2>, "IDC_PRO_2_4_EDIT3", u"허용전압강하 간선 (%)", ConditionRule::Limit,
     &CableConditions::feederDropPct},
    {&TextOf<kConductor, 3>, "IDC_PRO_2_4_EDIT4", u"허용전압강하 분기선 (%)", ConditionRule::Limit,
     &CableConditions::branchDropPct},
    {&TextOf<kConductor, 4>, "IDC_PRO_2_4_EDIT5", u"허용전압강하 전동기 분기선 (%)",
     ConditionRule::Limit, &CableConditions::motorBranchDropPct},
    {&TextOf<kConductor, 6>, "IDC_PRO_2_4_EDIT7", u"SSC 여유계수", ConditionRule::Positive,
     &CableConditions::conductorMarginFactor},
    {&TextOf<kMotorStart, 0>, "IDC_PRO_2_5_EDIT1", u"전동기부하를 포함한 간선 기동 전압강하 (%)",
     ConditionRule::Limit, &CableConditions::motorFeederStartDropPct},
    {&TextOf<kMotorStart, 1>, "IDC_PRO_2_5_EDIT2", u"전동기 단일부하 기동 전압강하 (%)",
     ConditionRule::Limit, &CableConditions::motorStartDropPct},
    {&TextOf<kMotorStart, 2>, "IDC_PRO_2_5_EDIT3", u"SMSTh 여유계수", ConditionRule::Positive,
     &CableConditions::motorStartMarginFactor},
    {&TextOf<kBreaker, 0>, "IDC_PRO_2_6_EDIT1", u"ATMI 여유계수", ConditionRule::Positive,
     &CableConditions::inrushMarginFactor},
};

// The value of a typed condition; NO_VALUE when it is none of its rule (unknown).
double ConditionValue(const QString& text, ConditionRule rule)
{
    const QStringView t = QStringView(text).trimmed();
    switch (rule) {
    case ConditionRule::PowerFactor: {
        const double v = QuantityOr(t, QuantitySign::Positive);
        return !IsNoValue(v) && v <= 1.0 ? v : NO_VALUE;
    }
    case ConditionRule::Positive:
        return QuantityOr(t, QuantitySign::Positive);
    case ConditionRule::Limit:
        return t.isEmpty() ? 0.0 : QuantityOr(t, QuantitySign::NonNegative);
    }
    return NO_VALUE;
}

}  // namespace

CableConditions CableConditionsFromApp(const CSevrinApp& app)
{
    using namespace DesignOptions;
    const auto& b = app.CabinetSizingBlock;
    const PanelBoardDesignConditions pb = PanelBoardDesignConditionsOf(b);
    const MccDesignConditions mcc = MccDesignConditionsOf(app.MotorControlCenterBlock);
    const MotorParameters motor = BuildMotorParameters(mcc);

    CableConditions c;
    c.airAmbient = OptionValue(AirAmbient, pb.airAmbientIndex);
    c.groundAmbient = OptionValue(GroundAmbient, pb.groundAmbientIndex);
    c.trayTiers = OptionValue(TrayTiers, pb.trayTierIndex);
    c.soilResistivity = OptionValue(SoilResistivity, pb.soilResistivityIndex);
    c.burialDepth = OptionValue(BurialDepth, pb.burialDepthIndex);
    c.singleCoreThreshold = OptionValue(SingleCoreThreshold, pb.singleCoreThresholdIndex);
    // Conductor-size criteria: trip time t of SSC. The typed ones (load power factor and
    // efficiency, allowed drops, margins) are read by their rules: one that is no number in
    // its range is unknown, never 0 and never left out.
    c.conductorTripTime = OptionValue(TripTime, b.ConductorCriteriaIndex[2]);
    for (const TypedCondition& t : kTypedConditions)
        c.*t.member = ConditionValue(t.text(b), t.rule);
    // Motor-starting criteria: cos(theta m) of a fed panel's largest motor.
    c.motorStartPowerFactor = OptionValue(StartPowerFactor, b.MotorStartCriteriaIndex);
    // Breaker criteria: maker (not used here), inrush multiple k, tN.
    c.inrushMultiple = OptionValue(InrushMultiple, b.BreakerCriteriaIndex[1]);
    c.breakerTripTime = OptionValue(TripTime, b.BreakerCriteriaIndex[2]);
    c.mccInrushMultiple = motor.k;
    c.mccSoftStarterTime = motor.tmSoftStarter;
    c.mccInverterTime = motor.tmInverter;
    c.mccStartPowerFactor = MotorStartPowerFactor(mcc);
    return c;
}

std::vector<UnknownCableCondition> UnknownCableConditions(const CSevrinApp& app)
{
    std::vector<UnknownCableCondition> unknown;
    const auto& b = app.CabinetSizingBlock;
    for (const TypedCondition& t : kTypedConditions) {
        const QString& text = t.text(b);
        if (IsNoValue(ConditionValue(text, t.rule)))
            unknown.push_back({QString::fromLatin1(t.key), QString::fromUtf16(t.caption), text});
    }
    return unknown;
}

QString UnknownCableConditionMessage(const QString& projectPath,
                                     const UnknownCableCondition& condition)
{
    return RefusedConditionMessage(projectPath, QStringLiteral("Cabinet_Sizing"), condition.key,
                                   condition.caption, condition.text);
}

QStringList UnknownCableConditionMessages(const CSevrinApp& app)
{
    QStringList lines;
    for (const UnknownCableCondition& c : UnknownCableConditions(app))
        lines << UnknownCableConditionMessage(app.ProjectPathTable.CurrentProjectPath, c);
    return lines;
}

void RecalcStoredCableRow(CableRow& row, const CableConditions& cond, CableLookup& lookup)
{
    CalcCableAndBreaker(row, false, true, cond, CableFormExtras{}, lookup);
}

CableRow StoredCableRowShown(CSevrinApp& app, const CableRow& stored)
{
    if (!IsComputedCableRow(stored))
        return stored;
    const CableConditions cond = CableConditionsFromApp(app);
    if (CableRowShownAsStored(stored, cond))
        return stored;
    AppCableLookup lookup(app);
    return CableRowShown(stored, cond, lookup);
}
