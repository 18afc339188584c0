/*
 * Marks a subtree as the inside of a dialog and centres its content there. The wrapper is found by
 * walking up from an item, which is how isDialogOverlay answers. Changes to a child's implicit
 * size or to the wrapper's own size request a polish, and updatePolish then places the content.
 */
#include "vexa_kit/dialog/dialog_overlay.h"

#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/theme/scope_tree.h"

#include <algorithm>

namespace varnel::vexa_kit {

DialogOverlayWrapper::DialogOverlayWrapper(QQuickItem* parent) : QQuickItem(parent) {}

DialogRoute* DialogOverlayWrapper::route() const
{
    return route_;
}

void DialogOverlayWrapper::setRoute(DialogRoute* route)
{
    if (route_ == route)
        return;
    route_ = route;
    emit routeChanged();
}

DialogOverlayWrapper* DialogOverlayWrapper::enclosing(QQuickItem* item)
{
    return ScopeTree::nearestOf<DialogOverlayWrapper>(item);
}

void DialogOverlayWrapper::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange) {
        const auto relayout = [this] { polish(); };
        connect(value.item, &QQuickItem::implicitWidthChanged, this, relayout);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, relayout);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // A removed child may live on elsewhere, and its size changes must no longer polish this
        // wrapper.
        disconnect(value.item, nullptr, this, nullptr);
    }
    QQuickItem::itemChange(change, value);
}

void DialogOverlayWrapper::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Children are placed relative to the wrapper, so moving it alone needs no new layout.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void DialogOverlayWrapper::updatePolish()
{
    // The content takes the size it asks for, within the room the page leaves, centred.
    for (QQuickItem* child : childItems()) {
        // In a wrapper of 300 by 200, content asking for 400 by 100 gets 300 by 100 and sits at
        // (0, 50).
        const double w = std::min(child->implicitWidth(), width());
        const double h = std::min(child->implicitHeight(), height());
        child->setSize({w, h});
        child->setPosition({(width() - w) / 2, (height() - h) / 2});
    }
}

DialogRoute* DialogOverlayHandler::routeOf(QQuickItem* item)
{
    return DialogRoute::enclosing(item);
}

bool DialogOverlayHandler::isDialogOverlay(QQuickItem* item)
{
    return DialogOverlayWrapper::enclosing(item) != nullptr;
}

} // namespace varnel::vexa_kit
