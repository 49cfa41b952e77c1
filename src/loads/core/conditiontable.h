#pragma once
// Every design condition of the project file described once: where it lives (section and
// key), its caption, and its rule - a number in a range, or a position in an option list.
// The engines read their conditions through here as typed values, the warning lists say the
// conditions they could not read from here and the design pages check what they save by the
// same rule, so none of them can disagree with another.
#include "app/core/columnrule.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <span>
#include <vector>

class CSevrinApp;

enum class ConditionId {
    // Motor_Control_Center
    StartMultiple,       // beta
    SoftStarterLimit,    // lambda, soft starter
    InverterLimit,       // lambda, inverter
    MccInrushMultiple,   // k
    StartTimeDol,
    StartTimeStarDelta,
    StartTimeReactor,
    StartTimeSoftStarter,
    StartTimeInverter,
    StartPowerFactor,    // cos(theta S)
    ReactorTap,
    CtFactor,
    // Cabinet_Sizing
    AirAmbient,
    GroundAmbient,
    TrayTiers,
    SoilResistivity,
    BurialDepth,
    SingleCoreThreshold,
    ConductorTripTime,
    LoadPowerFactor,
    LoadEfficiency,
    FeederDropPct,
    BranchDropPct,
    MotorBranchDropPct,
    FaultCurrentRatingPct,
    ConductorMarginFactor,
    MotorStartPowerFactor,  // cos(theta m) of a fed panel's largest motor
    MotorFeederStartDropPct,
    MotorStartDropPct,
    MotorStartMarginFactor,
    InrushMultiple,         // k of ATMI
    BreakerTripTime,        // tN
    InrushMarginFactor,
    // Generator_Sizing
    OutageInputFactor,  // a
    FireInputFactor,
    OutageC,
    OutageK,
    FireC,
    FireK,
    Count
};

// An input of the project file: where it lives (section and key) and its column rule (its
// caption, range and what an empty text means), or, for a combo, the position it stores.
struct ProjectInput : ColumnRule
{
    const char* section = nullptr;
    const char* key = nullptr;
    bool position = false;  // a combo's stored position, not a typed text
    // A position's values, in list order (none where only the count of options matters).
    std::span<const double> options{};
};

struct DesignCondition : ProjectInput
{
    ConditionId id;
};

// Every condition, in ConditionId order.
std::span<const DesignCondition> DesignConditionTable();
const DesignCondition& DesignConditionOf(ConditionId id);

// A typed text by the input's column rule: its value, or none (unknown, or the blank form's 0).
std::optional<double> ReadConditionText(const ProjectInput& c, const QString& text);
// A stored position by the condition's rule: the value listed there, or none (unknown).
std::optional<double> ReadConditionChoice(const ProjectInput& c, int index);

// What the project (its blocks) holds for the condition, read by its rule.
std::optional<double> ConditionValue(const CSevrinApp& app, ConditionId id);
// The same, NO_VALUE for unknown: the form the engines compute with.
double ConditionOr(const CSevrinApp& app, ConditionId id);
// The position the project holds for a choice, or none when it is outside the list.
std::optional<int> ConditionChoice(const CSevrinApp& app, ConditionId id);
// The text the project holds: a typed text as stored, a choice as the file held it.
QString ConditionStoredText(const CSevrinApp& app, ConditionId id);

// The warning for a condition that cannot be read, naming the project file, section and key
// (and what the key holds, or that the file lacks it); empty when it reads.
QString ConditionRefusedMessage(const CSevrinApp& app, ConditionId id);
// The warnings of the conditions given, in order; one a line.
QStringList ConditionRefusedMessages(const CSevrinApp& app, std::span<const ConditionId> ids);

// The screens' check of a typed text: empty when the rule reads it, otherwise the refusal
// naming the field ("부하 효율 값은 0보다 큰 숫자여야 합니다. ...").
QString ConditionTextRefusal(ConditionId id, const QString& text);
// The same for any typed input ("T20 값은 숫자여야 합니다. ..." where any number reads).
QString InputTextRefusal(const ProjectInput& c, const QString& text);
