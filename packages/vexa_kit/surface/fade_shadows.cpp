/*
 * Scales the alpha of each shadow for a fade, treating negative progress as 0 and leaving offset,
 * blur and spread as they are.
 */
#include "vexa_kit/surface/fade_shadows.h"

#include <algorithm>

namespace varnel::vexa_kit {

QList<ToolkitBoxShadow> fadeShadows(const QList<ToolkitBoxShadow>& shadows, std::optional<double> progress)
{
    if (!progress || *progress >= 1 || shadows.isEmpty())
        return shadows;
    QList<ToolkitBoxShadow> faded;
    faded.reserve(shadows.size());
    for (ToolkitBoxShadow shadow : shadows) {
        // An alpha of 0.4 at progress 0.5 becomes 0.2.
        shadow.color.setAlphaF(float(shadow.color.alphaF() * std::max(*progress, 0.0)));
        faded << shadow;
    }
    return faded;
}

} // namespace varnel::vexa_kit
