/*
 * Folds a gap's optional style over empty defaults and multiplies by the scaling, which the theme
 * overload merely looks up.
 */
#include "vexa_kit/layout/gap_style.h"

namespace varnel::vexa_kit {

using vexa_core::CoreGapStyle;

ResolvedGap resolveGap(double scaling, const std::optional<CoreGapStyle>& style)
{
    const CoreGapStyle merged = vexa_core::resolveStyleChain(CoreGapStyle{}, {std::nullopt, style});
    // The default is scaled too: unset at scaling 1.5 gives 6.
    ResolvedGap resolved{.mainAxisExtent = merged.size.value_or(4) * scaling};
    if (merged.crossSize)
        resolved.crossAxisExtent = *merged.crossSize * scaling;
    return resolved;
}

ResolvedGap resolveGap(const ThemeData& theme, const std::optional<CoreGapStyle>& style)
{
    return resolveGap(theme.scaling(), style);
}

} // namespace varnel::vexa_kit
