#pragma once
// A stored input cell read by its column's rule (ReadColumn, columnrule.h): the one value type
// every row reader of the companion workbooks and every design input gives back.
#include <QString>

#include <optional>

struct InputValue
{
    bool given = false;            // not empty by the column's rule
    bool refused = false;          // nothing the rule takes (an empty cell of an Unknown column too)
    std::optional<double> number;  // a number column's value
    QString text;                  // a choice's item, or a text kept as stored
};
