// Cable schedules of valid projects: the cable and breaker design conditions varied within their
// option lists and typed ranges, and schedule rows entered as the cable form enters them (the
// form's checks, then the sizing with the form's starting method and fed-panel figures, then the
// schedule's row store). Motors of every catalogue rating and starting method, motors in kVA
// only, single- and three-phase loads, panel-board feeders and MCC feeders with and without a
// largest motor; lengths from a few metres to runs where the voltage drop decides, and loads
// that run past the largest cable or breaker.
#include "corpus.h"

#include "common/companionsuffixes.h"
#include "common/recordingprompt.h"

#include "app/core/companionworkbook.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "cable/core/cablesizing.h"
#include "library/core/libraryio.h"
#include "loads/core/designconditions.h"
#include "platform/prompt.h"


#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kProjects = 50;

// The cable form's lists.
const QStringList kStartMethods = {"DOL", "Y-D", "리액터", "S.S", "INV"};
const QStringList kMethods = {"A", "B", "D", "E"};
const QStringList kCableTypes = {"FCV", "FR8"};
const QStringList kLoadTypes = {"M", "L1", "L2", "L3", "L3P"};

// Catalogue motor ratings (kW) of the library's motor tables: three-phase with every starting
// method, the large ones with a soft starter or an inverter only, and single-phase DOL.
const std::vector<double> kMotorKw = {0.75, 1.5, 2.2, 3.7, 5.5, 7.5, 11,  15,  18.5, 22,
                                      30,   37,  45,  55,  75,  90,  110, 132, 160};
const std::vector<double> kLargeMotorKw = {185, 200, 220, 250, 280, 315, 355, 400};
const std::vector<double> kSinglePhaseMotorKw = {0.12, 0.18, 0.25, 0.37, 0.55};

// Loads as they are typed (kVA or kW), spread over the cable and breaker steps.
const std::vector<double> kLoads = {0.5, 1,  1.5, 2,  3,   4,   5,   7.5, 10,  12,  15,  20,
                                    25,  30, 40,  50, 63,  75,  90,  100, 120, 150, 175, 200,
                                    250, 300, 350, 400, 500};
// Single-phase branch loads (kVA or kW).
const std::vector<double> kSmallLoads = {0.3, 0.5, 0.8, 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5, 10, 12, 15, 20, 25};
// Fault currents as typed or as the search leaves them (kA).
const std::vector<double> kFaultKa = {1.5, 2, 3, 4.5, 5, 6, 7.5, 8, 10, 12.5, 15, 18, 20, 22, 25,
                                      30,  35, 42, 50};

// Everything the cable form holds when "추가" is pressed.
struct CableForm
{
    QString from;
    QString to;
    QString loadType = QStringLiteral("L3P");
    QString startMethod = QStringLiteral("DOL");
    QString kw;
    QString kva;
    QString phases = QStringLiteral("3");
    QString wires = QStringLiteral("4");
    QString volt = QStringLiteral("0.38");
    QString demand = QStringLiteral("1.00");
    QString length;
    QString method = QStringLiteral("E");
    QString parallel = QStringLiteral("1");
    QString maker;  // the maker combo's text
    QString isMin;
    QString isMax;
    QString cableType = QStringLiteral("FCV");
    bool mccPanel = false;
    QString maxExcludedKva;
    QString maxMotorKva;
    QString maxMotorTime;
    QString maxMotorMethod;
};

bool Blank(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("-");
}

