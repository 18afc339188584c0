/*
 * Counts claims and signals only the steps between 0 and 1, until disposal freezes the count and
 * cuts off all listeners of changed().
 */
#include "vexa_kit/surface/surface_fade_claims.h"

namespace varnel::vexa_kit {

void SurfaceFadeClaims::claim()
{
    if (disposed_)
        return;
    if (++count_ == 1)
        emit changed();
}

void SurfaceFadeClaims::release()
{
    if (disposed_ || count_ == 0)
        return;
    if (--count_ == 0)
        emit changed();
}

void SurfaceFadeClaims::dispose()
{
    disposed_ = true;
    disconnect(this, &SurfaceFadeClaims::changed, nullptr, nullptr);
}

} // namespace varnel::vexa_kit
