#include "grounding/core/groundingrefused.h"

#include "grounding/core/groundinginputs.h"
#include "app/core/projectfile.h"
#include "app/core/refusedinput.h"

std::vector<GroundingRefusedInput> RefusedGroundingInputs(const GroundingDesignBlockT& b,
                                                          const GroundingLibBlockT& lib,
                                                          const CSevrinApp::StoredConditionKeysT* stored)
{
    std::vector<GroundingRefusedInput> out;
    for (const GroundingChoice& c : GroundingChoiceTable()) {
        if (GroundingChoiceIndex(b, lib, c.id))
            continue;
        const QString key = QLatin1String(c.key);
        const int index = GroundingChoiceStored(b, c.id);
        GroundingRefusedInput r{key, QString::fromUtf16(c.caption), QString::number(index)};
        if (stored) {
            // The file's text, while the block holds what it read from it (or no choice, -1,
            // which the screen keeps for a position its list lacks).
            const auto it = stored->choiceTexts.constFind(key);
            if (it != stored->choiceTexts.constEnd() && (index < 0 || StoredChoiceIndex(it.value()) == index))
                r.text = it.value();
            r.missing = stored->missing.contains(key);
        }
        out.push_back(r);
    }
    const auto& t = b.GroundingConditionInput;
    // The rod designation (the seventh input) in its place among the typed inputs.
    const int rodIndex = 6;
    bool rodLooked = false;
    for (const GroundingInput& g : GroundingInputTable()) {
        if (!rodLooked && g.index > rodIndex) {
            rodLooked = true;
            if (GroundingRodRefused(t, lib))
                out.push_back({GroundingRodKey(), GroundingRodCaption(), t[std::size_t(rodIndex)]});
        }
        if (GroundingInputRefused(t, g.index))
            out.push_back({QLatin1String(g.key), QString::fromUtf16(g.caption), t[std::size_t(g.index)]});
    }
    return out;
}

QStringList RefusedGroundingMessages(const QString& projectPath, const GroundingDesignBlockT& b,
                                     const GroundingLibBlockT& lib,
                                     const CSevrinApp::StoredConditionKeysT* stored)
{
    const QString section = QStringLiteral("Grounding_Design");
    QStringList said;
    for (const GroundingRefusedInput& r : RefusedGroundingInputs(b, lib, stored))
        said << (r.missing ? MissingConditionMessage(projectPath, section, r.key, r.caption)
                           : RefusedConditionMessage(projectPath, section, r.key, r.caption, r.text));
    return said;
}