// What the form would refuse, by the checks the screen runs before it stores a row; empty when
// it takes the row.
QString FormRefusal(const CableForm& f)
{
    const QString capacity = ValidateCableCapacity(f.kw, f.kva);
    if (!capacity.isEmpty())
        return capacity;
    using S = QuantitySign;
    QString time = f.maxMotorTime.trimmed();
    if (time.endsWith(QLatin1Char('s')))
        time.chop(1);
    double startKva = 0.0;
    const bool started = f.mccPanel && ReadQuantity(f.maxMotorKva.trimmed(), S::NonNegative, &startKva);
    const bool byKw = !f.kw.trimmed().isEmpty();
    const QuantityField fields[] = {
        {QStringLiteral("용량"), byKw ? f.kw : f.kva, S::Positive},
        {QStringLiteral("상"), f.phases, S::Positive},
        {QStringLiteral("선"), f.wires, S::Positive},
        {QStringLiteral("전압"), f.volt, S::Positive},
        {QStringLiteral("수용률"), f.demand, S::Positive, true},
        {QStringLiteral("거리"), f.length, S::Positive},
        {QStringLiteral("병렬도체수"), f.parallel, S::Positive, true},
        {QStringLiteral("ISMIN[kA]"), f.isMin, S::NonNegative, true},
        {QStringLiteral("ISMAX[kA]"), f.isMax, S::NonNegative, true},
        {QStringLiteral("최대부하 제외용량"), f.mccPanel ? f.maxExcludedKva : QString(), S::NonNegative,
         !started || f.maxExcludedKva.trimmed().isEmpty()},
        {QStringLiteral("최대M기동용량"), f.mccPanel ? f.maxMotorKva : QString(), S::NonNegative, true},
        {QStringLiteral("최대M기동시간"), f.mccPanel ? time : QString(), S::NonNegative, !started},
    };
    for (const QuantityField& q : fields) {
        if (q.optional && Blank(q.text))
            continue;
        const QString refusal = CheckQuantityField(q.text, q.label, q.sign);
        if (!refusal.isEmpty())
            return refusal;
    }
    const bool motorByKw = f.loadType == QLatin1String("M") && byKw;
    if (!kLoadTypes.contains(f.loadType) || !kMethods.contains(f.method) ||
        !kCableTypes.contains(f.cableType) || (motorByKw && f.startMethod.trimmed().isEmpty()))
        return QStringLiteral("a choice the form does not list");
    return QString();
}

// The maker code a row stores for the maker combo's text.
QString MakerCode(const QString& maker)
{
    return maker == QLatin1String("LS Metasol")      ? QStringLiteral("LSM")
           : maker == QLatin1String("LS Susol - TS") ? QStringLiteral("LSS")
           : maker == QStringLiteral("현대 HGM")      ? QStringLiteral("HG")
                                                      : QStringLiteral("User");
}

// Row `index` of the schedule from the form, sized and stored as "추가" does.
bool AddCableRow(CSevrinApp& app, CableLookup& lookup, int index, const CableForm& f)
{
    CableRow& row = app.CableScheduleBlock.CableRow;
    row.fill(QString());
    row[0] = QString::number(index + 1);
    row[2] = f.from;
    row[3] = f.to;
    row[4] = f.loadType;
    row[5] = f.kw;
    row[6] = f.kva;
    row[8] = f.phases;
    row[9] = f.wires;
    row[10] = f.volt;
    row[23] = f.demand;
    row[30] = f.length;
    row[33] = f.method;
    row[44] = f.parallel;
    row[51] = f.isMin;
    row[103] = f.isMax;
    row[105] = f.cableType;
    for (int column : {31, 43, 62})
        row[std::size_t(column)] = QStringLiteral("|");
    row[71] = MakerCode(f.maker);
    CableFormExtras form;
    form.startingMethod = f.startMethod;
    form.mccPanel = f.mccPanel;
    form.maxExcludedKva = f.maxExcludedKva;
    form.maxMotorStartKva = f.maxMotorKva;
    form.maxMotorStartTime = f.maxMotorTime;
    form.maxMotorStartMethod = f.maxMotorMethod;
    CalcCableAndBreaker(row, false, false, CableConditionsFromApp(app), form, lookup);
    return app.WriteCableRow(index, false);
}

