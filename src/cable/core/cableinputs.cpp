#include "cable/core/cableinputs.h"

#include <algorithm>

namespace {

using C = CableInputColumn;
using R = CableInputColumn::Rule;
using E = CableInputColumn::Empty;
using S = QuantitySign;

C Number(CableInput id, int column, const char16_t* caption, S sign = S::Positive)
{
    return C{id, column, caption, R::Number, sign};
}

// A number whose empty cell is not given; `dash`: nor is "-".
C Optional(CableInput id, int column, const char16_t* caption, S sign, bool dash,
           const char16_t* unit = nullptr)
{
    C c{id, column, caption, R::Number, sign};
    c.empty = E::NotGiven;
    c.dashEmpty = dash;
    c.unit = unit;
    return c;
}

C Choice(CableInput id, int column, const char16_t* caption, const QStringList& choices,
         E empty = E::Unknown)
{
    C c{id, column, caption, R::Choice};
    c.choices = &choices;
    c.empty = empty;
    return c;
}

const std::vector<C>& Table()
{
    static const std::vector<C> table = {
        Choice(CableInput::LoadType, 4, u"부하종류", CableLoadTypes()),
        Optional(CableInput::Kw, 5, u"용량 kW", S::Positive, false),
        Optional(CableInput::Kva, 6, u"용량 kVA", S::Positive, false),
        Number(CableInput::Phases, 8, u"상"),
        Number(CableInput::Wires, 9, u"선"),
        Number(CableInput::Voltage, 10, u"전압"),
        // Any text: the form's list, or one typed in (a lift drive).
        [] {
            C c{CableInput::StartMethod, 14, u"기동방식", R::Text};
            c.choices = &CableStartMethods();
            return c;
        }(),
        // Empty or "-": a demand of 1.
        Optional(CableInput::DemandFactor, 23, u"수용률", S::Positive, true),
        // A fed panel's: empty counts 0; a "-" starting kVA is a panel without a motor.
        Optional(CableInput::ExcludedKva, 25, u"최대부하 제외용량", S::NonNegative, false),
        Optional(CableInput::MotorStartKva, 26, u"최대M기동용량", S::NonNegative, true),
        Optional(CableInput::MotorStartTime, 27, u"최대M기동시간", S::NonNegative, true, u"s"),
        Number(CableInput::Length, 30, u"거리"),
        Choice(CableInput::Method, 33, u"공사방법", CableInstallationMethods()),
        // Empty: a single cable.
        Optional(CableInput::Parallel, 44, u"병렬도체수", S::Positive, false),
        // Empty or "-": no fault current given; 0 none.
        Optional(CableInput::IsMin, 51, u"ISMIN[kA]", S::NonNegative, true, u"kA"),
        Choice(CableInput::Maker, 71, u"메이커", CableMakerCodes()),
        Optional(CableInput::IsMax, 103, u"ISMAX[kA]", S::NonNegative, true, u"kA"),
        // An imported row has none yet: no conduit area, as before a type is chosen.
        Choice(CableInput::CableType, 105, u"CABLE TYPE", CableTypes(), E::NotGiven),
    };
    return table;
}

// The cell without the unit the column may be stored with ("10.00kA").
QStringView WithoutUnit(const CableInputColumn& c, const QString& text)
{
    QStringView t(text);
    if (c.unit) {
        t = t.trimmed();
        const QStringView unit(c.unit);
        if (t.endsWith(unit))
            t.chop(unit.size());
    }
    return t;
}

}  // namespace

const QStringList& CableLoadTypes()
{
    static const QStringList types = {"M", "L1", "L2", "L3", "L3P"};
    return types;
}

const QStringList& CableInstallationMethods()
{
    static const QStringList methods = {"A", "B", "D", "E"};
    return methods;
}

const QStringList& CableMakerCodes()
{
    static const QStringList codes = {"LSM", "LSS", "HG", "User"};
    return codes;
}

