#include "cable/core/traysizing.h"

#include "cable/core/trayinputs.h"

#include "app/core/calcutil.h"
#include "app/core/quantity.h"
#include "platform/xlsxbook.h"

#include <QStringList>

#include <cmath>

namespace {

const QString kMm2 = QStringLiteral("㎟");

// Appends a unit to a cell once: a text that already carries it keeps one.
void AppendUnit(QString& cell, const QString& unit)
{
    if (!cell.endsWith(unit))
        cell += unit;
}

// A figure with its unit, or "-" when it has no printable value.
QString Shown(double v, int decimals, const QString& unit)
{
    return IsNoValue(v) || !IsPrintable(v) ? QStringLiteral("-")
                                           : FormatValue(v, decimals, unit, QStringLiteral("-"));
}

void WriteBack(TrayRow& row, double d, double b, double g)
{
    AppendUnit(row[6], kMm2);
    AppendUnit(row[7], QStringLiteral("C"));
    AppendUnit(row[8], QStringLiteral("L"));
    // The dimension tables give diameters in millimetres: diameter and width carry "mm".
    row[9] = Shown(d, 2, QStringLiteral("mm"));
    row[10] = Shown(b, 2, QStringLiteral("mm"));
    row[11] = Shown(g, 2, QStringLiteral("kg/m"));
    row[12].clear();
}

// A table value or product that is not printable counts as absent: no "inf" and no number of
// hundreds of digits reaches a row.
double Finite(double v)
{
    return IsPrintable(v) ? v : NO_VALUE;
}

// Parallel cables lie side by side. A cable of unknown diameter occupies an unknown width,
// which must not enter the sum as the bare line count.
double Width(double d, double lines)
{
    return IsNoValue(d) || IsNoValue(lines) ? NO_VALUE : Finite(d * lines);
}

double Weight(double g, double lines)
{
    return IsNoValue(g) || IsNoValue(lines) ? NO_VALUE : Finite(g * lines);
}

}  // namespace

void CalcTrayCableRow(TrayRow& row, TrayLookup& lookup)
{
    const TrayRowInputs in = ReadTrayRowInputs(row, false, nullptr);
    const double sq = in[TrayInput::Size].number.value_or(NO_VALUE);
    const double cores = in[TrayInput::Cores].number.value_or(NO_VALUE);
    const double lines = in[TrayInput::Lines].number.value_or(NO_VALUE);
    const QString& type = row[5];

    double d = NO_VALUE;
    double g = NO_VALUE;
    // A type the tables do not hold, a size or core count the rules refuse: no dimensions.
    if (in[TrayInput::Type].given && !in[TrayInput::Type].refused && !IsNoValue(sq) &&
        !IsNoValue(cores)) {
        const QString od = type + QStringLiteral("OD");
        const QString w = type + QStringLiteral("W");
        // A size the table does not list gives its size count, a core count outside 1..4
        // gives no index: both make the dimension lookup answer NO_VALUE.
        d = lookup.LookupCableDimension(od, lookup.FindCableDimensionIndex(sq, od + "SQ"),
                                        lookup.FindCableDimensionIndex(cores, od + "C"));
        g = lookup.LookupCableDimension(w, lookup.FindCableDimensionIndex(sq, w + "SQ"),
                                        lookup.FindCableDimensionIndex(cores, w + "C"));
    }
    d = Finite(d);
    g = Finite(g);
    WriteBack(row, d, Width(d, lines), Weight(g, lines));
}

void CalcTrayPeRow(TrayRow& row, TrayLookup& lookup)
{
    const TrayRowInputs in = ReadTrayRowInputs(row, true, nullptr);
    const double sq = in[TrayInput::Size].number.value_or(NO_VALUE);
    const double lines = in[TrayInput::Lines].number.value_or(NO_VALUE);
    // No size (a cable never sized hands over none): no conductor to look up, rather than
    // the table's first entry.
    const double d = !IsNoValue(sq) ? Finite(lookup.VLookup(sq, QStringLiteral("FGVSEC"), 2)) : NO_VALUE;
    const double g = !IsNoValue(sq) ? Finite(lookup.VLookup(sq, QStringLiteral("FGVW"), 2)) : NO_VALUE;
    WriteBack(row, d, Width(d, lines), Weight(g, lines));
}

