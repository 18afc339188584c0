/*
 * Resolves an optional focus ring style against the theme into scaled sizes, toolkit colours and a
 * fade duration. Both shapes' radii are prepared here, the circle's from an oversized pill and the
 * rectangle's from the style, and the two helpers at the end then push such radii outwards by a
 * distance.
 */
#include "vexa_kit/interaction/focus_outline_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"

#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;
using namespace std::chrono_literals;

namespace {

ToolkitBorderRadius focusRingScaledRadius(ToolkitBorderRadius radius, double scaling)
{
    return {radius.topLeft * scaling, radius.topRight * scaling, radius.bottomLeft * scaling, radius.bottomRight * scaling};
}

} // namespace

ResolvedFocusOutline resolveFocusOutline(const ThemeData& theme, bool reducedMotion,
                                         const std::optional<CoreFocusOutlineStyle>& style)
{
    const double scaling = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const CoreFocusOutlineStyle folded = resolveStyleChain(CoreFocusOutlineStyle{}, {std::nullopt, style});
    ResolvedFocusOutline resolved;
    resolved.offset = folded.offset.value_or(4) * scaling;
    // The scaling is passed into resolveStrokeWidth, so the result must not be multiplied by it
    // again here, unlike the offset above.
    resolved.width = resolveStrokeWidth(folded.width.value_or(2), geometry, scaling);
    resolved.solid = resolved.width != 0;

    // The cap is in unscaled units, so it has to come before the scaling: with radiusMax 12 and
    // scaling 1.5, a corner still above 12 is cut to 12 and ends at 18.
    ToolkitBorderRadius pill = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{9999, 9999, 9999, 9999}, geometry);
    if (geometry.radiusMax) {
        for (double* corner : {&pill.topLeft, &pill.topRight, &pill.bottomLeft, &pill.bottomRight})
            *corner = std::min(*corner, *geometry.radiusMax);
    }
    resolved.circleRadius = focusRingScaledRadius(pill, scaling);
    // Left empty when the style names no radius; adjustedBorderRadius tells that apart from a
    // radius of 0.
    if (folded.borderRadius)
        resolved.borderRadius = focusRingScaledRadius(CoreBorderRadiusToToolkit::toValue(*folded.borderRadius, geometry), scaling);

    const auto& scheme = theme.colorScheme();
    // The opacity multiplies the ring colour's alpha before the scheme resolves it. The gap colour
    // below is not affected by it.
    const CoreColor ring = folded.borderColor.value_or(scheme.slot(CoreColorSlot::focusRing));
    resolved.color = CoreColorToToolkit::toValue(scheme.resolve(ring.scaleAlpha(folded.borderOpacity.value_or(1))));
    if (folded.gapColor)
        resolved.gapColor = CoreColorToToolkit::toValue(scheme.resolve(*folded.gapColor));
    // Fractions of a millisecond are dropped, so 150 900 µs counts as 150 ms.
    const auto duration = folded.duration ? std::chrono::duration_cast<std::chrono::milliseconds>(*folded.duration) : 150ms;
    resolved.duration = MotionRules::resolveMotionDuration(reducedMotion, duration);
    return resolved;
}

ToolkitBorderRadius standoff(const ToolkitBorderRadius& radius, double distance)
{
    // The test is for exactly 0: at distance 4 a corner of 0 stays 0, but 0.5 becomes 4.5.
    const auto grow = [distance](double corner) { return corner == 0 ? 0.0 : corner + distance; };
    return {grow(radius.topLeft), grow(radius.topRight), grow(radius.bottomLeft), grow(radius.bottomRight)};
}

ToolkitBorderRadius adjustedBorderRadius(const std::optional<ToolkitBorderRadius>& radius, double distance)
{
    // No radii at distance 4 give 0 for each corner, while radii of 0 give 4.
    if (!radius)
        return {};
    return {radius->topLeft + distance, radius->topRight + distance, radius->bottomLeft + distance,
            radius->bottomRight + distance};
}

} // namespace varnel::vexa_kit
