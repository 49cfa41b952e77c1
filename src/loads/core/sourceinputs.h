#pragma once
// Every stored input column of a transformer's and the generator's load rows described once by
// its column rule: its workbook column, its caption (the list header the warnings name a cell
// by, and the form label where the load form types it), its rule - a number of its sign; a
// stored load figure is one of at least 0, stored with an "m" the reader takes off - and
// whether an empty cell means "not given" or "unknown". The capacity sums read their rows
// through here, the warning lists name the cells this reader refused and the load forms check
// by the same rules, so none of them can disagree with another.
#include "app/core/columnrule.h"
#include "app/core/quantity.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/transformersizing.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

// ---- Transformer load rows ----
enum class TransformerInput { ConnectedVA, DemandPct, DemandVA, Count };
const ColumnRule& TransformerInputColumnOf(TransformerInput id);

// A stored row as the totals read it: its connected and demand loads and the columns refused,
// in column order. The demand percentage is the form's; the row stores its demand beside it.
struct TransformerRowInputs
{
    std::array<InputValue, std::size_t(TransformerInput::Count)> values;
    std::vector<int> refusedColumns;

    const InputValue& operator[](TransformerInput id) const { return values[std::size_t(id)]; }
    // A row whose connected load is refused has no demand to count either.
    double connectedVA() const;
    double demandVA() const;
};
TransformerRowInputs ReadTransformerRowInputs(const TransformerLoadRowT& row);

// ---- Generator load rows ----
enum class GeneratorInput { Kw, Kva, OutagePct, OutageKw, OutageKva, FirePct, FireKw, FireKva, Count };
const ColumnRule& GeneratorInputColumnOf(GeneratorInput id);

// The three columns of a case: its demand factor and its demands in kW and kVA.
struct GeneratorCaseColumns
{
    GeneratorInput pct, kw, kva;
};
inline constexpr GeneratorCaseColumns kGeneratorOutageColumns{GeneratorInput::OutagePct, GeneratorInput::OutageKw,
                                                              GeneratorInput::OutageKva};
inline constexpr GeneratorCaseColumns kGeneratorFireColumns{GeneratorInput::FirePct, GeneratorInput::FireKw,
                                                            GeneratorInput::FireKva};

// A stored row as a case reads it. A row given a demand factor counts in that case: its factor
// must be taken, its capacity (one of kW and kVA given, or both: a motor-control-centre row
// brought in with both gives its kW demand from its kW and its kVA demand from its kVA, which
// the capacity pair of the form refuses only when the row is changed) a number above 0, and
// each demand it stores a load figure; the row's capacity is refused by its kW cell when neither
// is given. A row without a demand factor is left out of the case, but a demand stored there is
// summed as it stands, and one that is no number is refused. The refused columns of both cases,
// each once, in column order.
struct GeneratorRowInputs
{
    std::array<InputValue, std::size_t(GeneratorInput::Count)> values;
    bool capacityRefused = false;
    // Per demand column: what the case sums there is unknown. A row's known demand counts as
    // its value, or nothing when not given.
    std::array<bool, std::size_t(GeneratorInput::Count)> unknown{};
    std::vector<int> refusedColumns;

    const InputValue& operator[](GeneratorInput id) const { return values[std::size_t(id)]; }
};
GeneratorRowInputs ReadGeneratorRowInputs(const GeneratorLoadRowT& row);

// The caption of a described column of either list ("" for none).
QString TransformerInputCaption(int column);
QString GeneratorInputCaption(int column);
