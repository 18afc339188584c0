/*
 * Looks a depth up with a fresh walk that starts above the item, so the item's own depth is
 * skipped and later changes go unnoticed.
 */
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

void SurfaceDepth::setDepth(int depth)
{
    if (depth == depth_)
        return;
    depth_ = depth;
    emit depthChanged();
}

int SurfaceDepth::of(QQuickItem* item)
{
    auto* scope = qobject_cast<SurfaceDepth*>(
            ScopeTree::nearest(item, [](QQuickItem* at) { return qobject_cast<SurfaceDepth*>(at) != nullptr; }));
    return scope ? scope->depth() : 0;
}

} // namespace varnel::vexa_kit
