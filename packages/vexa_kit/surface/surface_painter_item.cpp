/*
 * Turns antialiasing on for the painters and stores corners through assign(), so the repaint is
 * scheduled before borderRadiusChanged is emitted.
 */
#include "vexa_kit/surface/surface_painter_item.h"

namespace varnel::vexa_kit {

SurfacePainterItem::SurfacePainterItem(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
}

void SurfacePainterItem::setCorners(const SurfaceCorners& corners)
{
    if (assign(corners_, corners))
        emit borderRadiusChanged();
}

} // namespace varnel::vexa_kit
