#include "loads/core/sourceinputs.h"

#include <algorithm>

namespace {

using R = SourceInputColumn::Rule;
using E = SourceInputColumn::Empty;
using Sign = QuantitySign;

const std::vector<SourceInputColumn>& TransformerTable()
{
    // A typed row always stores both loads; an empty or "-" cell is a panel or board brought
    // in without one, or a hand edit: unknown, never nothing.
    static const std::vector<SourceInputColumn> table = {
        {trcol::kConnectedVA, u"연결부하[VA]", u"연결부하 [VA]", R::Load},
        {trcol::kDemandPct, u"수용률[%]", u"수용률 [%]", R::Number},
        {trcol::kDemandVA, u"수용부하[VA]", nullptr, R::Load},
    };
    return table;
}

const std::vector<SourceInputColumn>& GeneratorTable()
{
    static const std::vector<SourceInputColumn> table = [] {
        const auto capacity = [](int col, const char16_t* caption) {
            return SourceInputColumn{col, caption, caption, R::Number, Sign::Positive, E::NotGiven};
        };
        const auto factor = [](int col, const char16_t* caption) {
            return SourceInputColumn{col, caption, caption, R::Number, Sign::NonNegative, E::NotGiven};
        };
        const auto demand = [](int col, const char16_t* caption) {
            return SourceInputColumn{col, caption, nullptr, R::Load, Sign::NonNegative, E::NotGiven, true};
        };
        using namespace gencol;
        return std::vector<SourceInputColumn>{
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

QString CaptionIn(const std::vector<SourceInputColumn>& table, int column)
{
    for (const SourceInputColumn& c : table)
        if (c.column == column)
            return QString::fromUtf16(c.caption);
    return QString();
}

bool NotGiven(const SourceInputColumn& c, const QString& text)
{
    return c.empty == E::NotGiven && (IsOpenEntry(text) || (c.dashEmpty && text == QLatin1String("-")));
}

}  // namespace

SourceInputValue ReadSourceInput(const SourceInputColumn& c, const QString& text)
{
    SourceInputValue v;
    if (NotGiven(c, text))
        return v;
    v.given = true;
    if (c.rule == R::Number) {
        ReadNumberInput(text, c.sign, v);
    } else if (!text.isEmpty() && text != QLatin1String("-")) {
        QString plain = text;
        plain.remove(QLatin1Char('m'));
        ReadNumberInput(plain, c.sign, v);
    } else {
        v.refused = true;
    }
    return v;
}

std::optional<double> ReadTypedSourceInput(const SourceInputColumn& c, const QString& text)
{
    double d = 0.0;
    if (NotGiven(c, text) || !ReadQuantity(text, c.sign, &d))
        return std::nullopt;
    return d;
}

QString CheckSourceInputField(const SourceInputColumn& c, const QString& text)
{
    if (NotGiven(c, text) || ReadTypedSourceInput(c, text))
        return QString();
    return QuantityRefusal(QString::fromUtf16(c.formCaption ? c.formCaption : c.caption), c.sign);
}

std::span<const SourceInputColumn> TransformerInputColumns()
{
    return TransformerTable();
}

const SourceInputColumn& TransformerInputColumnOf(TransformerInput id)
{
    return TransformerTable()[std::size_t(id)];
}

double TransformerRowInputs::connectedVA() const
{
    const SourceInputValue& v = (*this)[TransformerInput::ConnectedVA];
    return v.number ? *v.number : NO_VALUE;
}

double TransformerRowInputs::demandVA() const
{
    const SourceInputValue& v = (*this)[TransformerInput::DemandVA];
    return v.number && (*this)[TransformerInput::ConnectedVA].number ? *v.number : NO_VALUE;
}

TransformerRowInputs ReadTransformerRowInputs(const TransformerLoadRowT& row)
{
    // The stored demand percentage is only the form's: the row's demand is stored beside it.
    TransformerRowInputs r;
    for (TransformerInput id : {TransformerInput::ConnectedVA, TransformerInput::DemandVA}) {
        const SourceInputColumn& c = TransformerInputColumnOf(id);
        SourceInputValue& v = r.values[std::size_t(id)];
        v = ReadSourceInput(c, row[std::size_t(c.column)]);
        if (v.refused)
            r.refusedColumns.push_back(c.column);
    }
    return r;
}

std::span<const SourceInputColumn> GeneratorInputColumns()
{
    return GeneratorTable();
}

const SourceInputColumn& GeneratorInputColumnOf(GeneratorInput id)
{
    return GeneratorTable()[std::size_t(id)];
}

GeneratorRowInputs ReadGeneratorRowInputs(const GeneratorLoadRowT& row)
{
    GeneratorRowInputs r;
    for (std::size_t i = 0; i < r.values.size(); ++i) {
        const SourceInputColumn& c = GeneratorTable()[i];
        r.values[i] = ReadSourceInput(c, row[std::size_t(c.column)]);
    }
    const auto& in = r.values;
    const SourceInputValue& kw = in[std::size_t(GeneratorInput::Kw)];
    const SourceInputValue& kva = in[std::size_t(GeneratorInput::Kva)];
    r.capacityRefused = (!kw.given && !kva.given) || kw.refused || kva.refused;

    std::vector<int> cells;
    const auto refuse = [&](GeneratorInput id) { cells.push_back(GeneratorInputColumnOf(id).column); };
    for (const GeneratorCaseColumns& cs : {kGeneratorOutageColumns, kGeneratorFireColumns}) {
        const SourceInputValue& pct = in[std::size_t(cs.pct)];
        for (GeneratorInput d : {cs.kw, cs.kva}) {
            const SourceInputValue& demand = in[std::size_t(d)];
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
    return CaptionIn(TransformerTable(), column);
}

QString GeneratorInputCaption(int column)
{
    return CaptionIn(GeneratorTable(), column);
}
