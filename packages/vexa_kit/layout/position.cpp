/*
 * Computes a rectangle within a stack from optional edges and extents, and fits an item and its
 * children to each other. `placeIn` solves the two axes independently. The largest implicit
 * extents among the children become the item's implicit size, and the item's actual size is handed
 * back to them in `updatePolish`.
 */
#include "vexa_kit/layout/position.h"

namespace varnel::vexa_kit {

namespace {

// One axis: a start and an extent from the two edges, the fixed extent and the content's extent.
std::pair<double, double> placeAxisInStack(std::optional<double> start, std::optional<double> end,
                                           std::optional<double> fixed, double stack, double content)
{
    // Two edges alone stretch the extent: 10 and 20 in a stack of 100 leave 70. Edges that cross
    // give 0.
    if (start && end && !fixed)
        return {*start, std::max(0.0, stack - *start - *end)};
    const double extent = fixed.value_or(content);
    // When both edges and a fixed extent are given, the start edge wins and the end is ignored.
    if (start)
        return {*start, extent};
    if (end)
        return {stack - *end - extent, extent};
    return {0, extent};
}

} // namespace

Position::Position(QQuickItem* parent) : QQuickItem(parent) {}

QRectF Position::placeIn(const Edges& edges, const QSizeF& stack, const QSizeF& content)
{
    const auto [x, width] = placeAxisInStack(edges.left, edges.right, edges.width, stack.width(), content.width());
    const auto [y, height] = placeAxisInStack(edges.top, edges.bottom, edges.height, stack.height(), content.height());
    return QRectF(x, y, width, height);
}

void Position::set(std::optional<double>& field, std::optional<double> value)
{
    if (field == value)
        return;
    field = value;
    emit placementChanged();
}

void Position::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &Position::followContent);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &Position::followContent);
        followContent();
    } else if (change == ItemChildRemovedChange) {
        // A removed child may live on elsewhere, and its size changes must no longer reach this
        // item.
        disconnect(data.item, nullptr, this, nullptr);
        followContent();
    }
}

void Position::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void Position::followContent()
{
    double width = 0, height = 0;
    for (QQuickItem* child : childItems()) {
        width = std::max(width, child->implicitWidth());
        height = std::max(height, child->implicitHeight());
    }
    setImplicitSize(width, height);
    // Requested even if the implicit size stayed the same, since a new, smaller child still has to
    // be sized.
    polish();
}

void Position::updatePolish()
{
    for (QQuickItem* child : childItems()) {
        child->setPosition(QPointF(0, 0));
        child->setSize(size());
    }
}

} // namespace varnel::vexa_kit
