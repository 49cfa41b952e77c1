#include "cable/core/cablesizing.h"

#include "app/core/calcutil.h"
#include "app/core/productfactor.h"
#include "app/core/quantity.h"
#include "cable/core/cableinputs.h"
#include "loads/core/largestmotor.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
// k of S = I * sqrt(t) / k for copper with XLPE insulation (KEC 212.5.5).
constexpr double kAdiabatic = 143.0;
// Line-to-line to line-to-earth fault current of a single-phase branch.
constexpr double kSinglePhaseFault = 0.866;

// Column numbers.
enum Col : int {
    CblNo = 1, From = 2, To = 3, LoadType = 4, KW = 5, KVA = 6, InputLoad = 7, Phases = 8,
    Wires = 9, Volt = 10, Eff = 11, Pf = 12, IbCol = 13, StartMethod = 14, Beta = 15, CCoef = 16,
    Lambda = 17, MCol = 18, Ims = 19, Ii = 20, Tm = 21, StartPf = 22, Demand = 23, DemandLoad = 24,
    PanelZ = 25, PanelA = 26, PanelT = 27, PanelM = 28, PanelPf = 29, Length = 30, Bar1 = 31,
    MethodCode = 32, Method = 33, Tiers = 34, TrayF = 35, Ambient = 36, TempF = 37, Soil = 38,
    SoilF = 39, Depth = 40, DepthF = 41, Total = 42, Bar2 = 43, Parallel = 44, Sb = 45, ScbAt = 46,
    Scb = 47, SvdLimit = 48, SvdPct = 49, SvdSize = 50, IsMin = 51, SscTime = 52, SscArea = 53,
    Ssc = 54, SmsvdLimit = 55, SmsvdPct = 56, SmsvdSize = 57, SmsthArea = 58, Smsth = 59,
    Selected = 60, Iz = 61, Bar3 = 62, AtbMaker = 63, Atb = 67, AtbVerdict = 68, Atth = 69,
    AtthVerdict = 70, MakerCode = 71, DeltaMaker = 72, Delta = 80, AtmsMaker = 81, Atms = 85,
    Atmi = 86, TN = 87, TZ = 88, IscIn = 89, AtscVerdict = 90, Poles = 91, AfMaker = 92, Af = 96,
    At = 97, KaMaker = 98, Ka = 102, IsMax = 103, CableVolt = 104, CableType = 105, SpecSize = 106,
    SpecMethod = 107, Cores = 108, Lines = 109, Pe = 110, Conduit = 111,
};


bool Has(double v)
{
    return !IsNoValue(v) && IsPrintable(v);
}

// A result that overflowed or lost its meaning (division by zero, root of a negative) is no value.
double Checked(double v)
{
    return IsPrintable(v) ? v : NO_VALUE;
}

// A cell without its blanks and the unit its column is written with ("5.00kA", "35㎟"), as the
// quantity reader takes it: "nan", "inf", "1e308", "12,5" or a stray unit stay no number.
QStringView WithoutUnit(const QString& text, QStringView unit)
{
    QStringView t = WithoutBlanks(text);
    if (!unit.isEmpty() && t.endsWith(unit))
        t.chop(unit.size());
    return t;
}

// An input cell the row must give, as the row shows it: empty when nothing was given, "-" when
// what was given is no positive number, the figure otherwise.
void PutGiven(CableRow& row, int col, double v)
{
    QString& cell = row[std::size_t(col)];
    if (IsOpenEntry(cell))
        cell.clear();
    else
        cell = Has(v) ? FormatCableColumn(col, v) : QStringLiteral("-");
}

// A design condition that only makes sense as a positive figure (a power factor, an efficiency,
// a margin); NO_VALUE otherwise.
double PositiveCondition(double v)
{
    return Has(v) && v > 0 ? v : NO_VALUE;
}

// sqrt(1 - cos^2), or NO_VALUE for a power factor outside 0..1.
double SinOf(double cosine)
{
    if (!Has(cosine) || cosine < 0 || cosine > 1)
        return NO_VALUE;
    return std::sqrt(1.0 - cosine * cosine);
}

// A whole number for a lookup that wants one (ratings, seconds); false when the value has no
// whole number in range (NO_VALUE, NaN, infinite or beyond any real rating).
bool WholeNumber(double v, int& out)
{
    if (!Has(v) || v < 0 || v > 1e7)
        return false;
    out = static_cast<int>(std::trunc(v));
    return true;
}

struct Maker
{
    int index;  // 0..3, the block of per-maker columns
    const char* ratingTable;
    const char* frameTable;
    const char* deltaCode;
};

const Maker kMakers[4] = {
    {0, "LSMAT", "LSMAF", "LSM"},
    {1, "LSSAT", "LSSAF", "LSS"},
    {2, "HGMAT", "HGMAF", "HG"},
    {3, "USERAT", "USERAF", "USERT"},
};

// The maker of a maker code the row's reader took; none for one it refused.
const Maker* FindMaker(const InputValue& code)
{
    const int i = code.refused ? -1 : int(MakerCodeChoices().indexOf(code.text));
    return i >= 0 && i < 4 ? &kMakers[i] : nullptr;
}

// Installation method "A", "B", "D", "E" as 0..3; -1 for one the row's reader refused.
int MethodIndex(const InputValue& m)
{
    return m.refused ? -1 : int(InstallationMethodChoices().indexOf(m.text));
}

// A number input's value; NO_VALUE where it was refused or not given.
double ValueOf(const InputValue& v)
{
    return v.number ? *v.number : NO_VALUE;
}

const QString& SizeTable(bool threePhase, int method)
{
    static const QString names[8] = {
        QStringLiteral("CABLE1A"), QStringLiteral("CABLE1B"), QStringLiteral("CABLE1D"),
        QStringLiteral("CABLE1E"), QStringLiteral("CABLE3A"), QStringLiteral("CABLE3B"),
        QStringLiteral("CABLE3D"), QStringLiteral("CABLE3E"),
    };
    return names[(threePhase ? 4 : 0) + method];
}

class Lookups
{
public:
    explicit Lookups(CableLookup& l) : m_l(l) {}

    // A lookup of a value that is itself missing finds nothing.
    double V(double value, const QString& table, int column)
    {
        if (!Has(value))
            return NO_VALUE;
        return Checked(m_l.VLookup(value, table, column));
    }
    // The first entry of a table keyed by limits (ratings, ampacities) whose limit is not below
    // `value`: a value in the 0.01 step above a limit takes the next entry. Above the largest
    // limit the table's last entry, as the table gives it.
    double Reach(double value, const QString& table, int column)
    {
        // The entry alone: whether the value lies beyond the table is not asked here.
        return FirstNotBelow(m_l, value, {table, column, table, column}).entry;
    }
    // The lookup as the table gives it, also for NO_VALUE (its first entry).
    double Raw(double value, const QString& table, int column)
    {
        if (!std::isfinite(value))
            value = value > 0 ? std::numeric_limits<double>::max() : NO_VALUE;
        return Checked(m_l.VLookup(value, table, column));
    }
    // A requirement looked up in a table whose entries hold up to a limit (column `limit`):
    // NO_VALUE above the last entry's limit, where the floor match would answer with the last
    // entry, a smaller conductor than required. A value equal to that limit takes the last entry.
    double Reaching(double value, const QString& table, int column, int limit)
    {
        const double last = Last(table, limit);
        if (!Has(value) || !Has(last) || value > last)
            return NO_VALUE;
        return V(value, table, column);
    }
    // True for a size above the last key of a table keyed on it (column 1): the table holds
    // nothing of that conductor.
    bool Beyond(double size, const QString& table)
    {
        if (!Has(size))
            return false;
        const double last = Last(table, 1);
        return !Has(last) || size > last;
    }
    // The lookup of a size in a table keyed on sizes; NO_VALUE for one above its last key,
    // never the figure of the last (smaller) conductor.
    double Sized(double size, const QString& table, int column)
    {
        return Beyond(size, table) ? NO_VALUE : V(size, table, column);
    }
    double H(double value, const QString& table)
    {
        if (!Has(value))
            return NO_VALUE;
        return Checked(m_l.HLookup(value, table));
    }
    CableLookup& base() { return m_l; }

private:
    // The entry the floor match takes for a value above every key: the last one.
    double Last(const QString& table, int column)
    {
        return Checked(m_l.VLookup(std::numeric_limits<double>::max(), table, column));
    }

