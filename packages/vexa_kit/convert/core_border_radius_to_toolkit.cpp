/*
 * Passes core corner radii through the theme's geometry, and lets callers test them for equality,
 * shrink them by a border or place them for a text direction.
 */
#include "vexa_kit/convert/core_border_radius_to_toolkit.h"

namespace varnel::vexa_kit {

namespace {

// Not std::max: a NaN difference must stay NaN.
double clampAtZero(double value)
{
    return value < 0 ? 0 : value;
}

} // namespace

std::optional<double> ToolkitBorderRadius::uniform() const
{
    // The comparison is exact, and a NaN corner equals nothing, so it yields no uniform radius.
    if (topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight)
        return topLeft;
    return std::nullopt;
}

ToolkitBorderRadius ToolkitBorderRadius::subtractByBorder(double width) const
{
    // A width of 4 turns radii of 12 and 2 into 8 and 0.
    return {clampAtZero(topLeft - width), clampAtZero(topRight - width), clampAtZero(bottomLeft - width),
            clampAtZero(bottomRight - width)};
}

ToolkitBorderRadius ToolkitBorderRadiusGeometry::optionallyResolve(vexa_core::CoreTextDirection direction) const
{
    if (!directional || direction == vexa_core::CoreTextDirection::ltr)
        return radius;
    // Fields run top left, top right, bottom left, bottom right, so each row swaps its own pair.
    return {radius.topRight, radius.topLeft, radius.bottomRight, radius.bottomLeft};
}

ToolkitBorderRadius CoreBorderRadiusToToolkit::toValue(const vexa_core::CoreBorderRadius& radius,
                                                       const vexa_core::CoreSurfaceGeometryConstraint& geometry)
{
    const vexa_core::CoreBorderRadius bent = geometry.borderRadius(radius);
    return {bent.topLeft, bent.topRight, bent.bottomLeft, bent.bottomRight};
}

} // namespace varnel::vexa_kit
