#include "grounding/core/groundingrefused.h"

#include "grounding/core/groundinginputs.h"
#include "app/core/refusedinput.h"

std::vector<GroundingRefusedInput> RefusedGroundingInputs(const GroundingDesignBlockT& b)
{
    const auto& t = b.GroundingConditionInput;
    std::vector<GroundingRefusedInput> out;
    for (const GroundingInput& g : GroundingInputTable()) {
        if (GroundingInputRefused(t, g.index))
            out.push_back({QLatin1String(g.key), QString::fromUtf16(g.caption), t[std::size_t(g.index)]});
    }
    return out;
}

QStringList RefusedGroundingMessages(const QString& projectPath, const GroundingDesignBlockT& b)
{
    QStringList said;
    for (const GroundingRefusedInput& r : RefusedGroundingInputs(b))
        said << RefusedConditionMessage(projectPath, QStringLiteral("Grounding_Design"), r.key,
                                        r.caption, r.text);
    return said;
}
