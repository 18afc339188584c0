#include "vexa_core/theme/resolve_theme_recipe.h"

#include "vexa_core/surface/core_surface_tuning.h"

namespace varnel::vexa_core {

CoreSurfaceRecipe resolveThemeRecipe()
{
    // The theme applies the zero tuning, which leaves the default recipe as it is.
    static constexpr CoreSurfaceTuning tuning{.amount = 0.0};
    return tuning.applyTo(CoreSurfaceRecipe::of(CoreSurfaceStyleId::defaultStyle));
}

} // namespace varnel::vexa_core
