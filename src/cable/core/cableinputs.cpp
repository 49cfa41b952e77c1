#include "cable/core/cableinputs.h"

#include "app/core/choicelists.h"

#include <algorithm>

namespace {

using Rule = ColumnRule;
using S = QuantitySign;

// A number whose empty cell is not given.
Rule Optional(int column, const char16_t* caption, S sign)
{
    return Rule::Number(column, caption, sign).emptyNotGiven();
}

const std::vector<Rule>& Table()
{
    static const std::vector<Rule> table = {
        Rule::Choice(4, u"부하종류", LoadKindChoices()),
        Optional(5, u"용량 kW", S::Positive),
        Optional(6, u"용량 kVA", S::Positive),
        Rule::Count(8, u"상"),
        Rule::Count(9, u"선"),
        Rule::Number(10, u"전압"),
        // Any text: the form's list, or one typed in (a lift drive).
        Rule::Text(14, u"기동방식", &StartMethodChoices()),
        // Empty or "-": a demand of 1.
        Optional(23, u"수용률", S::Positive).dashEmpty(),
        // A fed panel's: empty counts 0; a "-" starting kVA is a panel without a motor.
        Optional(25, u"최대부하 제외용량", S::NonNegative),
        Optional(26, u"최대M기동용량", S::NonNegative).dashEmpty(),
        Optional(27, u"최대M기동시간", S::NonNegative).dashEmpty().withUnit(u"s"),
        Rule::Number(30, u"거리"),
        Rule::Choice(33, u"공사방법", InstallationMethodChoices()),
        // Empty: a single cable.
        Rule::Count(44, u"병렬도체수").emptyNotGiven(),
        // Empty or "-": no fault current given; 0 none.
        Optional(51, u"ISMIN[kA]", S::NonNegative).dashEmpty().withUnit(u"kA"),
        Rule::Choice(71, u"메이커", MakerCodeChoices()),
        Optional(103, u"ISMAX[kA]", S::NonNegative).dashEmpty().withUnit(u"kA"),
        // The conduit rests on it: an empty one (an imported row before the form sizes it) is
        // unknown, never the smallest conduit.
        Rule::Choice(105, u"CABLE TYPE", CableTypeChoices()),
    };
    return table;
}

// The manual entries, in CableManualEntry order: a size may carry its "㎟" and the frame its
// "AF"; "-" or empty is no entry.
const std::vector<Rule>& ManualTable()
{
    const auto entry = [](int column, const char16_t* caption, const char16_t* unit) {
        Rule r = Rule::Number(column, caption).emptyNotGiven().dashEmpty();
        return unit ? r.withUnit(unit) : r;
    };
    static const std::vector<Rule> table = {
        entry(45, u"SB", u"㎟"),     entry(47, u"SCB", u"㎟"),   entry(50, u"SVD%", u"㎟"),
        entry(54, u"SSC", u"㎟"),    entry(57, u"SMSVD%", u"㎟"), entry(59, u"SMSTh", u"㎟"),
        entry(97, u"AF", u"AF"),    entry(98, u"AT", nullptr),
    };
    return table;
}

}  // namespace

std::span<const ColumnRule> CableInputColumns()
{
    return Table();
}

const ColumnRule& CableInputColumnOf(CableInput id)
{
    return Table()[std::size_t(id)];
}

QString CableInputCaption(int column)
{
    return ColumnCaption(Table(), column);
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
    const InputValue z = ReadColumn(CableInputColumnOf(CableInput::ExcludedKva), demand);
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
    for (std::size_t i = 0; i < r.values.size(); ++i)
        r.values[i] = ReadColumn(Table()[i], row[std::size_t(Table()[i].column)]);
    const auto value = [&r](CableInput id) -> const InputValue& { return r[id]; };
    const auto refuse = [&r](CableInput id) {
        r.refusedColumns.push_back(CableInputColumnOf(id).column);
    };
    const auto refuseIf = [&](CableInput id) {
        if (value(id).refused)
            refuse(id);
    };

    refuseIf(CableInput::LoadType);
    // The capacity pair: a kW given decides the row (a motor's also its motor data); neither
    // given is no load; both given a load nobody can tell, so neither figure is read.
    const CapacityReading load = ReadCapacityPair(value(CableInput::Kw), value(CableInput::Kva));
    if (load.kwRefused && load.kvaRefused) {
        for (CableInput id : {CableInput::Kw, CableInput::Kva}) {
            r.values[std::size_t(id)].refused = true;
            r.values[std::size_t(id)].number.reset();
        }
    }
    if (load.kwRefused)
        refuse(CableInput::Kw);
    if (load.kvaRefused)
        refuse(CableInput::Kva);
    const InputValue& kw = value(CableInput::Kw);
    refuseIf(CableInput::Phases);
    refuseIf(CableInput::Wires);
    refuseIf(CableInput::Voltage);
    // The starting method of a motor given in kW: its motor data are found by it.
    const bool motorByKw = IsStoredKey(row[4], QLatin1String("M")) && kw.number;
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

QString CableStartMethodOf(const QString& stored)
{
    return ColumnPlainText(CableInputColumnOf(CableInput::StartMethod), stored).toString();
}

namespace {

InputValue ReadOf(const CableRow& row, CableInput id)
{
    const ColumnRule& c = CableInputColumnOf(id);
    return ReadColumn(c, row[std::size_t(c.column)]);
}

}  // namespace

QString CableCapacityRefusal(const CableRow& row)
{
    return CapacityPairRefusal(ReadOf(row, CableInput::Kw), ReadOf(row, CableInput::Kva));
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
        const InputValue v = ReadOf(row, f.id);
        if (v.refused || (f.required && !v.given))
            return ColumnRuleMessage(CableInputColumnOf(f.id));
    }
    return QString();
}

QString CableChoiceRefusal(const CableRow& row)
{
    const bool motorByKw = IsStoredKey(row[4], QLatin1String("M")) && ReadOf(row, CableInput::Kw).given;
    for (CableInput id : {CableInput::LoadType, CableInput::StartMethod, CableInput::Method,
                          CableInput::Maker, CableInput::CableType}) {
        if (id == CableInput::StartMethod && !motorByKw)
            continue;
        if (ReadOf(row, id).refused)
            return ColumnRuleMessage(CableInputColumnOf(id));
    }
    return QString();
}

const ColumnRule& CableManualColumnOf(CableManualEntry id)
{
    return ManualTable()[std::size_t(id)];
}

InputValue ReadCableManual(const CableRow& row, CableManualEntry id)
{
    const ColumnRule& c = CableManualColumnOf(id);
    return ReadColumn(c, row[std::size_t(c.column)]);
}

QString CableManualRefusal(const CableRow& row)
{
    for (std::size_t i = 0; i < ManualTable().size(); ++i)
        if (ReadCableManual(row, CableManualEntry(i)).refused)
            return ColumnRuleMessage(ManualTable()[i]);
    return QString();
}
