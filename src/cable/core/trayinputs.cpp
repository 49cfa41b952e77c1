#include "cable/core/trayinputs.h"

#include "app/core/choicelists.h"

#include <algorithm>

namespace {

using Rule = ColumnRule;
using S = QuantitySign;

// Every cell of a tray row may be left open: what that means is the row's rule.
const std::vector<Rule>& Table()
{
    static const std::vector<Rule> table = {
        Rule::Choice(5, u"TYPE", CableTypeChoices()).emptyNotGiven(),
        Rule::Number(6, u"SQ").withUnit(u"㎟").emptyNotGiven(),
        Rule::Whole(7, u"CORE", 4).withUnit(u"C").emptyNotGiven(),
        Rule::Count(8, u"LINE").withUnit(u"L").emptyNotGiven(),
        // Stored in the older "m" after a run: "21.50m".
        Rule::Number(10, u"점유폭", S::NonNegative).withUnit(u"mm", u"m").emptyNotGiven().dashEmpty(),
        Rule::Number(11, u"단위중량", S::NonNegative).withUnit(u"kg/m").emptyNotGiven().dashEmpty(),
    };
    return table;
}

// A PE row holds a conductor by its size, its line count and its weight: earth conductors lie
// between the cables, weight, never width.
bool ReadOnPe(TrayInput id)
{
    return id == TrayInput::Size || id == TrayInput::Lines || id == TrayInput::Weight;
}

const InputValue& Of(const TrayRowInputs& r, TrayInput id)
{
    return r[id];
}

}  // namespace

std::span<const ColumnRule> TrayInputColumns()
{
    return Table();
}

const ColumnRule& TrayInputColumnOf(TrayInput id)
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

TrayRowInputs ReadTrayRowInputs(const TrayRow& row, bool pe, TrayLookup* lookup)
{
    TrayRowInputs r;
    for (std::size_t i = 0; i < r.values.size(); ++i)
        if (!pe || ReadOnPe(TrayInput(i)))
            r.values[i] = ReadColumn(Table()[i], row[std::size_t(Table()[i].column)]);
    // "-" is the cable schedule's mark of a cable it could not size.
    const QStringView sq = ColumnPlainText(TrayInputColumnOf(TrayInput::Size), row[6]);
    r.unsized = sq == QLatin1String("-") || Of(r, TrayInput::Size).refused;
    // A PE row holds a conductor by its size alone.
    r.held = Of(r, TrayInput::Size).given || sq == QLatin1String("-");
    if (!pe)
        r.held = r.held || Of(r, TrayInput::Type).given || Of(r, TrayInput::Cores).given ||
                 Of(r, TrayInput::Lines).given;

    // A figure not given adds nothing to a row that holds nothing, and is unknown otherwise.
    const auto addend = [&r](TrayInput id) {
        const InputValue& v = Of(r, id);
        if (!v.given)
            return r.held ? NO_VALUE : 0.0;
        return v.number ? *v.number : NO_VALUE;
    };
    r.width = pe ? 0.0 : addend(TrayInput::Width);
    r.weight = addend(TrayInput::Weight);
    // An input the dimensions rest on that its rule refuses (a line count "abc", "-", "2.5" or
    // of a full-width digit; a cable's type or core count none of the tables hold): the width
    // and weight stored beside it rest on it, so what the row adds is unknown, whatever figure
    // a former run or a hand edit stored. A PE row reads its line count only.
    std::vector<TrayInput> refusedInputs;
    if (r.held)
        for (TrayInput id : {TrayInput::Type, TrayInput::Cores, TrayInput::Lines})
            if (Of(r, id).refused)
                refusedInputs.push_back(id);
    if (r.unsized || !refusedInputs.empty()) {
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
    if (!refusedInputs.empty()) {
        for (TrayInput id : refusedInputs)
            refuse(id);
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
        const InputValue& v = Of(r, id);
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
    const QString t = WithoutBlanks(stored).toString();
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
    const ColumnRule& size = TrayInputColumnOf(TrayInput::Size);
    // A size that reads, but that the dimension tables do not list.
    if (col == size.column && r[TrayInput::Size].number)
        return QStringLiteral("%1 값 %2은(는) 케이블 치수표에 없습니다. 값을 확인하시기 바랍니다.")
            .arg(size.captionText(), row[std::size_t(col)]);
    for (const ColumnRule& c : Table())
        if (c.column == col)
            return ColumnRuleMessage(c);
    return QString();
}
