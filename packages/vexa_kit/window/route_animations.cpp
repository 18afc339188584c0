/*
 * Stores a page's two transition values, signalling only when a write differs exactly from the
 * value held.
 */
#include "vexa_kit/window/route_animations.h"

namespace varnel::vexa_kit {

void RouteAnimations::setPrimary(double value)
{
    if (value == primary_)
        return;
    primary_ = value;
    emit primaryChanged();
}

void RouteAnimations::setSecondary(double value)
{
    if (value == secondary_)
        return;
    secondary_ = value;
    emit secondaryChanged();
}

} // namespace varnel::vexa_kit
