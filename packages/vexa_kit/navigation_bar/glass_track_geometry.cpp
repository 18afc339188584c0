/*
 * Stateless conversions that share one layout rule: item centres lie one pitch (item length plus
 * spacing) apart, counted from the right edge when right-to-left.
 */
#include "vexa_kit/navigation_bar/glass_track_geometry.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

double glassTrackPosition(const GlassTrackAxis& axis, double coordinate)
{
    const double item = axis.itemLength();
    const double along = axis.rightToLeft ? axis.extent - coordinate : coordinate;
    const double pitch = item + axis.spacing;
    // With items of 74 and a spacing of 8, coordinate 119 gives (119 - 37) / 82 = 1. An axis
    // without length would divide by zero, hence the 0.
    return pitch > 0 ? (along - item / 2) / pitch : 0;
}

double glassRubberBand(double raw, int count)
{
    const double clamped = std::clamp(raw, 0.0, double(std::max(0, count - 1)));
    const double over = raw - clamped;
    // The fraction nears 1 as the overshoot grows. With four items, raw 3.55 overshoots by 0.55
    // and lands at 3 + 0.22 / 2 = 3.11.
    return clamped + 0.22 * over / (std::abs(over) + 0.55);
}

int glassNearestIndex(double position, int count)
{
    return int(std::clamp<long>(std::lround(position), 0, std::max(0, count - 1)));
}

QRectF glassIndicatorBox(const GlassTrackAxis& axis, double crossExtent, double activation, double energy,
                         double position, bool lens)
{
    if (lens && activation == 0)
        return {};
    const double item = axis.itemLength();
    // At activation 1 and energy 1 the lens is 1.36 times the track's height and 0.96 of an item
    // long.
    const double cross = crossExtent * (1 + 0.18 * activation + 0.18 * energy * activation);
    const double main = item * (1 + 0.06 * activation - 0.1 * energy * activation);
    const double shift = position * (item + axis.spacing);
    const double slotCentre = axis.rightToLeft ? axis.extent - item / 2 - shift : item / 2 + shift;
    return {slotCentre - main / 2, (crossExtent - cross) / 2, main, cross};
}

QPointF unswelledPoint(QPointF inCapsule, QSizeF capsule, double origin, double scale, bool horizontal)
{
    const QPointF o = horizontal ? QPointF(origin * capsule.width(), capsule.height() / 2)
                                 : QPointF(capsule.width() / 2, origin * capsule.height());
    return o + (inCapsule - o) * scale;
}

} // namespace varnel::vexa_kit
