/*
 * Places and paints the triangle that points from a tooltip bubble to its child. The side, size
 * and bubble setters store their value and go through place, which recomputes visibility and box
 * from all of them, so QML may set them in any order. paint then draws in the item's own box.
 */
#include "vexa_kit/tooltip/tooltip_tail.h"

#include "base/enum_text.h"

#include <QPainter>

namespace varnel::vexa_kit {

using vexa_core::CoreTooltipPosition;

QRectF tooltipTailRect(CoreTooltipPosition position, const QRectF& bubble, double width, double height)
{
    // The position names the bubble's side of the child, so the tail sits on the opposite edge.
    // For a bubble of 100 × 30 at 0, 0 and a 12 × 6 tail, top gives x 44, y 30, and left gives a 6
    // × 12 box at x 100, y 9.
    switch (position) {
    case CoreTooltipPosition::top:
        return {bubble.center().x() - width / 2, bubble.bottom(), width, height};
    case CoreTooltipPosition::bottom:
        return {bubble.center().x() - width / 2, bubble.top() - height, width, height};
    case CoreTooltipPosition::left:
        return {bubble.right(), bubble.center().y() - width / 2, height, width};
    case CoreTooltipPosition::right:
        return {bubble.left() - height, bubble.center().y() - width / 2, height, width};
    }
    return {};
}

QPolygonF tooltipTailPath(CoreTooltipPosition position, QSizeF size)
{
    // The size is that of the finished box, already swapped for left and right, so w and h are not
    // swapped again.
    const double w = size.width();
    const double h = size.height();
    switch (position) {
    case CoreTooltipPosition::top:
        return QPolygonF({{0, 0}, {w, 0}, {w / 2, h}});
    case CoreTooltipPosition::bottom:
        return QPolygonF({{w / 2, 0}, {w, h}, {0, h}});
    case CoreTooltipPosition::left:
        return QPolygonF({{0, 0}, {w, h / 2}, {0, h}});
    case CoreTooltipPosition::right:
        return QPolygonF({{w, 0}, {w, h}, {0, h / 2}});
    }
    return {};
}

TooltipTail::TooltipTail(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setVisible(false);
}

QString TooltipTail::side() const
{
    return enumName(position_);
}

void TooltipTail::setSide(const QString& side)
{
    const auto parsed = parseEnum<CoreTooltipPosition>(side);
    // An unknown name leaves the side as it was and signals nothing.
    if (!parsed || *parsed == position_)
        return;
    position_ = *parsed;
    place();
}

void TooltipTail::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    emit valuesChanged();
    update();
}

void TooltipTail::setTailWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    place();
}

void TooltipTail::setTailHeight(double height)
{
    if (height == height_)
        return;
    height_ = height;
    place();
}

void TooltipTail::setBubble(const QRectF& bubble)
{
    if (bubble == bubble_)
        return;
    bubble_ = bubble;
    place();
}

void TooltipTail::place()
{
    setVisible(shown());
    const QRectF box = tooltipTailRect(position_, bubble_, width_, height_);
    QQuickItem::setPosition(box.topLeft());
    setSize(box.size());
    emit valuesChanged();
    // Going from top to bottom keeps the size but flips the triangle, so a repaint is requested
    // even when the box keeps its size.
    update();
}

void TooltipTail::paint(QPainter* painter)
{
    if (!shown())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    painter->drawPolygon(tooltipTailPath(position_, size()));
}

} // namespace varnel::vexa_kit
