#pragma once
// The glass navigation track's arithmetic: pointer coordinates to positions in item units (0 is the
// first item's centre), the rubber band at the ends, the item a position lands on, the box of the
// pill or lens, and pointers measured against the bar before it swelled.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace varnel::vexa_kit {

struct GlassTrackAxis {
    // The track's length along its axis, its item count and the spacing between items.
    double extent = 0;
    int count = 0;
    double spacing = 0;
    bool rightToLeft = false;

    double itemLength() const { return count > 0 ? (extent - (count - 1) * spacing) / count : 0; }
};

// `coordinate` along the axis from the track's left (or top) edge.
double glassTrackPosition(const GlassTrackAxis& axis, double coordinate);
// Beyond either end the lens follows at most 0.22 item further.
double glassRubberBand(double raw, int count);
// The item a position lands on: rounded to the nearest (halves away from zero), within the items.
int glassNearestIndex(double position, int count);

// The pill's or lens's box in the track (horizontal), from the motion's activation, energy and
// position; empty for the lens while activation is 0.
QRectF glassIndicatorBox(const GlassTrackAxis& axis, double crossExtent, double activation, double energy,
                         double position, bool lens);

// A point in the swelled capsule's own coordinates pushed back out from the swell origin, so that it
// is measured against the bar at rest.
QPointF unswelledPoint(QPointF inCapsule, QSizeF capsule, double origin, double scale, bool horizontal);

} // namespace varnel::vexa_kit
