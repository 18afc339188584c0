/*
 * Computes how far a target is lifted, from times alone. CoreContextMenuLift works on times
 * counted from the start: a hold delay, an eased rise, and after release an eased fall from the
 * height reached. CoreContextMenuLiftTimeline keeps the absolute start and release times and feeds
 * it the differences.
 */
#include "vexa_core/context_menu/context_menu_lift.h"

#include "vexa_core/motion/core_cubic_bezier_transform.h"

#include <algorithm>

namespace varnel::vexa_core {

using varnel::Micros;

namespace {

const CoreCubicBezier easeOut{.x1 = 0.0, .x2 = 0.58, .y1 = 0.0, .y2 = 1.0};

double easeOutOf(double t) { return CoreCubicBezierTransform::transform(easeOut, std::clamp(t, 0.0, 1.0)); }

double ratio(Micros a, Micros b) { return double(a.count()) / double(b.count()); }

double rise(Micros holdDelay, Micros riseDuration, Micros elapsed)
{
    if (elapsed <= holdDelay)
        return 0;
    if (riseDuration < Micros{1})
        return 1;
    return easeOutOf(ratio(elapsed - holdDelay, riseDuration));
}

} // namespace

// At t = 0.5 the blur is 20, the vertical offset 8 and the opacity 0.0625.
CoreShadowLayers CoreContextMenuLift::cast(double t)
{
    return {CoreShadowLayer{.blurRadius = 40.0 * t,
                            .inset = false,
                            .offsetX = 0.0 * t,
                            .offsetY = 16.0 * t,
                            .opacity = 0.125 * t,
                            .spreadRadius = 0.0 * t}};
}

double CoreContextMenuLift::settle(Micros riseDuration, Micros sinceRelease, double from)
{
    // A zero duration lands at once, which also keeps the division in ratio away from zero.
    if (!(from > 0) || riseDuration <= Micros{0})
        return 0;
    if (sinceRelease < Micros{1})
        return from;
    return from * (1 - easeOutOf(ratio(sinceRelease, riseDuration)));
}

double CoreContextMenuLift::progress(Micros holdDelay, Micros riseDuration, Micros now, std::optional<Micros> releasedAt)
{
    // With a delay of 100, a rise of 200 and release at 200, the fall starts from the eased value
    // of (200 - 100) / 200 = 0.5 and still lasts the full 200.
    if (releasedAt && now >= *releasedAt)
        return settle(riseDuration, now - *releasedAt, rise(holdDelay, riseDuration, *releasedAt));
    return rise(holdDelay, riseDuration, now);
}

double CoreContextMenuLiftTimeline::progress(Micros now) const
{
    if (!startedAt_)
        return 0;
    const std::optional<Micros> released =
        releasedAt_ ? std::optional<Micros>(*releasedAt_ - *startedAt_) : std::nullopt;
    return CoreContextMenuLift::progress(holdDelay_, riseDuration_, now - *startedAt_, released);
}

void CoreContextMenuLiftTimeline::release(Micros now)
{
    // The first accepted release counts; one that arrives before the start or while held_ is set
    // is dropped.
    if (startedAt_ && !held_ && !releasedAt_)
        releasedAt_ = now;
}

bool CoreContextMenuLiftTimeline::isRest(Micros now) const
{
    if (!startedAt_)
        return true;
    // Zero progress during the hold delay is not rest, because nothing has been released yet.
    return releasedAt_ && progress(now) <= 0;
}

} // namespace varnel::vexa_core
