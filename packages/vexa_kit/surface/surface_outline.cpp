/*
 * Builds rounded rectangles and measures along paths. path() fits the radii before tracing, so
 * callers may pass radii too large for the rectangle. PathMeasure flattens a path once, when it is
 * constructed, and stores each point's running distance; its queries then search and interpolate
 * those lists. They take a contour index, which must be below contourCount().
 */
#include "vexa_kit/surface/surface_outline.h"

#include <QLineF>
#include <algorithm>

namespace varnel::vexa_kit::surface_outline {

ToolkitBorderRadius fitted(const QRectF& rect, const ToolkitBorderRadius& radius)
{
    double scale = 1;
    const auto limit = [&](double a, double b, double side) {
        // On a side of 100, radii 80 and 40 sum to 120, so the factor is 100 / 120 and they become
        // about 66.7 and 33.3. The smallest factor of the four sides applies to all corners, which
        // keeps their proportions.
        if (a + b > side && a + b > 0)
            scale = std::min(scale, side / (a + b));
    };
    limit(radius.topLeft, radius.topRight, rect.width());
    limit(radius.bottomLeft, radius.bottomRight, rect.width());
    limit(radius.topLeft, radius.bottomLeft, rect.height());
    limit(radius.topRight, radius.bottomRight, rect.height());
    // Deflating a rectangle past its middle leaves a negative side and so a negative factor; the
    // radii then become 0.
    scale = std::max(scale, 0.0);
    return {radius.topLeft * scale, radius.topRight * scale, radius.bottomLeft * scale, radius.bottomRight * scale};
}

QRectF deflated(const QRectF& rect, double by)
{
    return rect.adjusted(by, by, -by, -by);
}

ToolkitBorderRadius deflated(const ToolkitBorderRadius& radius, double by)
{
    return grown(radius, -by);
}

ToolkitBorderRadius grown(const ToolkitBorderRadius& radius, double by)
{
    const auto grow = [by](double r) { return std::max(r + by, 0.0); };
    return {grow(radius.topLeft), grow(radius.topRight), grow(radius.bottomLeft), grow(radius.bottomRight)};
}

QPainterPath path(const QRectF& rect, const ToolkitBorderRadius& radius)
{
    const ToolkitBorderRadius r = fitted(rect, radius);
    const double l = rect.left(), t = rect.top(), ri = rect.right(), b = rect.bottom();
    QPainterPath path;
    path.moveTo(l + r.topLeft, t);
    path.lineTo(ri - r.topRight, t);
    // Qt measures arc angles anticlockwise from three o'clock, so starting at 90 with a sweep of
    // -90 runs clockwise from the top of the corner's circle to its right. A corner of radius 0
    // needs no arc, as the lines already meet there.
    if (r.topRight > 0)
        path.arcTo(QRectF(ri - 2 * r.topRight, t, 2 * r.topRight, 2 * r.topRight), 90, -90);
    path.lineTo(ri, b - r.bottomRight);
    if (r.bottomRight > 0)
        path.arcTo(QRectF(ri - 2 * r.bottomRight, b - 2 * r.bottomRight, 2 * r.bottomRight, 2 * r.bottomRight), 0, -90);
    path.lineTo(l + r.bottomLeft, b);
    if (r.bottomLeft > 0)
        path.arcTo(QRectF(l, b - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft), 270, -90);
    path.lineTo(l, t + r.topLeft);
    if (r.topLeft > 0)
        path.arcTo(QRectF(l, t, 2 * r.topLeft, 2 * r.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

PathMeasure::PathMeasure(const QPainterPath& path)
{
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        Contour contour;
        double total = 0;
        for (const QPointF& point : polygon) {
            // Flattening repeats points where segments meet; a zero step adds nothing.
            if (!contour.points.isEmpty()) {
                const double step = QLineF(contour.points.last(), point).length();
                if (step <= 0)
                    continue;
                total += step;
            }
            contour.points << point;
            contour.distances << total;
        }
        // A contour of a single point has no length and is dropped, so the queries can rely on at
        // least two points.
        if (contour.points.size() > 1)
            contours_ << contour;
    }
}

double PathMeasure::length(qsizetype contour) const
{
    return contours_[contour].distances.last();
}

QPointF PathMeasure::pointAt(qsizetype contour, double distance) const
{
    const Contour& c = contours_[contour];
    distance = std::clamp(distance, 0.0, c.distances.last());
    const auto it = std::lower_bound(c.distances.cbegin(), c.distances.cend(), distance);
    // The index names the end point of the segment holding the distance; at distance 0 the search
    // returns 0, and raising it to 1 keeps i - 1 valid. With distances 0, 10 and 30, a distance of
    // 15 gives i = 2 and t = 5 / 20 = 0.25.
    const qsizetype i = std::max<qsizetype>(it - c.distances.cbegin(), 1);
    const double span = c.distances[i] - c.distances[i - 1];
    const double t = span > 0 ? (distance - c.distances[i - 1]) / span : 0;
    return c.points[i - 1] + (c.points[i] - c.points[i - 1]) * t;
}

QPolygonF PathMeasure::extract(qsizetype contour, double from, double to) const
{
    const Contour& c = contours_[contour];
    from = std::clamp(from, 0.0, c.distances.last());
    // A `to` before `from` is raised to it, so the result is then the same point twice.
    to = std::clamp(to, from, c.distances.last());
    QPolygonF stretch{pointAt(contour, from)};
    for (qsizetype i = 0; i < c.points.size(); ++i)
        if (c.distances[i] > from && c.distances[i] < to)
            stretch << c.points[i];
    stretch << pointAt(contour, to);
    return stretch;
}

} // namespace varnel::vexa_kit::surface_outline
