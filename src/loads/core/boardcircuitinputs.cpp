#include "loads/core/boardcircuitinputs.h"

#include "app/core/calcutil.h"

#include <algorithm>

namespace {

using R = CircuitInputColumn::Rule;
using E = CircuitInputColumn::Empty;

// A quantity of at least 0: a spare circuit of 0 VA, a device on the board itself.
CircuitInputColumn Quantity(CircuitInput id, int column, const char16_t* caption)
{
    return CircuitInputColumn{id, column, caption, R::Number};
}

CircuitInputColumn Choice(CircuitInput id, int column, const char16_t* caption, const QStringList& choices)
{
    CircuitInputColumn c{id, column, caption, R::Choice};
    c.choices = &choices;
    return c;
}

// "" and "-" load no phase; a cell of blanks is no load and refused.
CircuitInputColumn PhaseLoad(CircuitInput id, int column, const char16_t* caption)
{
    CircuitInputColumn c{id, column, caption, R::Number};
    c.empty = E::NotGiven;
    c.dashEmpty = true;
    return c;
}

const std::vector<CircuitInputColumn>& Table()
{
    static const std::vector<CircuitInputColumn> table = [] {
        // Empty or blanks: the expected fault current of the breaker.
        CircuitInputColumn isMin{CircuitInput::IsMin, CcIsMin, u"ISMIN[kA]", R::Number, QuantitySign::Positive};
        isMin.empty = E::NotGiven;
        isMin.blanksEmpty = true;
        return std::vector<CircuitInputColumn>{
            Quantity(CircuitInput::UnitLoad, CcUnitLoad, u"용량[VA]"),
            Quantity(CircuitInput::Quantity, CcQuantity, u"수량[EA]"),
            Quantity(CircuitInput::Subtotal, CcSubtotal, u"소계[VA]"),
            Choice(CircuitInput::Phase, CcPhase, u"Ph", CircuitPhases()),
            PhaseLoad(CircuitInput::L1, CcL1, u"부하용량 L1"),
            PhaseLoad(CircuitInput::L2, CcL2, u"부하용량 L2"),
            PhaseLoad(CircuitInput::L3, CcL3, u"부하용량 L3"),
            Quantity(CircuitInput::Length, CcLength, u"거리[m]"),
            Choice(CircuitInput::Poles, CcPoles, u"P", CircuitPoleChoices()),
            isMin,
        };
    }();
    return table;
}

}  // namespace

std::span<const CircuitInputColumn> CircuitInputColumns()
{
    return Table();
}

const CircuitInputColumn& CircuitInputColumnOf(CircuitInput id)
{
    return Table()[std::size_t(id)];
}

const CircuitInputColumn& CircuitLinkedSubtotalColumn()
{
    static const CircuitInputColumn c = [] {
        CircuitInputColumn s = CircuitInputColumnOf(CircuitInput::Subtotal);
        s.dashResult = true;
        return s;
    }();
    return c;
}

QString CircuitInputCaption(int column)
{
    for (const CircuitInputColumn& c : Table())
        if (c.column == column)
            return QString::fromUtf16(c.caption);
    return QString();
}

CircuitInputValue ReadCircuitInput(const CircuitInputColumn& c, const QString& text)
{
    CircuitInputValue v;
    if (c.dashResult && text == QLatin1String("-"))
        return v;
    const bool empty = text.isEmpty() || (c.blanksEmpty && IsOpenEntry(text)) ||
                       (c.dashEmpty && text == QLatin1String("-"));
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
    }
    return v;
}

double CircuitInputNumber(const CircuitInputValue& v)
{
    return v.number.value_or(NO_VALUE);
}

QString CircuitInputRefusal(const CircuitInputColumn& c, const QString& text)
{
    if (!ReadCircuitInput(c, text).refused)
        return QString();
    const QString field = QString::fromUtf16(c.caption);
    if (c.rule == R::Choice)
        return ChoiceRefusal(field, c.choices ? *c.choices : QStringList());
    return QuantityRefusal(field, c.sign);
}

bool CircuitRowInputs::refused(CircuitInput id) const
{
    const int column = CircuitInputColumnOf(id).column;
    return std::find(refusedColumns.begin(), refusedColumns.end(), column) != refusedColumns.end();
}

CircuitRowInputs ReadCircuitRowInputs(const CircuitCells& row, bool recomputed)
{
    CircuitRowInputs r;
    r.kind = ClassifyCircuitRow(row[CcNo], row[CcSubtotal]);
    const auto read = [&](const CircuitInputColumn& c) {
        CircuitInputValue& v = r.values[std::size_t(c.id)];
        v = ReadCircuitInput(c, row[std::size_t(c.column)]);
        if (v.refused)
            r.refusedColumns.push_back(c.column);
    };
    if (r.kind == CircuitRowKind::LinkedPanel) {
        // A fed panel's load is its 소계: the board sums it a third on each phase.
        read(CircuitLinkedSubtotalColumn());
        return r;
    }
    if (IsRecomputedCircuit(row)) {
        // In column order, so the refusals come in the order of the sheet.
        for (CircuitInput id : {CircuitInput::UnitLoad, CircuitInput::Quantity, CircuitInput::Phase,
                                CircuitInput::Length, CircuitInput::Poles, CircuitInput::IsMin})
            read(CircuitInputColumnOf(id));
        if (!r.refusedColumns.empty())
            return r;
        // Only a closing row reads its 소계: the group's load it carries. Any other row's 소계
        // is its result ("-" for a current above every breaker), never an input.
        if (r.kind == CircuitRowKind::GroupClosing)
            read(CircuitInputColumnOf(CircuitInput::Subtotal));
        if (!r.refusedColumns.empty() || recomputed)
            return r;
    }
    // The phase loads the board sums.
    for (CircuitInput id : {CircuitInput::L1, CircuitInput::L2, CircuitInput::L3})
        read(CircuitInputColumnOf(id));
    return r;
}
