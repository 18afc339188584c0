/*
 * Keeps scale and origin as a pair, storing both before it notifies, so a listener sees matching
 * values.
 */
#include "vexa_kit/navigation_bar/glass_bar_swell.h"

namespace varnel::vexa_kit {

void GlassBarSwell::update(double scale, double origin)
{
    if (disposed_ || (scale == scale_ && origin == origin_))
        return;
    scale_ = scale;
    origin_ = origin;
    emit changed();
}

} // namespace varnel::vexa_kit
