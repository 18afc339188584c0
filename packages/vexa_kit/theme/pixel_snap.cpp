/*
 * Stores the pixel ratio, signalling only real changes, and lets callers look up the nearest
 * scope's ratio as it stands at that moment.
 */
#include "vexa_kit/theme/pixel_snap.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

void PixelSnap::setDevicePixelRatio(double ratio)
{
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    emit devicePixelRatioChanged();
}

std::optional<double> PixelSnap::maybeOf(QQuickItem* item)
{
    auto* scope = ScopeTree::nearestOf<PixelSnap>(item);
    return scope ? std::optional(scope->devicePixelRatio()) : std::nullopt;
}

} // namespace varnel::vexa_kit
