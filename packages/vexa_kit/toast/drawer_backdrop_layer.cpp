/*
 * Clips its children to its own bounds and finds the nearest such layer by a scope tree lookup.
 */
#include "vexa_kit/toast/drawer_backdrop_layer.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

DrawerBackdropLayer::DrawerBackdropLayer(QQuickItem* parent) : QQuickItem(parent)
{
    setClip(true);
}

DrawerBackdropLayer* DrawerBackdropLayer::maybeOf(QQuickItem* item)
{
    return ScopeTree::nearestOf<DrawerBackdropLayer>(item);
}

} // namespace varnel::vexa_kit
