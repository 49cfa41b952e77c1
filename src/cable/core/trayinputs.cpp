#include "cable/core/trayinputs.h"

#include <algorithm>
#include <cmath>

namespace {

using C = TrayInputColumn;
using R = TrayInputColumn::Rule;
using S = QuantitySign;

const std::vector<C>& Table()
{
    static const std::vector<C> table = [] {
        C type{TrayInput::Type, 5, u"TYPE", R::Choice};
        type.choices = &TrayCableTypes();
        C size{TrayInput::Size, 6, u"SQ", R::Number, u"㎟"};
        size.pe = true;
        C cores{TrayInput::Cores, 7, u"CORE", R::Whole, u"C"};
        cores.most = 4;
        C lines{TrayInput::Lines, 8, u"LINE", R::Number, u"L"};
        lines.pe = true;
        // Earth conductors lie between the cables: weight, never width.
        C width{TrayInput::Width, 10, u"점유폭", R::Number, u"mm", S::NonNegative};
        width.dashEmpty = true;
        C weight{TrayInput::Weight, 11, u"단위중량", R::Number, u"kg/m", S::NonNegative};
        weight.dashEmpty = true;
        weight.pe = true;
        return std::vector<C>{type, size, cores, lines, width, weight};
    }();
    return table;
}

const TrayInputValue& Of(const TrayRowInputs& r, TrayInput id)
{
    return r[id];
}

}  // namespace

const QStringList& TrayCableTypes()
{
    static const QStringList types = {QStringLiteral("FCV"), QStringLiteral("FR8")};
    return types;
}

std::span<const TrayInputColumn> TrayInputColumns()
{
    return Table();
}

const TrayInputColumn& TrayInputColumnOf(TrayInput id)
{
    return Table()[std::size_t(id)];
}

QString TrayColumnCaption(int column)
{
    static const char16_t* const captions[kTrayColumnCount] = {
        u"No.", u"용도", u"FROM", u"TO", u"VOLT", u"TYPE", u"SQ",
        u"CORE", u"LINE", u"외경", u"점유폭", u"단위중량", u"비고"};
    return column >= 0 && column < kTrayColumnCount ? QString::fromUtf16(captions[column])
                                                    : QString();
}

TrayInputValue ReadTrayInput(const TrayInputColumn& c, const QString& text)
{
    TrayInputValue v;
    const QString unit = c.unit ? QString::fromUtf16(c.unit) : QString();
    const QStringView t = TrayCellWithoutUnit(text, unit);
    if (t.isEmpty() || (c.dashEmpty && t == QLatin1String("-")))
        return v;
    v.given = true;
    double x = 0.0;
    switch (c.rule) {
    case R::Choice:
        // The type is compared as stored.
        ReadChoiceInput(text, c.choices, v);
        break;
    case R::Number:
        ReadNumberInput(t, c.sign, v);
        break;
    case R::Whole:
        if (ReadQuantity(t, S::Positive, &x) && x == std::floor(x) && x <= c.most)
            v.number = x;
        v.refused = !v.number;
        break;
    }
    return v;
}

