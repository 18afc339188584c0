/*
 * Finds the nearest density scope and converts its value by number, which needs both enums in the
 * same order; the assert checks the last entry.
 */
#include "vexa_kit/theme/density_scope.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

static_assert(int(vexa_core::CoreDensity::comfortable) == DensityScope::Comfortable);

std::optional<vexa_core::CoreDensity> DensityScope::maybeOf(QQuickItem* item)
{
    auto* scope = ScopeTree::nearestOf<DensityScope>(item);
    return scope ? std::optional(vexa_core::CoreDensity(scope->density())) : std::nullopt;
}

} // namespace varnel::vexa_kit