// The design conditions a user sets on the motor and panel-board design pages; the first
// project keeps those of the blank form.
void SetDesignConditions(CSevrinApp& app, CorpusRandom& rnd)
{
    using namespace DesignOptions;
    auto& m = app.MotorControlCenterBlock;
    m.MccStartMultipleIndex() = rnd.between(0, int(StartMultiple.size()) - 1);
    m.MccSoftStarterLimitIndex() = rnd.between(0, int(SoftStarterLimit.size()) - 1);
    m.MccInverterLimitIndex() = rnd.between(0, int(InverterLimit.size()) - 1);
    m.MccInrushMultipleIndex() = rnd.between(0, int(InrushMultiple.size()) - 1);
    for (int method = 0; method < 5; ++method)
        m.MccStartTimeIndex(method) = rnd.between(0, int(StartTime.size()) - 1);
    m.MccStartPowerFactorIndex() = rnd.between(0, int(StartPowerFactor.size()) - 1);
    m.MccReactorTap() = rnd.pick(QStringList{"0.5", "0.65", "0.8"});
    m.MccCtFactor() = rnd.pick(QStringList{"1.5", "1.75", "2", "2.0"});

    auto& b = app.CabinetSizingBlock;
    b.AirAmbientIndex() = rnd.between(0, int(AirAmbient.size()) - 1);
    b.GroundAmbientIndex() = rnd.between(0, int(GroundAmbient.size()) - 1);
    b.TrayTierIndex() = rnd.between(0, int(TrayTiers.size()) - 1);
    b.SoilResistivityIndex() = rnd.between(0, int(SoilResistivity.size()) - 1);
    b.BurialDepthIndex() = rnd.between(0, int(BurialDepth.size()) - 1);
    // The threshold's second combo follows the first, as the page keeps it.
    b.SingleCoreThresholdIndex() = rnd.between(0, int(SingleCoreThreshold.size()) - 1);
    b.SingleCoreThresholdCopy() = b.SingleCoreThresholdIndex();
    b.ConductorTripTimeIndex() = rnd.between(0, int(TripTime.size()) - 1);
    b.LoadPowerFactor() = rnd.pick(QStringList{"0.8", "0.85", "0.9", "0.92", "0.95", "1"});
    b.LoadEfficiency() = rnd.pick(QStringList{"0.85", "0.9", "0.95", "1.0", "1"});
    b.FeederDropPct() = rnd.pick(QStringList{"1.5", "2", "2.5", "3"});
    b.BranchDropPct() = rnd.pick(QStringList{"2", "3", "3.5", "4"});
    b.MotorBranchDropPct() = rnd.pick(QStringList{"3", "4", "5", "5.5"});
    b.ConductorMarginFactor() = rnd.stepText(1.0, 1.25, 0.05);
    b.MotorStartPowerFactorIndex() = rnd.between(0, int(StartPowerFactor.size()) - 1);
    b.MotorFeederStartDropPct() = rnd.pick(QStringList{"8", "10", "12"});
    b.MotorStartDropPct() = rnd.pick(QStringList{"10", "15", "20"});
    b.MotorStartMarginFactor() = rnd.stepText(1.0, 1.25, 0.05);
    const LibNameList& makers = app.BreakerLibBlock.BreakerMakerList;
    b.BreakerMakerIndex() = rnd.between(0, std::min(makers.Count, LibNameList::Capacity) - 1);
    b.BreakerMakerName() = makers.Names[std::size_t(std::max(0, b.BreakerMakerIndex()))];
    b.InrushMultipleIndex() = rnd.between(0, int(InrushMultiple.size()) - 1);
    b.BreakerTripTimeIndex() = rnd.between(0, int(TripTime.size()) - 1);
    b.InrushMarginFactor() = rnd.stepText(1.0, 1.25, 0.05);
}

// The kinds of schedule row the generator enters.
enum class RowKind {
    Motor,              // three-phase motor by its catalogue kW
    LargeMotor,         // above 160 kW, soft starter or inverter
    SinglePhaseMotor,   // single-phase DOL motor
    MotorByKva,         // a motor given in kVA only
    SinglePhaseLoad,    // L1, L2, L3 on one phase
    ThreePhaseLoad,     // L1, L2, L3 spread over three phases
    BoardFeeder,        // L3P to a panel board
    MccFeeder,          // L3P to an MCC panel whose largest motor starts on it
    MccFeederNoMotor,   // L3P to an MCC panel without a motor
    BeyondTables,       // a load past the largest cable and breaker on one run
};

struct Names
{
    int motors = 0;
    int loads = 0;
    int boards = 0;
    int panels = 0;
};

