/*
 * Passes size down and natural size up. Children are given the item's own size when they are added
 * and when it changes, while the first child's implicit size becomes the item's implicit size.
 * follow looks for the first child again whenever children come or go, and takeNaturalSize copies
 * its size then and on each later change.
 */
#include "vexa_kit/popover/wrapping_item.h"

namespace varnel::vexa_kit {

WrappingItem::WrappingItem(QQuickItem* parent) : QQuickItem(parent) {}

void WrappingItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        value.item->setSize(size());
        follow();
    } else if (change == ItemChildRemovedChange) {
        follow();
    }
}

void WrappingItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        for (QQuickItem* child : childItems())
            child->setSize(newGeometry.size());
}

void WrappingItem::follow()
{
    const QList<QQuickItem*> children = childItems();
    QQuickItem* first = children.isEmpty() ? nullptr : children.front();
    // Adding a second child ends here, since the first is still the same.
    if (first == first_)
        return;
    disconnect(width_);
    disconnect(height_);
    first_ = first;
    if (first_) {
        width_ = connect(first_, &QQuickItem::implicitWidthChanged, this, &WrappingItem::takeNaturalSize);
        height_ = connect(first_, &QQuickItem::implicitHeightChanged, this, &WrappingItem::takeNaturalSize);
    }
    takeNaturalSize();
}

void WrappingItem::takeNaturalSize()
{
    // With no child left, the implicit size falls back to 0 by 0.
    if (first_)
        setImplicitSize(first_->implicitWidth(), first_->implicitHeight());
    else
        setImplicitSize(0, 0);
}

} // namespace varnel::vexa_kit
