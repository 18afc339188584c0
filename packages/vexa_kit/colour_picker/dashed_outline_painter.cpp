#include "vexa_kit/colour_picker/dashed_outline_painter.h"

#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

constexpr double dashedOutlineTolerance = 1e-6;

// The dash's points without repeats: a dash that ends on a vertex of the flattened outline would
// otherwise count as turning there.
QPolygonF dashPoints(const QPolygonF& polyline)
{
    QPolygonF points;
    for (const QPointF& point : polyline)
        if (points.isEmpty() || QLineF(points.last(), point).length() > dashedOutlineTolerance)
            points << point;
    return points;
}

bool runsAlongASide(const QPolygonF& points, const QRectF& rect)
{
    if (points.size() != 2)
        return false;
    const QLineF line(points[0], points[1]);
    const bool horizontal = std::abs(line.dy()) <= dashedOutlineTolerance
                            && line.length() <= rect.width() + dashedOutlineTolerance;
    const bool vertical = std::abs(line.dx()) <= dashedOutlineTolerance
                          && line.length() <= rect.height() + dashedOutlineTolerance;
    return horizontal || vertical;
}

} // namespace

DashedOutline dashedOutline(const QSizeF& size, const ToolkitBorderRadius& radius, double strokeWidth, double dash,
                            double gap)
{
    DashedOutline outline;
    const QRectF rect = surface_outline::deflated(QRectF(QPointF(), size), strokeWidth / 2);
    if (!(dash > 0) || rect.width() < 0 || rect.height() < 0)
        return outline;
    const QPainterPath path = surface_outline::path(rect, radius);
    const surface_outline::PathMeasure measure(path);
    const double period = dash + gap;
    for (qsizetype contour = 0; contour < measure.contourCount(); ++contour) {
        const double length = measure.length(contour);
        // No period: no dash would ever end, so the whole outline is one.
        const double step = period > 0 ? period : length + 1;
        for (double distance = 0; distance < length; distance += step) {
            const double end = period > 0 ? std::min(distance + dash, length) : length;
            const QPolygonF points = dashPoints(measure.extract(contour, distance, end));
            if (points.size() < 2)
                continue;
            if (runsAlongASide(points, rect))
                outline.straight << QLineF(points[0], points[1]);
            else
                outline.corners.addPolygon(points);
        }
    }
    return outline;
}

DashedOutlinePainter::DashedOutlinePainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

DashedOutline DashedOutlinePainter::outline() const
{
    return dashedOutline(size(), borderRadius(), strokeWidth_, dashLength_, dashGap_);
}

void DashedOutlinePainter::paint(QPainter* painter)
{
    countPaint();
    if (!(strokeWidth_ > 0))
        return;
    const DashedOutline dashes = outline();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color_, strokeWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawLines(dashes.straight);
    painter->drawPath(dashes.corners);
    painter->restore();
}

} // namespace varnel::vexa_kit
