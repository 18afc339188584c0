#pragma once
// Whether a surface draws a blurred backdrop pass. The refraction shader needs a GPU renderer with
// shader image filters, which the kit does not drive, so a refraction is always drawn as the extra
// blur it names (`fallbackBlurAdd`).

#include "vexa_core/quality/core_surface_refraction.h"

#include <QQuickItem>
#include <optional>

namespace varnel::vexa_kit {

// The one answer to "can the refraction shader run here": never, on this renderer.
bool surfaceShaderFiltersSupported();

// The blur a surface's backdrop pass draws: none without a blur; with a refraction that cannot be
// drawn, its fallback blur added; none unless the result is above 0 (NaN included).
std::optional<double> surfaceDrawnBlur(std::optional<double> blur,
                                       const std::optional<vexa_core::CoreSurfaceRefraction>& refraction);

// A surface that draws a backdrop pass claims the surrounding fade.
bool surfaceDrawsBackdropPass(std::optional<double> blur,
                              const std::optional<vexa_core::CoreSurfaceRefraction>& refraction);

// No glass layer of the kit frosts its backdrop; always none.
std::optional<double> resolveSurfaceFrost(QQuickItem* item);

} // namespace varnel::vexa_kit
