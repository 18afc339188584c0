/*
 * Turns constrained shadow layers into box shadows one by one, all in the caller's colour. The
 * elevation variant just looks up its layers and takes the same path at scale 1.
 */
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"

#include <algorithm>

namespace varnel::vexa_kit {

QList<ToolkitBoxShadow> CoreShadowLayersToToolkit::toValue(const vexa_core::CoreShadowLayers& layers,
                                                           const QColor& color,
                                                           const vexa_core::CoreSurfaceGeometryConstraint& geometry,
                                                           double scale)
{
    QList<ToolkitBoxShadow> shadows;
    for (const auto& layer : geometry.shadow(layers))
        shadows << toValue(layer, color, scale);
    return shadows;
}

ToolkitBoxShadow CoreShadowLayersToToolkit::toValue(const vexa_core::CoreShadowLayer& layer, const QColor& color,
                                                    double scale)
{
    ToolkitBoxShadow shadow;
    shadow.color = color;
    // Layer opacity multiplies the colour's own alpha: 0.5 with opacity 0.2 gives 0.1.
    shadow.color.setAlphaF(float(color.alphaF() * layer.opacity));
    shadow.offset = QPointF(layer.offsetX * scale, layer.offsetY * scale);
    shadow.spreadRadius = layer.spreadRadius * scale;
    // Inverts sigma = radius × 0.57735 + 0.5 for a sigma of half the blur. A blur of 24 gives (12
    // − 0.5) / 0.57735 ≈ 19.92; a scaled blur below 1 would go negative, hence the clamp.
    shadow.blurRadius = std::max(0.0, (layer.blurRadius * scale / 2 - 0.5) / 0.57735);
    shadow.inset = layer.inset;
    return shadow;
}

QList<ToolkitBoxShadow> CoreOutlinedContainerElevationShadow::toValue(
        vexa_core::CoreOutlinedContainerElevation elevation, const QColor& color,
        const vexa_core::CoreSurfaceGeometryConstraint& geometry)
{
    return CoreShadowLayersToToolkit::toValue(vexa_core::elevationShadowLayers(elevation), color, geometry);
}

} // namespace varnel::vexa_kit
