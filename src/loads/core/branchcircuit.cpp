#include "loads/core/branchcircuit.h"
#include "loads/core/boardcircuitinputs.h"
#include "loads/core/conditiontable.h"

#include "app/core/calcutil.h"
#include "app/core/productfactor.h"
#include "app/core/sevrin.h"
#include "cable/core/cablesizing.h"
#include "loads/core/designconditions.h"
#include "app/core/quantity.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <tuple>
#include <utility>

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
// k of S = I * sqrt(t) / k: copper, 90 degC insulation (KEC 212.5.5, eq. 212.5-1).
constexpr double kAdiabatic = 143.0;
// A key above every section of the table: it answers with the largest.
constexpr double kBeyondEverySection = 1.0e6;
constexpr double kSinglePhaseVolt = 220.0;
constexpr double kThreePhaseVolt = 380.0;

const QString kDash = QStringLiteral("-");

// "%.Nf", with "-" for no value and for anything not printable (so "nan", "inf" or a
// 300-digit figure never reach a cell).
QString Fixed(double v, int decimals)
{
    return IsPrintable(v) && !IsNoValue(v) ? FormatFixed(v, decimals) : kDash;
}

// Two decimals, "-" for NO_VALUE and for anything not printable.
QString Fv(double v)
{
    return IsPrintable(v) ? FormatValue(v, 2, QString(), kDash) : kDash;
}

// A table lookup that never takes a key that is no number: the tables answer such a key with
// their last row.
double Lookup(CableLookup& lookup, double key, const QString& table, int column)
{
    if (!IsPrintable(key) || IsNoValue(key))
        return NO_VALUE;
    return lookup.VLookup(key, table, column);
}

bool Defined(double v)
{
    return IsPrintable(v) && !IsNoValue(v);
}

// A row whose inputs give no circuit (a load, quantity or length that is no number in its
// range, a load beyond every breaker): every figure "-", both verdicts "Chk".
void MarkUncomputable(CircuitCells& row)
{
    for (int c : {CcSubtotal, CcL1, CcL2, CcL3, CcIb, CcAf, CcAt, CcAtb, CcSize, CcMethodCode})
        row[std::size_t(c)] = kDash;
    row[CcThermal] = QStringLiteral("Chk");
    row[CcShortCircuit] = QStringLiteral("Chk");
    for (int c = 22; c <= 29; ++c)
        row[std::size_t(c)] = kDash;
    row[30].clear();
    for (int c = 32; c <= 42; ++c)
        row[std::size_t(c)] = kDash;
    row[44] = kDash;
    for (int c = 46; c <= 58; ++c)
        row[std::size_t(c)] = kDash;
    row[59].clear();
}

// A circuit whose size cannot be chosen (a criterion that applies but cannot be computed: no
// fault current for SSC, a section beyond the table): the size and everything built on it
// "-", both verdicts "Chk". The load, the current and the breaker stay.
void MarkSizeUnknown(CircuitCells& row)
{
    row[CcThermal] = QStringLiteral("Chk");
    row[CcShortCircuit] = QStringLiteral("Chk");
    for (int c : {int(CcSize), 28, 37, 40, 41, 48, 49, 50, 52, 53, 54, 56})
        row[std::size_t(c)] = kDash;
}

QString Verdict(bool ok)
{
    return ok ? QStringLiteral("OK") : QStringLiteral("Chk");
}

ProductFactor I2Factor(bool applies, double at, double upTo63, double above63)
{
    if (!applies)
        return ProductFactor::NotApplying();
    return ProductFactor::Applying(at <= 63.0 ? upTo63 : above63);
}

ProductFactor Variant(bool applies, double figure)
{
    return applies ? ProductFactor::Applying(figure) : ProductFactor::NotApplying();
}

// The figure of the variant that applies (an HFIX wire or an FCV cable, one breaker type):
// NO_VALUE when that figure is unknown, and when no variant applies (a combination no table
// serves), never the 1 of an empty product.
double OfTheApplying(std::initializer_list<ProductFactor> variants)
{
    for (const ProductFactor& v : variants)
        if (v.applies())
            return v.shown();
    return NO_VALUE;
}

// The size a conductor table gives for a current: the first whose ampacity is not below it
// (a current in the 0.01 A above an ampacity takes the next size). Above the table's largest
// ampacity the table would answer with its largest size, which cannot carry the current:
// beyond, no size.
LimitReach SizeFor(CableLookup& lookup, double current, const QString& table, int sizeColumn,
                   const QString& ampacityTable, int ampacityColumn)
{
    LimitReach r = FirstNotBelow(lookup, current, {table, sizeColumn, ampacityTable, ampacityColumn});
    if (r.beyond)
        r.entry = NO_VALUE;
    return r;
}

// The ampacity of a size; unknown above the table's largest size, whose ampacity the table
// would answer with.
double AmpacityOf(CableLookup& lookup, double size, const QString& ampacityTable, int ampacityColumn)
{
    const double largest = Lookup(lookup, kBeyondEverySection, ampacityTable, 1);
    if (Defined(largest) && size > largest)
        return NO_VALUE;
    return Lookup(lookup, size, ampacityTable, ampacityColumn);
}

// The impedance of a size (column of HFIXIMP); unknown above the table's largest size, whose
// impedance the table would answer with.
double ImpedanceOf(CableLookup& lookup, double size, int column)
{
    const QString table = QStringLiteral("HFIXIMP");
    const double largest = Lookup(lookup, kBeyondEverySection, table, 1);
    if (Defined(largest) && size > largest)
        return NO_VALUE;
    return Lookup(lookup, size, table, column);
}

// The installation method read ("A", "B", "D", "E") as 0..3; -1 when unknown.
int MethodIndex(const InputValue& m)
{
    return m.refused ? -1 : int(InstallationMethodChoices().indexOf(m.text));
}

}  // namespace

