/*
 * Gathers the events that call for a new layout and turns each into a polish request, leaving the
 * placing to a subclass's updatePolish.
 */
#include "vexa_kit/layout_surface/placing_item.h"

#include <QGuiApplication>

namespace varnel::vexa_kit {

PlacingItem::PlacingItem(QQuickItem* parent) : QQuickItem(parent) {}

Qt::LayoutDirection PlacingItem::textDirection() const
{
    return direction_.value_or(QGuiApplication::layoutDirection());
}

void PlacingItem::setTextDirection(Qt::LayoutDirection direction)
{
    // An unset direction differs from any set one, so setting the application's own direction
    // still pins it.
    if (direction_ == direction)
        return;
    direction_ = direction;
    relayout();
}

void PlacingItem::resetTextDirection()
{
    direction_.reset();
    relayout();
}

void PlacingItem::relayout()
{
    emit settingsChanged();
    polish();
}

std::optional<double> PlacingItem::boundedWidth() const
{
    // A width that was set counts even at 0; one that was not counts only above 0.
    return widthValid() || width() > 0 ? std::optional(width()) : std::nullopt;
}

void PlacingItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Without this a child moved to another parent would go on polishing this item.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
}

void PlacingItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

// The child keeps the new width afterwards. Inner items are polished first, as the child's
// implicit height may rest on theirs; without one, its actual height is used.
double childHeightAt(QQuickItem* child, double width)
{
    child->setWidth(width);
    // A positioner inside (a wrap of actions) lays out on its own polish.
    for (QQuickItem* inner : child->childItems())
        inner->ensurePolished();
    child->ensurePolished();
    return child->implicitHeight() > 0 ? child->implicitHeight() : child->height();
}

QList<QQuickItem*> visibleChildrenOf(const QQuickItem* item)
{
    QList<QQuickItem*> result;
    for (QQuickItem* child : item->childItems()) {
        // isVisible is also false under a hidden ancestor.
        if (child->isVisible())
            result << child;
    }
    return result;
}

} // namespace varnel::vexa_kit