QString Length(CorpusRandom& rnd)
{
    const int band = rnd.between(0, 99);
    if (band < 35)
        return QString::number(rnd.between(3, 30));
    if (band < 75)
        return QString::number(rnd.between(31, 120));
    return QString::number(rnd.between(121, 450));
}

QString Number(double v)
{
    return CorpusNumber(v);
}

// Cables in parallel as a designer lays them for a three-phase current of `amps`: about 260 A
// a cable, and now and then one cable fewer, which takes the largest sizes.
QString Parallel(CorpusRandom& rnd, double amps)
{
    int n = std::max(1, int(std::ceil(amps / 260)));
    if (n > 1 && rnd.chance(30))
        --n;
    if (n == 1)
        return rnd.chance(10) ? QString() : QStringLiteral("1");
    return QString::number(n);
}

// A typed demand factor: mostly the form's "1.00", sometimes lower or left empty.
QString DemandFactor(CorpusRandom& rnd)
{
    const int c = rnd.between(0, 99);
    if (c < 55)
        return QStringLiteral("1.00");
    if (c < 65)
        return QStringLiteral("1");
    if (c < 70)
        return QString();
    return rnd.stepText(0.5, 0.95, 0.05);
}

// The fault currents: ISMIN given or not, ISMAX at least ISMIN when both are.
void FaultCurrents(CorpusRandom& rnd, CableForm& f)
{
    const int c = rnd.between(0, 99);
    double isMin = -1;
    if (c < 70) {
        isMin = rnd.chance(70) ? rnd.pick(kFaultKa) : rnd.between(10, 400) / 10.0;
        f.isMin = Number(isMin);
    } else if (c < 73) {
        f.isMin = QStringLiteral("0");  // typed as none
    }
    if (rnd.chance(75)) {
        const double lo = std::max(isMin, 1.0);
        f.isMax = Number(lo + rnd.between(0, 40) * 0.5);
    }
}

// The largest motor's start as the MCC panel calculation stores it for the feeder: its
// starting kVA (the motor's input kVA times its starting multiple), its time with the "s" of
// the panel record or as typed, and its method.
void LargestMotor(CorpusRandom& rnd, const MotorParameters& p, CableForm& f, double& motorKva)
{
    const int m = rnd.between(0, 4);
    const double kw = m >= 3 && rnd.chance(30) ? rnd.pick(kLargeMotorKw) : rnd.pick(kMotorKw);
    motorKva = kw / 0.92 / 0.86;
    const double multiple[5] = {p.beta * p.cDol, p.beta * p.cStarDelta, p.beta * p.cReactor,
                                p.lambdaSoftStarter, p.lambdaInverter};
    const double time[5] = {p.tmDol, p.tmStarDelta, p.tmReactor, p.tmSoftStarter, p.tmInverter};
    f.maxMotorKva = QString::number(std::round(motorKva * multiple[m]));
    f.maxMotorTime = Number(time[m]) + (rnd.chance(70) ? QStringLiteral("s") : QString());
    f.maxMotorMethod = kStartMethods[m];
}

