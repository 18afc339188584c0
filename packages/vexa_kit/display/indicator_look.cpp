/*
 * Stores the chosen horizontal place, announcing only real changes, and finds the marker's point
 * from the current resolved value.
 */
#include "vexa_kit/display/indicator_look.h"

namespace varnel::vexa_kit {

void IndicatorStyle::setHorizontalPosition(HorizontalPosition place)
{
    if (place_ == place)
        return;
    place_ = place;
    emit positionChanged();
}

QPointF IndicatorStyle::markerPosition(QSizeF child, QSizeF marker) const
{
    // The cast goes by number, so both enums must keep the same order.
    return indicatorMarkerPosition(value(), vexa_core::CoreIndicatorHorizontalPosition(int(place_)), child, marker);
}

} // namespace varnel::vexa_kit
