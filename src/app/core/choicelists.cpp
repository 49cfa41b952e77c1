/*
 * Fixed option lists for the program's choice cells. Each function builds its list once, as a
 * function-local static, and hands back a reference to it, so every caller shares the same list
 * for the life of the program. The lists hold the stored codes themselves.
 */
#include "app/core/choicelists.h"

const QStringList& LoadKindChoices()
{
    static const QStringList kinds = {"M", "L1", "L2", "L3", "L3P"};
    return kinds;
}

const QStringList& LoadPhaseChoices()
{
    static const QStringList phases = {"2P", "3P"};
    return phases;
}

const QStringList& StartMethodChoices()
{
    static const QStringList methods = {"DOL", "Y-D", "리액터", "S.S", "INV"};
    return methods;
}

const QStringList& CableTypeChoices()
{
    static const QStringList types = {"FCV", "FR8"};
    return types;
}

const QStringList& PoleCountChoices()
{
    static const QStringList poles = {"2", "3", "4"};
    return poles;
}

const QStringList& MakerCodeChoices()
{
    // The same four maker codes, in the same order, that the bench cable rows cycle through.
    static const QStringList codes = {"LSM", "LSS", "HG", "User"};
    return codes;
}

const QStringList& FlagChoices()
{
    static const QStringList flags = {"Y", "N"};
    return flags;
}

const QStringList& GeneratorLinkChoices()
{
    static const QStringList links = {"O", "X"};
    return links;
}

const QStringList& SupplyTypeChoices()
{
    static const QStringList types = {"1P2W", "1P3W", "3P3W", "3P4W"};
    return types;
}

const QStringList& TransformerChoices()
{
    static const QStringList names = {"TR-1", "TR-2", "TR-3", "TR-4", "TR-5"};
    return names;
}

const QStringList& MountingChoices()
{
    static const QStringList mountings = {QStringLiteral("매립형"), QStringLiteral("돌출형")};
    return mountings;
}

const QStringList& BreakerTypeChoices()
{
    // Breaker type and curve are kept as separate lists; the bench circuits store them joined by a
    // bar, as "MCB|C".
    static const QStringList types = {"MCB", "RCBO", "MCCB", "CBR"};
    return types;
}

const QStringList& BreakerCurveChoices()
{
    static const QStringList curves = {"C", "D", "10"};
    return curves;
}

const QStringList& ConductorTypeChoices()
{
    static const QStringList conductors = {"HFIX", "FCV"};
    return conductors;
}

const QStringList& InstallationMethodChoices()
{
    // These are the same installation methods the bench cable rows and circuits take in turn.
    static const QStringList methods = {"A", "B", "D", "E"};
    return methods;
}
