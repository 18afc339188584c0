#pragma once
// What the refracting backdrop hands its shader: where the surface lies in the backdrop image and
// the float uniforms by slot. The shader itself and the layer that runs it are not built: no
// window's surface style refracts, so nothing would ever draw them.

#include "vexa_core/quality/core_surface_refraction.h"

#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <array>
#include <optional>

namespace varnel::vexa_kit {

// The box (0, 0)–`size` mapped through `transform` (its bounding box), in device pixels.
QRectF surfaceRectInBackdropPixels(const QSizeF& size, const QTransform& transform, double devicePixelRatio);

// Slots 0 and 1 (the filtered image's size) are the platform's and stay 0 here; then bezel, corner
// radius in device pixels, strength, refractive index, dispersion, the rect's left, top, width and
// height, lens, 0 and the body shade. Without a refraction its values are 0 (the index 1).
std::array<float, 14> surfaceBackdropUniforms(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction,
                                              double cornerRadius, double devicePixelRatio, const QRectF& rect,
                                              double bodyShade);

} // namespace varnel::vexa_kit
