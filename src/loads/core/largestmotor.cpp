/*
 * Sorts a motor-control-centre panel's stored largest motor into none, unknown or known, from the
 * panel record's rating items and from the starting kVA, time and method texts. The unknown mark
 * is checked before any figure is parsed, so a mark in any item outweighs readable figures
 * elsewhere. Starting figures are parsed by the feeder row's column rules, so the panel and cable
 * readers accept the same texts. LargestMotorStartOfRecord combines the start with
 * LargestMotorRatingOf, so that a record whose rating and start disagree reads as unknown.
 */
#include "loads/core/largestmotor.h"

#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "cable/core/cableinputs.h"

namespace {

constexpr char16_t kUnknownMotorChars[] = u"?";

// The starting kVA of a panel without a motor, as files of every age hold it.
bool IsNoMotorText(QStringView text)
{
    const QStringView t = WithoutBlanks(text);
    return t == u"-" || t == u"-999";
}

}  // namespace

namespace {

// A starting figure by the rule of its feeder-row column (the record's items are the same
// figures, carried into that column by the import).
bool ReadStartFigure(CableInput id, const QString& text, double* out)
{
    // The column rule decides; when it yields no number, false is returned and `out` keeps its old
    // value.
    const InputValue v = ReadColumn(CableInputColumnOf(id), text);
    if (!v.number)
        return false;
    *out = *v.number;
    return true;
}

}  // namespace

bool ReadMotorStartKva(const QString& text, double* out)
{
    return ReadStartFigure(CableInput::MotorStartKva, text, out);
}

bool ReadMotorStartSeconds(const QString& text, double* out)
{
    return ReadStartFigure(CableInput::MotorStartTime, text, out);
}

QString UnknownMotorText()
{
    return QString::fromUtf16(kUnknownMotorChars);
}

bool IsUnknownMotorText(QStringView text)
{
    return WithoutBlanks(text) == QStringView(kUnknownMotorChars);
}

QString ShownLargestMotorText(const QString& stored)
{
    return IsUnknownMotorText(stored) ? QStringLiteral("-") : stored;
}

LargestMotorRating LargestMotorRatingOf(const std::array<QString, 20>& record)
{
    LargestMotorRating r;
    // Items 10 to 15 and 19 are scanned before the output is parsed, so a mark in any one of them,
    // e.g. output "15" with cos(phi)S marked, makes the whole rating unknown.
    for (std::size_t i : {10, 11, 12, 13, 14, 15, 19}) {
        if (IsUnknownMotorText(record[i])) {
            r.kind = LargestMotorKind::Unknown;
            return r;
        }
    }
    const QStringView output = WithoutBlanks(record[10]);
    if (output.isEmpty() || output == u"-999")
        return r;
    // Any other output must be a number above 0, so "-" falls here and is unknown; kw is reset so
    // no partly read figure is kept.
    if (!ReadQuantity(output, QuantitySign::Positive, &r.kw)) {
        r.kind = LargestMotorKind::Unknown;
        r.kw = 0;
        return r;
    }
    r.kind = LargestMotorKind::Known;
    for (std::size_t i = 0; i < r.items.size(); ++i)
        r.items[i] = record[10 + i];
    r.method = WithoutBlanks(record[19]).toString();
    return r;
}

LargestMotorStart LargestMotorStartOf(const QString& kva, const QString& time,
                                      const QString& method)
{
    LargestMotorStart s;
    // given is set before the mark check and forced true there, so an unknown start always counts
    // as given.
    s.given = !IsOpenEntry(kva);
    if (IsUnknownMotorText(kva) || IsUnknownMotorText(time) || IsUnknownMotorText(method)) {
        s.kind = LargestMotorKind::Unknown;
        s.given = true;
        return s;
    }
    // With no kVA, or a kVA of "-" or "-999", the result is None and the time is never read, so a
    // "-" time beside it is not refused.
    if (!s.given || IsNoMotorText(kva))
        return s;
    // Both figures must read; e.g. kVA "120" with time "abc" is unknown, and both figures are
    // zeroed.
    if (!ReadMotorStartKva(kva, &s.kva) || !ReadMotorStartSeconds(time, &s.seconds)) {
        s.kind = LargestMotorKind::Unknown;
        s.kva = s.seconds = 0;
        return s;
    }
    s.kind = LargestMotorKind::Known;
    s.method = method;
    return s;
}

LargestMotorStart LargestMotorStartOfRecord(const std::array<QString, 20>& record)
{
    LargestMotorStart start = LargestMotorStartOf(record[17], record[18], record[19]);
    const LargestMotorKind rating = LargestMotorRatingOf(record).kind;
    // A known rating whose start reads as none, or any unknown rating, gives an unknown start with
    // its figures cleared; a None rating keeps whatever start was read.
    if (rating == LargestMotorKind::Unknown ||
        (rating == LargestMotorKind::Known && start.kind == LargestMotorKind::None)) {
        start = LargestMotorStart{};
        start.kind = LargestMotorKind::Unknown;
        start.given = true;
    }
    return start;
}

LargestMotorStartTexts NoMotorStartTexts()
{
    return {QStringLiteral("-"), QStringLiteral("-"), QString()};
}

LargestMotorStartTexts UnknownMotorStartTexts()
{
    const QString mark = UnknownMotorText();
    return {mark, mark, mark};
}

bool IsUnknownDemandWithoutLargest(QStringView text)
{
    const QStringView t = WithoutBlanks(text);
    double v = 0.0;
    // Empty or all-blank text is none given and returns false; any other text that is no number of
    // at least 0 is unknown.
    return !t.isEmpty() && !ReadQuantity(t, QuantitySign::NonNegative, &v);
}