const std::array<CircuitColumnInfo, kCircuitColumnCount>& CircuitColumns()
{
    static const std::array<CircuitColumnInfo, kCircuitColumnCount> columns = {{
        {u"NO.", u"", 55, 55},
        {u"부하명", u"", 110, 110},
        {u"[VA]", u"용량", 55, 55},
        {u"[EA]", u"수량", 55, 55},
        {u"[VA]", u"소계", 65, 0},
        {u"Ph", u"", 55, 55},
        {u"L1", u"부하용량", 65, 0},
        {u"L2", u"부하용량", 65, 0},
        {u"L3", u"부하용량", 65, 0},
        {u"IB[A]", u"전류", 55, 0},
        {u"[m]", u"거리", 55, 55},
        {u"TYPE", u"차단기선정", 85, 85},
        {u"P", u"차단기선정", 55, 55},
        {u"AF", u"차단기선정", 55, 0},
        {u"AT", u"차단기선정", 55, 0},
        {u"ATB", u"KECG-1702", 55, 0},
        {u"ATTH", u"KECG-1702", 55, 0},
        {u"ATSC", u"KECG-1702", 55, 0},
        {u"TYPE", u"도체선정", 55, 55},
        {u"[㎟]", u"도체선정", 55, 0},
        {u"공사", u"도체선정", 55, 0},
        {u"공사", u"도체선정", 55, 55},
        {u"SB", u"KECG-1702", 55, 0},
        {u"SB(HFIX)", u"KECG-1702", 55, 0},
        {u"SB(FCV)", u"KECG-1702", 55, 0},
        {u"SCB", u"KECG-1702", 55, 0},
        {u"SCB(HFIX)", u"KECG-1702", 55, 0},
        {u"SCB(FCV)", u"KECG-1702", 55, 0},
        {u"SVD%", u"KECG-1702", 55, 0},
        {u"SSC", u"KECG-1702", 55, 0},
        {u"비고", u"", 55, 0},
        {u"차단기\n검토", u"", 55, 0},
        {u"I2 MCB", u"ATTH", 55, 0},
        {u"I2 RCBO", u"ATTH", 55, 0},
        {u"I2 MCCB", u"ATTH", 55, 0},
        {u"I2 CBR", u"ATTH", 55, 0},
        {u"I2", u"ATTH", 55, 0},
        {u"1.45IZ", u"ATTH", 55, 0},
        {u"tn", u"ATSC", 55, 0},
        {u"Inst.", u"ATSC", 55, 0},
        {u"SCR", u"ATSC", 55, 0},
        {u"tz", u"ATSC", 55, 0},
        {u"kA", u"ATSC", 55, 0},
        {u"IS - MIN[kA]", u"ATSC", 85, 85},
        {u"kA", u"ATSC", 55, 0},
        {u"도체\n검토", u"", 55, 0},
        {u"IB", u"SCB", 55, 0},
        {u"IN", u"SCB", 55, 0},
        {u"IZ(HFIX)", u"SCB", 55, 0},
        {u"IZ(FCV)", u"SCB", 55, 0},
        {u"IZ", u"SCB", 55, 0},
        {u"[m]", u"SVD", 55, 0},
        {u"VD[%]", u"SVD", 55, 0},
        {u"VD[V]", u"SVD", 55, 0},
        {u"R", u"SVD", 55, 0},
        {u"cosθ", u"SVD", 55, 0},
        {u"X", u"SVD", 55, 0},
        {u"sinθ", u"SVD", 55, 0},
        {u"[㎟]", u"SSC", 60, 0},
        {u"비고", u"", 40, 0},
    }};
    return columns;
}

namespace {

// The design conditions every branch circuit reads, then the correction factors of its
// conductor table; in the order they are said.
constexpr ConditionId kBranchCircuitConditions[] = {
    ConditionId::AirAmbient,        ConditionId::GroundAmbient,
    ConditionId::TrayTiers,         ConditionId::SoilResistivity,
    ConditionId::BurialDepth,       ConditionId::SingleCoreThreshold,
    ConditionId::LoadPowerFactor,   ConditionId::FaultCurrentRatingPct,
    ConditionId::ConductorMarginFactor, ConditionId::BreakerTripTime,
};

// The correction factors of a circuit's conductor table (IEC 60364-5-52: the air temperature
// in air, ground temperature x soil resistivity x depth buried, air temperature x grouping on
// a tray); none for a conductor or method no table serves.
enum class MethodFactors { None, Air, Ground, Tray };

MethodFactors MethodFactorsOf(const QString& conductor, int method)
{
    if (conductor == QLatin1String("HFIX"))
        return method == 0 || method == 1 ? MethodFactors::Air : MethodFactors::None;
    if (conductor != QLatin1String("FCV"))
        return MethodFactors::None;
    switch (method) {
    case 0:
    case 1: return MethodFactors::Air;
    case 2: return MethodFactors::Ground;
    case 3: return MethodFactors::Tray;
    default: return MethodFactors::None;
    }
}

bool TakesFactor(MethodFactors m, ConditionId id)
{
    switch (id) {
    case ConditionId::AirAmbient: return m == MethodFactors::Air || m == MethodFactors::Tray;
    case ConditionId::GroundAmbient:
    case ConditionId::SoilResistivity:
    case ConditionId::BurialDepth: return m == MethodFactors::Ground;
    case ConditionId::TrayTiers: return m == MethodFactors::Tray;
    default: return true;  // every circuit reads the others
    }
}

double ConditionValueOf(const BranchCircuitConditions& c, ConditionId id)
{
    switch (id) {
    case ConditionId::AirAmbient: return c.airAmbient;
    case ConditionId::GroundAmbient: return c.groundAmbient;
    case ConditionId::TrayTiers: return c.trayTiers;
    case ConditionId::SoilResistivity: return c.soilResistivity;
    case ConditionId::BurialDepth: return c.burialDepth;
    default: return 0.0;
    }
}

// Whether every correction factor of the circuit's table is known: one unknown leaves the
// size unknown, never the size of the tables derated with the list's first option.
bool MethodFactorsKnown(MethodFactors m, const BranchCircuitConditions& c)
{
    for (ConditionId id : {ConditionId::AirAmbient, ConditionId::GroundAmbient, ConditionId::TrayTiers,
                           ConditionId::SoilResistivity, ConditionId::BurialDepth})
        if (TakesFactor(m, id) && !Defined(ConditionValueOf(c, id)))
            return false;
    return true;
}

}  // namespace

BranchCircuitConditions BranchCircuitConditionsFromApp(const CSevrinApp& app)
{
    BranchCircuitConditions c;
    c.airAmbient = ConditionOr(app, ConditionId::AirAmbient);
    c.groundAmbient = ConditionOr(app, ConditionId::GroundAmbient);
    c.soilResistivity = ConditionOr(app, ConditionId::SoilResistivity);
    c.burialDepth = ConditionOr(app, ConditionId::BurialDepth);
    c.trayTiers = ConditionOr(app, ConditionId::TrayTiers);
    c.singleCoreThreshold = ConditionOr(app, ConditionId::SingleCoreThreshold);
    // The breaker's instantaneous time tN serves both SSC and tN < tZ.
    c.breakerTripTime = ConditionOr(app, ConditionId::BreakerTripTime);
    c.loadPowerFactor = ConditionOr(app, ConditionId::LoadPowerFactor);
    c.faultCurrentRatingPct = ConditionOr(app, ConditionId::FaultCurrentRatingPct);
    c.conductorMarginFactor = ConditionOr(app, ConditionId::ConductorMarginFactor);
    return c;
}