const QStringList& TrayHeightItems()
{
    static const QStringList items = {QStringLiteral("H100"), QStringLiteral("H150")};
    return items;
}

const QStringList& TrayMarginItems()
{
    static const QStringList items = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5"};
    return items;
}

const QStringList& TrayTypeItems()
{
    static const QStringList items = {QStringLiteral("Ladder"), QStringLiteral("Dust")};
    return items;
}

const QStringList& TrayCoverItems()
{
    static const QStringList items = {QStringLiteral("적용"), QStringLiteral("미적용")};
    return items;
}

int TrayChoiceIndex(const QString& stored, const QStringList& items)
{
    return ReadTrayChoice(stored, items).value_or(-1);
}

TrayChoices TrayChoicesFromIndexes(const std::array<QString, 4>& indexes)
{
    const auto pick = [&](int k, const QStringList& items) {
        const int i = TrayChoiceIndex(indexes[std::size_t(k)], items);
        return i < 0 ? QString() : items.at(i);
    };
    return {pick(0, TrayHeightItems()), pick(1, TrayMarginItems()), pick(2, TrayTypeItems()),
            pick(3, TrayCoverItems())};
}

const std::array<QString, 4>& TrayChoiceCaptions()
{
    static const std::array<QString, 4> captions = {
        QStringLiteral("트레이 높이(H)"), QStringLiteral("계산적용 여유율"),
        QStringLiteral("선정 TYPE"), QStringLiteral("COVER")};
    return captions;
}

bool TrayRowUnsized(const TrayRow& row)
{
    return ReadTrayRowInputs(row, true, nullptr).unsized;
}

TraySums SumTrayRows(const std::vector<TrayRow>& cables, const std::vector<TrayRow>& pes)
{
    TraySums s;
    // A stored width or weight adds what it shows. A cell that holds no number (edited by
    // hand or damaged, or "-" where the tables hold no dimension for the cable), and a cable
    // that has no size (one taken from a schedule row that could not be sized), lie in the
    // tray all the same: the sums they enter are unknown, rather than those of a tray without
    // them. NO_VALUE stays NO_VALUE whatever is added after it. An empty row adds nothing.
    for (const TrayRow& row : cables) {
        const TrayRowInputs in = ReadTrayRowInputs(row, false, nullptr);
        s.width += in.width;
        s.weight += in.weight;
    }
    // Earth conductors lie in the gaps between the cables: weight, never width.
    for (const TrayRow& row : pes)
        s.weight += ReadTrayRowInputs(row, true, nullptr).weight;
    // Sums beyond any real tray (stored figures of absurd size) have no value.
    s.width = Finite(s.width);
    s.weight = Finite(s.weight);
    return s;
}

std::vector<TrayRefusedCell> RefusedTrayCells(const std::array<QString, 4>& choices,
                                              const std::vector<TrayRow>& cables,
                                              const std::vector<TrayRow>& pes, TrayLookup& lookup)
{
    std::vector<TrayRefusedCell> out;
    std::size_t i = 0;
    for (const TrayChoiceInput& c : TrayChoiceInputs()) {
        const QString& stored = choices[i++];
        if (!ReadTrayChoice(stored, *c.items))
            out.push_back({0, c.sheetRow, 0, *c.caption, stored});
    }
    const auto rows = [&](const std::vector<TrayRow>& list, bool pe) {
        for (std::size_t k = 0; k < list.size(); ++k)
            for (int col : ReadTrayRowInputs(list[k], pe, &lookup).refusedColumns)
                out.push_back({pe ? 1 : 0, kFirstTrayRow + int(k), col, TrayColumnCaption(col),
                               list[k][std::size_t(col)]});
    };
    rows(cables, false);
    rows(pes, true);
    return out;
}

QString TraySumText(double sum)
{
    return FormatValue(sum, 2, QString(), QStringLiteral("-"));
}

