#include "loads/core/mccinputs.h"

#include <algorithm>

namespace {

using R = MccInputColumn::Rule;
using E = MccInputColumn::Empty;

MccInputColumn Capacity(MccInput id, int column, const char16_t* caption)
{
    MccInputColumn c{id, column, caption, R::Number};
    c.empty = E::NotGiven;
    return c;
}

MccInputColumn Choice(MccInput id, int column, const char16_t* caption, const QStringList& choices)
{
    MccInputColumn c{id, column, caption, R::Choice};
    c.choices = &choices;
    return c;
}

const std::vector<MccInputColumn>& Table()
{
    static const std::vector<MccInputColumn> table = [] {
        MccInputColumn demand{MccInput::DemandFactor, MccCol::DemandFactor, u"수용률", R::Number};
        demand.sign = QuantitySign::NonNegative;  // 0 keeps a load listed without demand
        return std::vector<MccInputColumn>{
            Choice(MccInput::Kind, MccCol::Kind, u"부하종류", MccLoadKinds()),
            Capacity(MccInput::Kw, MccCol::Kw, u"용량[kW]"),
            Capacity(MccInput::Kva, MccCol::Kva, u"용량[kVA]"),
            Choice(MccInput::Spare, MccCol::Spare, u"예비부하", MccSpareFlags()),
            Choice(MccInput::Phases, MccCol::Phases, u"전원방식", MccPhaseCounts()),
            MccInputColumn{MccInput::StartMethod, MccCol::StartMethod, u"기동방식", R::MotorMethod},
            demand,
        };
    }();
    return table;
}

}  // namespace

std::span<const MccInputColumn> MccInputColumns()
{
    return Table();
}

const MccInputColumn& MccInputColumnOf(MccInput id)
{
    return Table()[std::size_t(id)];
}

const MccInputColumn& MccLinkedInputColumnOf(MccInput id)
{
    static const MccInputColumn kva = [] {
        MccInputColumn c = MccInputColumnOf(MccInput::Kva);
        c.sign = QuantitySign::NonNegative;
        c.blanksEmpty = false;
        return c;
    }();
    static const MccInputColumn spare = [] {
        MccInputColumn c = MccInputColumnOf(MccInput::Spare);
        c.empty = E::NotGiven;
        c.blanksEmpty = false;
        return c;
    }();
    if (id == MccInput::Kva)
        return kva;
    if (id == MccInput::Spare)
        return spare;
    return MccInputColumnOf(id);
}

MccInputValue ReadMccInput(const MccInputColumn& c, const QString& text)
{
    MccInputValue v;
    const bool empty = c.blanksEmpty ? IsOpenEntry(text) : text.isEmpty();
    if (empty && c.empty == E::NotGiven)
        return v;
    v.given = true;
    switch (c.rule) {
    case R::Number:
        ReadNumberInput(text, c.sign, v);
        break;
    case R::Choice:
        ReadChoiceInput(text, c.choices, v);
        break;
    case R::MotorMethod:
        v.text = text;
        break;
    }
    return v;
}

bool MccRowInputs::refused(MccInput id) const
{
    const int column = MccInputColumnOf(id).column;
    return std::find(refusedColumns.begin(), refusedColumns.end(), column) != refusedColumns.end();
}

MccRowInputs ReadMccRowInputs(const MccLoadRow& row)
{
    MccRowInputs r;
    r.linked = IsMccLinkedRow(row);
    const auto read = [&](MccInput id) {
        const MccInputColumn& c = r.linked ? MccLinkedInputColumnOf(id) : MccInputColumnOf(id);
        r.values[std::size_t(id)] = ReadMccInput(c, row[std::size_t(c.column)]);
        return r.values[std::size_t(id)];
    };
    const auto refuse = [&](MccInput id) { r.refusedColumns.push_back(MccInputColumnOf(id).column); };

    if (r.linked) {
        // Its kVA and spare flag only: the other inputs are the import's own.
        r.loadRefused = read(MccInput::Kva).refused;
        if (r.loadRefused)
            refuse(MccInput::Kva);
        if (read(MccInput::Spare).refused)
            refuse(MccInput::Spare);
        return r;
    }
    // Read in column order, so the refusals come in the order of the sheet.
    const bool kind = read(MccInput::Kind).refused;
    const MccInputValue kw = read(MccInput::Kw);
    const MccInputValue kva = read(MccInput::Kva);
    const bool spare = read(MccInput::Spare).refused;
    const bool phases = read(MccInput::Phases).refused;
    read(MccInput::StartMethod);
    const bool demand = read(MccInput::DemandFactor).refused;

    if (kind)
        refuse(MccInput::Kind);
    if (kw.given && kva.given) {
        r.loadRefused = true;
        refuse(MccInput::Kw);
        refuse(MccInput::Kva);
    } else if (kw.given) {
        r.loadRefused = kw.refused;
        if (r.loadRefused)
            refuse(MccInput::Kw);
    } else {
        r.loadRefused = !kva.given || kva.refused;
        if (r.loadRefused)
            refuse(MccInput::Kva);
    }
    if (spare)
        refuse(MccInput::Spare);
    if (phases)
        refuse(MccInput::Phases);
    if (demand)
        refuse(MccInput::DemandFactor);
    return r;
}

QString MccInputCaption(int column)
{
    for (const MccInputColumn& c : Table())
        if (c.column == column)
            return QString::fromUtf16(c.caption);
    return QString();
}