const QStringList& CableStartMethods()
{
    static const QStringList methods = {"DOL", "Y-D", "리액터", "S.S", "INV"};
    return methods;
}

const QStringList& CableTypes()
{
    static const QStringList types = {"FCV", "FR8"};
    return types;
}

std::span<const CableInputColumn> CableInputColumns()
{
    return Table();
}

const CableInputColumn& CableInputColumnOf(CableInput id)
{
    return Table()[std::size_t(id)];
}

QString CableInputCaption(int column)
{
    for (const CableInputColumn& c : Table())
        if (c.column == column)
            return QString::fromUtf16(c.caption);
    return QString();
}

CableInputValue ReadCableInput(const CableInputColumn& c, const QString& text)
{
    CableInputValue v;
    const bool open = IsOpenEntry(text) || (c.dashEmpty && text.trimmed() == QLatin1String("-"));
    if (open && c.empty == E::NotGiven)
        return v;
    v.given = true;
    switch (c.rule) {
    case R::Number:
        ReadNumberInput(WithoutUnit(c, text), c.sign, v);
        break;
    case R::Choice:
        ReadChoiceInput(text, c.choices, v);
        break;
    case R::Text:
        v.refused = open;
        v.text = text;
        break;
    }
    return v;
}

FedPanelReading ReadFedPanel(const QString& demand, const QString& kva, const QString& time,
                             const QString& method)
{
    FedPanelReading r;
    r.start = LargestMotorStartOf(kva, time, method);
    r.fed = r.start.kind != LargestMotorKind::None;
    r.kvaReadable = ReadMotorStartKva(kva, &r.kva);
    r.timeReadable = ReadMotorStartSeconds(time, &r.seconds);
    if (r.start.kind == LargestMotorKind::Unknown) {
        // Each figure of an unknown start that is unknown itself: the starting kVA (with the
        // method, which decides its inrush multiple) or the time.
        r.timeUnknown = !r.timeReadable;
        r.kvaUnknown = !r.kvaReadable || IsUnknownMotorText(method) || !r.timeUnknown;
    }
    // A panel without loads stores 0 and one never computed nothing; "-" and the mark of an
    // unknown figure are no figure.
    const CableInputValue z = ReadCableInput(CableInputColumnOf(CableInput::ExcludedKva), demand);
    r.demand = z.given ? z.number : std::optional<double>(0.0);
    r.refused = r.fed && (!r.demand || r.start.kind != LargestMotorKind::Known);
    return r;
}

bool CableRowInputs::refused(CableInput id) const
{
    const int column = CableInputColumnOf(id).column;
    return std::find(refusedColumns.begin(), refusedColumns.end(), column) != refusedColumns.end();
}

CableRowInputs ReadCableRowInputs(const CableRow& row)
{
    CableRowInputs r;
    for (const CableInputColumn& c : Table())
        r.values[std::size_t(c.id)] = ReadCableInput(c, row[std::size_t(c.column)]);
    const auto value = [&r](CableInput id) -> const CableInputValue& { return r[id]; };
    const auto refuse = [&r](CableInput id) {
        r.refusedColumns.push_back(CableInputColumnOf(id).column);
    };
    const auto refuseIf = [&](CableInput id) {
        if (value(id).refused)
            refuse(id);
    };

    refuseIf(CableInput::LoadType);
    // A kW given decides the row (a motor's also its motor data); neither given is no load.
    const CableInputValue& kw = value(CableInput::Kw);
    if (kw.given) {
        if (kw.refused)
            refuse(CableInput::Kw);
    } else if (!value(CableInput::Kva).number) {
        refuse(CableInput::Kva);
    }
    refuseIf(CableInput::Phases);
    refuseIf(CableInput::Wires);
    refuseIf(CableInput::Voltage);
    // The starting method of a motor given in kW: its motor data are found by it.
    const bool motorByKw = row[4] == QLatin1String("M") && kw.number;
    if (motorByKw)
        refuseIf(CableInput::StartMethod);
    refuseIf(CableInput::DemandFactor);
    r.panel = ReadFedPanel(row[25], row[26], row[27], row[28]);
    if (r.panel.refused) {
        const std::size_t before = r.refusedColumns.size();
        if (!r.panel.demand)
            refuse(CableInput::ExcludedKva);
        if (r.panel.kvaUnknown)
            refuse(CableInput::MotorStartKva);
        if (r.panel.timeUnknown)
            refuse(CableInput::MotorStartTime);
        if (r.refusedColumns.size() == before)
            refuse(CableInput::MotorStartKva);
    }
    // Without a length there are no drops; the screen never stores a row without one.
    refuseIf(CableInput::Length);
    refuseIf(CableInput::Method);
    refuseIf(CableInput::Parallel);
    refuseIf(CableInput::IsMin);
    refuseIf(CableInput::Maker);
    refuseIf(CableInput::IsMax);
    refuseIf(CableInput::CableType);
    return r;
}

