/*
 * Paints the bar in two layers, the whole track first and then the fill or moving segment clipped
 * to the track's outline.
 */
#include "vexa_kit/progress/progress_painter.h"

#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>

namespace varnel::vexa_kit {

ProgressPainter::ProgressPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void ProgressPainter::paint(QPainter* painter)
{
    countPaint();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, width(), height());
    const QPainterPath track = surface_outline::path(bounds, borderRadius());
    painter->fillPath(track, trackColor_);
    // At zero or negative width the track stands alone and no clip is set up.
    if (fillWidth_ <= 0)
        return;
    painter->setClipPath(track);
    const QRectF fill(fillLeft_, 0, fillWidth_, height());
    painter->fillPath(surface_outline::path(fill, borderRadius()), fillColor_);
}

} // namespace varnel::vexa_kit
