/*
 * Raises font weights that fall below a surface's minimum.
 */
#include "vexa_core/typography/core_surface_typography_constraint.h"

#include <algorithm>

namespace varnel::vexa_core {

CoreTypography CoreSurfaceTypographyConstraint::apply(const CoreTypography& typography) const
{
    if (!minFontWeight)
        return typography;
    const int minimum = *minFontWeight;
    return typography.map([minimum](const CoreTextStyle& style) {
        // With a minimum of 500, a weight of 400 becomes 500 and 700 stays 700.
        return style.fontWeight ? style.copyWith({.fontWeight = std::max(*style.fontWeight, minimum)}) : style;
    });
}

} // namespace varnel::vexa_core
