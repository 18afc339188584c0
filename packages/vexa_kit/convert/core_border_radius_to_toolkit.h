#pragma once
// Corner radii after the theme's geometry constraint, one circular radius per corner (Qt Quick
// shapes take per-corner radii; a plain Rectangle takes `uniform()` when all four agree).

#include "vexa_core/component/contracts/layout/core_text_direction.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/surface/core_surface_geometry_constraint.h"

#include <optional>

namespace varnel::vexa_kit {

struct ToolkitBorderRadius {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    std::optional<double> uniform() const;
    // Every corner shrunk by `width`, clamped at 0 (a NaN difference stays NaN): the inner radius of
    // a border of that width.
    ToolkitBorderRadius subtractByBorder(double width) const;
    bool operator==(const ToolkitBorderRadius&) const = default;
};

// Radii that may still be directional: the left corners mean the start corners when `directional`.
struct ToolkitBorderRadiusGeometry {
    ToolkitBorderRadius radius;
    bool directional = false;

    // Plain radii unchanged; directional ones placed for `direction` (in right-to-left text the start
    // corners are the right ones).
    ToolkitBorderRadius optionallyResolve(vexa_core::CoreTextDirection direction) const;
    bool operator==(const ToolkitBorderRadiusGeometry&) const = default;
};

struct CoreBorderRadiusToToolkit {
    static ToolkitBorderRadius toValue(const vexa_core::CoreBorderRadius& radius,
                                       const vexa_core::CoreSurfaceGeometryConstraint& geometry);
};

} // namespace varnel::vexa_kit
