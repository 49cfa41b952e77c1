#include "loads/core/designconditions.h"

#include "app/core/calcutil.h"
#include "app/core/quantity.h"
#include "loads/core/conditiontable.h"

#include <cmath>
#include <limits>

namespace {

// Keys of the burial-depth factor row of the library (m). The page lists only 0.6, 0.8 and
// 1.2 m, so its index is matched to the row by depth, not by position.
constexpr std::array<double, 4> kBurialDepthRowKeys{0.6, 0.8, 1.0, 1.2};

int RowEntryOf(double value, std::span<const double> keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (std::abs(keys[i] - value) < 1e-9)
            return int(i);
    return 0;
}


// A figure computed from user texts; never "inf", "nan" or a 300-digit figure in a shown or
// stored text: "-" instead.
QString Fixed(double v, int decimals)
{
    return IsPrintable(v) ? FormatFixed(v, decimals) : QStringLiteral("-");
}

}  // namespace

int ClampOptionIndex(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

double OptionValue(std::span<const double> options, int index)
{
    if (index < 0 || std::size_t(index) >= options.size())
        return NO_VALUE;
    return options[std::size_t(index)];
}

// ---- motor-control-centre conditions ---------------------------------------------------

MccDesignConditions MccDesignConditionsOf(const CSevrinApp::MotorControlCenterBlockT& b)
{
    MccDesignConditions c;
    c.startMultipleIndex = b.MccConditionIndex[0];
    c.softStarterLimitIndex = b.MccConditionIndex[1];
    c.inverterLimitIndex = b.MccConditionIndex[2];
    c.inrushMultipleIndex = b.MccConditionIndex[3];
    for (std::size_t m = 0; m < 5; ++m)
        c.startTimeIndex[m] = b.MccConditionIndex[4 + m];
    c.startPowerFactorIndex = b.MccConditionIndex[9];
    c.reactorTap = b.MccConditionText[0];
    c.ctFactor = b.MccConditionText[1];
    return c;
}

std::array<double, 13> MotorParameters::Values() const
{
    return {beta, cDol, cStarDelta, cReactor, lambdaSoftStarter, lambdaInverter, k,
            tmDol, tmStarDelta, tmReactor, tmSoftStarter, tmInverter, ctFactor};
}

namespace {

double ChoiceOr(ConditionId id, int index)
{
    return ReadConditionChoice(DesignConditionOf(id), index).value_or(NO_VALUE);
}

double TextOr(ConditionId id, const QString& text)
{
    return ReadConditionText(DesignConditionOf(id), text).value_or(NO_VALUE);
}

}  // namespace

MotorParameters BuildMotorParameters(const MccDesignConditions& c)
{
    using Id = ConditionId;
    MotorParameters p;
    p.beta = ChoiceOr(Id::StartMultiple, c.startMultipleIndex);
    p.cDol = 1.0;              // full-voltage start
    p.cStarDelta = 1.0 / 3.0;  // star connection: a third of the delta current
    p.cReactor = TextOr(Id::ReactorTap, c.reactorTap);
    p.lambdaSoftStarter = ChoiceOr(Id::SoftStarterLimit, c.softStarterLimitIndex);
    p.lambdaInverter = ChoiceOr(Id::InverterLimit, c.inverterLimitIndex);
    p.k = ChoiceOr(Id::MccInrushMultiple, c.inrushMultipleIndex);
    p.tmDol = ChoiceOr(Id::StartTimeDol, c.startTimeIndex[0]);
    p.tmStarDelta = ChoiceOr(Id::StartTimeStarDelta, c.startTimeIndex[1]);
    p.tmReactor = ChoiceOr(Id::StartTimeReactor, c.startTimeIndex[2]);
    p.tmSoftStarter = ChoiceOr(Id::StartTimeSoftStarter, c.startTimeIndex[3]);
    p.tmInverter = ChoiceOr(Id::StartTimeInverter, c.startTimeIndex[4]);
    p.ctFactor = TextOr(Id::CtFactor, c.ctFactor);
    return p;
}

double MotorStartPowerFactor(const MccDesignConditions& c)
{
    return ChoiceOr(ConditionId::StartPowerFactor, c.startPowerFactorIndex);
}

void ApplyMccDesignConditions(CSevrinApp& app)
{
    const MotorParameters p = BuildMotorParameters(MccDesignConditionsOf(app.MotorControlCenterBlock));
    app.RecalcMotorTables(p.beta, p.cDol, p.cStarDelta, p.cReactor, p.lambdaSoftStarter,
                          p.lambdaInverter, p.k, p.tmDol, p.tmStarDelta, p.tmReactor,
                          p.tmSoftStarter, p.tmInverter, p.ctFactor);
}

void LoadUserMotorCount(CSevrinApp& app)
{
    // As the design page lists them: up to the first row that cannot be read.
    int n = 0;
    while (n < 1000 && app.ReadUserLibraryRow(n))
        ++n;
    app.MotorControlCenterBlock.UserMotorCount = n;
}

// ---- panel-board conditions ------------------------------------------------------------

PanelBoardDesignConditions PanelBoardDesignConditionsOf(const CSevrinApp::CabinetSizingBlockT& b)
{
    PanelBoardDesignConditions c;
    c.airAmbientIndex = b.InstallConditionIndex[0];
    c.groundAmbientIndex = b.InstallConditionIndex[1];
    c.trayTierIndex = b.InstallConditionIndex[2];
    c.soilResistivityIndex = b.InstallConditionIndex[3];
    c.burialDepthIndex = b.InstallConditionIndex[4];
    c.singleCoreThresholdIndex = b.ConductorCriteriaIndex[0];
    c.feederDropPct = b.ConductorCriteriaText[2];
    c.branchDropPct = b.ConductorCriteriaText[3];
    c.motorBranchDropPct = b.ConductorCriteriaText[4];
    return c;
}

namespace {

// The factors; with `firstForUnknown` a selection outside its list takes the first option
// (the derived library tables always need a figure: no engine sizes on them then), without
// it its factor and those built on it are "-".
std::array<QString, 9> CorrectionFactorsOf(const PanelBoardDesignConditions& c,
                                           const CableLibBlockT& lib, bool firstForUnknown)
{
    using namespace DesignOptions;
    using Id = ConditionId;
    const auto known = [](Id id, int index) {
        return ReadConditionChoice(DesignConditionOf(id), index).has_value();
    };
    const auto row = [firstForUnknown, &known](Id id, int index) {
        if (known(id, index))
            return index;
        return firstForUnknown ? 0 : -1;
    };
    const QString none = QStringLiteral("-");
    std::array<QString, 9> f;
    // The library rows hold one factor per listed option, in list order.
    const int air = row(Id::AirAmbient, c.airAmbientIndex);
    const int ground = row(Id::GroundAmbient, c.groundAmbientIndex);
    const int tiers = row(Id::TrayTiers, c.trayTierIndex);
    const int soil = row(Id::SoilResistivity, c.soilResistivityIndex);
    const int depth = row(Id::BurialDepth, c.burialDepthIndex);
    f[0] = air >= 0 ? lib.TDF.Cell(air) : none;
    f[1] = ground >= 0 ? lib.UGTDF.Cell(ground) : none;
    // Tray grouping: the column of nine or more circuits, the row of the number of tiers.
    f[2] = tiers >= 0 ? lib.TRAYDF.Cell(tiers, 8) : none;
    f[3] = soil >= 0 ? lib.UGDF.Cell(soil) : none;
    f[4] = depth >= 0 ? lib.UGDDF.Cell(RowEntryOf(BurialDepth[std::size_t(depth)], kBurialDepthRowKeys))
                      : none;
    // Methods A and B are in air: the ambient factor alone.
    f[5] = f[0];
    f[6] = f[0];
    // A factor of an unknown selection is no figure; a library cell that holds none counts 0.
    const auto figure = [&f, &none](int i) {
        return f[std::size_t(i)] == none ? NO_VALUE
                                         : QuantityOr(f[std::size_t(i)], QuantitySign::Any, 0.0);
    };
    // D1 (buried): ground temperature x soil resistivity x depth.
    f[7] = Fixed(figure(1) * figure(3) * figure(4), 2);
    // E, F (cable trays): air temperature x grouping.
    f[8] = Fixed(figure(0) * figure(2), 2);
    return f;
}

}  // namespace

std::array<QString, 9> CalcCorrectionFactors(const PanelBoardDesignConditions& c,
                                             const CableLibBlockT& lib)
{
    return CorrectionFactorsOf(c, lib, false);
}

std::array<QString, 2> CalcTotalDropPct(const PanelBoardDesignConditions& c)
{
    // An empty limit (blanks alone too) counts 0; one that is no number of at least 0 makes
    // its total "-".
    const double feeder = TextOr(ConditionId::FeederDropPct, c.feederDropPct);
    return {Fixed(feeder + TextOr(ConditionId::BranchDropPct, c.branchDropPct), 0),
            Fixed(feeder + TextOr(ConditionId::MotorBranchDropPct, c.motorBranchDropPct), 0)};
}

void ApplyPanelBoardDesignConditions(CSevrinApp& app)
{
    using namespace DesignOptions;
    CSevrinApp::CabinetSizingBlockT& b = app.CabinetSizingBlock;
    CableLibBlockT& lib = app.CableLibBlock;
    const PanelBoardDesignConditions c = PanelBoardDesignConditionsOf(b);

    b.CorrectionFactors() = CalcCorrectionFactors(c, lib);
    b.TotalDropPct() = CalcTotalDropPct(c);
    // The derived tables take the first option for a selection that is unknown: the engines
    // size nothing on an unknown condition, but a table must hold figures.
    const std::array<QString, 9> f = CorrectionFactorsOf(c, lib, true);
    const auto firstForUnknown = [](std::span<const double> options, int index) {
        return options[std::size_t(ClampOptionIndex(index, int(options.size())))];
    };

    // One threshold for the 6/10 kV impedances, the 0.6/1 kV impedances and the ampacities:
    // multi-core cables below it, single-core at and above it.
    const QString threshold =
        FormatFixed(firstForUnknown(SingleCoreThreshold, c.singleCoreThresholdIndex), 0);
    lib.HvMultiCoreThreshold.Value = threshold;
    app.ApplySingleCoreThreshold(QuantityOr(threshold, QuantitySign::Any, 0.0));
    lib.LvMultiCoreThreshold.Value = threshold;
    app.ApplyImpedanceThreshold(QuantityOr(threshold, QuantitySign::Any, 0.0));
    lib.AmpacityMultiCoreThreshold.Value = threshold;

    for (int m = 0; m < 4; ++m)
        lib.InstallationMethodFactors.Cell(m) = f[std::size_t(5 + m)];
    app.BuildAmpacityTables(QuantityOr(lib.AmpacityMultiCoreThreshold.Value, QuantitySign::Any, 0.0),
                            QuantityOr(lib.InstallationMethodFactors.Cell(0), QuantitySign::Any, 0.0),
                            QuantityOr(lib.InstallationMethodFactors.Cell(1), QuantitySign::Any, 0.0),
                            QuantityOr(lib.InstallationMethodFactors.Cell(2), QuantitySign::Any, 0.0),
                            QuantityOr(lib.InstallationMethodFactors.Cell(3), QuantitySign::Any, 0.0));

    lib.AmbientTemperature.Value = FormatFixed(firstForUnknown(AirAmbient, c.airAmbientIndex), 0);
    lib.AmbientTemperatureFactor.Value = f[0];
    app.BuildDeratedHfixTables(QuantityOr(lib.AmbientTemperature.Value, QuantitySign::Any, 0.0));
}

void ApplyProjectDesignConditions(CSevrinApp& app)
{
    LoadUserMotorCount(app);
    ApplyMccDesignConditions(app);
    ApplyPanelBoardDesignConditions(app);
}