    CableLookup& m_l;
};

const QString kCableSq = QStringLiteral("CABLESQ");
const QString kCableC = QStringLiteral("CABLEC");
const QString kCableZ = QStringLiteral("CABLEZ");
const QString kCb = QStringLiteral("CB");

// A maker's operating multiple for a rating and a starting time, as a number ("-" reads 0,
// a negative multiple is no value).
double BreakerDelta(CableLookup& l, const Maker& m, double rating, double time)
{
    int at = 0;
    int t = 0;
    // Without a rating (no design current) or a starting time (a refused input) there is no
    // multiple at all; a time the table does not list reads as "-", 0.
    if (!WholeNumber(rating, at) || !WholeNumber(time, t))
        return NO_VALUE;
    double delta = 0.0;
    const QString deltaText =
        l.GetBreakerDelta(QLatin1String(m.deltaCode), at, t, QStringLiteral("-"));
    if (!ReadQuantity(deltaText, QuantitySign::Any, &delta))
        return 0.0;
    // A negative multiple (a damaged or mistyped table) is none: no ATMS is derived from it.
    return delta >= 0.0 ? delta : NO_VALUE;
}

// Voltage drop in percent: I x K x L/1000 x (R cos + X sin) / (1000 V) x 100.
double DropPct(double current, double k, double lengthM, double r, double x, double cosine,
               double volt)
{
    const double sine = SinOf(cosine);
    if (!Has(current) || !Has(r) || !Has(x) || !Has(sine) || !Has(volt) || !(volt > 0) ||
        !Has(lengthM) || !(lengthM > 0))
        return NO_VALUE;
    const double pct = Checked(current * k * lengthM / 1000.0 * (r * cosine + x * sine) /
                               (1000.0 * volt) * 100.0);
    return Has(pct) && pct >= 0 ? pct : NO_VALUE;
}

}  // namespace

void LookupMotorEfficiency(CableLookup& lookup, double kW, const QString& startingMethod,
                           double& efficiency, double& powerFactor)
{
    efficiency = 0.9;
    powerFactor = 0.8;
    std::array<QString, 19> motor;
    if (!lookup.FindMotorData(kW, startingMethod, motor))
        return;
    // A field that is missing, or holds no usable figure, keeps the default.
    const double eta = QuantityOr(motor[4], QuantitySign::Positive);
    const double cos = QuantityOr(motor[5], QuantitySign::Positive);
    if (Has(eta))
        efficiency = eta;
    if (Has(cos) && cos <= 1.0)
        powerFactor = cos;
}

std::array<QString, 8> CalcMotorStartCharacteristics(CableLookup& lookup,
                                                    const CableConditions& cond, double kW,
                                                    const QString& startMethod, double ibm)
{
    double beta = NO_VALUE, c = NO_VALUE, lambda = NO_VALUE, m = NO_VALUE, tm = NO_VALUE;
    std::array<QString, 19> data;
    if (lookup.FindMotorData(kW, startMethod, data)) {
        // An empty field is as absent as "-".
        auto field = [&data](int f) {
            return QuantityOr(data[std::size_t(f)], QuantitySign::Any);
        };
        beta = field(8);
        c = field(9);
        lambda = field(10);
        m = field(11);
        tm = field(14);
    }
    const bool softOrInverter =
        startMethod == QLatin1String("S.S") || startMethod == QLatin1String("INV");
    if (startMethod == QLatin1String("S.S"))
        tm = cond.mccSoftStarterTime;
    else if (startMethod == QLatin1String("INV"))
        tm = cond.mccInverterTime;
    // Without the factors the formula needs, the currents stay "-": unknown, and nothing of
    // the starting criteria is built on them.
    double ims = NO_VALUE;
    if (softOrInverter || startMethod == QLatin1String("Elev")) {
        if (Has(ibm) && Has(lambda))
            ims = Checked(ibm * lambda);
    } else if (Has(ibm) && Has(beta) && Has(c)) {
        ims = Checked(ibm * beta * c);
    }
    double ii = NO_VALUE;
    if (softOrInverter)
        ii = ims;
    else if (Has(ims) && Has(cond.mccInrushMultiple))
        ii = Checked(ims * cond.mccInrushMultiple);
    const double values[8] = {beta, c, lambda, m, ims, ii, tm, cond.mccStartPowerFactor};
    std::array<QString, 8> texts;
    for (int i = 0; i < 8; ++i)
        texts[std::size_t(i)] = FormatCableColumn(Beta + i, values[i]);
    return texts;
}

