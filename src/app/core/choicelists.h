#pragma once
// The lists a choice input takes, each written once: the forms fill their combos from here and
// the row readers take exactly these items, so a form cannot offer what a reader refuses.
#include <QStringList>

// The kinds of load: a motor, a single-phase load on L1, L2 or L3, a three-phase load.
const QStringList& LoadKindChoices();
// The phase counts of a load: two-phase (single-phase at 0.22 kV) or three-phase.
const QStringList& LoadPhaseChoices();
// The starting methods the forms offer; a motor's may be typed as another text (a lift drive).
const QStringList& StartMethodChoices();
// The cable types the dimension and impedance tables hold.
const QStringList& CableTypeChoices();
// The pole counts of a branch breaker.
const QStringList& PoleCountChoices();
// The breaker makers' codes, in the order of the library's breaker tables.
const QStringList& MakerCodeChoices();
// A record's yes/no flag: "Y" set, "N" clear (a transformer's largest-motor option, a spare load).
const QStringList& FlagChoices();
// A panel's or board's connection to the standby generator: "O" connected, "X" not.
const QStringList& GeneratorLinkChoices();
// The supply systems of a panel: phases and wires.
const QStringList& SupplyTypeChoices();
// The transformers a project holds.
const QStringList& TransformerChoices();
// How a panel is mounted.
const QStringList& MountingChoices();
// The types of a panel board's branch breaker.
const QStringList& BreakerTypeChoices();
// The tripping curves of a branch breaker, the part of its cell after the bar: "C" and "10"
// trip instantly at 10 times the rating, "D" at 20 times.
const QStringList& BreakerCurveChoices();
// The conductors of a panel board's branch circuit: an HFIX wire or an FCV cable.
const QStringList& ConductorTypeChoices();
// The installation methods the ampacity tables hold.
const QStringList& InstallationMethodChoices();
