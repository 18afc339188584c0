#include "vexa_kit/surface/outlined_container_internal.h"

#include "vexa_kit/theme/theme.h"

namespace varnel::vexa_kit {

bool surfaceShaderFiltersSupported() { return false; }

std::optional<double> surfaceDrawnBlur(std::optional<double> blur,
                                       const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    if (!blur)
        return std::nullopt;
    double drawn = *blur;
    if (refraction && !surfaceShaderFiltersSupported())
        drawn += refraction->fallbackBlurAdd;
    if (drawn > 0)
        return drawn;
    return std::nullopt;
}

bool surfaceDrawsBackdropPass(std::optional<double> blur,
                              const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    return surfaceDrawnBlur(blur, refraction).has_value();
}

std::optional<double> resolveSurfaceFrost(QQuickItem* item)
{
    // The theme is looked up so that a caller reading frost depends on the theme like every other
    // surface value; no theme carries frost.
    (void)Theme::maybeOf(item);
    return std::nullopt;
}

} // namespace varnel::vexa_kit
