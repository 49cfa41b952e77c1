#pragma once
// The one rule of a stored or typed input: a cell of a companion workbook's row, or a design
// input of the project file. Every row reader and every form check reads its inputs through
// ReadColumn and names a refused one through ColumnRefusal, so they cannot drift apart.
//
// One policy for what is no entry: the text is taken without the blanks around it (WithoutBlanks,
// every Unicode space) and without its unit, so a cell of blanks, or of the unit alone ("C",
// "㎟"), is an empty cell; what an empty cell means is the column's `empty`. A "-" is the
// lists' mark of a figure not given or not found; what it means is the column's `dash`.
// Anything else is read by the column's kind.
#include "app/core/inputvalue.h"
#include "app/core/quantity.h"

#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <span>

struct ColumnRule
{
    enum class Kind {
        Number,  // a number in the range
        Whole,   // a whole number in the range
        Choice,  // one of `choices`, exactly as listed (the blanks around the text no part of it)
        Text,    // any text; `choices`, where set, are only what the form offers
    };
    enum class Empty {
        Unknown,   // refused: nothing tells the figure
        NotGiven,  // not given: the row's rule decides what that means
        Reads,     // reads as `emptyValue`
    };
    enum class Dash {
        Refused,  // read by the kind (a number column refuses it)
        Empty,    // as an empty cell
        Result,   // a result brought in that could not be found: unknown, but no input to mend
    };

    int column = 0;  // the workbook column, or the input's place in its block
    const char16_t* caption = u"";  // the list header the warnings name a cell by
    const char16_t* label = nullptr;  // the form's label where it differs from the caption
    Kind kind = Kind::Number;
    // Number and Whole: low < v (lowOpen) or low <= v, and v <= high (v < high when highOpen).
    double low = 0.0;
    bool lowOpen = true;
    double high = std::numeric_limits<double>::infinity();
    bool highOpen = false;
    const QStringList* choices = nullptr;
    // The units the column may be stored with, one taken off the end ("kA"; "mm", or the
    // older "m").
    std::array<const char16_t*, 2> units{};
    Empty empty = Empty::Unknown;
    double emptyValue = 0.0;
    Dash dash = Dash::Refused;
    // A 0 outside the range is the blank form's entry: no value, but nothing to mend.
    bool zeroBlank = false;

    // A number of `sign` (above 0, at least 0, any).
    static ColumnRule Number(int column, const char16_t* caption,
                             QuantitySign sign = QuantitySign::Positive);
    // A whole number from 1 to `most`.
    static ColumnRule Whole(int column, const char16_t* caption, int most);
    // A count: a whole number from 1 (from 0 where `sign` is NonNegative: 0 means none), with
    // no upper end.
    static ColumnRule Count(int column, const char16_t* caption,
                            QuantitySign sign = QuantitySign::Positive);
    static ColumnRule Choice(int column, const char16_t* caption, const QStringList& choices);
    static ColumnRule Text(int column, const char16_t* caption, const QStringList* offered = nullptr);

    ColumnRule atMost(double most) const;
    ColumnRule withUnit(const char16_t* unit, const char16_t* older = nullptr) const;
    ColumnRule emptyNotGiven() const;
    ColumnRule emptyReads(double value) const;
    ColumnRule dashEmpty() const;   // "-" as an empty cell
    ColumnRule dashResult() const;  // "-" a result brought in
    ColumnRule zeroIsBlank() const;
    ColumnRule labelled(const char16_t* formLabel) const;

    // The sign of the range's lower end (its message, the lists' echo of a figure).
    QuantitySign sign() const;
    QString captionText() const;
    QString labelText() const;  // the form's name of the field
};

// A cell read by its column's rule.
InputValue ReadColumn(const ColumnRule& rule, const QString& text);
// The text without the blanks around it and without the column's unit.
QStringView ColumnPlainText(const ColumnRule& rule, const QString& text);
// The message that names the field by its label and tells its rule ("용량[kW] 값은 0보다 큰
// 숫자여야 합니다. ...").
QString ColumnRuleMessage(const ColumnRule& rule);
// The form's check of one field: "" when the rule takes the text or it is not given, else
// ColumnRuleMessage; a range's upper end is told only to a figure past it.
QString ColumnRefusal(const ColumnRule& rule, const QString& text);
// The caption of `column` in a table of rules ("" for none).
QString ColumnCaption(std::span<const ColumnRule> table, int column);

// The capacity pair of a load row: a kW and a kVA cell, of which exactly one is given. One
// given is the load, read by its column's rule; both given is a load nobody can tell (both cells
// refused); neither given is no load (the cell `neither` names is refused).
enum class CapacityCell { Kw, Kva };
struct CapacityReading
{
    bool byKw = false;           // the kW is the load (else the kVA, where any)
    bool refused = false;        // the load is unknown
    bool kwRefused = false;      // the cells to name
    bool kvaRefused = false;
};
CapacityReading ReadCapacityPair(const InputValue& kw, const InputValue& kva,
                                 CapacityCell neither = CapacityCell::Kva);
// The form's message for a pair it refuses by how many are given; "" for exactly one.
QString CapacityPairRefusal(const InputValue& kw, const InputValue& kva);
