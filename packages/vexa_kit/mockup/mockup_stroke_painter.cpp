/*
 * Turns a stroke's rect into a centre line offset by half the width and draws it with a pen, which
 * puts the ink wholly on one side of the edge.
 */
#include "vexa_kit/mockup/mockup_stroke_painter.h"

#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>
#include <QPen>

namespace varnel::vexa_kit {

MockupStrokePainter::MockupStrokePainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void MockupStrokePainter::paint(QPainter* painter)
{
    countPaint();
    // A QPen of width 0 would still draw a one-pixel line, so such strokes stop here.
    if (!stroke_.stroke || stroke_.stroke->width <= 0)
        return;
    const ResolvedMockupStroke& s = *stroke_.stroke;
    const double half = s.width / 2;
    const ToolkitBorderRadius radius{s.radius.topLeft, s.radius.topRight, s.radius.bottomLeft, s.radius.bottomRight};
    // For width 2 on a 100 by 50 rect, the line runs round 102 by 52 outside, or 98 by 48 inside.
    const QRectF rect = outside_ ? s.rect.adjusted(-half, -half, half, half) : surface_outline::deflated(s.rect, half);
    const ToolkitBorderRadius corners =
            outside_ ? surface_outline::grown(radius, half) : surface_outline::deflated(radius, half);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The stroke lives in the parent's coordinates.
    painter->translate(-x(), -y());
    const QBrush brush =
            s.gradient ? QBrush(s.gradient->toQGradient(s.rect)) : QBrush(s.color.value_or(Qt::transparent));
    painter->setPen(QPen(brush, s.width));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(surface_outline::path(rect, corners));
    painter->restore();
}

} // namespace varnel::vexa_kit