namespace {

// The row's load: length, phases, wires, voltage and kW or kVA. Lengths, phases, wires,
// voltages and loads are positive or they are no value: a stored "nan", "-5" or "1e308" shows
// "-" and so does every figure built on it.
struct LoadInputs
{
    QString loadType;
    bool loadTypeRefused = false;  // none of the load types: no load
    double lengthM = NO_VALUE;
    double p = NO_VALUE;     // phases
    double w = NO_VALUE;     // wires
    double volt = NO_VALUE;  // kV
    double kW = NO_VALUE;
    double kVA = NO_VALUE;
    bool threePhase = false;
    bool byKw = false;       // a kW is given, number or not: its load decides the row
    bool motor = false;
    bool motorByKw = false;
    // A motor whose kW is given but is no number: its motor data, efficiency, power factor and
    // starting currents are unknown. Nothing is built on them, not even as if it were a load
    // of its kVA. (A motor given in kVA only is a load of its kVA.)
    bool motorKwRefused = false;
};

LoadInputs LoadInputsOf(const CableRowInputs& in)
{
    LoadInputs l;
    l.loadType = in[CableInput::LoadType].text;
    l.loadTypeRefused = in[CableInput::LoadType].refused;
    l.lengthM = ValueOf(in[CableInput::Length]);
    l.p = ValueOf(in[CableInput::Phases]);
    l.w = ValueOf(in[CableInput::Wires]);
    l.volt = ValueOf(in[CableInput::Voltage]);
    l.threePhase = l.p == 3.0;
    l.kW = ValueOf(in[CableInput::Kw]);
    l.kVA = ValueOf(in[CableInput::Kva]);
    // A kW that is given but no number still decides the row: its load is then unknown.
    l.byKw = in[CableInput::Kw].given;
    l.motor = l.loadType == QLatin1String("M");
    l.motorByKw = l.motor && Has(l.kW);
    l.motorKwRefused = l.motor && l.byKw && !Has(l.kW);
    return l;
}

// The demand factor: not given is a demand of 1; one that is no positive number is no value.
double DemandFactorOf(const CableRowInputs& in)
{
    const InputValue& v = in[CableInput::DemandFactor];
    return v.given ? ValueOf(v) : 1.0;
}

// Cables in parallel: not given is a single cable; a count that is no whole number from 1 is
// no value.
double ParallelCountOf(const CableRowInputs& in)
{
    const InputValue& v = in[CableInput::Parallel];
    return v.given ? ValueOf(v) : 1.0;
}

// Efficiency, power factor and input load kVA = kW / cos / eta (or kVA / eta).
struct InputPower
{
    QString startMethod = QStringLiteral("-");
    double eta = 1.0;
    double cosPhi = 1.0;
    double inputKva = NO_VALUE;
};

InputPower InputPowerOf(const CableRow& row, const LoadInputs& l, bool fromStored,
                      const CableConditions& cond, const CableFormExtras& form, CableLookup& lookup)
{
    InputPower in;
    if (l.motorByKw) {
        // Read as its rule reads it: the motor tables are asked with the text without its
        // blanks, never an unknown motor's defaults for a method padded by hand.
        in.startMethod = CableStartMethodOf(fromStored ? row[StartMethod] : form.startingMethod);
        // Without a starting method there are no motor data to find: the load is unknown.
        if (ReadColumn(CableInputColumnOf(CableInput::StartMethod), in.startMethod).refused) {
            in.eta = NO_VALUE;
            in.cosPhi = NO_VALUE;
        } else {
            LookupMotorEfficiency(lookup, l.kW, in.startMethod, in.eta, in.cosPhi);
        }
    } else if (l.loadTypeRefused) {
        // No load type: neither a motor's data nor a load's conditions apply. The starting
        // method stays as stored: whether it starts anything is unknown.
        in.startMethod = fromStored ? row[StartMethod] : form.startingMethod;
        in.eta = NO_VALUE;
        in.cosPhi = NO_VALUE;
    } else if (l.motorKwRefused) {
        // The starting method stays as given; what the motor data would give is unknown.
        in.startMethod = fromStored ? row[StartMethod] : form.startingMethod;
        in.eta = NO_VALUE;
        in.cosPhi = NO_VALUE;
    } else if (l.loadType == QLatin1String("L3P")) {
        in.eta = 1.0;
        in.cosPhi = 1.0;
    } else {
        // A load, and a motor given in kVA only: the design conditions' power factor and
        // efficiency. A power factor outside 0..1 or an efficiency that is not positive (an
        // unknown design condition) gives no load.
        in.cosPhi = PositiveCondition(cond.loadPowerFactor);
        if (in.cosPhi > 1.0)
            in.cosPhi = NO_VALUE;
        in.eta = PositiveCondition(cond.loadEfficiency);
    }
    if (l.byKw) {
        if (Has(l.kW) && Has(in.cosPhi) && Has(in.eta))
            in.inputKva = Checked(l.kW / in.cosPhi / in.eta);
    } else if (Has(l.kVA) && Has(in.eta)) {
        in.inputKva = Checked(l.kVA / in.eta);
    }
    return in;
}

// Motor starting characteristics (the motor's own current, without the demand factor): the
// texts of beta .. starting pf and the values the later stages read back from them. A motor
// without starting data (given in kVA only, one the motor tables do not know, a factor the
// tables give as "-") has "-" there: an unknown figure, never 1 or 0. Every starting figure
// built on it (SMSTh, SMSVD%, delta, ATMS, ATMI) is then "-" and decides nothing.
struct MotorStart
{
    std::array<QString, 8> texts;
    double ims = NO_VALUE;
    double ii = NO_VALUE;
    double tm = NO_VALUE;
    double startPf = NO_VALUE;
};

// A starting figure as the row shows it ("%.3f"); "-" is no figure.
double StartFigure(const QString& text)
{
    return QuantityOr(text, QuantitySign::NonNegative);
}

MotorStart MotorStartOf(const LoadInputs& l, const InputPower& in, const CableConditions& cond,
                        CableLookup& lookup)
{
    MotorStart m;
    if (!l.motorByKw) {
        m.texts.fill(QStringLiteral("-"));
        return m;
    }
    // The motor's own current; unknown when its load, voltage or phases are: so then are its
    // starting and inrush currents.
    double ibm = NO_VALUE;
    if (Has(in.inputKva) && Has(l.p) && Has(l.volt))
        ibm = Checked(std::trunc(l.p) == 3.0 ? in.inputKva / kSqrt3 / l.volt : in.inputKva / l.volt);
    m.texts = CalcMotorStartCharacteristics(lookup, cond, l.kW, in.startMethod, ibm);
    // The later stages work with the figures as shown, as a hand check on the list does.
    m.ims = StartFigure(m.texts[std::size_t(Ims - Beta)]);
    m.ii = StartFigure(m.texts[std::size_t(Ii - Beta)]);
    m.tm = StartFigure(m.texts[std::size_t(Tm - Beta)]);
    m.startPf = StartFigure(m.texts[std::size_t(StartPf - Beta)]);
    return m;
}

// The fed panel's largest excluded load Z, largest motor start A, its time and method, and the
// combined starting power factor (Z cos + A cos m over the vector sum).
struct FedPanel
{
    QString z, a, t, mm, pf;  // as stored
    bool fed = false;         // the row feeds a panel with a motor start to check
    bool refused = false;     // ... and one of its figures is unknown: so is its start
    bool aUnknown = false;    // the starting kVA is the unknown one (or the method)
    bool tUnknown = false;    // the starting time is
    double zV = 0.0;
    double aV = 0.0;
    double tV = 0.0;
};

FedPanel FedPanelOf(const CableRow& row, bool fromStored, const CableConditions& cond,
                    const CableFormExtras& form, double cosPhi)
{
    FedPanel f;
    if (fromStored) {
        f.z = row[PanelZ];
        f.a = row[PanelA];
        f.t = row[PanelT];
        f.mm = row[PanelM];
        f.pf = row[PanelPf];
    } else if (form.mccPanel) {
        f.z = form.maxExcludedKva;
        f.a = form.maxMotorStartKva;
        f.t = form.maxMotorStartTime;
        f.mm = form.maxMotorStartMethod;
    }
    // The panel's largest motor, read as every reader reads it: a panel without a motor has no
    // start, so the starting criteria do not apply to its feeder (never a start of 1 kVA for
    // 1 s read from its "-"); an unknown one has a start that nothing can be built on.
    // Of an unknown start, what rests on the figure that is known stays (the inrush breaker
    // ATMI needs no time).
    const FedPanelReading read = ReadFedPanel(f.z, f.a, f.t, f.mm);
    const LargestMotorStart& start = read.start;
    const bool known = start.kind == LargestMotorKind::Known;
    f.fed = read.fed;
    const double aRead = read.kva, tRead = read.seconds;
    const bool aReadable = read.kvaReadable;
    const bool tReadable = read.timeReadable;
    f.tUnknown = read.timeUnknown;
    f.aUnknown = read.kvaUnknown;
    f.zV = read.demand ? *read.demand : NO_VALUE;
    f.aV = known ? start.kva : !f.aUnknown && f.fed ? aRead : NO_VALUE;
    f.tV = known ? start.seconds : !f.tUnknown && f.fed ? tRead : NO_VALUE;
    f.refused = read.refused;
    if (!fromStored && form.mccPanel) {
        const double pz = f.zV;
        const double pa = f.aV;
        const double cosM = cond.motorStartPowerFactor;
        const double sinRow = SinOf(cosPhi);
        const double sinM = SinOf(cosM);
        if (!f.fed) {
            f.pf.clear();
        } else if (!Has(pz) || !Has(pa)) {
            f.pf = QStringLiteral("-");
        } else if (Has(cosM) && Has(sinRow) && Has(sinM)) {
            const double x = pz * cosPhi + pa * cosM;
            if (x * x != 0.0) {
                const double y = pz * sinRow + pa * sinM;
                f.pf = FormatCableColumn(PanelPf, Checked(x / std::sqrt(x * x + y * y)));
            }
        } else {
            // No power factor of the row (a refused load) or of the motor start: none combined.
            f.pf = QStringLiteral("-");
        }
    }
    // The texts stored back. A panel without a motor keeps the one spelling of none. A fed-panel
    // figure that is no number (a stored "nan", "-5", "1e308") is never echoed as if it were
    // one: the demand and the motor's starting kVA and time take the mark of an unknown figure,
    // which reads back as unknown once the row is stored again ("-" there would read back as a
    // panel without a motor, or a demand of none); the combined power factor, which nothing
    // reads, takes "-", and so does one above 1. A zero stored with a minus is stored as 0.
    if (start.given && start.kind == LargestMotorKind::None) {
        const LargestMotorStartTexts none = NoMotorStartTexts();
        f.a = none.kva;
        f.t = none.time;
        f.mm = none.method;
        f.pf.clear();  // nothing starts: no combined starting power factor
    }
    const auto stored = [](QString& cell, bool readable, double v, const QString& unknown) {
        if (cell.isEmpty() || IsUnknownMotorText(cell))
            return;
        if (!readable) {
            cell = unknown;
        } else if (v == 0.0) {
            const QString trimmed = WithoutBlanks(cell).toString();
            if (trimmed.startsWith(QLatin1Char('-')))
                cell = trimmed.mid(1);
        }
    };
    const QString mark = UnknownMotorText();
    stored(f.z, Has(f.zV), f.zV, mark);
    if (f.fed) {
        stored(f.a, aReadable, aRead, mark);
        stored(f.t, tReadable, tRead, mark);
    } else if (!start.given && !IsOpenEntry(f.t) && !tReadable) {
        // A time beside no starting kVA starts nothing and is not read; one that is no number
        // is not echoed as if it were a time. "-" reads back as no start, as before.
        f.t = QStringLiteral("-");
    }
    const double pf = QuantityOr(f.pf, QuantitySign::NonNegative);
    stored(f.pf, IsOpenEntry(f.pf) || (Has(pf) && pf <= 1.0), Has(pf) ? pf : 1.0, QStringLiteral("-"));
    return f;
}

// The design current IB = demand kVA / (sqrt 3 V) (or / V single-phase), with everything the
// row's load gives: its inputs, input load, motor start and fed panel.
struct DesignCurrent
{
    CableRowInputs inputs;
    LoadInputs load;
    InputPower input;
    MotorStart motorStart;
    FedPanel panel;
    double df = NO_VALUE;         // demand factor
    int method = -1;              // installation method A, B, D, E as 0..3
    double n = NO_VALUE;          // cables in parallel
    double demandKva = NO_VALUE;
    double ib = NO_VALUE;