QStringList RefusedBranchCircuitConditions(const CSevrinApp& app, const std::vector<CircuitCells>& rows)
{
    std::vector<ConditionId> read;
    for (ConditionId id : kBranchCircuitConditions) {
        const bool readByOne = std::any_of(rows.begin(), rows.end(), [id](const CircuitCells& row) {
            if (!IsRecomputedCircuit(row))
                return false;
            const auto in = [&row](CircuitInput i) {
                return ReadColumn(CircuitInputColumnOf(i), CircuitInputText(row, i));
            };
            return TakesFactor(MethodFactorsOf(in(CircuitInput::Conductor).text,
                                               MethodIndex(in(CircuitInput::Method))),
                               id);
        });
        if (readByOne)
            read.push_back(id);
    }
    return ConditionRefusedMessages(app, read);
}

namespace {

// The inputs of a branch circuit as its column rules read them.
struct BranchInputs
{
    double unitLoad = NO_VALUE;
    double quantity = NO_VALUE;
    InputValue phaseInput;
    double length = NO_VALUE;
    // The curve after the bar, by its column rule: one none of the list's has no multiple.
    InputValue curveInput;
    // A type none of the four is read as none of them: the three-pole MCCB table and no I2
    // factor. The conductor and the method likewise: no table serves an unknown one.
    QString type;
    bool polesKnown = false;
    bool twoPole = false;
    bool threePole = false;
    QString conductor;
    int method = -1;
    // ISMIN: not given takes the expected fault current; given but refused, there is no
    // fault current to check the conductor with (the short-circuit figures "-", "Chk").
    InputValue isMinInput;
    double isMin = NO_VALUE;
};

BranchInputs ReadBranchInputs(const CircuitCells& row)
{
    const auto input = [&](CircuitInput id) {
        return ReadColumn(CircuitInputColumnOf(id), CircuitInputText(row, id));
    };
    BranchInputs in;
    in.unitLoad = CircuitInputNumber(input(CircuitInput::UnitLoad));
    in.quantity = CircuitInputNumber(input(CircuitInput::Quantity));
    in.phaseInput = input(CircuitInput::Phase);
    in.length = CircuitInputNumber(input(CircuitInput::Length));
    in.curveInput = input(CircuitInput::Curve);
    in.type = input(CircuitInput::BreakerType).text;
    const InputValue polesInput = input(CircuitInput::Poles);
    in.polesKnown = !polesInput.refused;
    const int poles = in.polesKnown ? polesInput.text.toInt() : 0;
    in.twoPole = poles == 2;
    in.threePole = poles == 3 || poles == 4;
    in.conductor = input(CircuitInput::Conductor).text;
    in.method = MethodIndex(input(CircuitInput::Method));
    in.isMinInput = input(CircuitInput::IsMin);
    in.isMin = CircuitInputNumber(in.isMinInput);
    return in;
}

// The load on its phases and its current: one phase carries it all, "A" a third on each.
struct BranchLoad
{
    double l1 = NO_VALUE;
    double l2 = NO_VALUE;
    double l3 = NO_VALUE;
    double ib = NO_VALUE;
};

BranchLoad BranchLoadOf(const BranchInputs& in, double load)
{
    BranchLoad b;
    const QString& phase = in.phaseInput.text;
    if (phase == QLatin1String("A"))
        b.l1 = b.l2 = b.l3 = load / 3.0;
    else if (phase == QLatin1String("L1"))
        b.l1 = load;
    else if (phase == QLatin1String("L2"))
        b.l2 = load;
    else
        b.l3 = load;
    b.ib = in.twoPole ? load / kSinglePhaseVolt : load / (kSqrt3 * kThreePhaseVolt);
    return b;
}

// The breaker: the rating for IB, its frame and breaking capacity by type and poles, and the
// conventional operating current I2.
struct BranchBreaker
{
    QString table;
    LimitReach rating{NO_VALUE, false, NO_VALUE};
    double at = NO_VALUE;
    double af = NO_VALUE;
    double expectedKa = NO_VALUE;
    ProductFactor i2Mcb = ProductFactor::NotApplying();
    ProductFactor i2Rcbo = ProductFactor::NotApplying();
    ProductFactor i2Mccb = ProductFactor::NotApplying();
    ProductFactor i2Cbr = ProductFactor::NotApplying();
    double i2 = NO_VALUE;
};

BranchBreaker BranchBreakerOf(const BranchInputs& in, double ib, const BranchCircuitConditions& cond,
                              CableLookup& lookup)
{
    BranchBreaker b;
    const QString& type = in.type;
    if (type == QLatin1String("MCB") || type == QLatin1String("RCBO") || type == QLatin1String("CBR"))
        b.table = type;
    else if (type == QLatin1String("MCCB") && in.twoPole)
        b.table = QStringLiteral("MCCB2");
    else
        b.table = QStringLiteral("MCCB3");
    // The first rating of the table not below IB: a current in the 0.01 A above a rating
    // (16.0045 A) takes the next one up, so IB <= In holds as computed, not only as shown.
    // A current above the largest rating of the table has no breaker: the table's last row
    // would be too small, so the row is not computed rather than shown as fine.
    b.rating = FirstNotBelow(lookup, ib, {b.table, 2, b.table, 2});
    if (b.rating.beyond)
        return b;
    const QString frameTable = b.table + QStringLiteral("AF");
    b.at = b.rating.entry;
    b.af = Lookup(lookup, b.at, frameTable, 2);
    b.expectedKa = Lookup(lookup, b.at, frameTable, 3) * cond.faultCurrentRatingPct / 100.0;
    // Conventional operating current I2 by breaker type (MCB, RCBO: 1.45 / 1.52; MCCB, CBR:
    // 1.3 / 1.37, the boundary at 63 A).
    // Another type has no factor: I2 unknown, never the rating itself.
    b.i2Mcb = I2Factor(type == QLatin1String("MCB"), b.at, 1.45, 1.52);
    b.i2Rcbo = I2Factor(type == QLatin1String("RCBO"), b.at, 1.45, 1.52);
    b.i2Mccb = I2Factor(type == QLatin1String("MCCB"), b.at, 1.3, 1.37);
    b.i2Cbr = I2Factor(type == QLatin1String("CBR"), b.at, 1.3, 1.37);
    b.i2 = OfTheApplying({b.i2Mcb, b.i2Rcbo, b.i2Mccb, b.i2Cbr}) * b.at;
    return b;
}

// The conductor tables of the circuit and the sizes they give for IB (SB) and for the rating
// (SCB): HFIX wires (methods A, B) or cables (A, B, D, E). Any other conductor, method or pole
// count has no table: no size, never one of 1.
struct BranchConductor
{
    bool hfix = false;
    bool cable = false;
    int hfixColumn = 0;
    int cableColumn = 0;
    double sbHfix = NO_VALUE;
    double scbHfix = NO_VALUE;
    double sbCable = NO_VALUE;
    double scbCable = NO_VALUE;
    double sb = NO_VALUE;
    double scb = NO_VALUE;
    BreakerBeyondTable beyond;  // its conductor fields: a current beyond the table, said
};

const QString kHfixAmpacities = QStringLiteral("HFIXAC");
const QString kCableAmpacities = QStringLiteral("CABLEC");

BranchConductor BranchConductorOf(const BranchInputs& in, double ib, double at, const BranchCircuitConditions& cond,
                                  CableLookup& lookup)
{
    BranchConductor c;
    // Tables derated on a condition that cannot be read give no size: the library's tables
    // then hold the first option's figures.
    const bool tablesKnown =
        MethodFactorsKnown(MethodFactorsOf(in.conductor, in.method), cond) && Defined(cond.singleCoreThreshold);
    const bool twoPole = in.twoPole;
    const int method = in.method;
    const bool hfix = in.conductor == QLatin1String("HFIX") && (twoPole || in.threePole) &&
                      (method == 0 || method == 1);
    const bool cable = in.conductor == QLatin1String("FCV") && (twoPole || in.threePole) && method >= 0;
    c.hfix = hfix;
    c.cable = cable;
    c.hfixColumn = (twoPole ? 2 : 4) + method;
    c.cableColumn = (twoPole ? 2 : 6) + method;
    QString hfixTable;
    if (hfix)
        hfixTable = QStringLiteral("HFIX%1%2").arg(twoPole ? 2 : 3).arg(method == 0 ? 'A' : 'B');
    QString cableTable;
    if (cable)
        cableTable = QStringLiteral("CABLE%1%2").arg(twoPole ? 1 : 3).arg(QLatin1Char("ABDE"[method]));
    const auto hfixSize = [&](double current) {
        return hfix && tablesKnown ? SizeFor(lookup, current, hfixTable, 2, kHfixAmpacities, c.hfixColumn)
                    : LimitReach{NO_VALUE, false, NO_VALUE};
    };
    const auto cableSize = [&](double current) {
        return cable && tablesKnown ? SizeFor(lookup, current, cableTable, 3, kCableAmpacities, c.cableColumn)
                     : LimitReach{NO_VALUE, false, NO_VALUE};
    };
    const LimitReach sbHfixReach = hfixSize(ib);
    const LimitReach scbHfixReach = hfixSize(at);
    const LimitReach sbCableReach = cableSize(ib);
    const LimitReach scbCableReach = cableSize(at);
    c.sbHfix = sbHfixReach.entry;
    c.scbHfix = scbHfixReach.entry;
    c.sbCable = sbCableReach.entry;
    c.scbCable = scbCableReach.entry;
    c.sb = OfTheApplying({Variant(hfix, c.sbHfix), Variant(cable, c.sbCable)});
    c.scb = OfTheApplying({Variant(hfix, c.scbHfix), Variant(cable, c.scbCable)});
    // A current the conductor must carry (IB for SB, the rating for SCB) above the largest
    // ampacity of its table: no size, said as a breaker beyond its table is.
    if (hfix || cable) {
        const LimitReach& sbReach = hfix ? sbHfixReach : sbCableReach;
        const LimitReach& scbReach = hfix ? scbHfixReach : scbCableReach;
        for (const auto& [name, current, reach] :
             {std::tuple{QStringLiteral("IB"), ib, sbReach}, std::tuple{QStringLiteral("AT"), at, scbReach}}) {
            if (reach.beyond) {
                c.beyond.conductorTable = hfix ? hfixTable : cableTable;
                c.beyond.conductorCurrentName = name;
                c.beyond.conductorCurrent = current;
                c.beyond.conductorLargest = reach.largest;
                break;
            }
        }
    }
    return c;
}

// Short-circuit withstand: the section the fault current asks (SSC), from ISMIN when given,
// else the expected fault current.
struct BranchShortCircuit
{
    double tn = NO_VALUE;
    double isc = NO_VALUE;
    double sscArea = NO_VALUE;
    double ssc = NO_VALUE;
    bool beyondSections = false;
};

BranchShortCircuit BranchShortCircuitOf(const BranchInputs& in, double expectedKa,
                                        const BranchCircuitConditions& cond, CableLookup& lookup)
{
    BranchShortCircuit s;
    s.tn = cond.breakerTripTime;
    s.isc = in.isMinInput.given ? in.isMin : expectedKa;
    s.sscArea = s.isc * 1000.0 * std::sqrt(s.tn) / kAdiabatic * cond.conductorMarginFactor;
    // The table's keys are bucket keys (each the previous size + 0.01), so a section a hair
    // above a size still takes that size: its own step. Above the largest section the table
    // answers with its last size, which cannot carry the fault: the short-circuit verdict
    // says "Chk" then, whatever tZ gives with the margin left out.
    s.ssc = Lookup(lookup, s.sscArea, QStringLiteral("HFIXSQ"), 2);
    const double largestSection = Lookup(lookup, kBeyondEverySection, QStringLiteral("HFIXSQ"), 2);
    s.beyondSections = Defined(s.ssc) && Defined(largestSection) && s.sscArea > largestSection;
    return s;
}

// The largest criterion (ties keep the earlier), or the manual size. All three always
// apply: one that is unknown (a refused ISMIN, no breaking capacity, a design condition
// that is no number, a current beyond the conductor table, no table at all) leaves the
// size unknown, never the larger of the other two.
double SelectedSize(double sb, double scb, double ssc, int mode, double manualSize)
{
    double size = sb;
    if (scb > size)
        size = scb;
    if (ssc > size)
        size = ssc;
    if (!Defined(sb) || !Defined(scb) || !Defined(ssc))
        size = NO_VALUE;
    if (mode == 2)
        size = manualSize;
    return size;
}

// Voltage drop (IEC 60364-5-52 Annex G): u = b (R cos + X sin) IB, b = 2 for a single-phase
// circuit, sqrt(3) line to line for three phases. The HFIX wire impedances serve both
// conductor types.
struct BranchVoltageDrop
{
    double r = NO_VALUE;
    double x = NO_VALUE;
    double cosine = NO_VALUE;
    double sine = NO_VALUE;
    double vd = NO_VALUE;
    double fraction = NO_VALUE;
};

BranchVoltageDrop BranchVoltageDropOf(const BranchInputs& in, double size, double ib,
                                      const BranchCircuitConditions& cond, CableLookup& lookup)
{
    const bool twoPole = in.twoPole;
    BranchVoltageDrop d;
    d.r = ImpedanceOf(lookup, size, twoPole ? 2 : 4) / 1000.0 * in.length;
    d.x = ImpedanceOf(lookup, size, twoPole ? 3 : 5) / 1000.0 * in.length;
    d.cosine = cond.loadPowerFactor;
    d.sine = std::sqrt(1.0 - d.cosine * d.cosine);
    d.vd = (twoPole ? 2.0 : kSqrt3) * ib * (d.r * d.cosine + d.x * d.sine);
    d.fraction = d.vd / (twoPole ? kSinglePhaseVolt : kThreePhaseVolt);
    return d;
}

// The installation method code at the size; the codes that depend on the size are unknown
// with it.
QString BranchMethodCode(const BranchInputs& in, double size, const BranchCircuitConditions& cond)
{
    QString methodCode;
    const QString& conductor = in.conductor;
    const bool multiCore = cond.singleCoreThreshold > size;
    switch (in.method) {
    case 0: methodCode = multiCore && conductor == QLatin1String("FCV") ? "A2" : "A1"; break;
    case 1: methodCode = multiCore && conductor == QLatin1String("FCV") ? "B2" : "B1"; break;
    case 2: methodCode = QStringLiteral("D1"); break;
    case 3: methodCode = multiCore ? "E" : "F"; break;
    default: break;
    }
    if (!Defined(size) && in.method != 2 &&
        !(conductor == QLatin1String("HFIX") && (in.method == 0 || in.method == 1)))
        methodCode = kDash;
    return methodCode;
}

// The protection checks at the size: I2 < 1.45 IZ and tN < tZ.
struct BranchVerdicts
{
    double instantaneous = NO_VALUE;
    double scr = NO_VALUE;
    double tz = NO_VALUE;
    double izHfix = NO_VALUE;
    double izCable = NO_VALUE;
    double iz = NO_VALUE;
    double iz145 = NO_VALUE;
    bool thermalOk = false;
    bool shortCircuitOk = false;
};

BranchVerdicts BranchVerdictsOf(const BranchInputs& in, double size, const BranchBreaker& b,
                                const BranchConductor& c, const BranchShortCircuit& s,
                                CableLookup& lookup)
{
    BranchVerdicts v;
    v.instantaneous = in.curveInput.refused                       ? NO_VALUE
                      : in.curveInput.text == QLatin1String("D") ? 20.0
                                                                 : 10.0;
    v.scr = s.isc * 1000.0 / b.at;
    v.tz = std::pow(kAdiabatic * size / (s.isc * 1000.0), 2.0);
    v.izHfix = c.hfix ? AmpacityOf(lookup, size, kHfixAmpacities, c.hfixColumn) : NO_VALUE;
    v.izCable = c.cable ? AmpacityOf(lookup, size, kCableAmpacities, c.cableColumn) : NO_VALUE;
    v.iz = OfTheApplying({Variant(c.hfix, v.izHfix), Variant(c.cable, v.izCable)});
    v.iz145 = 1.45 * v.iz;
    // A tZ that is not a finite number (no fault current) proves nothing: "Chk".
    v.thermalOk = v.iz145 > b.i2;
    const bool shortOfTheFault = s.beyondSections && !(size >= s.sscArea);
    v.shortCircuitOk = std::isfinite(v.tz) && v.tz > s.tn && !shortOfTheFault;
    return v;
}

void WriteBranchRow(CircuitCells& row, double load, const BranchLoad& l, const BranchBreaker& b,
                    const BranchConductor& c, const BranchShortCircuit& s, double size,
                    const QString& methodCode, const BranchVoltageDrop& d, const BranchVerdicts& v,
                    double length)
{
    row[CcSubtotal] = Fixed(load, 2);
    row[CcL1] = Fv(l.l1);
    row[CcL2] = Fv(l.l2);
    row[CcL3] = Fv(l.l3);
    row[CcIb] = Fixed(l.ib, 2);
    row[CcAf] = Fixed(b.af, 2);
    row[CcAt] = Fixed(b.at, 2);
    row[CcAtb] = Fixed(b.rating.entry, 2);
    row[CcThermal] = Verdict(v.thermalOk);
    row[CcShortCircuit] = Verdict(v.shortCircuitOk);
    row[CcSize] = Fixed(size, 2);
    row[CcMethodCode] = methodCode;
    row[22] = Fv(c.sb);
    row[23] = Fv(c.sbHfix);
    row[24] = Fv(c.sbCable);
    row[25] = Fv(c.scb);
    row[26] = Fv(c.scbHfix);
    row[27] = Fv(c.scbCable);
    row[28] = Fv(d.fraction * 100.0);
    row[29] = Fv(s.ssc);
    row[30].clear();
    row[32] = Fv(b.i2Mcb.shown());
    row[33] = Fv(b.i2Rcbo.shown());
    row[34] = Fv(b.i2Mccb.shown());
    row[35] = Fv(b.i2Cbr.shown());
    row[36] = Fixed(b.i2, 2);
    row[37] = Fixed(v.iz145, 2);
    row[38] = Fixed(s.tn, 2);
    row[39] = Fixed(v.instantaneous, 0);
    row[40] = Fixed(v.scr, 0);
    row[41] = Fixed(v.tz, 2);
    row[42] = Fixed(b.expectedKa, 2);
    row[44] = Fixed(s.isc, 2);
    row[46] = Fixed(l.ib, 2);
    row[47] = Fixed(b.at, 2);
    row[48] = Fv(v.izHfix);
    row[49] = Fv(v.izCable);
    row[50] = Fixed(v.iz, 2);
    row[51] = Fixed(length, 2);
    row[52] = Fixed(d.fraction * 100.0, 2);
    row[53] = Fixed(d.vd, 2);
    row[54] = Fixed(d.r, 2);
    row[55] = Fixed(d.cosine, 2);
    row[56] = Fixed(d.x, 4);
    row[57] = Fixed(d.sine, 2);
    row[58] = Fixed(s.sscArea, 2);
    row[59].clear();
    if (!Defined(size))
        MarkSizeUnknown(row);
}

}  // namespace

