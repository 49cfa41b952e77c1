/*
 * Bridges the project to the cable engine. AppCableLookup caches, for its own lifetime, the app's
 * table lookups, breaker deltas and motor rows, keyed by an interned name, a column and the raw
 * bits of a number. The free functions read the design conditions the engine needs from the
 * project, report those it cannot give, check the stored breaker maker's index, and recompute a
 * stored cable row for display only when the stored one does not already match the current
 * conditions.
 */
#include "cable/core/cableapp.h"
#include "app/core/quantity.h"

#include "app/core/calcutil.h"
#include "app/core/projectfile.h"
#include "app/core/refusedinput.h"
#include "app/core/sevrin.h"
#include "loads/core/conditiontable.h"

#include <QHash>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// table holds a small interned slot number cast to a pointer, never an address to dereference; the
// defaulted == compares all three fields.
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
        // Mixes the table and value hashes, then folds in the column by multiplication, so keys
        // differing only in column still spread apart.
        std::size_t h = std::hash<const void*>()(k.table);
        h ^= std::hash<std::uint64_t>()(k.valueBits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h ^ (std::size_t(k.column) * 0x100000001b3ULL);
    }
};

// The exact bit pattern, so keys compare bitwise: 0.0 and -0.0 are different keys, and a NaN value
// finds its own earlier entry, which == on doubles never would.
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
    // Slots start at 1, so no name maps to a null pointer.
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

    // Returns the same slot for the same name: "A" gets 1, "B" gets 2, "A" again gets 1.
    const void* Intern(const QString& name)
    {
        auto it = names.find(name);
        if (it == names.end())
            it = names.insert(name, int(names.size()) + 1);
        return reinterpret_cast<const void*>(std::uintptr_t(it.value()));
    }
};

// The cache is owned here and freed in the destructor.
AppCableLookup::AppCableLookup(CSevrinApp& app) : m_app(app), m_cache(new Cache) {}

AppCableLookup::~AppCableLookup()
{
    delete m_cache;
}

double AppCableLookup::VLookup(double value, const QString& table, int column)
{
    // The column is part of the key, so the same value and table with another column is asked
    // anew.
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
    // HLookup has no column, so 0 fills that slot; its own map keeps it apart from VLookup
    // results.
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
    // A miss is cached too (found is false), so a kW and method with no row is not asked again.
    if (it == m_cache->motors.end()) {
        Cache::Motor m;
        m.found = m_app.FindMotorData(kW, startingMethod, m.fields);
        it = m_cache->motors.emplace(key, std::move(m)).first;
    }
    // On a hit the fields come from the first call's answer, not from whatever the caller passed
    // in.
    if (!it->second.found)
        return false;
    // A user row fills fields 1..18 only; field 0 stays the caller's.
    for (int f = 1; f < 19; ++f)
        fields[std::size_t(f)] = it->second.fields[std::size_t(f)];
    // Field 0 is overwritten only when the looked-up row filled it; otherwise the caller's value
    // stays.
    if (!it->second.fields[0].isEmpty())
        fields[0] = it->second.fields[0];
    return true;
}

namespace {

// The design conditions the cable engine reads, in the order they are said.
constexpr ConditionId kCableConditions[] = {
    ConditionId::AirAmbient,           ConditionId::GroundAmbient,
    ConditionId::TrayTiers,            ConditionId::SoilResistivity,
    ConditionId::BurialDepth,          ConditionId::SingleCoreThreshold,
    ConditionId::ConductorTripTime,    ConditionId::LoadPowerFactor,
    ConditionId::LoadEfficiency,       ConditionId::FeederDropPct,
    ConditionId::BranchDropPct,        ConditionId::MotorBranchDropPct,
    ConditionId::ConductorMarginFactor, ConditionId::MotorStartPowerFactor,
    ConditionId::MotorFeederStartDropPct, ConditionId::MotorStartDropPct,
    ConditionId::MotorStartMarginFactor, ConditionId::InrushMultiple,
    ConditionId::BreakerTripTime,      ConditionId::InrushMarginFactor,
    ConditionId::StartMultiple,        ConditionId::SoftStarterLimit,
    ConditionId::InverterLimit,        ConditionId::MccInrushMultiple,
    ConditionId::StartTimeDol,         ConditionId::StartTimeStarDelta,
    ConditionId::StartTimeReactor,     ConditionId::StartTimeSoftStarter,
    ConditionId::StartTimeInverter,    ConditionId::StartPowerFactor,
    ConditionId::ReactorTap,
};

}  // namespace