    // A fed panel's start applies to a row that is no motor: of a row whose load type is
    // unknown, which start applies is unknown, and nothing is built on either.
    bool fedStart() const { return panel.fed && !load.loadTypeRefused; }
};

DesignCurrent DesignCurrentOf(const CableRow& row, bool fromStored, const CableConditions& cond,
                              const CableFormExtras& form, CableLookup& lookup)
{
    DesignCurrent d;
    d.inputs = ReadCableRowInputs(row);
    d.load = LoadInputsOf(d.inputs);
    d.input = InputPowerOf(row, d.load, fromStored, cond, form, lookup);
    d.motorStart = MotorStartOf(d.load, d.input, cond, lookup);
    d.panel = FedPanelOf(row, fromStored, cond, form, d.input.cosPhi);
    d.df = DemandFactorOf(d.inputs);
    d.method = MethodIndex(d.inputs[CableInput::Method]);
    d.n = ParallelCountOf(d.inputs);
    d.demandKva = Has(d.input.inputKva) && Has(d.df) ? Checked(d.input.inputKva * d.df) : NO_VALUE;
    const double volt = d.load.volt;
    // The cables in parallel share IB; they do not enter it.
    if (Has(d.demandKva) && Has(volt) && Has(d.load.p))
        d.ib = Checked(d.load.threePhase ? d.demandKva / kSqrt3 / volt : d.demandKva / volt);
    return d;
}

// Correction factors of the installation (shown; the ampacity tables already carry them).
// Which apply is the method's: D the ground's temperature, soil resistivity and burial depth,
// E/F the air's temperature and the tray grouping, A and B the air's temperature. A factor that
// applies and is unknown (its condition unreadable, the library without its figure) leaves the
// total unknown, and every size that rests on the derated ampacity with it; of a row whose
// method is unknown, which factors apply is unknown, so its total is too.
struct CorrectionFactors
{
    double tiers = NO_VALUE;
    ProductFactor tray = ProductFactor::NotApplying();
    ProductFactor temperature = ProductFactor::NotApplying();
    double soil = NO_VALUE;
    ProductFactor soilF = ProductFactor::NotApplying();
    double depth = NO_VALUE;
    ProductFactor depthF = ProductFactor::NotApplying();
    std::optional<double> total;
};

CorrectionFactors CorrectionFactorsOf(int method, const CableConditions& cond, Lookups& look)
{
    CorrectionFactors c;
    c.tiers = cond.trayTiers;
    if (method < 0) {
        c.temperature = ProductFactor::Applying(NO_VALUE);
    } else if (method == 2) {
        c.temperature = ProductFactor::Applying(look.H(cond.groundAmbient, QStringLiteral("UGTDF")));
        c.soil = cond.soilResistivity;
        c.soilF = ProductFactor::Applying(look.H(c.soil, QStringLiteral("UGDF")));
        c.depth = cond.burialDepth;
        c.depthF = ProductFactor::Applying(look.H(c.depth, QStringLiteral("UGDDF")));
    } else {
        c.temperature = ProductFactor::Applying(look.H(cond.airAmbient, QStringLiteral("TDF")));
        if (method == 3)
            c.tray = ProductFactor::Applying(look.V(c.tiers, QStringLiteral("TRAYDF"), 10));
    }
    c.total = ProductOf({c.tray, c.temperature, c.soilF, c.depthF});
    return c;
}

// The design conditions' limits and margins; a limit or margin that is not a positive figure
// is not set.
struct Criteria
{
    double svdLimit = NO_VALUE;    // allowed running drop, %
    double smsvdLimit = NO_VALUE;  // allowed starting drop, %
    double inrushMargin = NO_VALUE;
    double startMargin = NO_VALUE;
    double conductorMargin = NO_VALUE;
};

Criteria CriteriaOf(const LoadInputs& l, bool fed, const CableConditions& cond)
{
    Criteria c;
    const auto limit = [](double pct) { return Has(pct) && pct > 0 ? pct : NO_VALUE; };
    // The drop limits are the load type's (motor branch, feeder, branch): an unknown type has
    // none.
    if (!l.loadTypeRefused) {
        c.svdLimit = limit(l.motor                              ? cond.motorBranchDropPct
                           : l.loadType == QLatin1String("L3P") ? cond.feederDropPct
                                                                : cond.branchDropPct);
        c.smsvdLimit = l.motor ? limit(cond.motorStartDropPct)
                       : fed   ? limit(cond.motorFeederStartDropPct)
                               : NO_VALUE;
    }
    // Margins multiply sizes and currents: only a positive one means anything.
    c.inrushMargin = PositiveCondition(cond.inrushMarginFactor);
    c.startMargin = PositiveCondition(cond.motorStartMarginFactor);
    c.conductorMargin = PositiveCondition(cond.conductorMarginFactor);
    return c;
}

// The breaker of the row's own maker: ATB for IB, the rating AT (ATMS, ATMI and ATSC are shown
// but never raise it), the operating multiples, ATMS for the starting current, the frame AF
// and the breaking capacity.
struct BreakerChoice
{
    const Maker* maker = nullptr;
    std::array<double, 4> atbBy{};
    double atb = NO_VALUE;
    double atmi = NO_VALUE;
    double atth = NO_VALUE;
    double at = NO_VALUE;
    std::array<double, 8> deltas{};
    double delta = NO_VALUE;
    std::array<double, 4> atmsBy{};
    double atms = NO_VALUE;
    std::array<double, 4> afBy{};
    double af = NO_VALUE;
    std::array<double, 4> kaBy{};
    double ka = NO_VALUE;
};

BreakerChoice BreakerChoiceOf(const CableRow& row, bool manual, const DesignCurrent& d,
                              const Criteria& crit, const CableConditions& cond, Lookups& look,
                              CableLookup& lookup)
{
    const bool motor = d.load.motor;
    const bool fed = d.fedStart();
    const double volt = d.load.volt;
    const double zV = d.panel.zV;
    const double aV = d.panel.aV;
    const double r = d.load.threePhase ? kSqrt3 : 1.0;
    // A fed panel's currents rest on the phase count: none when it is unknown.
    const bool phasesKnown = Has(d.load.p);
    BreakerChoice b;
    b.maker = FindMaker(d.inputs[CableInput::Maker]);
    const Maker* maker = b.maker;

    // ATB, from the row's own maker only.
    b.atbBy.fill(NO_VALUE);
    if (maker)
        b.atbBy[std::size_t(maker->index)] = look.Reach(d.ib, QLatin1String(maker->ratingTable), 2);
    b.atb = GetMaxOf4(b.atbBy[0], b.atbBy[1], b.atbBy[2], b.atbBy[3]);

    // ATMI (shown only): the inrush current with its margin.
    if (motor) {
        b.atmi = look.Reach(Checked(d.motorStart.ii * crit.inrushMargin / 10.0), kCb, 2);
    } else if (fed && volt > 0 && phasesKnown) {
        const QString& mm = d.panel.mm;
        const bool kOne = mm == QLatin1String("S.S") || mm == QLatin1String("INV");
        const double km = kOne ? 1.0 : cond.inrushMultiple;
        b.atmi = look.Reach(Checked((aV * km + zV) / r / volt * crit.inrushMargin / 10.0), kCb, 2);
    }

    b.atth = b.atb;
    b.at = manual ? ValueOf(ReadCableManual(row, CableManualEntry::Rating))
                  : GetMaxOf2(b.atb, b.atth);

    // Operating multiples of the row's maker.
    b.deltas.fill(NO_VALUE);
    if (maker) {
        if (motor)
            b.deltas[std::size_t(2 * maker->index)] = BreakerDelta(lookup, *maker, b.at, d.motorStart.tm);
        if (fed)
            b.deltas[std::size_t(2 * maker->index + 1)] = BreakerDelta(lookup, *maker, b.at, d.panel.tV);
    }
    const auto& dl = b.deltas;
    b.delta = (motor || fed) ? GetMaxOf8(dl[0], dl[1], dl[2], dl[3], dl[4], dl[5], dl[6], dl[7])
                             : NO_VALUE;

    // ATMS (shown only). A multiple of 0 finds the maker's largest rating.
    b.atmsBy.fill(NO_VALUE);
    if (maker && (motor || fed)) {
        double current = NO_VALUE;
        if (motor)
            current = d.motorStart.ims;
        else if (volt > 0 && phasesKnown)
            current = (zV + aV) / r / volt;
        if (Has(current) && Has(b.delta)) {
            const double needed = b.delta != 0.0 ? Checked(current / b.delta) : MAX_QUANTITY;
            b.atmsBy[std::size_t(maker->index)] =
                look.Reach(needed, QLatin1String(maker->ratingTable), 2);
        }
    }
    b.atms = (motor || fed) ? GetMaxOf4(b.atmsBy[0], b.atmsBy[1], b.atmsBy[2], b.atmsBy[3])
                            : NO_VALUE;

    // Frame.
    b.afBy.fill(NO_VALUE);
    if (maker)
        b.afBy[std::size_t(maker->index)] = look.Reach(b.at, QLatin1String(maker->frameTable), 2);
    b.af = manual ? ValueOf(ReadCableManual(row, CableManualEntry::Frame))
                  : GetMaxOf4(b.afBy[0], b.afBy[1], b.afBy[2], b.afBy[3]);

    // Breaking capacity.
    b.kaBy.fill(NO_VALUE);
    if (maker)
        b.kaBy[std::size_t(maker->index)] = look.V(b.af, QLatin1String(maker->frameTable), 3);
    b.ka = GetMaxOf4(b.kaBy[0], b.kaBy[1], b.kaBy[2], b.kaBy[3]);
    return b;
}

// The size criteria: SB carries IB / N, SCB the rating, SMSTh and SSC the heat of the starting
// and the fault current (adiabatic S = I sqrt(t) / 143, KEC 212.5.5), and the sizes the drops
// are reported at. The selected size is the largest; the drops are never met by stepping it up.
// A fault current as a figure: one not given, or of 0, is none.
double FaultCurrentOf(const InputValue& v)
{
    return v.number && *v.number > 0 ? *v.number : NO_VALUE;
}

struct SizeCriteria
{
    double sb = NO_VALUE;
    double smsthArea = NO_VALUE;
    double smsth = NO_VALUE;
    double isMin = NO_VALUE;  // kA
    bool isMinRefused = false;  // given, but no fault current (not empty, "-" or 0)
    double tripT = NO_VALUE;  // s
    double sscArea = NO_VALUE;
    double ssc = NO_VALUE;
    double scb = NO_VALUE;
    double smsvdSize = NO_VALUE;
    double svdSize = NO_VALUE;
    double selected = NO_VALUE;
    bool unsized = false;  // no size for the design current: no drops at any size either
    // A criterion that applies and whose size is unknown (it rests on a design condition that
    // is unknown, its table gives none, the breaker's rating is unknown): the size it would
    // give is unknown, so is the selected size.
    bool criterionUnknown = false;
    bool manualRefused = false;  // a manual size nobody can read
};

SizeCriteria SizeCriteriaOf(const CableRow& row, bool manual, const DesignCurrent& d,
                            const std::optional<double>& totalFactor, const Criteria& crit,
                            double at, const CableConditions& cond, Lookups& look)
{
    const bool motor = d.load.motor;
    const bool fed = d.fedStart();
    const bool threePhase = d.load.threePhase;
    const double volt = d.load.volt;
    const double n = d.n;
    const int method = d.method;
    const double r = threePhase ? kSqrt3 : 1.0;
    SizeCriteria s;
    // A manual size as staged: "-" or empty is no entry, left out of the largest; one nobody
    // can read is unknown, and so is the size.
    auto manualSize = [&row, &s](CableManualEntry id) {
        const InputValue v = ReadCableManual(row, id);
        if (v.refused)
            s.manualRefused = true;
        return ValueOf(v);
    };

    // SB: the size whose derated ampacity carries IB / N; none without the derating.
    const bool derated = method >= 0 && totalFactor;
    const double sbAuto =
        derated && Has(d.ib) ? look.Reach(d.ib / n, SizeTable(threePhase, method), 3) : NO_VALUE;
    s.sb = manual ? manualSize(CableManualEntry::Sb) : sbAuto;

    // The derating of the row's method, and the single-core threshold, decide its ampacity:
    // either unknown leaves every size criterion unknown.
    if (!totalFactor || !Has(cond.singleCoreThreshold))
        s.criterionUnknown = true;
    // A motor start that rests on an unknown design condition applies and is unknown; so is
    // a starting drop computed with an unknown starting power factor.
    if (motor && d.load.motorByKw &&
        (!MotorStartConditionsKnown(cond, d.input.startMethod) || !Has(cond.motorStartPowerFactor)))
        s.criterionUnknown = true;
    if (fed && !Has(cond.motorStartPowerFactor))
        s.criterionUnknown = true;
    // The breaker's ATSC rests on tN, a fed panel's ATMI on k.
    if (!Has(cond.breakerTripTime) || (fed && !Has(cond.inrushMultiple)))
        s.criterionUnknown = true;

    // SMSTh: the starting current's heat. A motor without starting data has no such
    // criterion; one with them, or a fed panel's start, needs the margin.
    bool smsthApplies = false;
    if (motor) {
        const double tm = d.motorStart.tm;
        const double ims = d.motorStart.ims;
        if (Has(tm) && tm >= 0 && Has(ims)) {
            smsthApplies = true;
            if (!Has(crit.startMargin))
                s.criterionUnknown = true;
            s.smsthArea = Checked(std::sqrt(tm) * ims * crit.startMargin / kAdiabatic / n);
        }
    } else if (fed && volt > 0 && Has(d.load.p) && d.panel.tV >= 0) {
        smsthApplies = true;
        if (!Has(crit.startMargin))
            s.criterionUnknown = true;
        const double i = (d.panel.zV + d.panel.aV) / r / volt;
        s.smsthArea = Checked(i * std::sqrt(d.panel.tV) * crit.startMargin / kAdiabatic / n);
    }
    if (Has(s.smsthArea) && s.smsthArea < 0)
        s.smsthArea = NO_VALUE;
    const double smsthAuto = (motor || fed) ? look.Reaching(s.smsthArea, kCableSq, 2, 2) : NO_VALUE;
    if (smsthApplies && !Has(smsthAuto))
        s.criterionUnknown = true;
    s.smsth = manual ? manualSize(CableManualEntry::Smsth) : smsthAuto;

    // SSC: the fault current's heat, from the minimum fault current. A row without one has no
    // SSC criterion, and nor has a row whose phase count (the fault's share) is unknown.
    s.isMin = FaultCurrentOf(d.inputs[CableInput::IsMin]);
    s.isMinRefused = d.inputs[CableInput::IsMin].refused;
    s.tripT = cond.conductorTripTime;
    if (Has(s.isMin) && Has(d.load.p) && (!Has(crit.conductorMargin) || !Has(s.tripT)))
        s.criterionUnknown = true;  // the criterion applies; its margin or time is unknown
    if (Has(s.isMin) && Has(d.load.p) && Has(s.tripT) && s.tripT >= 0 &&
        Has(crit.conductorMargin)) {
        const double share = threePhase ? 1.0 : kSinglePhaseFault;
        s.sscArea = Checked(s.isMin * share * 1000.0 * std::sqrt(s.tripT) / kAdiabatic *
                            crit.conductorMargin / n);
        if (Has(s.sscArea) && s.sscArea < 0)
            s.sscArea = NO_VALUE;
    }
    const double sscAuto = look.Reaching(s.sscArea, kCableSq, 2, 2);
    if (Has(s.isMin) && Has(d.load.p) && !Has(sscAuto))
        s.criterionUnknown = true;
    s.ssc = manual ? manualSize(CableManualEntry::Ssc) : sscAuto;

    // SCB: the size that carries the rating.
    const double scbAuto =
        derated && Has(at) ? look.Reach(at / n, SizeTable(threePhase, method), 3) : NO_VALUE;
    s.scb = manual ? manualSize(CableManualEntry::Scb) : scbAuto;
    // Every feeder has its breaker: a rating that is unknown (a maker nobody can read, a
    // maker's table without the rating) leaves the size that carries it unknown.
    if (!Has(scbAuto))
        s.criterionUnknown = true;

    // Sizes for the voltage drops and the selected size.
    const double s4 = GetMaxOf4(s.sb, s.scb, s.smsth, s.ssc);
    // The starting drop needs the starting current: a motor without starting data has none.
    const bool startDrop = motor ? Has(d.motorStart.ims) : fed;
    s.smsvdSize = manual ? manualSize(CableManualEntry::Smsvd) : (startDrop ? s4 : NO_VALUE);
    s.svdSize = manual ? manualSize(CableManualEntry::Svd) : s4;
    s.selected = GetMaxOf6(s.sb, s.scb, s.svdSize, s.ssc, s.smsvdSize, s.smsth);
    // The conductor must carry the design current: without SB (a refused load, voltage,
    // phase count, demand factor, parallel count or power factor, or no installation method)
    // the other criteria alone would choose a size too small, and so would they without the
    // fault current's criterion when the fault current given is refused, or without the
    // starting criteria of a fed panel whose figures are refused, or without a criterion
    // that applies but whose design condition, table figure or breaker rating (a maker
    // nobody can read) is unknown; by hand, without a manual size nobody can read. The row
    // then has no size, and
    // nothing is built on one. (A criterion that does not apply - no ISMIN, a motor without
    // starting data - is simply left out.)
    if ((!manual && (!Has(s.sb) || s.isMinRefused || d.panel.refused || s.criterionUnknown)) ||
        (manual && s.manualRefused)) {
        s.unsized = true;
        s.smsvdSize = NO_VALUE;
        s.svdSize = NO_VALUE;
        s.selected = NO_VALUE;
    }
    return s;
}

// The voltage drops at their sizes, in percent (resistance and reactance in ohm/km: the
// single-phase columns for P = 2, else three-phase).
struct VoltageDrops
{
    double smsvdPct = NO_VALUE;  // while starting
    double svdPct = NO_VALUE;    // running
};

VoltageDrops VoltageDropsOf(const DesignCurrent& d, const SizeCriteria& s,
                            const CableConditions& cond, Lookups& look)
{
    const bool threePhase = d.load.threePhase;
    const double volt = d.load.volt;
    const double n = d.n;
    const double lengthM = d.load.lengthM;
    const int rCol = d.load.p == 2.0 ? 2 : 4;
    // A size above the last section of the conductor tables has no impedance (the impedance
    // table holds the sections of the ampacity table).
    auto impedance = [&](double size, double& rOhm, double& xOhm) {
        const bool beyond = look.Beyond(size, kCableC);
        rOhm = beyond ? NO_VALUE : look.Raw(size, kCableZ, rCol);
        xOhm = beyond ? NO_VALUE : look.Raw(size, kCableZ, rCol + 1);
    };
    VoltageDrops v;
    if (s.unsized)
        return v;
    if (d.load.motor || d.fedStart()) {
        const double k = threePhase ? kSqrt3 : 1.0;
        double rOhm, xOhm;
        impedance(s.smsvdSize, rOhm, xOhm);
        if (d.load.motor) {
            v.smsvdPct = DropPct(d.motorStart.ims / n, k, lengthM, rOhm, xOhm, d.motorStart.startPf, volt);
        } else if (volt > 0 && Has(d.load.p)) {
            const double i = (d.panel.zV + d.panel.aV) / volt / n / k;
            v.smsvdPct = DropPct(i, k, lengthM, rOhm, xOhm, cond.motorStartPowerFactor, volt);
        }
    }
    double rOhm, xOhm;
    impedance(s.svdSize, rOhm, xOhm);
    if (Has(d.ib))
        v.svdPct = DropPct(d.ib / n, threePhase ? kSqrt3 : 2.0, lengthM, rOhm, xOhm,
                           d.input.cosPhi, volt);
    return v;
}

// The verdicts: ATSC (the time tZ = (S k N / Isc)^2 for the fault current to bring the
// conductor to its short-time limit, against the breaker's tN), IB < IN < IZ, and
// I2 < 1.45 IZ with the conventional tripping multiple of industrial moulded-case breakers:
// 1.3 up to 63 A, 1.37 above.
struct Verdicts
{
    double tN = NO_VALUE;
    double tZ = NO_VALUE;
    double iscIn = NO_VALUE;
    QString atsc = QStringLiteral("-");
    double iz = NO_VALUE;
    QString atb;
    QString i2;
};

Verdicts VerdictsOf(const DesignCurrent& d, const SizeCriteria& s, const BreakerChoice& b,
                    const std::optional<double>& totalFactor, const CableConditions& cond,
                    Lookups& look)
{
    const bool threePhase = d.load.threePhase;
    const double n = d.n;
    const double sel = s.selected;
    Verdicts v;
    v.tN = cond.breakerTripTime;
    if (Has(s.isMin)) {
        const double isc = s.isMin * (threePhase ? 1.0 : kSinglePhaseFault) * 1000.0;
        if (Has(sel) && sel >= 0 && Has(d.load.p))
            v.tZ = Checked(std::pow(sel * kAdiabatic * n / isc, 2));
        if (Has(b.at) && b.at != 0.0)
            v.iscIn = Checked(s.isMin * 1000.0 / b.at);
        v.atsc = v.tZ > v.tN ? QStringLiteral("OK") : QStringLiteral("Check");
    } else if (s.isMinRefused) {
        v.atsc = QStringLiteral("Check");
    }
    // The ampacity table is derated by the total factor: without it (a manual size under an
    // unknown condition) there is no IZ.
    if (d.method >= 0 && Has(sel) && totalFactor) {
        const double c = look.Sized(sel, kCableC, (threePhase ? 6 : 2) + d.method);
        if (Has(c))
            v.iz = Checked(c * n);
    }
    v.atb = v.iz > b.atb ? QStringLiteral("OK") : QStringLiteral("Check");
    const double f = b.atth <= 63.0 ? 1.3 : 1.37;
    v.i2 = 1.45 * v.iz > f * b.atth ? QStringLiteral("OK") : QStringLiteral("Check");
    return v;
}

// The cable specification: installation method code (multi-core below the single-core
// threshold), cores, lines (doubled for star-delta), PE size, and the conduit for the cables'
// total area.
struct Specification
{
    QString methodCode;
    double isMax = NO_VALUE;  // kA
    double cores = NO_VALUE;
    double lines = NO_VALUE;
    double pe = NO_VALUE;
    QString conduitKind;
    double conduitSize = NO_VALUE;
};

Specification SpecificationOf(const DesignCurrent& d, double s, const CableConditions& cond,
                              Lookups& look)
{
    const int method = d.method;
    const double w = d.load.w;
    const double n = d.n;
    Specification sp;
    const bool multiCore = s < cond.singleCoreThreshold;
    static const char* const codes[4][2] = {{"A1", "A2"}, {"B1", "B2"}, {"D1", "D1"}, {"F", "E"}};
    // Without a size there is no cable: no method code below or above the threshold, no cores
    // and no lines.
    const bool sized = Has(s);
    // An unknown method has no code either.
    sp.methodCode = method >= 0 && sized ? QString(QLatin1String(codes[method][multiCore ? 1 : 0]))
                                         : QStringLiteral("-");

    sp.isMax = FaultCurrentOf(d.inputs[CableInput::IsMax]);
    sp.cores = !sized ? NO_VALUE : multiCore ? w : 1.0;
    sp.lines = !sized ? NO_VALUE : multiCore ? n : w * n;
    // Star-delta doubles a motor's lines; of a row whose load type is unknown, whether it does
    // is unknown.
    if (d.input.startMethod == QLatin1String("Y-D"))
        sp.lines = d.load.loadTypeRefused ? NO_VALUE : sp.lines * 2.0;
    const QString peSizes = QStringLiteral("GV");
    sp.pe = look.Sized(s, peSizes, 2);
    double area = NO_VALUE;
    // A size or PE size above the last section of its table has no PE or area, and no conduit
    // is chosen for it (never the first one, nor the one of the largest section).
    bool areaBeyond = look.Beyond(s, peSizes);
    // The cable type as the row's reader took it: an empty or unknown one has no area and
    // lays no conduit.
    const InputValue& type = d.inputs[CableInput::CableType];
    const QString cableType = type.refused ? QString() : type.text;
    const bool fcv = cableType == QLatin1String("FCV");
    const double cores = sp.cores;
    if ((fcv || cableType == QLatin1String("FR8")) && (cores == 1 || cores == 2 || cores == 3 || cores == 4)) {
        const int areaCol = 1 + 2 * static_cast<int>(cores);
        const QString table = fcv ? QStringLiteral("FCVSQ") : QStringLiteral("FR8SQ");
        const QString peTable = QStringLiteral("GVSQ");
        areaBeyond = areaBeyond || look.Beyond(s, table) || look.Beyond(sp.pe, peTable);
        const double one = look.Sized(s, table, areaCol);
        const double peArea = look.Sized(sp.pe, peTable, 3);
        if (Has(one) && Has(peArea))
            area = Checked(one * sp.lines + peArea);
    }
    // The method decides the conduit: an unknown one lays none known.
    sp.conduitKind = method < 0                     ? QStringLiteral("-")
                     : method == 2                  ? QStringLiteral("FEP")
                     : (method == 1 || method == 3) ? QStringLiteral("ST")
                                                    : QStringLiteral("CD");
    // No area (a five-core cable) finds the first size of the conduit table; without a size or
    // a line count there is no cable to lay, and a cable type that is empty or none of the
    // types gives no conduit either.
    const bool laid = method >= 0 && Has(s) && Has(cores) && Has(sp.lines) && !areaBeyond &&
                      !d.inputs[CableInput::CableType].refused;
    sp.conduitSize = laid ? look.Raw(area, sp.conduitKind, 3) : NO_VALUE;
    return sp;
}

// Every result into the row, in column order.
void WriteCableRow(CableRow& row, const DesignCurrent& d, const CorrectionFactors& cf,
                   const Criteria& crit, const BreakerChoice& b, const SizeCriteria& s,
                   const VoltageDrops& vd, const Verdicts& v, const Specification& sp,
                   const CableConditions& cond)
{
    auto put = [&row](int col, double value) { row[std::size_t(col)] = FormatCableColumn(col, value); };
    const LoadInputs& l = d.load;

    row[CblNo] = CableRouteLabel(row[From], row[To]);
    // The length is kept as typed; one that is no positive number shows "-".
    if (!IsOpenEntry(row[Length]) && IsNoValue(l.lengthM))
        row[Length] = QStringLiteral("-");
    for (int i = 0; i < 8; ++i)
        row[std::size_t(Beta + i)] = d.motorStart.texts[std::size_t(i)];
    row[StartMethod] = d.input.startMethod;
    row[PanelZ] = d.panel.z;
    row[PanelA] = d.panel.a;
    row[PanelT] = d.panel.t;
    row[PanelM] = d.panel.mm;
    row[PanelPf] = d.panel.pf;

    PutGiven(row, KW, l.kW);
    PutGiven(row, KVA, l.kVA);
    put(InputLoad, d.input.inputKva);
    put(Phases, l.p);
    put(Wires, l.w);
    put(Volt, l.volt);
    put(Eff, d.input.eta);
    put(Pf, d.input.cosPhi);
    put(IbCol, d.ib);
    put(Demand, d.df);
    put(DemandLoad, d.demandKva);
    row[Bar1] = QStringLiteral("|");
    row[MethodCode] = sp.methodCode;
    put(Tiers, cf.tiers);
    put(TrayF, cf.tray.shown());
    put(Ambient, cond.airAmbient);
    put(TempF, cf.temperature.shown());
    put(Soil, cf.soil);
    put(SoilF, cf.soilF.shown());
    put(Depth, cf.depth);
    put(DepthF, cf.depthF.shown());
    put(Total, cf.total.value_or(NO_VALUE));
    row[Bar2] = QStringLiteral("|");
    put(Parallel, d.n);
    put(Sb, s.sb);
    put(ScbAt, b.at);
    put(Scb, s.scb);
    put(SvdLimit, crit.svdLimit);
    put(SvdPct, vd.svdPct);
    put(SvdSize, s.svdSize);
    put(IsMin, s.isMin);
    put(SscTime, s.tripT);
    put(SscArea, s.sscArea);
    put(Ssc, s.ssc);
    put(SmsvdLimit, crit.smsvdLimit);
    put(SmsvdPct, vd.smsvdPct);
    put(SmsvdSize, s.smsvdSize);
    put(SmsthArea, s.smsthArea);
    put(Smsth, s.smsth);
    put(Selected, s.selected);
    put(Iz, v.iz);
    row[Bar3] = QStringLiteral("|");
    for (int i = 0; i < 4; ++i)
        put(AtbMaker + i, b.atbBy[std::size_t(i)]);
    put(Atb, b.atb);
    row[AtbVerdict] = v.atb;
    put(Atth, b.atth);
    row[AtthVerdict] = v.i2;
    for (int i = 0; i < 8; ++i)
        put(DeltaMaker + i, b.deltas[std::size_t(i)]);
    put(Delta, b.delta);
    for (int i = 0; i < 4; ++i)
        put(AtmsMaker + i, b.atmsBy[std::size_t(i)]);
    put(Atms, b.atms);
    put(Atmi, b.atmi);
    put(TN, v.tN);
    put(TZ, v.tZ);
    put(IscIn, v.iscIn);
    row[AtscVerdict] = v.atsc;
    put(Poles, l.w);
    for (int i = 0; i < 4; ++i)
        put(AfMaker + i, b.afBy[std::size_t(i)]);
    put(Af, b.af);
    put(At, b.at);
    for (int i = 0; i < 4; ++i)
        put(KaMaker + i, b.kaBy[std::size_t(i)]);
    put(Ka, b.ka);
    put(IsMax, sp.isMax);
    row[CableVolt] = QStringLiteral("0.6/1kV");
    put(SpecSize, s.selected);
    row[SpecMethod] = sp.methodCode;
    put(Cores, sp.cores);
    put(Lines, sp.lines);
    put(Pe, sp.pe);
    row[Conduit] = FormatConduit(sp.conduitKind, sp.conduitSize);
}

}  // namespace

