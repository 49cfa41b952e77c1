#include "loads/core/boardcircuitinputs.h"

#include "app/core/calcutil.h"
#include "app/core/choicelists.h"

#include <algorithm>

namespace {

using Rule = ColumnRule;

// A quantity of at least 0: a spare circuit of 0 VA, a device on the board itself.
Rule Quantity(int column, const char16_t* caption)
{
    return Rule::Number(column, caption, QuantitySign::NonNegative);
}

// An empty cell and "-" load no phase.
Rule PhaseLoad(int column, const char16_t* caption)
{
    return Quantity(column, caption).emptyNotGiven().dashEmpty();
}

const std::vector<Rule>& Table()
{
    static const std::vector<Rule> table = {
        Quantity(CcUnitLoad, u"용량[VA]"),
        // A count: 0 for a spare circuit, never 1.5 luminaires.
        Rule::Count(CcQuantity, u"수량[EA]", QuantitySign::NonNegative),
        Quantity(CcSubtotal, u"소계[VA]"),
        Rule::Choice(CcPhase, u"Ph", CircuitPhases()),
        PhaseLoad(CcL1, u"부하용량 L1"),
        PhaseLoad(CcL2, u"부하용량 L2"),
        PhaseLoad(CcL3, u"부하용량 L3"),
        Quantity(CcLength, u"거리[m]"),
        Rule::Choice(CcBreaker, u"차단기 TYPE", BreakerTypeChoices()),
        Rule::Choice(CcBreaker, u"차단기 곡선", BreakerCurveChoices()),
        Rule::Choice(CcPoles, u"P", PoleCountChoices()),
        Rule::Choice(CcConductor, u"도체 TYPE", ConductorTypeChoices()),
        Rule::Choice(CcMethod, u"공사방법", InstallationMethodChoices()),
        // Empty: the expected fault current of the breaker.
        Rule::Number(CcIsMin, u"ISMIN[kA]").emptyNotGiven(),
    };
    return table;
}

}  // namespace

const ColumnRule& CircuitInputColumnOf(CircuitInput id)
{
    return Table()[std::size_t(id)];
}

const ColumnRule& CircuitLinkedSubtotalColumn()
{
    static const Rule c = CircuitInputColumnOf(CircuitInput::Subtotal).dashResult();
    return c;
}

namespace {

// The text of its column's cell that the rule of `id` reads: the breaker cell holds the type
// before the bar and the curve after it.
QString InputTextOf(const QString& cell, CircuitInput id)
{
    if (id != CircuitInput::BreakerType && id != CircuitInput::Curve)
        return cell;
    QString type;
    QString curve;
    SplitBreakerText(cell, type, curve);
    return id == CircuitInput::BreakerType ? type : curve;
}

InputValue ReadInputOf(const QString& cell, CircuitInput id)
{
    return ReadColumn(CircuitInputColumnOf(id), InputTextOf(cell, id));
}

}  // namespace

QString CircuitInputText(const CircuitCells& row, CircuitInput id)
{
    return InputTextOf(row[std::size_t(CircuitInputColumnOf(id).column)], id);
}

bool IsCircuitKindColumn(int column)
{
    return column == CcBreaker || column == CcConductor || column == CcMethod;
}

QString CircuitInputCaption(int column)
{
    return ColumnCaption(Table(), column);
}

bool CircuitCurveRefused(const QString& breakerCell)
{
    return !ReadInputOf(breakerCell, CircuitInput::BreakerType).refused &&
           ReadInputOf(breakerCell, CircuitInput::Curve).refused;
}

bool CircuitMultipleUnknown(const QString& breakerCell)
{
    return ReadInputOf(breakerCell, CircuitInput::Curve).refused;
}

QString CircuitRefusalCaption(int column, const QString& cell)
{
    if (column == CcBreaker && CircuitCurveRefused(cell))
        return CircuitInputColumnOf(CircuitInput::Curve).captionText();
    return CircuitInputCaption(column);
}

QString CircuitRefusalTaken(int column, const QString& cell)
{
    if (column != CcBreaker || CircuitCurveRefused(cell))
        return QString();
    // The type decides the table; any text none of the list's takes the three-pole MCCB one,
    // whose frame and breaking capacity are shown, and has no conventional tripping factor.
    const QString mccb3 = QStringLiteral("MCCB3 표로 계산했습니다. I2는 \"-\"입니다.");
    // The curve gives the instantaneous multiple: one none of the list's gives none. A cell
    // without "|" ("MCCB", "abc") reads as no type and the whole text as its curve.
    if (CircuitMultipleUnknown(cell)) {
        const QString why = cell.contains(QLatin1Char('|'))
                                ? QStringLiteral("곡선 부분(\"|\" 뒤)도 목록에 없어")
                                : QStringLiteral("곡선 부분(\"|\" 뒤)이 없어");
        return why + QStringLiteral(" 순시 배수(Inst.)는 \"-\"입니다. ") + mccb3;
    }
    return mccb3;
}

double CircuitInputNumber(const InputValue& v)
{
    return v.number.value_or(NO_VALUE);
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
    const auto read = [&](CircuitInput id, const ColumnRule& c) {
        InputValue& v = r.values[std::size_t(id)];
        v = ReadColumn(c, CircuitInputText(row, id));
        if (v.refused)
            r.refusedColumns.push_back(c.column);
    };
    if (r.kind == CircuitRowKind::LinkedPanel) {
        // A fed panel's load is its 소계: the board sums it a third on each phase.
        read(CircuitInput::Subtotal, CircuitLinkedSubtotalColumn());
        return r;
    }
    if (IsRecomputedCircuit(row)) {
        // In column order, so the refusals come in the order of the sheet.
        for (CircuitInput id : {CircuitInput::UnitLoad, CircuitInput::Quantity, CircuitInput::Phase,
                                CircuitInput::Length, CircuitInput::BreakerType, CircuitInput::Curve,
                                CircuitInput::Poles, CircuitInput::Conductor, CircuitInput::Method,
                                CircuitInput::IsMin}) {
            // The curve shares the type's cell: a cell refused for its type is named once.
            if (id != CircuitInput::Curve || !r.values[std::size_t(CircuitInput::BreakerType)].refused)
                read(id, CircuitInputColumnOf(id));
        }
        // The three kinds leave the load known: a closing row's 소계 and the phase loads are
        // still read past them.
        const auto loadUnread = [&r] {
            return std::any_of(r.refusedColumns.begin(), r.refusedColumns.end(),
                               [](int c) { return !IsCircuitKindColumn(c); });
        };
        if (loadUnread())
            return r;
        // Only a closing row reads its 소계: the group's load it carries. Any other row's 소계
        // is its result ("-" for a current above every breaker), never an input.
        if (r.kind == CircuitRowKind::GroupClosing)
            read(CircuitInput::Subtotal, CircuitInputColumnOf(CircuitInput::Subtotal));
        if (loadUnread() || recomputed)
            return r;
    }
    // A group's first row or line has no load of its own yet, but its closing row carries
    // 용량 x 수량 of it: a cell that cannot be read leaves that load unknown.
    if (r.kind == CircuitRowKind::SubtotalLine) {
        read(CircuitInput::UnitLoad, CircuitInputColumnOf(CircuitInput::UnitLoad));
        read(CircuitInput::Quantity, CircuitInputColumnOf(CircuitInput::Quantity));
    }
    // The phase loads the board sums.
    for (CircuitInput id : {CircuitInput::L1, CircuitInput::L2, CircuitInput::L3})
        read(id, CircuitInputColumnOf(id));
    return r;
}