BreakerBeyondTable CalcBranchCircuitRow(CircuitCells& row, int mode, double carriedLoad,
                                        double manualSize, const BranchCircuitConditions& cond,
                                        CableLookup& lookup)
{
    const BranchInputs in = ReadBranchInputs(row);

    // Circuit load.
    const double load = in.unitLoad * in.quantity + carriedLoad;
    const bool manualOk = mode != 2 || (IsPrintable(manualSize) && manualSize > 0.0);
    if (!manualOk || !IsPrintable(load) || load < 0.0 || !IsPrintable(in.length)) {
        MarkUncomputable(row);
        return {};
    }
    // A load on no known phase has no current: nothing to size, and the board must not sum it
    // as on none. The load itself is known and stays.
    // So does a load on an unknown number of poles: whether it is a single-phase circuit at
    // 220 V or a three-phase one at 380 V decides its current, breaker table and conductor.
    if (in.phaseInput.refused || !in.polesKnown) {
        MarkUncomputable(row);
        row[CcSubtotal] = Fixed(load, 2);
        return {};
    }
    const BranchLoad phases = BranchLoadOf(in, load);

    const BranchBreaker breaker = BranchBreakerOf(in, phases.ib, cond, lookup);
    if (breaker.rating.beyond) {
        MarkUncomputable(row);
        BreakerBeyondTable beyond;
        beyond.table = breaker.table;
        beyond.current = phases.ib;
        beyond.largest = breaker.rating.largest;
        return beyond;
    }
    const BranchConductor conductor = BranchConductorOf(in, phases.ib, breaker.at, cond, lookup);
    const BranchShortCircuit shortCircuit = BranchShortCircuitOf(in, breaker.expectedKa, cond, lookup);
    const double size = SelectedSize(conductor.sb, conductor.scb, shortCircuit.ssc, mode, manualSize);

    const BranchVerdicts verdicts = BranchVerdictsOf(in, size, breaker, conductor, shortCircuit, lookup);
    const BranchVoltageDrop drop = BranchVoltageDropOf(in, size, phases.ib, cond, lookup);
    WriteBranchRow(row, load, phases, breaker, conductor, shortCircuit, size,
                   BranchMethodCode(in, size, cond), drop, verdicts, in.length);
    return conductor.beyond;
}

