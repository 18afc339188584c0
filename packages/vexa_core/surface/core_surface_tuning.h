#pragma once
// An adjustment of a surface recipe by an amount. The system only ever uses the zero tuning, which
// leaves a recipe as it is; no adjustment is defined beyond the amount.

#include "vexa_core/surface/core_surface_recipe.h"

namespace varnel::vexa_core {

struct CoreSurfaceTuning {
    double amount = 0;

    CoreSurfaceRecipe applyTo(const CoreSurfaceRecipe& recipe) const { return recipe; }

    bool operator==(const CoreSurfaceTuning&) const = default;
};

} // namespace varnel::vexa_core