CableForm MakeRow(RowKind kind, CorpusRandom& rnd, const MotorParameters& motor,
                  const QString& projectMaker, const QStringList& makers, Names& names)
{
    CableForm f;
    f.maker = rnd.chance(80) ? projectMaker : rnd.pick(makers);
    f.length = Length(rnd);
    f.method = rnd.pick(kMethods);
    f.cableType = rnd.chance(70) ? kCableTypes[0] : kCableTypes[1];
    f.demand = DemandFactor(rnd);
    FaultCurrents(rnd, f);
    // The start-method combo keeps whatever was picked last, also where it is hidden.
    f.startMethod = rnd.pick(kStartMethods);
    const int mcc = 1 + rnd.between(0, 2);
    // One draw per statement: the order of draws inside one expression is not fixed.
    QString load1;
    switch (kind) {
    case RowKind::Motor:
    case RowKind::LargeMotor: {
        f.from = QStringLiteral("MCC-%1").arg(mcc);
        f.to = QStringLiteral("M-%1").arg(100 * mcc + ++names.motors);
        f.loadType = QStringLiteral("M");
        if (kind == RowKind::LargeMotor) {
            f.kw = Number(rnd.pick(kLargeMotorKw));
            f.startMethod = rnd.chance(50) ? QStringLiteral("S.S") : QStringLiteral("INV");
        } else {
            f.kw = Number(rnd.pick(kMotorKw));
        }
        f.phases = QStringLiteral("3");
        f.wires = QStringLiteral("3");
        f.demand = rnd.chance(85) ? QStringLiteral("1.00") : f.demand;
        f.parallel = Parallel(rnd, f.kw.toDouble() / 0.8 / std::sqrt(3.0) / 0.38);
        break;
    }
    case RowKind::SinglePhaseMotor:
        f.from = QStringLiteral("MCC-%1").arg(mcc);
        f.to = QStringLiteral("M-%1").arg(100 * mcc + ++names.motors);
        f.loadType = QStringLiteral("M");
        f.kw = Number(rnd.pick(kSinglePhaseMotorKw));
        f.startMethod = QStringLiteral("DOL");
        // The MCC sheet counts a single-phase motor as two-pole ("2P").
        f.phases = rnd.chance(50) ? QStringLiteral("1") : QStringLiteral("2");
        f.wires = QStringLiteral("2");
        f.volt = QStringLiteral("0.22");
        break;
    case RowKind::MotorByKva:
        f.from = QStringLiteral("MCC-%1").arg(mcc);
        f.to = QStringLiteral("M-%1").arg(100 * mcc + ++names.motors);
        f.loadType = QStringLiteral("M");
        // The nameplate's kVA, or a rating's kVA as a user rounds it.
        f.kva = rnd.chance(50) ? Number(std::round(rnd.pick(kMotorKw) * 125.0) / 100.0)
                               : rnd.stepText(2, 120, 0.5);
        f.phases = QStringLiteral("3");
        f.wires = QStringLiteral("3");
        break;
    case RowKind::SinglePhaseLoad:
        f.from = QStringLiteral("LP-%1").arg(mcc);
        f.to = QStringLiteral("L-%1").arg(++names.loads);
        f.loadType = kLoadTypes[rnd.between(1, 3)];
        load1 = rnd.chance(60) ? Number(rnd.pick(kSmallLoads)) : rnd.stepText(0.5, 25, 0.5);
        (rnd.chance(40) ? f.kw : f.kva) = load1;
        f.phases = QStringLiteral("1");
        f.wires = QStringLiteral("2");
        f.volt = QStringLiteral("0.22");
        break;
    case RowKind::ThreePhaseLoad:
        f.from = QStringLiteral("LP-%1").arg(mcc);
        f.to = QStringLiteral("L-%1").arg(++names.loads);
        f.loadType = kLoadTypes[rnd.between(1, 3)];
        load1 = rnd.chance(50) ? Number(rnd.pick(kLoads)) : rnd.stepText(1, 60, 0.5);
        (rnd.chance(50) ? f.kw : f.kva) = load1;
        f.phases = QStringLiteral("3");
        f.wires = rnd.chance(60) ? QStringLiteral("4") : QStringLiteral("3");
        f.volt = rnd.chance(85) ? QStringLiteral("0.38") : QStringLiteral("0.44");
        f.parallel = Parallel(rnd, load1.toDouble() / std::sqrt(3.0) / f.volt.toDouble());
        break;
    case RowKind::BoardFeeder:
        f.from = QStringLiteral("MDB");
        f.to = QStringLiteral("LP-%1").arg(++names.boards);
        f.loadType = QStringLiteral("L3P");
        // The import carries the board's connected load in kVA with two decimals.
        load1 = rnd.chance(50) ? Number(rnd.pick(kLoads)) : QString::number(rnd.between(500, 40000) / 100.0, 'f', 2);
        (rnd.chance(20) ? f.kw : f.kva) = load1;
        f.wires = QStringLiteral("4");
        f.volt = rnd.chance(90) ? QStringLiteral("0.38") : QStringLiteral("0.44");
        f.parallel = Parallel(rnd, load1.toDouble() / std::sqrt(3.0) / f.volt.toDouble());
        break;
    case RowKind::MccFeeder:
    case RowKind::MccFeederNoMotor: {
        f.from = rnd.chance(70) ? QStringLiteral("MDB") : QStringLiteral("S/S");
        f.to = QStringLiteral("MCC-%1").arg(++names.panels);
        f.loadType = QStringLiteral("L3P");
        f.wires = QStringLiteral("3");
        f.mccPanel = true;
        const double others = rnd.between(0, 60) * 5.0;  // the demand of the other loads
        double motorKva = 0;
        if (kind == RowKind::MccFeeder) {
            LargestMotor(rnd, motor, f, motorKva);
        } else {
            // A panel without a motor, as the panel record gives it.
            f.maxMotorKva = QStringLiteral("-");
            f.maxMotorTime = QStringLiteral("-");
            f.maxMotorMethod = QString();
        }
        const double total = std::max(5.0, std::round(others + motorKva));
        f.maxExcludedKva = QString::number(std::round(others));
        f.kva = QString::number(total);
        f.parallel = Parallel(rnd, total / std::sqrt(3.0) / 0.38);
        f.demand = rnd.chance(70) ? QStringLiteral("1.00") : rnd.stepText(0.7, 0.95, 0.05);
        break;
    }
    case RowKind::BeyondTables:
        f.from = QStringLiteral("S/S");
        f.to = QStringLiteral("MDB-%1").arg(++names.boards);
        f.loadType = QStringLiteral("L3P");
        f.kva = Number(rnd.pick(std::vector<double>{600, 750, 800, 1000, 1250}));
        f.wires = QStringLiteral("4");
        f.demand = QStringLiteral("1.00");
        f.parallel = QStringLiteral("1");
        break;
    }
    return f;
}

