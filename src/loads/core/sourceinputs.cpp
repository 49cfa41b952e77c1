/*
 * Holds one static table of column rules for transformer load rows and one for generator load
 * rows, each indexed by its input enum, and reads stored rows through them. A transformer row
 * reads only its connected and demand loads and keeps the columns those reads refused. A generator
 * row reads all eight columns, then works out for each case which demands are unknown and which
 * cells to name, giving a sorted list with each column once. Caption lookups search the same
 * tables, so the readers, the captions and the form checks share one rule per column. Each table
 * is built on first use and kept.
 */
#include "loads/core/sourceinputs.h"

#include <algorithm>

namespace {

using Rule = ColumnRule;
using Sign = QuantitySign;

// A stored load figure: at least 0, stored with an "m" after it.
Rule Load(int column, const char16_t* caption)
{
    return Rule::Number(column, caption, Sign::NonNegative).withUnit(u"m");
}

// Entries are looked up by TransformerInput value, so their order must stay ConnectedVA,
// DemandPct, DemandVA.
const std::vector<Rule>& TransformerTable()
{
    // A typed row always stores both loads; an empty or "-" cell is a panel or board brought
    // in without one, or a hand edit: unknown, never nothing.
    static const std::vector<Rule> table = {
        Load(trcol::kConnectedVA, u"연결부하[VA]").labelled(u"연결부하 [VA]"),
        Rule::Number(trcol::kDemandPct, u"수용률[%]", Sign::NonNegative).labelled(u"수용률 [%]"),
        Load(trcol::kDemandVA, u"수용부하[VA]"),
    };
    return table;
}

const std::vector<Rule>& GeneratorTable()
{
    // Entry order must follow the GeneratorInput enum (Kw through FireKva), because both the
    // lookup and the reader index this table by enum value.
    static const std::vector<Rule> table = [] {
        const auto capacity = [](int col, const char16_t* caption) {
            // Capacities pass no sign to Rule::Number, unlike the factors and demands.
            return Rule::Number(col, caption).emptyNotGiven();
        };
        const auto factor = [](int col, const char16_t* caption) {
            return Rule::Number(col, caption, Sign::NonNegative).emptyNotGiven();
        };
        const auto demand = [](int col, const char16_t* caption) {
            return Load(col, caption).emptyNotGiven().dashEmpty();
        };
        using namespace gencol;
        return std::vector<Rule>{
            capacity(kKw, u"용량[kW]"),
            capacity(kKva, u"용량[kVA]"),
            factor(kOutagePct, u"정전시 수용률[%]"),
            demand(kOutageKw, u"정전시 수용부하[kW]"),
            demand(kOutageKva, u"정전시 수용부하[kVA]"),
            factor(kFirePct, u"화재시 수용률[%]"),
            demand(kFireKw, u"화재시 수용부하[kW]"),
            demand(kFireKva, u"화재시 수용부하[kVA]"),
        };
    }();
    return table;
}

}  // namespace

const ColumnRule& TransformerInputColumnOf(TransformerInput id)
{
    return TransformerTable()[std::size_t(id)];
}

double TransformerRowInputs::connectedVA() const
{
    const InputValue& v = (*this)[TransformerInput::ConnectedVA];
    // A refused or empty cell has no number and yields NO_VALUE, which then spreads into every
    // total it is added to.
    return v.number ? *v.number : NO_VALUE;
}

double TransformerRowInputs::demandVA() const
{
    const InputValue& v = (*this)[TransformerInput::DemandVA];
    // A demand counts only when the connected load was also read: a row with connected "x" and
    // demand "500" gives NO_VALUE, not 500.
    return v.number && (*this)[TransformerInput::ConnectedVA].number ? *v.number : NO_VALUE;
}

TransformerRowInputs ReadTransformerRowInputs(const TransformerLoadRowT& row)
{
    // The stored demand percentage is only the form's: the row's demand is stored beside it.
    TransformerRowInputs r;
    // DemandPct is not read and keeps its default value, while the two refusals are pushed in this
    // loop's order.
    for (TransformerInput id : {TransformerInput::ConnectedVA, TransformerInput::DemandVA}) {
        const ColumnRule& c = TransformerInputColumnOf(id);
        InputValue& v = r.values[std::size_t(id)];
        v = ReadColumn(c, row[std::size_t(c.column)]);
        if (v.refused)
            r.refusedColumns.push_back(c.column);
    }
    return r;
}

const ColumnRule& GeneratorInputColumnOf(GeneratorInput id)
{
    return GeneratorTable()[std::size_t(id)];
}

GeneratorRowInputs ReadGeneratorRowInputs(const GeneratorLoadRowT& row)
{
    GeneratorRowInputs r;
    // The values array and the generator table both have Count (eight) entries, so each index
    // reads the rule of the same input.
    for (std::size_t i = 0; i < r.values.size(); ++i) {
        const ColumnRule& c = GeneratorTable()[i];
        r.values[i] = ReadColumn(c, row[std::size_t(c.column)]);
    }
    const auto& in = r.values;
    const InputValue& kw = in[std::size_t(GeneratorInput::Kw)];
    const InputValue& kva = in[std::size_t(GeneratorInput::Kva)];
    // Kw "50" with an empty Kva is accepted, but both empty, or either one refused, refuses the
    // capacity.
    r.capacityRefused = (!kw.given && !kva.given) || kw.refused || kva.refused;

    std::vector<int> cells;
    const auto refuse = [&](GeneratorInput id) { cells.push_back(GeneratorInputColumnOf(id).column); };
    for (const GeneratorCaseColumns& cs : {kGeneratorOutageColumns, kGeneratorFireColumns}) {
        const InputValue& pct = in[std::size_t(cs.pct)];
        for (GeneratorInput d : {cs.kw, cs.kva}) {
            const InputValue& demand = in[std::size_t(d)];
            // With a factor given, a demand is unknown if the factor or the capacity is refused or
            // the demand is missing or refused. Without a factor, only a refused demand is
            // unknown.
            r.unknown[std::size_t(d)] = pct.given ? pct.refused || r.capacityRefused || !demand.given || demand.refused
                                                  : demand.refused;
        }
        if (!pct.given) {
            // Left out of this case; a demand stored all the same is summed as it stands.
            for (GeneratorInput d : {cs.kw, cs.kva})
                if (in[std::size_t(d)].refused)
                    refuse(d);
            continue;
        }
        if (pct.refused) {
            refuse(cs.pct);
            continue;
        }
        if (r.capacityRefused) {
            // When neither capacity is given, the Kw cell is the one named.
            if (!kw.given && !kva.given)
                refuse(GeneratorInput::Kw);
            if (kw.refused)
                refuse(GeneratorInput::Kw);
            if (kva.refused)
                refuse(GeneratorInput::Kva);
            continue;
        }
        for (GeneratorInput d : {cs.kw, cs.kva})
            if (!in[std::size_t(d)].given || in[std::size_t(d)].refused)
                refuse(d);
    }
    // A capacity both cases need is said once.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    r.refusedColumns = std::move(cells);
    return r;
}

QString TransformerInputCaption(int column)
{
    // Searches the same rule table the reader uses, so a warning's caption always matches the
    // column's rule.
    return ColumnCaption(TransformerTable(), column);
}

QString GeneratorInputCaption(int column)
{
    return ColumnCaption(GeneratorTable(), column);
}
