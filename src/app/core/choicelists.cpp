#include "app/core/choicelists.h"

const QStringList& LoadKindChoices()
{
    static const QStringList kinds = {"M", "L1", "L2", "L3", "L3P"};
    return kinds;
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
    static const QStringList codes = {"LSM", "LSS", "HG", "User"};
    return codes;
}

const QStringList& FlagChoices()
{
    static const QStringList flags = {"Y", "N"};
    return flags;
}

const QStringList& BreakerTypeChoices()
{
    static const QStringList types = {"MCB", "RCBO", "MCCB", "CBR"};
    return types;
}

const QStringList& ConductorTypeChoices()
{
    static const QStringList conductors = {"HFIX", "FCV"};
    return conductors;
}

const QStringList& InstallationMethodChoices()
{
    static const QStringList methods = {"A", "B", "D", "E"};
    return methods;
}
