#pragma once
// The outline geometry the surface painters share: a rounded rectangle traced from the end of its
// top-left corner clockwise, corner radii that fit their rectangle, and measuring along a path.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

namespace varnel::vexa_kit::surface_outline {

// Every radius scaled down by one factor where two corners of a side would overlap.
ToolkitBorderRadius fitted(const QRectF& rect, const ToolkitBorderRadius& radius);

// The rectangle moved in by `by` on every side with its radii reduced by it (not below 0).
QRectF deflated(const QRectF& rect, double by);
ToolkitBorderRadius deflated(const ToolkitBorderRadius& radius, double by);
// Every radius grown by `by` (a negative `by` shrinks it), not below 0.
ToolkitBorderRadius grown(const ToolkitBorderRadius& radius, double by);

// From the end of the top-left corner along the top edge, a clockwise arc round each corner,
// closed. Radii are fitted first.
QPainterPath path(const QRectF& rect, const ToolkitBorderRadius& radius);

// Lengths along the contours of a path, curves flattened.
class PathMeasure {
public:
    explicit PathMeasure(const QPainterPath& path);

    qsizetype contourCount() const { return contours_.size(); }
    double length(qsizetype contour) const;
    QPointF pointAt(qsizetype contour, double distance) const;
    // The stretch of the contour between two distances, as a polyline.
    QPolygonF extract(qsizetype contour, double from, double to) const;

private:
    struct Contour {
        QPolygonF points;
        QList<double> distances;  // from the start to each point
    };
    QList<Contour> contours_;
};

} // namespace varnel::vexa_kit::surface_outline
