/*
 * Picks a container colour by testing up to three candidates for contrast with the surface, and
 * checks text legibility only on a replacement for the first.
 */
#include "vexa_core/color/core_primary_container_gap.h"

#include "vexa_core/color/core_contrast.h"
#include "base/failures.h"

namespace varnel::vexa_core {

double CorePrimaryContainerGap::gap(CoreBrightness brightness)
{
    return brightness == CoreBrightness::dark ? 1.4 : 1.2;
}

bool CorePrimaryContainerGap::keepsGap(const CoreColor& candidate, const CoreColor& surface, CoreBrightness brightness)
{
    return CoreContrast::ratio(candidate, surface) >= gap(brightness);
}

bool CorePrimaryContainerGap::keepsText(const CoreColor& candidate, const CoreColor& textColor,
                                        const CoreColor& nonTextColor)
{
    // The candidate is the background here, so it must be opaque.
    return CoreContrast::meets(textColor, candidate, CoreContrastLevel::aaNormalText)
            && CoreContrast::meets(nonTextColor, candidate, CoreContrastLevel::nonText);
}

CoreColor CorePrimaryContainerGap::pick(const QList<CoreColor>& candidates, CoreBrightness brightness,
                                        const CoreColor& textColor, const CoreColor& nonTextColor,
                                        const CoreColor& surface)
{
    if (candidates.isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("candidates"), QStringLiteral("[]"),
                                         QStringLiteral("must hold at least one colour"));
    const CoreColor& first = candidates.first();
    if (keepsGap(first, surface, brightness))
        return first;
    // Candidates past the third are ignored; with a single one, last is 0 and the loop is skipped.
    const qsizetype last = std::min<qsizetype>(2, candidates.size() - 1);
    for (qsizetype i = 1; i <= last; ++i) {
        // The first alternative that keeps the gap settles the result. If candidate 1 keeps it but
        // fails the text test, the answer is candidate 0 and candidate 2 is never tried.
        if (keepsGap(candidates.at(i), surface, brightness))
            return keepsText(candidates.at(i), textColor, nonTextColor) ? candidates.at(i) : first;
    }
    return first;
}

} // namespace varnel::vexa_core
