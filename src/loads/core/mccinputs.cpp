/*
 * Builds the column rules of an MCC load row's stored inputs as one table indexed by MccInput,
 * plus variant rules for rows that are, or may be, a fed panel's. MccRowRules decides once per row
 * which set applies. ReadMccRowInputs reads every input through it in column order and collects
 * the refused columns. ReadMccLinkedLoad reads the input load and demand that a fed panel's row
 * carries. The table's order must match MccInput's, since MccInputColumnOf indexes it by the
 * enum's value.
 */
#include "loads/core/mccinputs.h"

#include "app/core/choicelists.h"

#include <algorithm>

namespace {

using Rule = ColumnRule;

// A capacity: above 0; an empty cell is not given (the other capacity may be).
Rule Capacity(int column, const char16_t* caption)
{
    // Empty is not given rather than refused, so a row may give kW alone or kVA alone;
    // ReadCapacityPair then judges the pair.
    return Rule::Number(column, caption).emptyNotGiven();
}

const std::vector<Rule>& Table()
{
    // Entries follow MccInput's order from Kind to DemandFactor; inserting or reordering one
    // shifts every lookup by enum value.
    static const std::vector<Rule> table = {
        Rule::Choice(MccCol::Kind, u"부하종류", LoadKindChoices()),
        Capacity(MccCol::Kw, u"용량[kW]"),
        Capacity(MccCol::Kva, u"용량[kVA]"),
        Rule::Choice(MccCol::Spare, u"예비부하", FlagChoices()),
        Rule::Choice(MccCol::Phases, u"전원방식", LoadPhaseChoices()),
        // Any text: a motor's is checked by the motor library lookup, and no figure of another
        // load rests on it.
        Rule::Text(MccCol::StartMethod, u"기동방식").emptyNotGiven(),
        // 0 keeps a load listed without demand.
        Rule::Number(MccCol::DemandFactor, u"수용률", QuantitySign::NonNegative),
    };
    return table;
}

bool IsMccLinkedInput(const QString& kind, const QString& number)
{
    // A row is linked only when its kind is "L3P" and its equipment number is "-", both compared
    // as stored keys.
    return IsStoredKey(kind, QLatin1String("L3P")) && IsStoredKey(number, QLatin1String("-"));
}

// A row numbered "-" whose kind is none of the choices: a fed panel's row whose kind was edited.
bool MayBeEditedLinkedInput(const QString& kind, const QString& number)
{
    // The kind is tested by the ordinary rule; a row numbered other than "-" is never taken for an
    // edited fed panel's row.
    return IsStoredKey(number, QLatin1String("-")) && ReadColumn(MccInputColumnOf(MccInput::Kind), kind).refused;
}

const ColumnRule& RowInputColumnOf(bool mayBeLinked, MccInput id)
{
    return mayBeLinked ? MccLinkedInputColumnOf(id) : MccInputColumnOf(id);
}

}  // namespace

bool IsMccLinkedRow(const MccLoadRow& row)
{
    return IsMccLinkedInput(row[MccCol::Kind], row[MccCol::Number]);
}

bool MayBeMccLinkedInput(const QString& kind, const QString& number)
{
    return IsMccLinkedInput(kind, number) || MayBeEditedLinkedInput(kind, number);
}

bool MayBeMccLinkedRow(const MccLoadRow& row)
{
    return MayBeMccLinkedInput(row[MccCol::Kind], row[MccCol::Number]);
}

const ColumnRule& MccInputColumnOf(MccInput id)
{
    return Table()[std::size_t(id)];
}

const ColumnRule& MccLinkedInputColumnOf(MccInput id)
{
    // A fed panel's kVA may be 0 and an empty one means no result yet; its spare flag reuses the
    // ordinary choice rule with empty not given. Both are built once, on first call.
    static const Rule kva = Rule::Number(MccCol::Kva, u"용량[kVA]", QuantitySign::NonNegative).emptyNotGiven();
    static const Rule spare = MccInputColumnOf(MccInput::Spare).emptyNotGiven();
    if (id == MccInput::Kva)
        return kva;
    if (id == MccInput::Spare)
        return spare;
    return MccInputColumnOf(id);
}

const ColumnRule& MccInputColumnFor(const QString& kind, const QString& number, MccInput id)
{
    return RowInputColumnOf(MayBeMccLinkedInput(kind, number), id);
}

const ColumnRule& MccRowInputColumnOf(const MccLoadRow& row, MccInput id)
{
    return MccRowRules(row).column(id);
}

InputValue ReadMccCell(const MccLoadRow& row, MccInput id)
{
    return MccRowRules(row).read(id);
}

MccRowRules::MccRowRules(const MccLoadRow& row)
    : m_row(row),
      m_linked(IsMccLinkedRow(row)),
      m_mayBeLinked(m_linked || MayBeEditedLinkedInput(row[MccCol::Kind], row[MccCol::Number]))
{
}

const ColumnRule& MccRowRules::column(MccInput id) const
{
    // The rules are picked by m_mayBeLinked, not m_linked, so a row with an edited kind is read
    // like a fed panel's.
    return RowInputColumnOf(m_mayBeLinked, id);
}

InputValue MccRowRules::read(MccInput id) const
{
    const ColumnRule& c = column(id);
    // Each rule carries its own column, so the cell is picked through the rule rather than through
    // the id.
    return ReadColumn(c, m_row[std::size_t(c.column)]);
}

