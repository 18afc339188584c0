/*
 * Resolves an indicator's ring from the theme and the caller's style, then places the ringed
 * marker over a child from that result. Offset, ring width and radii are multiplied by the theme's
 * scaling in the first step, so the placement uses them as they are.
 */
#include "vexa_kit/display/indicator_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

ResolvedIndicator resolveIndicator(const ThemeData& theme,
                                   const std::optional<vexa_core::CoreIndicatorStyle>& callerStyle)
{
    using namespace vexa_core;
    const CoreIndicatorStyle style = resolveStyleChain(CoreIndicatorStyle{}, {std::nullopt, callerStyle});
    const double s = theme.scaling();
    ResolvedIndicator r;
    r.offset = style.offset.value_or(0) * s;
    r.ringWidth = style.ringWidth.value_or(2) * s;
    // The ring takes the theme's surface colour whatever the caller's style holds.
    r.ringColor = CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(CoreColorTokens::surface)));
    const ToolkitBorderRadius round =
            CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{9999, 9999, 9999, 9999}, theme.geometry());
    r.ringRadius = {round.topLeft * s, round.topRight * s, round.bottomLeft * s, round.bottomRight * s};
    return r;
}

QPointF indicatorMarkerPosition(const ResolvedIndicator& resolved, vexa_core::CoreIndicatorHorizontalPosition place,
                                QSizeF child, QSizeF marker)
{
    using vexa_core::CoreIndicatorHorizontalPosition;
    // With offset 0 and ring 2 the inset is -2: a marker 12 wide on a child 40 wide gets x = 40 -
    // 12 + 2 = 30 at the end, so the ring overhangs the edge by 2.
    const double inset = resolved.offset - resolved.ringWidth;
    switch (place) {
    case CoreIndicatorHorizontalPosition::start:
        return {inset, inset};
    case CoreIndicatorHorizontalPosition::center:
        return {(child.width() - marker.width()) / 2, inset};
    case CoreIndicatorHorizontalPosition::end:
        break;
    }
    return {child.width() - marker.width() - inset, inset};
}

} // namespace varnel::vexa_kit