QString BreakerBeyondTableMessage(const QString& workbook, const QString& boardName, int sheetRow,
                                  const BreakerBeyondTable& b)
{
    return QStringLiteral("차단기 표를 넘는 전류입니다: %1 시트 %2 %3행 (IB %4 A, %5 표의 최대 "
                          "정격 %6 A). 이 행의 결과와 분전반의 합계는 \"-\"입니다.")
        .arg(workbook, boardName)
        .arg(sheetRow + 1)
        .arg(Fixed(b.current, 2), b.table, Fixed(b.largest, 2));
}

QString ConductorBeyondTableMessage(const QString& workbook, const QString& boardName, int sheetRow,
                                    const BreakerBeyondTable& b)
{
    return QStringLiteral("도체 표를 넘는 전류입니다: %1 시트 %2 %3행 (%4 %5 A, %6 표의 최대 "
                          "허용전류 %7 A). 이 행의 도체 굵기와 그에 따른 결과는 \"-\"이고 "
                          "ATTH, ATSC는 \"Chk\"입니다.")
        .arg(workbook, boardName)
        .arg(sheetRow + 1)
        .arg(b.conductorCurrentName, Fixed(b.conductorCurrent, 2), b.conductorTable,
             Fixed(b.conductorLargest, 2));
}