void CalcCableAndBreaker(CableRow& row, bool manual, bool fromStored, const CableConditions& cond,
                         const CableFormExtras& form, CableLookup& lookup)
{
    Lookups look(lookup);
    const DesignCurrent design = DesignCurrentOf(row, fromStored, cond, form, lookup);
    const CorrectionFactors factors = CorrectionFactorsOf(design.method, cond, look);
    const Criteria criteria = CriteriaOf(design.load, design.panel.fed, cond);
    const BreakerChoice breaker = BreakerChoiceOf(row, manual, design, criteria, cond, look, lookup);
    const SizeCriteria sizes =
        SizeCriteriaOf(row, manual, design, factors.total, criteria, breaker.at, cond, look);
    const VoltageDrops drops = VoltageDropsOf(design, sizes, cond, look);
    const Verdicts verdicts = VerdictsOf(design, sizes, breaker, factors.total, cond, look);
    const Specification spec = SpecificationOf(design, sizes.selected, cond, look);
    WriteCableRow(row, design, factors, criteria, breaker, sizes, drops, verdicts, spec, cond);
}

QString CableRouteLabel(const QString& from, const QString& to)
{
    QString label = WithoutBlanks(from).toString();
    label += QLatin1Char('/');
    label += WithoutBlanks(to);
    return label;
}

