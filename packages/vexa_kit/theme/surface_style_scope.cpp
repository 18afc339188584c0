/*
 * Finds the style above an item by a fresh walk.
 */
#include "vexa_kit/theme/surface_style_scope.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

// toCore casts by number; checking the last enumerator catches a style added or removed on one
// side.
static_assert(int(vexa_core::CoreSurfaceStyleId::neumorphism) == SurfaceStyleScope::Neumorphism);

std::optional<vexa_core::CoreSurfaceStyleId> SurfaceStyleScope::maybeOf(QQuickItem* item)
{
    auto* scope = ScopeTree::nearestOf<SurfaceStyleScope>(item);
    return scope ? std::optional(toCore(scope->surfaceStyle())) : std::nullopt;
}

} // namespace varnel::vexa_kit