// The row kinds of one project: the first covers every kind and starting method, the others
// draw theirs.
std::vector<std::pair<RowKind, QString>> ProjectRows(int project, CorpusRandom& rnd)
{
    using K = RowKind;
    std::vector<std::pair<RowKind, QString>> rows;
    if (project == 0) {
        for (const QString& m : kStartMethods)
            rows.push_back({K::Motor, m});
        // A method typed into the combo (a lift drive): a motor the tables do not know.
        rows.push_back({K::Motor, QStringLiteral("VVVF")});
        for (K k : {K::LargeMotor, K::SinglePhaseMotor, K::MotorByKva, K::SinglePhaseLoad,
                    K::ThreePhaseLoad, K::BoardFeeder, K::MccFeeder, K::MccFeederNoMotor,
                    K::BeyondTables})
            rows.push_back({k, QString()});
        return rows;
    }
    const int count = rnd.between(5, 12);
    for (int i = 0; i < count; ++i) {
        const int c = rnd.between(0, 99);
        const K k = c < 28   ? K::Motor
                    : c < 33 ? K::LargeMotor
                    : c < 37 ? K::SinglePhaseMotor
                    : c < 42 ? K::MotorByKva
                    : c < 60 ? K::SinglePhaseLoad
                    : c < 67 ? K::ThreePhaseLoad
                    : c < 82 ? K::BoardFeeder
                    : c < 93 ? K::MccFeeder
                    : c < 98 ? K::MccFeederNoMotor
                             : K::BeyondTables;
        rows.push_back({k, QString()});
    }
    return rows;
}

// The program's library and the project loaded into a fresh application object, as the program
// has them once the project is opened.
bool OpenProject(CSevrinApp& app, const QString& root, const QString& project)
{
    auto& p = app.ProjectPathTable;
    p.RootPath = root;
    p.LibWorkbookPath = root + QStringLiteral("/LIB/lib_v3p4.xlsx");
    p.BreakerWorkbookPath = root + QStringLiteral("/LIB/breaker_v3p4.xlsx");
    p.FormProPath = root + QStringLiteral("/FORM/form.pro");
    p.FormXlsxPath = root + QStringLiteral("/FORM/form.xlsx");
    p.CompanionSuffixTable = StandardCompanionSuffixes();
    p.CurrentProjectPath = project;
    // A reference workbook the loader cannot read ends the program; here it fails the project.
    try {
        app.LoadLibraryWorkbook();
        app.LoadBreakerWorkbook(true, 0);
    } catch (const Prompt::ProgramExit&) {
        return false;
    }
    if (!app.LoadProjectFile(project, false))
        return false;
    app.ProjectLoaded = 1;
    ApplyProjectDesignConditions(app);
    return app.BreakerLibBlock.BreakerMakerList.Count > 0;
}

