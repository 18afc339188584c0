/*
 * Applies the three factors to a theme, collecting the changes first so that a single copyWith
 * makes the result.
 */
#include "vexa_kit/theme/adaptive_scaling.h"

namespace varnel::vexa_kit {

ThemeData AdaptiveScaling::scale(const ThemeData& theme) const
{
    ThemeData::Changes changes;
    if (textScaling != 1.0) {
        changes.typography = theme.typography().scale(textScaling);
        changes.iconTheme = theme.iconTheme().scale(textScaling);
    }
    // Multiplies the factor the theme already carries, so nested scalings compound: 1.5 over a
    // theme at 0.5 gives 0.75.
    if (radiusScaling != 1.0)
        changes.radiusScaling = theme.radiusScaling() * radiusScaling;
    if (sizeScaling != 1.0)
        changes.scaling = theme.scaling() * sizeScaling;
    return theme.copyWith(changes);
}

vexa_core::CoreTypography AdaptiveScaling::scaleTypography(const vexa_core::CoreTypography& typography) const
{
    return textScaling == 1.0 ? typography : typography.scale(textScaling);
}

} // namespace varnel::vexa_kit