// ---- row kinds and list rules ---------------------------------------------------------------

CircuitRowKind ClassifyCircuitRow(const QString& no, const QString& subtotal)
{
    // A NO. or 소계 of blanks only is an empty cell, as in every column.
    if (IsStoredKey(no, QLatin1String("PNL")))
        return CircuitRowKind::LinkedPanel;
    if (IsOpenEntry(subtotal))
        return CircuitRowKind::SubtotalLine;
    if (IsOpenEntry(no))
        return CircuitRowKind::GroupClosing;
    if (WithoutBlanks(no) == CSevrinApp::MakeInsertedItemName())
        return CircuitRowKind::Placeholder;
    return CircuitRowKind::Calculated;
}

namespace {

QString CellOf(const QStringList& row, int c)
{
    return row.value(c);
}

const QString& CellOf(const CircuitCells& row, int c)
{
    return row[std::size_t(c)];
}

template <typename Rows>
CarriedRows CarriedRowsIn(const Rows& rows, int n)
{
    CarriedRows carried;
    carried.end = std::clamp(n, 0, int(rows.size()));
    carried.first = carried.end;
    while (carried.first > 0) {
        const auto& above = rows[std::size_t(carried.first - 1)];
        // A row with a 소계 of its own (a computed circuit, a fed panel, another closing row)
        // is on its own breaker already: the group ends below it.
        if (!IsOpenEntry(CellOf(above, CcSubtotal)))
            break;
        --carried.first;
        if (!IsOpenEntry(CellOf(above, CcNo)))
            break;  // the group's numbered first row ends the walk
    }
    return carried;
}

template <typename Cells>
bool HoldsNothingIn(const Cells& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& c) { return IsOpenEntry(c); });
}

// 용량 and 수량 of each row a closing row after list row n - 1 carries, upward; a row holding
// nothing but blanks carries no load and has no cell to read.
template <typename Rows, typename Visit>
void ForEachGroupMember(const Rows& rows, int n, Visit visit)
{
    const CarriedRows carried = CarriedRowsIn(rows, n);
    for (int r = carried.end - 1; r >= carried.first; --r) {
        const auto& cells = rows[std::size_t(r)];
        if (HoldsNothingIn(cells))
            continue;
        visit(r, ReadColumn(CircuitInputColumnOf(CircuitInput::UnitLoad), CellOf(cells, CcUnitLoad)),
              ReadColumn(CircuitInputColumnOf(CircuitInput::Quantity), CellOf(cells, CcQuantity)));
    }
}

}  // namespace

CarriedRows CarriedRowsOf(const std::vector<QStringList>& rows, int n)
{
    return CarriedRowsIn(rows, n);
}

CarriedRows CarriedRowsOf(const std::vector<CircuitCells>& rows, int n)
{
    return CarriedRowsIn(rows, n);
}

namespace {

template <typename Rows>
std::vector<int> CarryingClosingRowsIn(const Rows& rows)
{
    std::vector<int> carrier(rows.size(), -1);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (ClassifyCircuitRow(CellOf(rows[j], CcNo), CellOf(rows[j], CcSubtotal)) !=
            CircuitRowKind::GroupClosing)
            continue;
        const CarriedRows carried = CarriedRowsIn(rows, int(j));
        for (int r = carried.first; r < carried.end; ++r)
            if (carrier[std::size_t(r)] < 0)
                carrier[std::size_t(r)] = int(j);
    }
    return carrier;
}

}  // namespace

std::vector<int> CarryingClosingRows(const std::vector<CircuitCells>& rows)
{
    return CarryingClosingRowsIn(rows);
}

std::vector<int> CarryingClosingRows(const std::vector<QStringList>& rows)
{
    return CarryingClosingRowsIn(rows);
}

