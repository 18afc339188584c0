/*
 * Paints a container's background along a rounded outline, then strokes its solid border on top.
 * Setting a decoration stores it and hands its corner radii to the base, so paint() reads the fill
 * and border from one and the outline from the other.
 */
#include "vexa_kit/surface/surface_decoration_painter.h"

#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>
#include <QPen>

namespace varnel::vexa_kit {

SurfaceDecorationPainter::SurfaceDecorationPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void SurfaceDecorationPainter::setDecoration(const ResolvedOutlinedContainer& decoration)
{
    setValue(decoration_, decoration);
    setBorderRadius(decoration.borderRadius);
}

void SurfaceDecorationPainter::paint(QPainter* painter)
{
    countPaint();
    const QRectF rect(0, 0, width(), height());
    if (rect.isEmpty())
        return;
    const QPainterPath outline = surface_outline::path(rect, borderRadius());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (decoration_.backgroundGradient)
        painter->fillPath(outline, QBrush(decoration_.backgroundGradient->toQGradient(rect)));
    else
        painter->fillPath(outline, decoration_.backgroundColor);
    const double w = decoration_.borderWidth;
    if (decoration_.solidBorder() && w > 0) {
        painter->setPen(QPen(decoration_.borderColor, w));
        painter->setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path and its radii move in by half the width: on a
        // 100 wide item a border of 2 runs at 1 and 99 and covers 0 to 2 and 98 to 100.
        painter->drawPath(surface_outline::path(surface_outline::deflated(rect, w / 2),
                                                surface_outline::deflated(borderRadius(), w / 2)));
    }
    painter->restore();
}

} // namespace varnel::vexa_kit
