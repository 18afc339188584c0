#pragma once
// The kit's keyboard focus ring for the present theme: how far it stands off the child, its stroke,
// colour and corner radii, the fill of the band between child and ring, and its fade duration.

#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedFocusOutline {
    double offset = 0;
    // The child's corner radii (rectangle shape); none: square corners.
    std::optional<ToolkitBorderRadius> borderRadius;
    QColor color;
    double width = 0;
    // False exactly when `width` is 0.
    bool solid = false;
    ToolkitBorderRadius circleRadius;
    std::optional<QColor> gapColor;
    std::chrono::milliseconds duration{0};

    bool operator==(const ResolvedFocusOutline&) const = default;
};

ResolvedFocusOutline resolveFocusOutline(const ThemeData& theme, bool reducedMotion,
                                         const std::optional<vexa_core::CoreFocusOutlineStyle>& style);

// Corner radii for an outline `distance` outside a shape: every corner that is rounded grows by
// `distance`; square corners stay square.
ToolkitBorderRadius standoff(const ToolkitBorderRadius& radius, double distance);
// The focus outline's own rule: no radii give square corners; otherwise every corner grows by
// `distance`, square ones included.
ToolkitBorderRadius adjustedBorderRadius(const std::optional<ToolkitBorderRadius>& radius, double distance);

} // namespace varnel::vexa_kit
