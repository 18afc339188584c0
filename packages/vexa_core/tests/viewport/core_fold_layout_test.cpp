/*
 * Checks how folds divide a window into segments and which segment a point or an aligned rectangle
 * belongs to. Rectangles are given as left, top, width and height. A fold that has an area
 * separates segments in any state tested here, while a zero-thickness line does so only when bent.
 * Queries pick the nearest segment and need a rule for ties, which depends on text direction for
 * side-by-side segments.
 */
#include "vexa_core/viewport/core_fold_layout.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {
// Covers x from 500 to 520 over the full height of an 800-high window.
const CoreFold hinge{{500, 0, 20, 800}, CoreFoldState::flat};
}

TEST(CoreFoldLayout, NoFoldsIsOneSegmentAndNoQueries)
{
    const CoreFoldLayout layout({}, 1000, 800);
    EXPECT_EQ(layout.segments(), (QList<CoreViewportRect>{{0, 0, 1000, 800}}));
    // With no folds the queries give no index at all, not index 0, even though one segment exists.
    EXPECT_FALSE(layout.segmentIndexAt(10, 10));
    EXPECT_FALSE(layout.segmentIndexAligned(CoreTextDirection::ltr, {0, 0, 1000, 800}, 0, 0));
}

TEST(CoreFoldLayout, AHingeSplitsTheWindow)
{
    const CoreFoldLayout layout({hinge}, 1000, 800);
    // The hinge belongs to neither side: the right segment starts at 500 + 20 = 520 and is 1000 -
    // 520 = 480 wide.
    EXPECT_EQ(layout.segments(), (QList<CoreViewportRect>{{0, 0, 500, 800}, {520, 0, 480, 800}}));
    EXPECT_EQ(layout.toString(),
              QStringLiteral("CoreFoldLayout(1000.0 × 800.0, folds: [CoreFold(CoreViewportRect(500.0, 0.0, 20.0 × 800.0), "
                             "CoreFoldState.flat)], segments: [CoreViewportRect(0.0, 0.0, 500.0 × 800.0), "
                             "CoreViewportRect(520.0, 0.0, 480.0 × 800.0)])"));
}

TEST(CoreFoldLayout, FoldLinesCutOnlyWhenBent)
{
    const CoreViewportRect line{0, 400, 1000, 0};
    EXPECT_EQ(CoreFoldLayout({{line, CoreFoldState::flat}}, 1000, 800).segments().size(), 1);
    EXPECT_EQ(CoreFoldLayout({{line, CoreFoldState::halfOpened}}, 1000, 800).segments(),
              (QList<CoreViewportRect>{{0, 0, 1000, 400}, {0, 400, 1000, 400}}));
    // A fold that does not reach both edges is dropped.
    const CoreFoldLayout partial({{{500, 100, 20, 600}, CoreFoldState::flat}}, 1000, 800);
    EXPECT_TRUE(partial.folds().isEmpty());
}

TEST(CoreFoldLayout, NearestSegmentQueriesBreakTiesAsTheTextRuns)
{
    const CoreFoldLayout layout({hinge}, 1000, 800);
    EXPECT_EQ(layout.segmentIndexAt(100, 100), 0);
    EXPECT_EQ(layout.segmentIndexAt(900, 100), 1);
    EXPECT_EQ(layout.segmentIndexAt(510, 100), 0); // on the hinge: equal distance, first wins
    const CoreViewportRect onHinge{500, 0, 20, 800};
    // Alignment 0, 0 means the centre, here x = 510, which is 10 away from both segments.
    // Left-to-right text takes the left one and right-to-left text the right one.
    EXPECT_EQ(layout.segmentIndexAligned(CoreTextDirection::ltr, onHinge, 0, 0), 0);
    EXPECT_EQ(layout.segmentIndexAligned(CoreTextDirection::rtl, onHinge, 0, 0), 1);
    // Horizontal alignment 1 moves the point to the right edge, x = 1000, inside the second
    // segment.
    EXPECT_EQ(layout.segmentIndexAligned(CoreTextDirection::ltr, {0, 0, 1000, 800}, 1, 0), 1);

    const CoreFoldLayout stacked({{{0, 400, 1000, 0}, CoreFoldState::halfOpened}}, 1000, 800);
    EXPECT_EQ(stacked.segmentIndexAligned(CoreTextDirection::rtl, {0, 0, 1000, 800}, 0, 0), 0); // upper wins
}

TEST(CoreFoldLayout, EqualityFollowsSizeAndFolds)
{
    EXPECT_EQ(CoreFoldLayout({hinge}, 1000, 800), CoreFoldLayout({hinge}, 1000, 800));
    EXPECT_EQ(qHash(CoreFoldLayout({hinge}, 1000, 800)), qHash(CoreFoldLayout({hinge}, 1000, 800)));
    EXPECT_NE(CoreFoldLayout({hinge}, 1000, 800), CoreFoldLayout({}, 1000, 800));
    // The point lies 3 beyond the right edge and 4 below the bottom one, so the distance is 5. A
    // point on the edge itself counts as distance 0.
    EXPECT_DOUBLE_EQ((CoreViewportRect{0, 0, 10, 10}).distanceTo(13, 14), 5);
    EXPECT_EQ((CoreViewportRect{0, 0, 10, 10}).distanceTo(5, 10), 0);
}