bool MccStartMethodRefused(const QString& kind, const QString& method)
{
    if (IsStoredKey(kind, QLatin1String("M")))
        return false;
    const ColumnRule& c = MccInputColumnOf(MccInput::StartMethod);
    // For kinds other than "M", a given method other than "-" is refused, while an empty or blank
    // cell is not given and passes.
    return ReadColumn(c, method).given && ColumnPlainText(c, method) != u"-";
}

QString MccStartMethodOf(const QString& stored)
{
    return ReadColumn(MccInputColumnOf(MccInput::StartMethod), stored).text;
}

bool MccRowInputs::refused(MccInput id) const
{
    const int column = MccInputColumnOf(id).column;
    // refusedColumns holds workbook columns, so the id is mapped to its column before the search.
    return std::find(refusedColumns.begin(), refusedColumns.end(), column) != refusedColumns.end();
}

MccRowInputs ReadMccRowInputs(const MccLoadRow& row)
{
    MccRowInputs r;
    const MccRowRules rules(row);
    r.linked = rules.linked();
    r.mayBeLinked = rules.mayBeLinked();
    const auto read = [&](MccInput id) {
        r.values[std::size_t(id)] = rules.read(id);
        return r.values[std::size_t(id)];
    };
    const auto refuse = [&](MccInput id) { r.refusedColumns.push_back(MccInputColumnOf(id).column); };

    if (r.mayBeLinked) {
        // Its kVA and spare flag only: the other inputs are the import's own. A kind refused
        // is said first, in column order.
        if (!r.linked && read(MccInput::Kind).refused)
            refuse(MccInput::Kind);
        r.loadRefused = read(MccInput::Kva).refused;
        if (r.loadRefused)
            refuse(MccInput::Kva);
        if (read(MccInput::Spare).refused)
            refuse(MccInput::Spare);
        return r;
    }
    // Read in column order, so the refusals come in the order of the sheet.
    const bool kind = read(MccInput::Kind).refused;
    const InputValue kw = read(MccInput::Kw);
    const InputValue kva = read(MccInput::Kva);
    const bool spare = read(MccInput::Spare).refused;
    const bool phases = read(MccInput::Phases).refused;
    // The method is read only to keep its value; its rule takes any text, so refusal is decided by
    // MccStartMethodRefused.
    read(MccInput::StartMethod);
    // A kind none of the choices might be a motor's: its method is no more to blame than it.
    const bool method = !kind && MccStartMethodRefused(row[MccCol::Kind], row[MccCol::StartMethod]);
    const bool demand = read(MccInput::DemandFactor).refused;

    // Refusals are pushed after all the reads, still in column order; kW and kVA are judged as a
    // pair, so giving both refuses both.
    if (kind)
        refuse(MccInput::Kind);
    const CapacityReading load = ReadCapacityPair(kw, kva);
    r.loadRefused = load.refused;
    if (load.kwRefused)
        refuse(MccInput::Kw);
    if (load.kvaRefused)
        refuse(MccInput::Kva);
    if (spare)
        refuse(MccInput::Spare);
    if (phases)
        refuse(MccInput::Phases);
    if (method)
        refuse(MccInput::StartMethod);
    if (demand)
        refuse(MccInput::DemandFactor);
    return r;
}

const ColumnRule& MccInputKvaColumn()
{
    static const Rule rule = Rule::Number(MccCol::InputKva, u"입력부하[kVA]", QuantitySign::NonNegative);
    return rule;
}

const ColumnRule& MccDemandKvaColumn()
{
    static const Rule rule = Rule::Number(MccCol::DemandKva, u"수용부하[kVA]", QuantitySign::NonNegative);
    return rule;
}

MccLinkedLoad ReadMccLinkedLoad(const MccLoadRow& row)
{
    using namespace MccCol;
    MccLinkedLoad r;
    // Whether the row carries a load comes from its kVA by the fed-panel rule; when it carries
    // none, an empty input load reads as 0.
    const bool carries = ReadColumn(MccLinkedInputColumnOf(MccInput::Kva), row[Kva]).given;
    const ColumnRule& connected = MccInputKvaColumn();
    r.connected = ReadColumn(carries ? connected : connected.emptyReads(0.0), row[InputKva]);
    if (r.connected.refused)
        r.refusedColumns.push_back(InputKva);
    const bool noLines = IsOpenEntry(row[L1]) && IsOpenEntry(row[L2]) && IsOpenEntry(row[L3]);
    // With an empty demand, and either all three lines open or no load carried, the demand copies
    // the input load, so a bad input load is refused once, not twice.
    if (IsOpenEntry(row[DemandKva]) && (noLines || !carries)) {
        r.demand = r.connected;  // said once, by its own cell
        return r;
    }
    // An empty demand under a carried load with lines present reaches here and is refused by the
    // ordinary rule, never taken as 0.
    r.demand = ReadColumn(MccDemandKvaColumn(), row[DemandKva]);
    if (r.demand.refused)
        r.refusedColumns.push_back(DemandKva);
    return r;
}

QString MccInputCaption(int column)
{
    return ColumnCaption(Table(), column);
}

const ColumnRule& MccPanelVoltageColumn()
{
    // The voltage is read from column 0 by the same default number rule the capacities use.
    static const Rule voltage = Rule::Number(0, u"전압[kV]");
    return voltage;
}