bool HoldsNothing(const CircuitCells& row)
{
    return HoldsNothingIn(row);
}

double SubtotalGroupLoad(const std::vector<QStringList>& rows, int n)
{
    double sum = 0.0;
    ForEachGroupMember(rows, n, [&sum](int, const InputValue& unitLoad, const InputValue& quantity) {
        sum += CircuitInputNumber(unitLoad) * CircuitInputNumber(quantity);
    });
    return sum;
}

std::vector<std::pair<int, int>> UnreadableGroupCells(const std::vector<QStringList>& rows, int n)
{
    std::vector<std::pair<int, int>> cells;
    ForEachGroupMember(rows, n, [&cells](int r, const InputValue& unitLoad, const InputValue& quantity) {
        // Walked upward: put in front, so the cells come in the list's order.
        if (quantity.refused)
            cells.insert(cells.begin(), {r, int(CcQuantity)});
        if (unitLoad.refused)
            cells.insert(cells.begin(), {r, int(CcUnitLoad)});
    });
    return cells;
}

bool GroupLoadUnreadable(const std::vector<CircuitCells>& rows, std::size_t i)
{
    if (i >= rows.size() ||
        ClassifyCircuitRow(rows[i][CcNo], rows[i][CcSubtotal]) != CircuitRowKind::GroupClosing)
        return false;
    bool unreadable = false;
    ForEachGroupMember(rows, int(i), [&unreadable](int, const InputValue& unitLoad, const InputValue& quantity) {
        unreadable = unreadable || unitLoad.refused || quantity.refused;
    });
    return unreadable;
}

bool CarriedByClosingRow(const std::vector<CircuitCells>& rows, std::size_t i)
{
    return i < rows.size() && CarryingClosingRows(rows)[i] >= 0;
}

namespace {

// Input `id` of a stored row by its column's rule; NaN when refused.
double StoredInputNumber(const CircuitCells& row, CircuitInput id)
{
    const ColumnRule& c = CircuitInputColumnOf(id);
    return CircuitInputNumber(ReadColumn(c, row[std::size_t(c.column)]));
}

}  // namespace

double CarriedLoadOf(const CircuitCells& row)
{
    // Only a closing row carries a group; any other row is its own load, whatever its 소계.
    if (ClassifyCircuitRow(row[CcNo], row[CcSubtotal]) != CircuitRowKind::GroupClosing)
        return 0.0;
    return StoredInputNumber(row, CircuitInput::Subtotal) -
           StoredInputNumber(row, CircuitInput::UnitLoad) * StoredInputNumber(row, CircuitInput::Quantity);
}

CircuitDeletePlan PlanCircuitDelete(const std::vector<QStringList>& rows, int s)
{
    CircuitDeletePlan plan;
    if (s < 0 || s >= int(rows.size()))
        return plan;
    const auto numbered = [&rows](int r) { return !IsOpenEntry(rows[std::size_t(r)].value(CcNo)); };
    const bool loaded = !IsOpenEntry(rows[std::size_t(s)].value(CcSubtotal));
    if (numbered(s) && loaded) {
        plan.count = 1;
        // Right above a closed group without a head (its lines or its closing row follow): a
        // 소계 stored by an earlier build took this row in, and a group under an open head
        // takes that head in once the row is gone.
        const int next = s + 1;
        if (next < int(rows.size()) && !numbered(next) &&
            (!IsOpenEntry(rows[std::size_t(next)].value(CcSubtotal)) ||
             CarryingClosingRows(rows)[std::size_t(next)] >= 0))
            plan.note = CircuitDeletePlan::Note::RecalcSubtotal;
    } else if (numbered(s)) {
        // The first row of a group takes its lines and its closing row with it: every row up
        // to which a closing row would carry back to it.
        plan.count = 1;
        while (s + plan.count < int(rows.size()) && !numbered(s + plan.count) &&
               CarriedRowsOf(rows, s + plan.count).first == s)
            ++plan.count;
    } else if (!loaded) {
        plan.count = 1;
        plan.note = CircuitDeletePlan::Note::RecalcSubtotal;
    } else {
        const CarriedRows carried = CarriedRowsOf(rows, s);
        if (carried.first < carried.end && numbered(carried.first)) {
            plan.note = CircuitDeletePlan::Note::DeleteFromTop;
        } else {
            // No head to delete from: the closing row goes alone, and the lines it carried are
            // an open group again.
            plan.count = 1;
            if (carried.first < carried.end)
                plan.note = CircuitDeletePlan::Note::RecalcSubtotal;
        }
    }
    return plan;
}

const QStringList& CircuitPhases()
{
    static const QStringList phases = {QStringLiteral("L1"), QStringLiteral("L2"),
                                       QStringLiteral("L3"), QStringLiteral("A")};
    return phases;
}

QString CheckCircuitPhase(const QString& phase)
{
    return ColumnRefusal(CircuitInputColumnOf(CircuitInput::Phase), phase);
}

QString CheckCircuitPoles(const QString& poles)
{
    return ColumnRefusal(CircuitInputColumnOf(CircuitInput::Poles), poles);
}

