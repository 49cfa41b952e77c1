#pragma once
// The typed design inputs of the grounding section of the project file, each described once
// by the rule the design conditions use. The calculation reads them through here, the warning
// list says the ones it could not read from here and the screen checks its save by the same
// rule. A 0 where a figure above 0 is needed is the blank form's entry: it gives no figure
// but is no unreadable text (the blank project says nothing).
//
// The design choices (combos) are described here too: a stored position is a whole number
// inside its list, and the material list is as long as the library's material table. Any
// other position is no choice: what rests on it is "-" and the warning list says it.
#include "app/core/sevrin.h"
#include "grounding/core/groundingdesign.h"
#include "loads/core/conditiontable.h"

#include <QString>

#include <optional>
#include <span>

using GroundingInputs = std::array<QString, 28>;

struct GroundingInput : ProjectInput
{
    int index = 0;  // into GroundingConditionInput
};

// Every numeric design input, in key order (the rod diameter is a designation, no number).
std::span<const GroundingInput> GroundingInputTable();
// The input of index i, or nullptr for the rod diameter.
const GroundingInput* GroundingInputOf(int index);

// What the rod count says, read by its rule: no rods (empty or 0), a count of rods (a whole
// number from 1), or unknown (a count the rule refuses: whether there are rods, and how many,
// nobody can tell).
enum class GroundingRods { None, Counted, Unknown };
GroundingRods GroundingRodsOf(const GroundingInputs& t);
// Whether there may be rods: counted or unknown. What rods need (a rod length, a designation
// the rod table holds) is needed then.
bool GroundingRodsCounted(const GroundingInputs& t);

// The rod designation as typed, without the blanks around it. A row of the rod table holds it
// when the row's designation contains it (an empty text is in every one).
QString GroundingRodText(const GroundingInputs& t);
bool GroundingRodHolds(const QString& designation, const QString& rodText);
// Whether rods are counted and no row of the rod table holds the typed designation: the rods'
// diameter and length are unknown.
bool GroundingRodRefused(const GroundingInputs& t, const GroundingLibBlockT& lib);
// The design-inputs page's name of the rod designation, and its key.
QString GroundingRodCaption();
QString GroundingRodKey();

// Whether the calculation needs the input with these texts: a rod length only with rods
// counted, a layer's resistivity only with a thickness above 0.
bool GroundingInputApplies(const GroundingInputs& t, int index);

// The text of input i read by its rule: the value, or none.
std::optional<double> GroundingInputValue(const GroundingInputs& t, int index);
double GroundingInputOr(const GroundingInputs& t, int index);

// Whether the stored text is one the calculation needs and cannot read (a blank 0 is not).
bool GroundingInputRefused(const GroundingInputs& t, int index);

// The screen's check of the typed texts: empty when every needed input reads, else the
// refusal naming the first field that does not; with the library, also a rod designation that
// no rod of its table holds while rods are counted.
QString GroundingInputsRefusal(const GroundingInputs& t, const GroundingLibBlockT* lib = nullptr);

// The design choices, in key order.
enum class GroundingChoiceId {
    FinalSize,   // the final conductor size (conductor-size page)
    SystemKind,  // the kind of grounding system
    Material,    // the conductor material, a row of the library's material table
    GridShape,   // the grid shape, which of nb, nc and nd enter n
};

struct GroundingChoice : ProjectInput
{
    GroundingChoiceId id{};
    int listed = 0;  // options in the list; 0: one per row of the library's material table
};

std::span<const GroundingChoice> GroundingChoiceTable();
const GroundingChoice& GroundingChoiceOf(GroundingChoiceId id);

// The options the choice's list holds with this library.
int GroundingChoiceCount(const GroundingChoice& c, const GroundingLibBlockT& lib);
// The position the block holds for the choice, as stored.
int& GroundingChoiceStored(GroundingDesignBlockT& b, GroundingChoiceId id);
int GroundingChoiceStored(const GroundingDesignBlockT& b, GroundingChoiceId id);
// The position read by its rule: inside its list, or none (unknown).
std::optional<int> GroundingChoiceIndex(const GroundingDesignBlockT& b, const GroundingLibBlockT& lib,
                                        GroundingChoiceId id);
