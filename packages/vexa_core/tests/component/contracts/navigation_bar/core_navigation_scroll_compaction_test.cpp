/*
 * Checks how scroll steps in one direction add up to compact or expand a navigation bar. The tests
 * feed signed deltas to a compaction object, which sums the current run and flips its state once
 * the run reaches 12 pixels. Run and state both carry over from call to call, so the order of
 * steps within a test matters.
 */
#include "vexa_core/component/contracts/navigation_bar/core_navigation_scroll_compaction.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// A scroll view with content from 0 to 1000 that starts at `offset`; each step moves by its delta.
struct Scroller {
    CoreNavigationScrollCompaction compaction;
    double offset = 100;

    bool scroll(double delta)
    {
        // The offset moves first because update() is given the position after the step.
        offset += delta;
        return compaction.update(delta, 1000, 0, offset);
    }
};

} // namespace

TEST(CoreNavigationScrollCompaction, TwelvePixelsOfARunFlipTheState)
{
    Scroller view;
    EXPECT_FALSE(view.scroll(5));
    EXPECT_FALSE(view.scroll(5));
    EXPECT_TRUE(view.scroll(5)) << "compacts on the third";
    EXPECT_EQ(view.compaction.accumulatedDelta(), 15);

    EXPECT_TRUE(view.scroll(-5)) << "a turn restarts the run but keeps the state";
    EXPECT_EQ(view.compaction.accumulatedDelta(), -5);
    EXPECT_TRUE(view.scroll(-6));
    EXPECT_FALSE(view.scroll(-1)) << "expands once the upward run reaches 12";
    // 11.5 down, 0.5 up and 11.5 down stays expanded, because each turn starts a new run and none
    // of them reaches 12.
    EXPECT_FALSE(view.scroll(11.5));
    EXPECT_FALSE(view.scroll(-0.5)) << "a turn does not add to the other direction";
    EXPECT_FALSE(view.scroll(11.5));
}

TEST(CoreNavigationScrollCompaction, DeltaZeroChangesNothing)
{
    Scroller view;
    view.scroll(7);
    EXPECT_FALSE(view.compaction.update(0, 1000, 0, view.offset));
    EXPECT_EQ(view.compaction.accumulatedDelta(), 7);
    // 7 + 5 is exactly 12, so reaching the threshold is enough.
    EXPECT_TRUE(view.scroll(5)) << "the run went on across the empty update";
    EXPECT_TRUE(view.compaction.update(0, 1000, 0, view.offset));
}

TEST(CoreNavigationScrollCompaction, TheTopAlwaysExpands)
{
    for (double offset : {0.0, -20.0}) {
        Scroller view;
        view.scroll(20);
        ASSERT_TRUE(view.compaction.compacted());
        // A downward delta of 30 would otherwise compact, but an offset at or above the top edge
        // wins.
        EXPECT_FALSE(view.compaction.update(30, 1000, 0, offset)) << offset;
        EXPECT_FALSE(view.compaction.compacted());
        EXPECT_EQ(view.compaction.accumulatedDelta(), 0);
    }
}

TEST(CoreNavigationScrollCompaction, OverscrollClearsTheRunButKeepsTheState)
{
    struct Row {
        const char* name;
        double delta, offset;
    };
    // The position before the step counts too: 998 + 4 = 1002 is past the end and 4 - 8 = -4 is
    // above the top, though both steps finish inside the content.
    const Row rows[] = {
            {"past the end", 4, 1004},
            {"coming back from past the end", -4, 998},
            {"coming back from above the top", 8, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scroller view;
        view.scroll(20);
        view.scroll(3);
        EXPECT_TRUE(view.compaction.update(row.delta, 1000, 0, row.offset));
        EXPECT_EQ(view.compaction.accumulatedDelta(), 0);
    }
    Scroller expanded;
    expanded.scroll(-5);
    EXPECT_FALSE(expanded.compaction.update(4, 1000, 0, 1004));
}

TEST(CoreNavigationScrollCompaction, ResetExpands)
{
    Scroller view;
    view.scroll(30);
    view.scroll(2);
    view.compaction.reset();
    EXPECT_FALSE(view.compaction.compacted());
    EXPECT_EQ(view.compaction.accumulatedDelta(), 0);
    // Had the run of 2 survived the reset, 11 more would make 13 and compact.
    EXPECT_FALSE(view.scroll(11));
}