bool IsComputedCableRow(const CableRow& row)
{
    return !row[CblNo].isEmpty() && !row[Selected].isEmpty();
}

std::vector<int> CableRowUnknownInputs(const CableRow& row)
{
    // What the engine's own reader refuses, as a computation from the store reads the row.
    return ReadCableRowInputs(row).refusedColumns;
}

double CentCeiling(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= MAX_QUANTITY)
        return value;
    const double cents = value * 100.0;
    const double nearest = std::round(cents);
    // A few operations' worth of rounding: far below any figure a table or a screen shows.
    if (std::abs(cents - nearest) <= 1e-12 * std::max(1.0, std::abs(cents)))
        return nearest / 100.0;
    return std::ceil(cents) / 100.0;
}

LimitReach FirstNotBelow(CableLookup& lookup, double value, const LimitTable& t)
{
    // A value that is no number asks no table (a maker's table loads its workbook).
    if (!Has(value))
        return {NO_VALUE, false, NO_VALUE};
    const double largest =
        Checked(lookup.VLookup(std::numeric_limits<double>::max(), t.limitTable, t.limitColumn));
    const double cent = CentCeiling(value);
    // Half a cent above the cent, clear of how the keys themselves round.
    const double key = std::abs(cent) >= MAX_QUANTITY ? cent : cent + 0.005;
    return {Checked(lookup.VLookup(key, t.table, t.column)), Has(largest) && cent > largest, largest};
}