TrayResult CalcTray(const std::vector<TrayRow>& cables, const std::vector<TrayRow>& pes,
                    const TrayChoices& choices, TrayLookup& lookup)
{
    TrayResult r;
    const TraySums sums = SumTrayRows(cables, pes);
    r.widthSum = sums.width;
    r.weightSum = sums.weight;

    // The margin chooses the tray; the occupancy is that of the cables themselves. A margin
    // nobody knows chooses no tray: never the tray of a margin of 0.
    const double margin = QuantityOr(choices.margin, QuantitySign::Positive);
    const double required =
        IsNoValue(r.widthSum) || IsNoValue(margin) ? NO_VALUE : margin * r.widthSum;
    r.width = IsNoValue(required) ? NO_VALUE
                                  : Finite(lookup.VLookup(required, QStringLiteral("TRAY"), 2));
    // Without a usable width there is no occupancy to state, and nothing to warn about.
    const bool haveWidth = !IsNoValue(r.width) && r.width > 0;
    r.occupancy = haveWidth ? Finite(r.widthSum / r.width * 100.0) : NO_VALUE;
    r.cableWeight = r.weightSum;
    // A dust-tight tray weighs what its closed section weighs: the cover column. Without a
    // width there is no tray to weigh (never the table's first row), and a type nobody knows
    // has no weight either.
    const bool ladder = choices.type == QLatin1String("Ladder");
    const bool dust = choices.type == QLatin1String("Dust");
    r.trayWeight = IsNoValue(r.width) || (!ladder && !dust)
                       ? NO_VALUE
                       : Finite(lookup.VLookup(r.width, QStringLiteral("TRAYW"), ladder ? 2 : 3));
    // "미적용" has no cover; a cover choice nobody knows leaves the total unknown, never that
    // of a tray without its cover.
    const bool covered = choices.cover == QStringLiteral("적용");
    const bool coverKnown = covered || choices.cover == QStringLiteral("미적용");
    r.coverWeight = covered && !IsNoValue(r.width)
                        ? Finite(lookup.VLookup(r.width, QStringLiteral("TRAYW"), 3))
                        : NO_VALUE;
    r.totalWeight = IsNoValue(r.cableWeight) || IsNoValue(r.width) || IsNoValue(r.trayWeight) ||
                            !coverKnown || (covered && IsNoValue(r.coverWeight))
                        ? NO_VALUE
                        : AddIgnoringNoValue(AddIgnoringNoValue(r.cableWeight, r.trayWeight),
                                             r.coverWeight);
    r.overfilled = !IsNoValue(r.occupancy) && r.occupancy > 100.0;

    const QString dash = QStringLiteral("-");
    r.widthSumText = TraySumText(r.widthSum);
    r.weightSumText = TraySumText(r.weightSum);
    r.widthText = FormatValue(r.width, 1, QString(), dash);
    r.occupancyText = FormatValue(r.occupancy, 1, QStringLiteral("%"), dash);
    r.cableWeightText = FormatValue(r.cableWeight, 1, QString(), dash);
    r.trayWeightText = FormatValue(r.trayWeight, 1, QString(), dash);
    r.coverWeightText = FormatValue(r.coverWeight, 1, QString(), dash);
    r.totalWeightText = FormatValue(r.totalWeight, 1, QString(), dash);
    return r;
}

std::array<QString, 10> MakeTraySpecText(const TrayChoices& choices, const TrayResult& result)
{
    // "W%.0f" of the number the width field shows; "W-" without a width, never "W0".
    double shownWidth = 0.0;
    const QString width = ReadValue(result.widthText, &shownWidth) && shownWidth > 0
                              ? FormatFixed(shownWidth, 0)
                              : QStringLiteral("-");
    // A choice nobody knows is recorded as "-".
    const auto choice = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    return {choice(choices.height),
            choice(choices.margin),
            QStringLiteral("W") + width,
            result.occupancyText,
            result.cableWeightText,
            result.trayWeightText,
            result.coverWeightText,
            result.totalWeightText,
            choice(choices.type),
            choice(choices.cover)};
}

TrayNameCheck CheckTrayName(const QString& name, const QStringList& others)
{
    const QString pe = name + QLatin1Char('_');
    if (!IsValidSheetName(name) || !IsValidSheetName(pe))
        return TrayNameCheck::Invalid;
    for (const QString& other : others) {
        const QString otherPe = other + QLatin1Char('_');
        if (name.compare(other, Qt::CaseInsensitive) == 0 ||
            name.compare(otherPe, Qt::CaseInsensitive) == 0 ||
            pe.compare(other, Qt::CaseInsensitive) == 0)
            return TrayNameCheck::Taken;
    }
    return TrayNameCheck::Ok;
}