namespace {

QString Caption(CableInput id)
{
    return QString::fromUtf16(CableInputColumnOf(id).caption);
}

CableInputValue ReadOf(const CableRow& row, CableInput id)
{
    const CableInputColumn& c = CableInputColumnOf(id);
    return ReadCableInput(c, row[std::size_t(c.column)]);
}

}  // namespace

QString CableCapacityRefusal(const CableRow& row)
{
    const bool kw = ReadOf(row, CableInput::Kw).given;
    const bool kva = ReadOf(row, CableInput::Kva).given;
    if (kw && kva)
        return QStringLiteral("용량 값을 하나만 지정해 주세요!!!");
    if (!kw && !kva)
        return QStringLiteral("용량 값을 하나를 지정해 주세요!!!");
    return QString();
}

QString CableQuantityRefusal(const CableRow& row, bool mccPanel)
{
    const bool byKw = ReadOf(row, CableInput::Kw).given;
    // A largest motor with a starting kVA starts for a time: one must be given.
    const bool started = mccPanel && ReadOf(row, CableInput::MotorStartKva).number.has_value();
    struct Field
    {
        CableInput id;
        bool counts;
        bool required;  // also where its column takes an empty cell
    };
    const Field fields[] = {
        {byKw ? CableInput::Kw : CableInput::Kva, true, true},
        {CableInput::Phases, true, false},
        {CableInput::Wires, true, false},
        {CableInput::Voltage, true, false},
        {CableInput::DemandFactor, true, false},
        {CableInput::Length, true, false},
        {CableInput::Parallel, true, false},
        {CableInput::IsMin, true, false},
        {CableInput::IsMax, true, false},
        {CableInput::ExcludedKva, mccPanel, false},
        {CableInput::MotorStartKva, mccPanel, false},
        {CableInput::MotorStartTime, mccPanel, started},
    };
    for (const Field& f : fields) {
        if (!f.counts)
            continue;
        const CableInputValue v = ReadOf(row, f.id);
        if (v.refused || (f.required && !v.given))
            return QuantityRefusal(Caption(f.id), CableInputColumnOf(f.id).sign);
    }
    return QString();
}

QString CableChoiceRefusal(const CableRow& row)
{
    const bool motorByKw = row[4] == QLatin1String("M") && ReadOf(row, CableInput::Kw).given;
    for (CableInput id : {CableInput::LoadType, CableInput::StartMethod, CableInput::Method,
                          CableInput::Maker, CableInput::CableType}) {
        if (id == CableInput::StartMethod && !motorByKw)
            continue;
        const CableInputValue v = ReadOf(row, id);
        if (v.refused || (id == CableInput::CableType && !v.given))
            return ChoiceRefusal(Caption(id), *CableInputColumnOf(id).choices);
    }
    return QString();
}

QString CableFormRefusal(const CableRow& row, bool mccPanel)
{
    for (const QString& refusal :
         {CableCapacityRefusal(row), CableQuantityRefusal(row, mccPanel), CableChoiceRefusal(row)})
        if (!refusal.isEmpty())
            return refusal;
    return QString();
}
