/*
 * Reads one input text by its ColumnRule and words the message for a refused one. The factories
 * and the modifiers each return an altered copy of a rule. ReadColumn strips the blanks and the
 * unit, settles the empty and dash cases, then reads the text by the rule's kind into an
 * InputValue. ColumnRefusal asks ReadColumn first and only then picks a message, so a form refuses
 * exactly the texts a row reader refuses. The capacity helpers judge a kW cell and a kVA cell
 * together.
 */
#include "app/core/columnrule.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool InRange(const ColumnRule& r, double v)
{
    // Each end is open or closed on its own: with low 0 open and high 4 closed, 0 is refused and 4
    // is taken.
    const bool low = r.lowOpen ? v > r.low : v >= r.low;
    const bool high = r.highOpen ? v < r.high : v <= r.high;
    return low && high;
}

// A count: a whole number without an upper end, or with more counts than a message lists. Its
// message tells the range.
constexpr double kCountsListed = 20;

QString WholeRangeRefusal(const QString& field, QuantitySign sign, double most)
{
    // With a finite upper end the message tells the range from 1 to that end; without one, it
    // tells the lower end the sign sets.
    if (most < kInf)
        return QCoreApplication::translate(
                   "Quantity", "%1 값은 1 이상 %2 이하의 정수여야 합니다. 값을 확인하시기 바랍니다.")
            .arg(field, QString::number(most));
    switch (sign) {
    case QuantitySign::Positive:
        return QCoreApplication::translate(
                   "Quantity", "%1 값은 1 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.")
            .arg(field);
    case QuantitySign::NonNegative:
        return QCoreApplication::translate(
                   "Quantity", "%1 값은 0 이상의 정수여야 합니다. 값을 확인하시기 바랍니다.")
            .arg(field);
    case QuantitySign::Any:
        break;
    }
    return QCoreApplication::translate("Quantity", "%1 값은 정수여야 합니다. 값을 확인하시기 바랍니다.")
        .arg(field);
}

}  // namespace

ColumnRule ColumnRule::Number(int column, const char16_t* caption, QuantitySign sign)
{
    ColumnRule r;
    r.column = column;
    r.caption = caption;
    // The sign sets only the lower end: Positive gives 0 < v, NonNegative 0 <= v, and Any no lower
    // end at all; sign() reads it back the same way.
    r.lowOpen = sign == QuantitySign::Positive;
    r.low = sign == QuantitySign::Any ? -kInf : 0.0;
    return r;
}

ColumnRule ColumnRule::Whole(int column, const char16_t* caption, int most)
{
    // Number's default sign is Positive, so with whole numbers only, the range runs from 1 to
    // most.
    ColumnRule r = Number(column, caption).atMost(most);
    r.kind = Kind::Whole;
    return r;
}

ColumnRule ColumnRule::Count(int column, const char16_t* caption, QuantitySign sign)
{
    ColumnRule r = Number(column, caption, sign);
    r.kind = Kind::Whole;
    return r;
}

ColumnRule ColumnRule::Choice(int column, const char16_t* caption, const QStringList& choices)
{
    ColumnRule r;
    r.column = column;
    r.caption = caption;
    r.kind = Kind::Choice;
    r.choices = &choices;
    return r;
}

ColumnRule ColumnRule::Text(int column, const char16_t* caption, const QStringList* offered)
{
    ColumnRule r;
    r.column = column;
    r.caption = caption;
    r.kind = Kind::Text;
    r.choices = offered;
    return r;
}

ColumnRule ColumnRule::atMost(double most) const
{
    ColumnRule r = *this;
    r.high = most;
    r.highOpen = false;
    return r;
}

ColumnRule ColumnRule::withUnit(const char16_t* unit, const char16_t* older) const
{
    ColumnRule r = *this;
    r.units = {unit, older};
    return r;
}

ColumnRule ColumnRule::emptyNotGiven() const
{
    ColumnRule r = *this;
    r.empty = Empty::NotGiven;
    return r;
}

ColumnRule ColumnRule::emptyReads(double value) const
{
    ColumnRule r = *this;
    r.empty = Empty::Reads;
    r.emptyValue = value;
    return r;
}

ColumnRule ColumnRule::dashEmpty() const
{
    ColumnRule r = *this;
    r.dash = Dash::Empty;
    return r;
}

ColumnRule ColumnRule::dashResult() const
{
    ColumnRule r = *this;
    r.dash = Dash::Result;
    return r;
}

ColumnRule ColumnRule::zeroIsBlank() const
{
    ColumnRule r = *this;
    r.zeroBlank = true;
    return r;
}

QuantitySign ColumnRule::sign() const
{
    if (low == -kInf)
        return QuantitySign::Any;
    return lowOpen ? QuantitySign::Positive : QuantitySign::NonNegative;
}

QString ColumnRule::captionText() const
{
    return QString::fromUtf16(caption);
}

QString ColumnRule::labelText() const
{
    return QString::fromUtf16(label ? label : caption);
}

ColumnRule ColumnRule::labelled(const char16_t* formLabel) const
{
    ColumnRule r = *this;
    r.label = formLabel;
    return r;
}

