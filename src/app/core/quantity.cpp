/*
 * Turns quantity texts into values under a sign rule, and into the texts and refusal messages the
 * screens and lists show. ReadQuantity is the single gate: QuantityOr, CellQuantity, QuantityText,
 * LabelText and CheckQuantityField all decide through it, so a change to its sign test reaches
 * every one of them. IsBlank also counts a lone "-" as blank, while IsOpenEntry accepts only empty
 * or blank text. CheckQuantityInput is the only function here that shows a message, and it does so
 * through Prompt::Message.
 */
#include "app/core/quantity.h"

#include "platform/prompt.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// A lone "-" counts as blank here because the lists show an unset value that way; IsOpenEntry does
// not count it.
bool IsBlank(QStringView text)
{
    const QStringView t = WithoutBlanks(text);
    return t.isEmpty() || t == u"-";
}

}  // namespace

bool ReadQuantity(QStringView text, QuantitySign sign, double* out)
{
    double v = 0.0;
    if (!ReadValue(text, &v))
        return false;
    // Any accepts every value read; Positive rejects 0 and -0, since -0.0 > 0.0 is false;
    // NonNegative accepts -0, since -0.0 >= 0.0 holds.
    const bool fits = sign == QuantitySign::Any ? true
                      : sign == QuantitySign::Positive ? v > 0.0
                                                       : v >= 0.0;
    if (!fits)
        return false;
    *out = v + 0.0;  // a typed "-0" is plain 0
    return true;
}

bool IsOpenEntry(QStringView text)
{
    return WithoutBlanks(text).isEmpty();
}

double QuantityOr(QStringView text, QuantitySign sign, double otherwise)
{
    double v = otherwise;
    return ReadQuantity(text, sign, &v) ? v : otherwise;
}

double CellQuantity(QStringView text, QuantitySign sign, double blank)
{
    // No `otherwise` is passed, so text that is neither blank nor a quantity gives NO_VALUE rather
    // than `blank`: "abc" gives NO_VALUE, while " - " gives `blank`.
    return IsBlank(text) ? blank : QuantityOr(text, sign);
}

QString QuantityText(const QString& text, QuantitySign sign)
{
    // Blank text goes back unchanged, blanks included, before ReadQuantity could turn it into "-".
    if (IsOpenEntry(text))
        return text;
    double v = 0.0;
    if (!ReadQuantity(text, sign, &v))
        return QStringLiteral("-");
    // A zero stored with a minus ("-0", "-0.00") is shown as the 0 it is, never as a negative.
    const QStringView t = WithoutBlanks(text);
    // Only this case returns the blank-stripped rest, so " -0.00 " shows as "0.00"; every other
    // accepted text keeps its surrounding blanks.
    if (v == 0.0 && t.startsWith(QLatin1Char('-')))
        return t.mid(1).toString();
    return text;
}

QString LabelText(const QString& text, const QString& refused)
{
    // What the C library would read as a number from the whole text: decimals with an optional
    // sign and exponent, nan and inf in every spelling, hexadecimal.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(?:(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?|inf(?:inity)?|)"
                       R"(nan(?:\(\w*\))?|0x(?:[0-9a-f]+\.?[0-9a-f]*|\.[0-9a-f]+)(?:p[+-]?\d+)?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern only tells a label from a number: "A-1" fails it and is echoed as it stands,
    // while "-5" matches, is refused under NonNegative, and so yields `refused`.
    if (text.isEmpty() || !number.match(WithoutBlanks(text).toString()).hasMatch())
        return text;
    const QString shown = QuantityText(text, QuantitySign::NonNegative);
    return shown == QLatin1String("-") ? refused : shown;
}

QString RangeRefusal(const QString& field, double most)
{
    return QCoreApplication::translate(
               "Quantity", "%1 값은 0보다 크고 %2 이하인 숫자여야 합니다. 값을 확인하시기 바랍니다.")
        .arg(field, QString::number(most));
}

QString QuantityRefusal(const QString& field, QuantitySign sign)
{
    switch (sign) {
    case QuantitySign::Positive:
        return QCoreApplication::translate(
                   "Quantity", "%1 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.")
            .arg(field);
    case QuantitySign::NonNegative:
        return QCoreApplication::translate(
                   "Quantity", "%1 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다.")
            .arg(field);
    case QuantitySign::Any:
        break;
    }
    return QCoreApplication::translate("Quantity", "%1 값은 숫자여야 합니다. 값을 확인하시기 바랍니다.")
        .arg(field);
}

QString ChoiceRefusal(const QString& field, const QStringList& choices)
{
    return QCoreApplication::translate("Quantity",
                                       "%1 값은 %2 중 하나여야 합니다. 값을 확인하시기 바랍니다.")
        .arg(field, choices.join(QStringLiteral(", ")));
}

QString CheckQuantityField(const QString& text, const QString& field, QuantitySign sign)
{
    double v = 0.0;
    // An empty string means the text is accepted, which is what CheckQuantityInput tests for.
    return ReadQuantity(text, sign, &v) ? QString() : QuantityRefusal(field, sign);
}

bool CheckQuantityInput(const QString& field, const QString& text, QuantitySign sign, bool optional)
{
    // "-" is how a list shows a value that was not given; it may come back into the form.
    if (optional && IsBlank(text))
        return true;
    const QString message = CheckQuantityField(text, field, sign);
    if (message.isEmpty())
        return true;
    // The message is shown before false is returned, so a caller only has to stop.
    Prompt::Message(message);
    return false;
}

bool CheckQuantityInputs(std::initializer_list<QuantityField> fields)
{
    // The fields are checked in the order given, so the field named in the message is the first
    // refused one.
    for (const QuantityField& f : fields) {
        if (!CheckQuantityInput(f.label, f.text, f.sign, f.optional))
            return false;
    }
    return true;
}
