#pragma once
// A stored input cell read by its column's rule: the one value type every row reader of the
// companion workbooks gives back, and the two rules they share (a number of a sign, an item of
// a list). Whether a cell counts as empty stays each column's own rule.
#include "app/core/quantity.h"

#include <QString>
#include <QStringList>

#include <optional>

struct InputValue
{
    bool given = false;            // not empty by the column's rule
    bool refused = false;          // nothing the rule takes (an empty cell of an Unknown column too)
    std::optional<double> number;  // a number column's value
    QString text;                  // a choice's item, or a text kept as stored
};

// A number of `sign`: its value, or refused.
void ReadNumberInput(QStringView text, QuantitySign sign, InputValue& v);
// One of `choices` exactly as listed (none when `choices` is null): kept, or refused.
void ReadChoiceInput(const QString& text, const QStringList* choices, InputValue& v);
