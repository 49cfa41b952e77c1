#pragma once
// The design inputs of the grounding project section that the calculation needs and cannot
// read: a text that is no number of its sign as the calculation reads it (a hand edit of the
// project file, "abc", "-5", 2.5 rods, an empty required field), a choice that is no position
// inside its list ("abc", "", "-1", past the end), or a rod designation that no rod of the rod
// table holds while rods are counted. Every figure built on one is "-"; these name each,
// so that the screen, the report and the driver say which key to mend.
//
// A zero is a number: the blank project holds 0 in every field, and its figures are "-"
// because a grid of no length, area or resistivity cannot be computed, not because an input
// was refused. Blank means "none" where the calculation gives it a meaning (rod length: the
// rod's own; rod count: no rods; a layer thickness: the layer left out).
#include "grounding/core/groundingdesign.h"

#include <QString>
#include <QStringList>

#include <vector>

struct GroundingRefusedInput
{
    QString key;      // "IDC_PRO_9_9_EDIT1"
    QString caption;  // the field as the design-inputs page labels it
    QString text;     // what it holds
    bool missing = false;  // a choice the file lacks, whose default is no position in its list
};

// The refused design inputs: the choices, then the typed inputs, each in key order. A layer's
// resistivity is looked at only when its thickness is a positive number; the rod length, and
// the rod designation (which a row of the rod table must hold), only when rods are counted. A
// choice is said with the text the file held for it (`stored`, when given), else with the
// position the block holds.
std::vector<GroundingRefusedInput> RefusedGroundingInputs(
    const GroundingDesignBlockT& b, const GroundingLibBlockT& lib,
    const CSevrinApp::StoredConditionKeysT* stored = nullptr);

// One message per refused input (RefusedConditionMessage of section "Grounding_Design").
QStringList RefusedGroundingMessages(const QString& projectPath, const GroundingDesignBlockT& b,
                                     const GroundingLibBlockT& lib,
                                     const CSevrinApp::StoredConditionKeysT* stored = nullptr);