bool MakeProject(const QString& dir, int index, CorpusRandom& rnd, std::vector<CorpusProject>& out,
                 QString& error)
{
    const QString name = QStringLiteral("cables-%1").arg(index, 3, 10, QLatin1Char('0'));
    const QString project = NewCorpusProject(dir, name, error);
    if (project.isEmpty())
        return false;
    auto app = std::make_unique<CSevrinApp>();
    if (!OpenProject(*app, dir + QStringLiteral("/root"), project)) {
        error = QStringLiteral("cannot load the reference workbooks of %1/root/LIB or the project %2")
                    .arg(dir, project);
        return false;
    }
    if (index > 0)
        SetDesignConditions(*app, rnd);
    // As after the design pages' calculation: the motor tables and the derived tables follow the
    // conditions, and both sections are saved.
    ApplyProjectDesignConditions(*app);
    if (!app->SaveMotorControlCenterSection(project) || !app->SaveCabinetSizingSection(project)) {
        error = QStringLiteral("cannot save the design conditions of ") + project;
        return false;
    }

    const LibNameList& list = app->BreakerLibBlock.BreakerMakerList;
    QStringList makers;
    for (int i = 0; i < std::min(list.Count, LibNameList::Capacity); ++i)
        makers << list.Names[std::size_t(i)];
    const int makerIndex = app->CabinetSizingBlock.BreakerMakerIndex();
    const QString projectMaker = makers.value(makerIndex >= 0 && makerIndex < makers.size() ? makerIndex : 0);
    const MotorParameters motor = BuildMotorParameters(MccDesignConditionsOf(app->MotorControlCenterBlock));

    AppCableLookup lookup(*app);
    Names names;
    int n = 0;
    for (const auto& [kind, startMethod] : ProjectRows(index, rnd)) {
        CableForm f = MakeRow(kind, rnd, motor, projectMaker, makers, names);
        if (!startMethod.isEmpty())
            f.startMethod = startMethod;
        const QString refusal = FormRefusal(f);
        if (!refusal.isEmpty()) {
            error = QStringLiteral("%1 row %2: the cable form refuses it: %3").arg(name).arg(n + 1).arg(refusal);
            return false;
        }
        if (!AddCableRow(*app, lookup, n, f)) {
            error = QStringLiteral("cannot store row %1 of ").arg(n + 1) + app->CompanionPath(CSevrinApp::CableWorkbook);
            return false;
        }
        ++n;
    }
    out.push_back({name, name + QStringLiteral("/P.pro"), {QStringLiteral("conditions"), QStringLiteral("cables")}, {}});
    return true;
}

// The recording prompt while the projects are made (a store that complains fails the generator
// with its words), the console's default handler again afterwards; and nothing of the corpus's
// workbooks left in the stores' and the library's caches.
class PromptScope
{
public:
    PromptScope() : m_prompt(RecordingPrompt::Install()) {}
    ~PromptScope()
    {
        companion::DropCache();
        libio::InvalidateBreakerCache();
        libio::InvalidateUserMotorCache();
        Prompt::SetHandler(nullptr);
    }
    QString said() const { return m_prompt->messages.join(QStringLiteral(" / ")); }

private:
    RecordingPrompt* m_prompt;
};

}  // namespace

bool GenerateCablesCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    const PromptScope prompt;
    for (int i = 0; i < kProjects; ++i) {
        if (!MakeProject(dir, i, rnd, out, error))
            return false;
        if (!prompt.said().isEmpty()) {
            error = QStringLiteral("cables-%1: the program said: ").arg(i, 3, 10, QLatin1Char('0')) + prompt.said();
            return false;
        }
    }
    return true;
}