TrayRowInputs ReadTrayRowInputs(const TrayRow& row, bool pe, TrayLookup* lookup)
{
    TrayRowInputs r;
    for (const C& c : Table())
        if (!pe || c.pe)
            r.values[std::size_t(c.id)] = ReadTrayInput(c, row[std::size_t(c.column)]);
    // "-" is the cable schedule's mark of a cable it could not size.
    const QStringView sq = TrayCellWithoutUnit(row[6], QStringLiteral("㎟"));
    r.unsized = sq == QLatin1String("-") || Of(r, TrayInput::Size).refused;
    // A PE row holds a conductor by its size alone.
    r.held = Of(r, TrayInput::Size).given || sq == QLatin1String("-");
    if (!pe)
        r.held = r.held || Of(r, TrayInput::Type).given || Of(r, TrayInput::Cores).given ||
                 Of(r, TrayInput::Lines).given;

    // A figure not given adds nothing to a row that holds nothing, and is unknown otherwise.
    const auto addend = [&r](TrayInput id) {
        const TrayInputValue& v = Of(r, id);
        if (!v.given)
            return r.held ? NO_VALUE : 0.0;
        return v.number ? *v.number : NO_VALUE;
    };
    r.width = pe ? 0.0 : addend(TrayInput::Width);
    r.weight = addend(TrayInput::Weight);
    if (r.unsized) {
        r.width = pe ? 0.0 : NO_VALUE;
        r.weight = NO_VALUE;
    }
    if (!lookup)
        return r;

    const auto refuse = [&r](TrayInput id) {
        const int col = TrayInputColumnOf(id).column;
        if (std::find(r.refusedColumns.begin(), r.refusedColumns.end(), col) ==
            r.refusedColumns.end())
            r.refusedColumns.push_back(col);
    };
    if (r.unsized) {
        refuse(TrayInput::Size);
        return r;
    }
    // A width or weight not given where the tables give the row's dimension is the cell's own
    // (a hand edit); where they give none, the input they lack.
    TrayRow computed = row;
    if (pe)
        CalcTrayPeRow(computed, *lookup);
    else
        CalcTrayCableRow(computed, *lookup);
    const TrayRowInputs tabulated = ReadTrayRowInputs(computed, pe, nullptr);
    bool inputLacking = false;
    for (TrayInput id : {TrayInput::Width, TrayInput::Weight}) {
        if (pe && id == TrayInput::Width)
            continue;
        const TrayInputValue& v = Of(r, id);
        if (v.refused)
            refuse(id);
        else if (!v.given && r.held && Of(tabulated, id).number)
            refuse(id);
        else if (!v.given && r.held)
            inputLacking = true;
    }
    if (inputLacking) {
        if (!pe && (!Of(r, TrayInput::Type).given || Of(r, TrayInput::Type).refused))
            refuse(TrayInput::Type);
        else if (!pe && !Of(r, TrayInput::Cores).number)
            refuse(TrayInput::Cores);
        else if (!Of(r, TrayInput::Lines).number)
            refuse(TrayInput::Lines);
        else
            refuse(TrayInput::Size);
    }
    return r;
}

std::span<const TrayChoiceInput> TrayChoiceInputs()
{
    static const std::array<TrayChoiceInput, 4> inputs = {{
        {3, &TrayChoiceCaptions()[0], &TrayHeightItems()},
        {4, &TrayChoiceCaptions()[1], &TrayMarginItems()},
        {5, &TrayChoiceCaptions()[2], &TrayTypeItems()},
        {6, &TrayChoiceCaptions()[3], &TrayCoverItems()},
    }};
    return inputs;
}

std::optional<int> ReadTrayChoice(const QString& stored, const QStringList& items)
{
    // A tray never applied stores none: the first item.
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int i = t.toInt(&ok);
    if (ok && i >= 0 && i < items.size())
        return i;
    return std::nullopt;
}

QString TrayRowRefusal(const TrayRow& row, bool pe, TrayLookup& lookup)
{
    const TrayRowInputs r = ReadTrayRowInputs(row, pe, &lookup);
    if (r.refusedColumns.empty())
        return QString();
    const int col = r.refusedColumns.front();
    for (const C& c : Table()) {
        if (c.column != col)
            continue;
        const QString caption = QString::fromUtf16(c.caption);
        switch (c.rule) {
        case R::Choice:
            return ChoiceRefusal(caption, *c.choices);
        case R::Whole: {
            QStringList counts;
            for (int k = 1; k <= c.most; ++k)
                counts << QString::number(k);
            return ChoiceRefusal(caption, counts);
        }
        case R::Number:
            // A size that reads, but that the dimension tables do not list.
            if (c.id == TrayInput::Size && r[TrayInput::Size].number)
                return QStringLiteral("%1 값 %2은(는) 케이블 치수표에 없습니다. 값을 확인하시기 바랍니다.")
                    .arg(caption, row[std::size_t(col)]);
            return QuantityRefusal(caption, c.sign);
        }
    }
    return QString();
}
