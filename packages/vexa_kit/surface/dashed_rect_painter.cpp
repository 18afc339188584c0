/*
 * Draws patterned borders as dashes or dots placed by distance along each contour of an outline.
 * strokeDashes() relies on the pen its caller has set, so it serves other painters too. The item's
 * paint() insets the outline first, then either places the dots itself or sets a pen and leaves
 * the dashes to strokeDashes().
 */
#include "vexa_kit/surface/dashed_rect_painter.h"

#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>
#include <QPen>

namespace varnel::vexa_kit {

void strokeDashes(QPainter& painter, const QPainterPath& path, double length, double gap)
{
    const surface_outline::PathMeasure measure(path);
    const double period = length + gap;
    for (qsizetype contour = 0; contour < measure.contourCount(); ++contour) {
        const double total = measure.length(contour);
        // The negated test also catches a NaN period. A length of 0 or less draws nothing,
        // whatever the gap.
        if (!(period > 0) || length <= 0) {
            if (length > 0)
                painter.drawPolyline(measure.extract(contour, 0, total));
            continue;
        }
        // On a contour of 12 with length 3 and gap 2, the dashes run 0 to 3, 5 to 8 and 10 to 12,
        // the last one cut short.
        for (double start = 0; start < total; start += period)
            painter.drawPolyline(measure.extract(contour, start, std::min(start + length, total)));
    }
}

DashedRectPainter::DashedRectPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void DashedRectPainter::paint(QPainter* painter)
{
    countPaint();
    const double w = strokeWidth_;
    if (w <= 0 || width() <= 0 || height() <= 0)
        return;
    // With w = 4 the outline lies 2 inside the bounds, so the stroke's outer edge just meets them.
    const QRectF rect = surface_outline::deflated(QRectF(0, 0, width(), height()), w / 2);
    const QPainterPath outline = surface_outline::path(rect, surface_outline::deflated(borderRadius(), w / 2));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (dotted_) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color_);
        // With w = 4, dots 4 across are centred at 0, 8, 16 and so on, leaving gaps of 4.
        const surface_outline::PathMeasure measure(outline);
        for (qsizetype contour = 0; contour < measure.contourCount(); ++contour)
            for (double at = 0; at < measure.length(contour); at += 2 * w)
                painter->drawEllipse(measure.pointAt(contour, at), w / 2, w / 2);
    } else {
        painter->setPen(QPen(color_, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        strokeDashes(*painter, outline, dashLength_, dashGap_);
    }
    painter->restore();
}

} // namespace varnel::vexa_kit
