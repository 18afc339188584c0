#pragma once
// Shadow layers of the design core become box shadows; the list passes through the theme's geometry
// constraint first, so a surface style bends every shadow in one place.

#include "vexa_core/component/contracts/outlined_container/core_outlined_container_elevation.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/surface/core_surface_geometry_constraint.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"

#include <QList>

namespace varnel::vexa_kit {

struct CoreShadowLayersToToolkit {
    static QList<ToolkitBoxShadow> toValue(const vexa_core::CoreShadowLayers& layers, const QColor& color,
                                           const vexa_core::CoreSurfaceGeometryConstraint& geometry, double scale = 1);
    // One layer, without the geometry constraint. The painted sigma is half the design blur.
    static ToolkitBoxShadow toValue(const vexa_core::CoreShadowLayer& layer, const QColor& color, double scale = 1);
};

// The outlined container's fixed elevation sets, converted like any other layers.
struct CoreOutlinedContainerElevationShadow {
    static QList<ToolkitBoxShadow> toValue(vexa_core::CoreOutlinedContainerElevation elevation, const QColor& color,
                                           const vexa_core::CoreSurfaceGeometryConstraint& geometry);
};

} // namespace varnel::vexa_kit