bool MotorStartConditionsKnown(const CableConditions& c, const QString& startMethod)
{
    if (!Has(c.mccStartPowerFactor))
        return false;
    if (startMethod == QLatin1String("S.S"))
        return Has(c.mccSoftStarterLimit) && Has(c.mccSoftStarterTime);
    if (startMethod == QLatin1String("INV"))
        return Has(c.mccInverterLimit) && Has(c.mccInverterTime);
    const bool dol = startMethod == QLatin1String("DOL");
    const bool starDelta = startMethod == QLatin1String("Y-D");
    const bool reactor = startMethod == QStringLiteral("리액터");
    if (!dol && !starDelta && !reactor)
        return true;  // no start these conditions describe
    if (!Has(c.mccStartMultiple) || !Has(c.mccInrushMultiple))
        return false;
    if (dol)
        return Has(c.mccDolTime);
    if (starDelta)
        return Has(c.mccStarDeltaTime);
    return Has(c.mccReactorTap) && Has(c.mccReactorTime);
}

bool CableConditionsKnown(const CableConditions& c)
{
    const double values[] = {
        c.airAmbient,          c.groundAmbient,          c.trayTiers,
        c.soilResistivity,     c.burialDepth,            c.singleCoreThreshold,
        c.conductorTripTime,   c.loadPowerFactor,        c.loadEfficiency,
        c.feederDropPct,       c.branchDropPct,          c.motorBranchDropPct,
        c.conductorMarginFactor, c.motorStartPowerFactor, c.motorFeederStartDropPct,
        c.motorStartDropPct,   c.motorStartMarginFactor, c.inrushMultiple,
        c.breakerTripTime,     c.inrushMarginFactor,     c.mccInrushMultiple,
        c.mccSoftStarterTime,  c.mccInverterTime,        c.mccStartPowerFactor,
    };
    return std::none_of(std::begin(values), std::end(values), [](double v) { return !Has(v); });
}

