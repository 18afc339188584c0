#pragma once
// Whether a surface draws a blurred backdrop pass. The backdrop pass and the refraction shader run
// only on a GPU renderer; under the software renderer a refraction is drawn as the extra blur it
// names (`fallbackBlurAdd`) would be, and no pass is drawn at all.

#include "vexa_core/quality/core_surface_refraction.h"

#include <QQuickItem>
#include <optional>

namespace varnel::vexa_kit {

// Whether the kit's shader filters (backdrop pass, refraction) can run for `item`: its window renders
// with a GPU API; without a window yet, the process's scene-graph backend.
bool surfaceShaderFiltersSupported(const QQuickItem* item);
// The process's scene-graph backend alone, for rules that have no item.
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
