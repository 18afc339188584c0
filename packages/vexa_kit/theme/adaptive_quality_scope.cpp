/*
 * Finds the quality tier in force for an item, full where no scope encloses it, and resets a host
 * to Full when its adaptive flag goes off.
 */
#include "vexa_kit/theme/adaptive_quality_scope.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

// of() casts between the two enums by number, so Solid must have the same value in both.
static_assert(int(vexa_core::CoreQualityTier::solid) == AdaptiveQualityScope::Solid);

vexa_core::CoreQualityTier AdaptiveQualityScope::of(QQuickItem* item)
{
    auto* scope = ScopeTree::nearestOf<AdaptiveQualityScope>(item);
    return scope ? vexa_core::CoreQualityTier(scope->tier()) : vexa_core::CoreQualityTier::full;
}

void AdaptiveQualityHost::setAdaptive(bool adaptive)
{
    if (adaptive == adaptive_)
        return;
    adaptive_ = adaptive;
    if (!adaptive_)
        setTier(Full);
    emit adaptiveChanged();
}

} // namespace varnel::vexa_kit
