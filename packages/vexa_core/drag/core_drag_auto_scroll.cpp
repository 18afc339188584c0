/*
 * Turns a pointer position into a scroll velocity for each axis, then into a distance for a slice
 * of time. resolve passes x and y separately through axis, which picks the edge and the sign, and
 * towardEdge, which picks the speed. The intent holds only velocities, so distanceOver can apply
 * it to any elapsed time.
 */
#include "vexa_core/drag/core_drag_auto_scroll.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// Speed rising linearly from 0 at `threshold` inside the edge to the maximum at the edge.
double towardEdge(double distance, const CoreDragAutoScrollConfig& config)
{
    if (distance >= config.threshold)
        return 0;
    // With the defaults 48 and 900, a pointer 24 inside the edge gives 900 * 24 / 48 = 450. A zero
    // threshold never reaches this division, because a positive distance has already returned
    // above.
    if (distance > 0)
        return config.maxVelocity * (config.threshold - distance) / config.threshold;
    // Tested explicitly so that a NaN distance, which fails all three comparisons, does not end up
    // at full speed.
    if (distance <= 0)
        return config.maxVelocity;
    return 0; // NaN
}

double axis(double start, double end, double p, const CoreDragAutoScrollConfig& config)
{
    const double toStart = p - start;
    const double toEnd = end - p;
    // Beyond the start, toStart is negative and so the smaller: on an axis from 0 to 100, p = -10
    // compares -10 with 110 and gives -900 by default.
    if (toStart < toEnd)
        return -towardEdge(toStart, config);
    return towardEdge(toEnd, config);
}

} // namespace

CoreDragScrollIntent CoreDragAutoScroll::resolve(const CoreDragRect& viewport, const CoreDragPoint& pointer,
                                                 const CoreDragAutoScrollConfig& config)
{
    return {axis(viewport.left, viewport.left + viewport.width, pointer.x, config),
            axis(viewport.top, viewport.top + viewport.height, pointer.y, config)};
}

CoreDragOffset CoreDragScrollIntent::distanceOver(varnel::Micros elapsed) const
{
    // Converting to double before dividing keeps fractions of a second: 16000 microseconds become
    // 0.016, so a velocity of 450 moves 7.2.
    const double seconds = double(elapsed.count()) / 1'000'000;
    return {velocityX * seconds, velocityY * seconds};
}

QString CoreDragAutoScrollConfig::toString() const
{
    return QStringLiteral("CoreDragAutoScrollConfig(threshold: %1, maxVelocity: %2)")
        .arg(varnel::realText(threshold), varnel::realText(maxVelocity));
}

QString CoreDragScrollIntent::toString() const
{
    return QStringLiteral("CoreDragScrollIntent(%1, %2)").arg(varnel::realText(velocityX), varnel::realText(velocityY));
}

size_t qHash(const CoreDragAutoScrollConfig& config, size_t seed)
{
    return qHashMulti(seed, config.threshold, config.maxVelocity);
}

size_t qHash(const CoreDragScrollIntent& intent, size_t seed)
{
    return qHashMulti(seed, intent.velocityX, intent.velocityY);
}

void PrintTo(const CoreDragAutoScrollConfig& config, std::ostream* out) { *out << config.toString().toStdString(); }
void PrintTo(const CoreDragScrollIntent& intent, std::ostream* out) { *out << intent.toString().toStdString(); }

} // namespace varnel::vexa_core