namespace {

QString FirstRefusal(std::initializer_list<std::pair<CircuitInput, const QString&>> fields)
{
    for (const auto& [id, text] : fields) {
        const QString refusal = ColumnRefusal(CircuitInputColumnOf(id), text);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

}  // namespace

QString CheckCircuitKinds(const QString& breakerType, const QString& conductor,
                          const QString& method)
{
    return FirstRefusal({{CircuitInput::BreakerType, breakerType},
                         {CircuitInput::Conductor, conductor},
                         {CircuitInput::Method, method}});
}

std::vector<int> RefusedCircuitColumns(const CircuitCells& row, bool recomputed)
{
    return ReadCircuitRowInputs(row, recomputed).refusedColumns;
}

bool CircuitLoadRefused(const CircuitCells& row)
{
    if (!IsRecomputedCircuit(row))
        return false;
    for (int c : RefusedCircuitColumns(row))
        if (c != CcIsMin && !IsCircuitKindColumn(c))
            return true;
    return false;
}

CircuitCells ShownCircuitRow(const CircuitCells& row)
{
    CircuitCells shown = row;
    if (!IsRecomputedCircuit(row))
        return shown;
    const std::vector<int> refused = RefusedCircuitColumns(row);
    const auto has = [&](int c) { return std::find(refused.begin(), refused.end(), c) != refused.end(); };
    if (CircuitLoadRefused(row)) {
        // Whatever an earlier computation stored: the load itself is known only on a refused
        // phase or pole count.
        MarkUncomputable(shown);
        const bool loadKnown = !has(CcUnitLoad) && !has(CcQuantity) && !has(CcLength) &&
                               !has(CcSubtotal);
        shown[CcSubtotal] = loadKnown ? row[CcSubtotal] : kDash;
        return shown;
    }
    // No breaker served its current: a closing row keeps the group's load stored for the next
    // run (CircuitRowToStore), but the row was computed without one.
    if (IsStoredKey(row[CcIb], QLatin1String("-")))
        shown[CcSubtotal] = kDash;
    if (has(CcIsMin)) {
        MarkSizeUnknown(shown);
        for (int c : {29, 44, 58})
            shown[std::size_t(c)] = kDash;
    }
    if (has(CcConductor) || has(CcMethod)) {
        // No conductor table: no size, nor the criteria SB and SCB; SSC rests on the fault
        // current alone. The method code needs the size but for "D".
        MarkSizeUnknown(shown);
        for (int c = 22; c <= 27; ++c)
            shown[std::size_t(c)] = kDash;
        if (has(CcMethod) || !IsStoredKey(row[CcMethod], QLatin1String("D")))
            shown[CcMethodCode] = kDash;
    }
    // No instantaneous multiple for a curve none of the list's, beside a refused type too;
    // nothing else rests on the curve.
    if (has(CcBreaker) && CircuitMultipleUnknown(row[CcBreaker]))
        shown[39] = kDash;
    if (has(CcBreaker) && !CircuitCurveRefused(row[CcBreaker])) {
        // No I2 factor: I2 and the thermal verdict.
        for (int c = 32; c <= 36; ++c)
            shown[std::size_t(c)] = kDash;
        shown[CcThermal] = QStringLiteral("Chk");
    }
    return shown;
}

CircuitCells ShownCircuitRow(const std::vector<CircuitCells>& rows, std::size_t i)
{
    if (!GroupLoadUnreadable(rows, i))
        return ShownCircuitRow(rows[i]);
    // The group's load it carries, its stored 소계 included, rests on a member's cell that
    // cannot be read.
    CircuitCells shown = rows[i];
    MarkUncomputable(shown);
    return shown;
}

int CheckCircuitInput(const QString& supplyType, const QString& phase, const QString& isMin)
{
    const bool singlePhase = supplyType == QLatin1String("1P2W") || supplyType == QLatin1String("1P3W");
    if (singlePhase && phase == QLatin1String("A"))
        return 0;
    // Empty, 0 or no number at all: no minimum fault current. A negative one is refused by
    // CheckCircuitQuantities with its own message.
    double v = 0.0;
    if (ReadValue(isMin, &v) && v != 0.0)
        return -1;
    return 7;
}

QString CheckCircuitQuantities(const QString& unitLoad, const QString& quantity,
                               const QString& length, const QString& isMin)
{
    return FirstRefusal({{CircuitInput::UnitLoad, unitLoad},
                         {CircuitInput::Quantity, quantity},
                         {CircuitInput::Length, length},
                         {CircuitInput::IsMin, isMin}});
}

QString CheckGroupLineQuantities(const QString& unitLoad, const QString& quantity,
                                 const QString& length, const QString& isMin)
{
    // A line has no 거리 of its own: the field left empty is none to refuse.
    if (IsOpenEntry(length))
        return FirstRefusal({{CircuitInput::UnitLoad, unitLoad},
                             {CircuitInput::Quantity, quantity},
                             {CircuitInput::IsMin, isMin}});
    return CheckCircuitQuantities(unitLoad, quantity, length, isMin);
}

bool IsRecomputedCircuit(const CircuitCells& row)
{
    const CircuitRowKind kind = ClassifyCircuitRow(row[CcNo], row[CcSubtotal]);
    return kind != CircuitRowKind::SubtotalLine && kind != CircuitRowKind::LinkedPanel;
}

BreakerBeyondTable RecalcStoredCircuitRow(CircuitCells& row, const BranchCircuitConditions& cond,
                                          CableLookup& lookup)
{
    if (!IsRecomputedCircuit(row))
        return {};
    return CalcBranchCircuitRow(row, 0, CarriedLoadOf(row), NO_VALUE, cond, lookup);
}

BreakerBeyondTable RecalcStoredCircuitRow(std::vector<CircuitCells>& rows, std::size_t i,
                                          const BranchCircuitConditions& cond, CableLookup& lookup)
{
    if (i >= rows.size() || !IsRecomputedCircuit(rows[i]))
        return {};
    const double carried = GroupLoadUnreadable(rows, i) ? NO_VALUE : CarriedLoadOf(rows[i]);
    return CalcBranchCircuitRow(rows[i], 0, carried, NO_VALUE, cond, lookup);
}

CircuitCells CircuitRowToStore(const CircuitCells& computed, const CircuitCells& stored)
{
    CircuitCells row = computed;
    if (ClassifyCircuitRow(stored[CcNo], stored[CcSubtotal]) == CircuitRowKind::GroupClosing &&
        IsStoredKey(computed[CcSubtotal], QLatin1String("-")))
        row[CcSubtotal] = stored[CcSubtotal];
    return row;
}

std::vector<int> StoredDashesComputedNow(const CircuitCells& stored, const CircuitCells& recomputed)
{
    std::vector<int> columns;
    const QLatin1String dash("-");
    for (int c = 0; c < kCircuitColumnCount; ++c) {
        const QString& now = recomputed[std::size_t(c)];
        if (IsStoredKey(stored[std::size_t(c)], dash) && !IsStoredKey(now, dash) && !IsOpenEntry(now))
            columns.push_back(c);
    }
    return columns;
}

void KeepGroupLoad(CircuitCells& row, double carriedLoad)
{
    if (!IsStoredKey(row[CcSubtotal], QLatin1String("-")))
        return;
    const double load = StoredInputNumber(row, CircuitInput::UnitLoad) *
                            StoredInputNumber(row, CircuitInput::Quantity) +
                        carriedLoad;
    if (IsPrintable(load) && !IsNoValue(carriedLoad) && load >= 0.0)
        row[CcSubtotal] = Fixed(load, 2);
}

CircuitCells MakeLinkedPanelRow(const QString& name, const QString& loadVa)
{
    CircuitCells row;
    row[CcNo] = QStringLiteral("PNL");
    row[CcName] = name;
    row[CcUnitLoad] = loadVa;
    row[CcQuantity] = QStringLiteral("1");
    row[CcSubtotal] = loadVa;
    return row;
}

QString JoinBreakerText(const QString& type, const QString& curve)
{
    return type + QLatin1Char('|') + curve;
}

void SplitBreakerText(const QString& text, QString& type, QString& curve)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        type.clear();
        curve = text;
        return;
    }
    type = text.left(bar);
    curve = text.mid(bar + 1);
}
