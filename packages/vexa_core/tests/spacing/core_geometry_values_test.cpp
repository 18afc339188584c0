/*
 * Pins equality and printed text of three small value types built from doubles, and copying and
 * hashing where the tests use them. Insets also carry a directional flag, which survives a copy
 * and counts in equality.
 */
#include "vexa_core/effect/core_state_layer.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace varnel::vexa_core;

TEST(CoreEdgeInsets, CopyWithKeepsTheDirectionalFlag)
{
    const CoreEdgeInsets directional = CoreEdgeInsets::directional(8, 2, 6, 4);
    EXPECT_EQ(directional.copyWith({}), directional);
    // Start reads back through left() and end through right(), so setting left to 4 changes the
    // printed start.
    const CoreEdgeInsets moved = directional.copyWith({.left = 4});
    EXPECT_TRUE(moved.isDirectional());
    EXPECT_EQ(moved.left(), 4);
    EXPECT_EQ(moved.right(), 6);
    EXPECT_EQ(moved.toString(), QStringLiteral("CoreEdgeInsets.directional(start: 4.0, top: 2.0, end: 6.0, bottom: 4.0)"));
    EXPECT_EQ(CoreEdgeInsets(8, 0, 8, 0).copyWith({.top = 1.5, .bottom = -2}).toString(),
              QStringLiteral("CoreEdgeInsets(8.0, 1.5, 8.0, -2.0)"));
}

TEST(CoreEdgeInsets, PlainAndDirectionalDiffer)
{
    EXPECT_NE(CoreEdgeInsets(1, 2, 3, 4), CoreEdgeInsets::directional(1, 2, 3, 4));
    EXPECT_EQ(CoreEdgeInsets(1, 2, 3, 4), CoreEdgeInsets(1, 2, 3, 4));
    EXPECT_EQ(qHash(CoreEdgeInsets(1, 2, 3, 4)), qHash(CoreEdgeInsets(1, 2, 3, 4)));
    const CoreEdgeInsets nan(std::nan(""), 0, 0, 0);
    // An object equals itself even with NaN inside, while a copy is compared by value and fails,
    // since NaN differs from itself.
    EXPECT_TRUE(nan == nan);
    EXPECT_FALSE(nan == CoreEdgeInsets(nan));
}

TEST(CoreBorderRadius, ComparesEveryCornerAndPrints)
{
    const CoreBorderRadius six{6, 6, 6, 6};
    EXPECT_EQ(six.toString(), QStringLiteral("CoreBorderRadius(tl=6.0, tr=6.0, bl=6.0, br=6.0)"));
    // The third value is bl and the fourth br, not the clockwise order.
    EXPECT_NE(six, (CoreBorderRadius{6, 6, 6, 7}));
    EXPECT_NE(six, (CoreBorderRadius{6, 6, 7, 6}));
    EXPECT_EQ(six, (CoreBorderRadius{6, 6, 6, 6}));
    EXPECT_EQ((CoreBorderRadius{-1, 0, 9999, 0.5}).toString(), QStringLiteral("CoreBorderRadius(tl=-1.0, tr=0.0, bl=9999.0, br=0.5)"));
}

TEST(CoreStateLayer, PrintsShortestDecimals)
{
    const CoreStateLayer layer{0.03, 0.08, 0.12};
    EXPECT_EQ(layer.toString(), QStringLiteral("CoreStateLayer(hover: 0.03, focus: 0.08, pressed: 0.12)"));
    EXPECT_EQ(layer, (CoreStateLayer{0.03, 0.08, 0.12}));
    // Only pressed changes here, from 0.12 to 0.16.
    EXPECT_NE(layer, (CoreStateLayer{0.03, 0.08, 0.16}));
    EXPECT_EQ(qHash(layer), qHash(CoreStateLayer{0.03, 0.08, 0.12}));
}