QStringView ColumnPlainText(const ColumnRule& rule, const QString& text)
{
    QStringView t = WithoutBlanks(text);
    for (const char16_t* unit : rule.units) {
        // Only the first unit found at the end is taken off, so the longer unit must come first:
        // with "mm" before "m", "5mm" reads as 5, not as "5m".
        if (unit && t.endsWith(QStringView(unit))) {
            t.chop(QStringView(unit).size());
            return WithoutBlanks(t);
        }
    }
    return t;
}

InputValue ReadColumn(const ColumnRule& rule, const QString& text)
{
    InputValue v;
    const QStringView t = ColumnPlainText(rule, text);
    const bool dash = t == u"-";
    // This is checked before the empty case, so a Result dash never reaches the column's `empty`.
    if (dash && rule.dash == ColumnRule::Dash::Result)
        return v;
    if (t.isEmpty() || (dash && rule.dash == ColumnRule::Dash::Empty)) {
        switch (rule.empty) {
        case ColumnRule::Empty::NotGiven:
            return v;
        case ColumnRule::Empty::Reads:
            v.number = rule.emptyValue;
            return v;
        case ColumnRule::Empty::Unknown:
            v.given = true;
            v.refused = true;
            return v;
        }
    }
    v.given = true;
    double x = 0.0;
    switch (rule.kind) {
    case ColumnRule::Kind::Number:
    case ColumnRule::Kind::Whole:
        // The text is read with any sign and then held to the rule's own range; a Whole also needs
        // no fraction, so with a range of 1 to 4 the text "2.5" is refused.
        if (ReadQuantity(t, QuantitySign::Any, &x) && InRange(rule, x) &&
            (rule.kind == ColumnRule::Kind::Number || x == std::floor(x)))
            v.number = x;
        else if (rule.zeroBlank && ReadQuantity(t, QuantitySign::Any, &x) && x == 0.0)
            return v;  // given, no value, nothing refused
        v.refused = !v.number;
        break;
    case ColumnRule::Kind::Choice: {
        // Blanks around a stored choice are no part of it, as around any stored text.
        const QString item = t.toString();
        // The match is whole and case-sensitive, and a rule without choices refuses every
        // non-empty text.
        v.refused = !(rule.choices && rule.choices->contains(item));
        if (!v.refused)
            v.text = item;
        break;
    }
    case ColumnRule::Kind::Text:
        v.text = t.toString();  // blanks around a stored text are no part of it
        break;
    }
    return v;
}

QString ColumnRuleMessage(const ColumnRule& rule)
{
    const QString field = rule.labelText();
    switch (rule.kind) {
    case ColumnRule::Kind::Choice:
    case ColumnRule::Kind::Text:
        return ChoiceRefusal(field, rule.choices ? *rule.choices : QStringList());
    case ColumnRule::Kind::Whole: {
        // Up to twenty counts, the message lists them, so Whole(…, 4) names 1, 2, 3 and 4. A Count
        // has no upper end, so it always gets the range wording.
        if (rule.high > kCountsListed)
            return WholeRangeRefusal(field, rule.sign(), rule.high);
        QStringList counts;
        for (int k = 1; k <= int(rule.high); ++k)
            counts << QString::number(k);
        return ChoiceRefusal(field, counts);
    }
    case ColumnRule::Kind::Number:
        break;
    }
    if (rule.high < kInf)
        return RangeRefusal(field, rule.high);
    return QuantityRefusal(field, rule.sign());
}

QString ColumnRefusal(const ColumnRule& rule, const QString& text)
{
    if (!ReadColumn(rule, text).refused)
        return QString();
    // Only a figure past the upper end is told that end; any other text the rule of its sign.
    double v = 0.0;
    // For atMost(100), "150" is told the upper end through ColumnRuleMessage. Text that does not
    // read under the rule's sign as a figure above 100, such as "abc", is told the rule of its
    // sign.
    if (rule.kind == ColumnRule::Kind::Number && rule.high < kInf &&
        !(ReadQuantity(ColumnPlainText(rule, text), rule.sign(), &v) && v > rule.high))
        return QuantityRefusal(rule.labelText(), rule.sign());
    return ColumnRuleMessage(rule);
}

QString ColumnCaption(std::span<const ColumnRule> table, int column)
{
    // The first rule with that column wins.
    for (const ColumnRule& c : table)
        if (c.column == column)
            return c.captionText();
    return QString();
}

CapacityReading ReadCapacityPair(const InputValue& kw, const InputValue& kva, CapacityCell neither)
{
    CapacityReading r;
    r.byKw = kw.given;
    // byKw follows kw.given alone, so when both cells are given it is set even though both cells
    // are refused.
    if (kw.given && kva.given) {
        r.refused = r.kwRefused = r.kvaRefused = true;
    } else if (kw.given) {
        r.refused = r.kwRefused = kw.refused;
    } else if (kva.given) {
        r.refused = r.kvaRefused = kva.refused;
    } else {
        r.refused = true;
        (neither == CapacityCell::Kw ? r.kwRefused : r.kvaRefused) = true;
    }
    return r;
}

QString CapacityPairRefusal(const InputValue& kw, const InputValue& kva)
{
    if (kw.given && kva.given)
        return QCoreApplication::translate("Quantity", "용량 값을 하나만 지정해 주세요!!!");
    if (!kw.given && !kva.given)
        return QCoreApplication::translate("Quantity", "용량 값을 하나를 지정해 주세요!!!");
    return QString();
}