// Reads each id in kCableConditions once, the mcc fields from the start-time, start-factor and
// limit ids; a condition added here belongs in that list too, or UnknownCableConditions will not
// report it.
CableConditions CableConditionsFromApp(const CSevrinApp& app)
{
    // Every condition by its rule: one the project cannot give is unknown, never a default.
    const auto v = [&app](ConditionId id) { return ConditionOr(app, id); };
    CableConditions c;
    c.airAmbient = v(ConditionId::AirAmbient);
    c.groundAmbient = v(ConditionId::GroundAmbient);
    c.trayTiers = v(ConditionId::TrayTiers);
    c.soilResistivity = v(ConditionId::SoilResistivity);
    c.burialDepth = v(ConditionId::BurialDepth);
    c.singleCoreThreshold = v(ConditionId::SingleCoreThreshold);
    c.conductorTripTime = v(ConditionId::ConductorTripTime);
    c.loadPowerFactor = v(ConditionId::LoadPowerFactor);
    c.loadEfficiency = v(ConditionId::LoadEfficiency);
    c.feederDropPct = v(ConditionId::FeederDropPct);
    c.branchDropPct = v(ConditionId::BranchDropPct);
    c.motorBranchDropPct = v(ConditionId::MotorBranchDropPct);
    c.conductorMarginFactor = v(ConditionId::ConductorMarginFactor);
    c.motorStartPowerFactor = v(ConditionId::MotorStartPowerFactor);
    c.motorFeederStartDropPct = v(ConditionId::MotorFeederStartDropPct);
    c.motorStartDropPct = v(ConditionId::MotorStartDropPct);
    c.motorStartMarginFactor = v(ConditionId::MotorStartMarginFactor);
    c.inrushMultiple = v(ConditionId::InrushMultiple);
    c.breakerTripTime = v(ConditionId::BreakerTripTime);
    c.inrushMarginFactor = v(ConditionId::InrushMarginFactor);
    c.mccInrushMultiple = v(ConditionId::MccInrushMultiple);
    c.mccSoftStarterTime = v(ConditionId::StartTimeSoftStarter);
    c.mccInverterTime = v(ConditionId::StartTimeInverter);
    c.mccStartPowerFactor = v(ConditionId::StartPowerFactor);
    c.mccStartMultiple = v(ConditionId::StartMultiple);
    c.mccReactorTap = v(ConditionId::ReactorTap);
    c.mccSoftStarterLimit = v(ConditionId::SoftStarterLimit);
    c.mccInverterLimit = v(ConditionId::InverterLimit);
    c.mccDolTime = v(ConditionId::StartTimeDol);
    c.mccStarDeltaTime = v(ConditionId::StartTimeStarDelta);
    c.mccReactorTime = v(ConditionId::StartTimeReactor);
    return c;
}

std::vector<UnknownCableCondition> UnknownCableConditions(const CSevrinApp& app)
{
    // In kCableConditions order; empty when the project gives every condition.
    std::vector<UnknownCableCondition> unknown;
    for (ConditionId id : kCableConditions) {
        if (ConditionValue(app, id))
            continue;
        const DesignCondition& c = DesignConditionOf(id);
        // Each entry carries the condition's key, its caption and the text the project file stores
        // for it.
        unknown.push_back({QLatin1String(c.key), QString::fromUtf16(c.caption),
                           ConditionStoredText(app, id)});
    }
    return unknown;
}

QStringList UnknownCableConditionMessages(const CSevrinApp& app)
{
    // The same list of ids, so these messages match UnknownCableConditions.
    return ConditionRefusedMessages(app, kCableConditions);
}

std::optional<int> ProjectBreakerMaker(const CSevrinApp& app, int count)
{
    // Valid only in 0..count-1: with count 3, an index of -1 or 3 gives nullopt.
    const int i = app.CabinetSizingBlock.BreakerCriteriaIndex[0];
    if (i < 0 || i >= count)
        return std::nullopt;
    return i;
}

QString ProjectBreakerMakerMessage(const CSevrinApp& app, int count)
{
    // Empty when there are no makers to choose from or the stored index is valid.
    if (count <= 0 || ProjectBreakerMaker(app, count))
        return QString();
    // Said as the file holds it ("abc", " 3 kA"); a position set since as that position.
    const QString key = QStringLiteral("IDC_PRO_2_6_COMBO1");
    const int index = app.CabinetSizingBlock.BreakerCriteriaIndex[0];
    // The stored choice text is shown only while it still names the current index: text stored for
    // 5 with the index still 5 shows that text; if the index has become 7, the message says "7".
    const auto it = app.StoredConditionKeys.choiceTexts.constFind(key);
    const QString text = it != app.StoredConditionKeys.choiceTexts.constEnd() &&
                                 StoredChoiceIndex(it.value()) == index
                             ? it.value()
                             : QString::number(index);
    return RefusedConditionMessage(app.ProjectPathTable.CurrentProjectPath,
                                   QStringLiteral("Cabinet_Sizing"), key,
                                   QStringLiteral("차단기 메이커"), text);
}

void RecalcStoredCableRow(CableRow& row, const CableConditions& cond, CableLookup& lookup)
{
    // Recalculates with fixed flags (false, true) and empty form extras, using the given
    // conditions and lookup.
    CalcCableAndBreaker(row, false, true, cond, CableFormExtras{}, lookup);
}

CableRow StoredCableRowShown(CSevrinApp& app, const CableRow& stored)
{
    // A row that is not computed is shown as stored.
    if (!IsComputedCableRow(stored))
        return stored;
    const CableConditions cond = CableConditionsFromApp(app);
    if (CableRowShownAsStored(stored, cond))
        return stored;
    // The lookup cache lives only for this one row.
    AppCableLookup lookup(app);
    return CableRowShown(stored, cond, lookup);
}
