/*
 * Holds an outline and fills it white; a path equal to the present one returns before update(), so
 * it asks for no repaint.
 */
#include "vexa_kit/surface/path_mask_painter.h"

#include <QPainter>

namespace varnel::vexa_kit {

PathMaskPainter::PathMaskPainter(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
}

void PathMaskPainter::setPath(const QPainterPath& path)
{
    if (path == path_)
        return;
    path_ = path;
    update();
}

void PathMaskPainter::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path_, Qt::white);
}

} // namespace varnel::vexa_kit
