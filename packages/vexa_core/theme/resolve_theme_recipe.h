#pragma once
// The surface recipe the application's theme applies: always the default style's.

#include "vexa_core/surface/core_surface_recipe.h"

namespace varnel::vexa_core {

CoreSurfaceRecipe resolveThemeRecipe();

} // namespace varnel::vexa_core
