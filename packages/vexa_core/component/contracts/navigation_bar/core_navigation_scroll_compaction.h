#pragma once
// Compact-on-scroll for one navigation bar: 12 logical pixels of uninterrupted downward scrolling
// compact the bar, 12 upward expand it, and reaching the top always expands it. Overscroll at either
// end restarts the run without changing the state. Owned by one bar view, on the UI thread.

namespace varnel::vexa_core {

class CoreNavigationScrollCompaction {
public:
    // Feeds one vertical scroll update (a positive delta scrolls the content down, 0 when the
    // notification carries none) and returns whether the bar is compacted afterwards.
    bool update(double delta, double maxExtent, double minExtent, double offset);
    // Back to expanded with an empty run; for a bar rebuilt with a new configuration.
    void reset();

    bool compacted() const { return compacted_; }
    // The sum of the current run of deltas in one direction.
    double accumulatedDelta() const { return accumulatedDelta_; }

private:
    bool compacted_ = false;
    double accumulatedDelta_ = 0;
};

} // namespace varnel::vexa_core
