/*
 * Decides from scroll updates whether the bar is compacted, by summing deltas in one direction
 * until they reach the threshold.
 */
#include "vexa_core/component/contracts/navigation_bar/core_navigation_scroll_compaction.h"

namespace varnel::vexa_core {

namespace {

constexpr double threshold = 12;

} // namespace

bool CoreNavigationScrollCompaction::update(double delta, double maxExtent, double minExtent, double offset)
{
    // Checked before the overscroll test, so reaching the top expands the bar at once.
    if (offset <= minExtent) {
        reset();
        return false;
    }
    const double previousOffset = offset - delta;
    if (offset > maxExtent || previousOffset > maxExtent || previousOffset < minExtent) {
        // A bounce past either end would otherwise count as a change of direction.
        accumulatedDelta_ = 0;
        return compacted_;
    }
    if (delta == 0)
        return compacted_;
    const bool sameDirection = (accumulatedDelta_ > 0 && delta > 0) || (accumulatedDelta_ < 0 && delta < 0);
    // A reversal starts a new run: 5, 4, 4 sums to 13 and compacts, then -3 restarts at -3.
    // Between the thresholds the state stays as it was.
    accumulatedDelta_ = sameDirection ? accumulatedDelta_ + delta : delta;
    if (accumulatedDelta_ >= threshold)
        compacted_ = true;
    else if (accumulatedDelta_ <= -threshold)
        compacted_ = false;
    return compacted_;
}

void CoreNavigationScrollCompaction::reset()
{
    accumulatedDelta_ = 0;
    compacted_ = false;
}

} // namespace varnel::vexa_core