bool CableRowShownAsStored(const CableRow& stored, const CableConditions& cond)
{
    // A motor's start rests on the conditions of its starting method only.
    const bool startKnown = !IsStoredKey(stored[LoadType], QLatin1String("M")) ||
                            MotorStartConditionsKnown(cond, CableStartMethodOf(stored[StartMethod]));
    return !IsComputedCableRow(stored) ||
           (CableRowUnknownInputs(stored).empty() && CableConditionsKnown(cond) && startKnown);
}

CableRow CableRowShown(const CableRow& stored, const CableConditions& cond, CableLookup& lookup)
{
    if (CableRowShownAsStored(stored, cond))
        return stored;
    CableRow fresh = stored;
    CalcCableAndBreaker(fresh, false, true, cond, CableFormExtras{}, lookup);
    CableRow shown = stored;
    const auto& columns = CableColumns();
    for (std::size_t c = 0; c < shown.size(); ++c) {
        const CableColumnKind kind = columns[c].kind;
        if (kind == CableColumnKind::Result || kind == CableColumnKind::Manual)
            shown[c] = fresh[c];
    }
    return shown;
}

std::vector<int> CheckCableAlarms(const CableRow& row)
{
    // A figure as the row shows it; a cell without one ("-", empty) is none.
    const auto figure = [&row](int col, QStringView unit, double& v) {
        return ReadQuantity(WithoutUnit(row[std::size_t(col)], unit), QuantitySign::Any, &v);
    };
    // A figure over its limit; a cell without a figure decides nothing.
    const auto over = [&figure](int valueCol, int limitCol, QStringView unit) {
        double value = 0.0, limit = 0.0;
        return figure(valueCol, unit, value) && figure(limitCol, unit, limit) && value > limit;
    };
    // A verdict that failed its comparison. One that is "Check" because a figure it compares
    // is unknown compared nothing and claims nothing: the unknown input is said where it is
    // read.
    const auto failed = [&row, &figure](int verdictCol, int aCol, QStringView aUnit, int bCol,
                                        QStringView bUnit) {
        double a = 0.0, b = 0.0;
        return row[std::size_t(verdictCol)] == QLatin1String("Check") && figure(aCol, aUnit, a) &&
               figure(bCol, bUnit, b);
    };
    std::vector<int> codes;
    if (over(SvdPct, SvdLimit, u"%"))
        codes.push_back(8);
    if (over(SmsvdPct, SmsvdLimit, u"%"))
        codes.push_back(1);
    if (failed(AtbVerdict, Iz, u"A", Atb, u""))
        codes.push_back(2);
    if (failed(AtthVerdict, Iz, u"A", Atth, u""))
        codes.push_back(2);
    if (failed(AtscVerdict, TZ, u"s", TN, u"s"))
        codes.push_back(3);
    // A fault current against the breaking capacity; one the breaker has no breaking capacity
    // for is not known to be broken, and that is said on its own.
    double isMax = 0.0, ka = 0.0;
    if (figure(IsMax, u"kA", isMax) && isMax > 0) {
        if (!figure(Ka, u"kA", ka))
            codes.push_back(9);
        else if (isMax > ka)
            codes.push_back(4);
    }
    return codes;
}

int CableRowNeedsCheck(const CableRow& row)
{
    // A verdict that is "Check" for an unknown figure needs a look as well, though it raises
    // no warning of a comparison.
    for (int col : {AtbVerdict, AtthVerdict, AtscVerdict})
        if (row[std::size_t(col)] == QLatin1String("Check"))
            return 1;
    return CheckCableAlarms(row).empty() ? 0 : 1;
}

QString ValidateCableCapacity(const QString& kW, const QString& kVA)
{
    CableRow row;
    row[KW] = kW;
    row[KVA] = kVA;
    return CableCapacityRefusal(row);
}
