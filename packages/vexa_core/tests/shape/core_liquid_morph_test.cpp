/*
 * Pins the numbers of the liquid morph from the spring up to the traced outline: a spring value
 * over time, signed distances to rounded boxes, their smooth union, the two bodies between anchor
 * and panel, and the polyline around them. Bodies are written as centre x, centre y, half width,
 * half height and corner radius, and distances are negative inside. The tests share no state.
 */
#include "vexa_core/motion/core_morph_spring.h"
#include "vexa_core/shape/core_liquid_morph_outline.h"
#include "vexa_core/shape/core_liquid_morph_shape.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreMorphSpring, StepResponseOvershootsAndSettles)
{
    const CoreMorphSpring fast(CoreMorphSpeed::fast), normal(CoreMorphSpeed::normal);
    EXPECT_EQ(fast.at(0), 0);
    EXPECT_EQ(fast.at(-1), 0);
    EXPECT_NEAR(fast.at(0.1), 0.4846, 1e-4);
    EXPECT_NEAR(fast.at(0.3), 1.0323, 1e-4);
    EXPECT_NEAR(normal.at(0.3), 0.9811, 1e-4);
    EXPECT_NEAR(normal.settleSeconds(), 0.9547, 1e-4);
    EXPECT_NEAR(fast.settleSeconds(), 0.7395, 1e-4);
    EXPECT_EQ(toString(CoreMorphSpeed::fast), QStringLiteral("CoreMorphSpeed.fast"));
}

TEST(CoreMorphBlob, SignedDistanceOfARoundedBox)
{
    // The corner sample below lies 6 units from the arc centre (8, 3) along the diagonal, 3 / √2 ×
    // 2 per axis, and 6 less the radius 2 gives 4.
    const CoreMorphBlob blob{0, 0, 10, 5, 2};
    EXPECT_DOUBLE_EQ(blob.distanceTo(0, 0), -5);
    EXPECT_DOUBLE_EQ(blob.distanceTo(0, 5), 0);  // on a flat edge
    EXPECT_DOUBLE_EQ(blob.distanceTo(20, 0), 10);
    // Beyond a corner the distance follows the arc of radius 2 centred at (8, 3).
    EXPECT_NEAR(blob.distanceTo(8 + 3 / std::sqrt(2.0) * 2, 3 + 3 / std::sqrt(2.0) * 2), 4, 1e-12);
}

TEST(SmoothUnion, BlendsWithinItsWidth)
{
    // Equal distances blend deepest: 1 drops to 0, a quarter of the width 4 below the plain
    // minimum. Inputs 9 apart exceed the width and are not blended.
    EXPECT_DOUBLE_EQ(smoothUnion(1, 1, 4), 0);
    EXPECT_DOUBLE_EQ(smoothUnion(1, 10, 4), 1);
    EXPECT_DOUBLE_EQ(smoothUnion(3, 2, 0), 2);
    EXPECT_DOUBLE_EQ(smoothUnion(3, 2, -1), 2);
}

TEST(MorphBodies, AnchorInPanelCoordinatesAndPanelCentred)
{
    // The anchor centre (110 + 20, 40 + 10) less the panel origin (100, 50) gives (30, 0); its
    // radius 12 stays unclamped although its half height is 10.
    const auto [from, to] = morphBodies({100, 50}, 200, 120, 12, 110, 40, 40, 20);
    EXPECT_EQ(from, (CoreMorphBlob{30, 0, 20, 10, 12}));
    EXPECT_EQ(to, (CoreMorphBlob{100, 60, 100, 60, 12}));
}

TEST(MorphShapeAt, StartsAtTheAnchorAndCohesionLoosensAsItShrinks)
{
    const CoreMorphBlob from{30, 0, 20, 10, 12}, to{100, 60, 100, 60, 12};
    const CoreLiquidMorphShape start = morphShapeAt(from, to, 0);
    EXPECT_EQ(start.from, from);
    EXPECT_EQ(start.to, from);
    EXPECT_DOUBLE_EQ(start.smoothness, 14); // identical bodies: gap −1, so k = 14, m large
    const CoreLiquidMorphShape late = morphShapeAt(from, to, 5);
    EXPECT_NEAR(late.to.halfWidth, 100, 1e-3);
    EXPECT_DOUBLE_EQ(late.from.halfWidth, 0);
    EXPECT_DOUBLE_EQ(late.smoothness, 0); // the anchor body is gone
    EXPECT_DOUBLE_EQ(detail::surfaceGap(from, from), -1);
    EXPECT_DOUBLE_EQ(detail::cohesion(CoreMorphBlob{0, 0, 1, 1, 0}, CoreMorphBlob{0, 0, 1, 1, 0}), 7);
}

TEST(CoreLiquidMorphOutline, TracesOneClosedLoopAroundABox)
{
    const CoreMorphBlob box{50, 50, 20, 10, 4};
    // Two equal bodies with smoothness 0 reduce the union to the box itself, so box.distanceTo can
    // judge the points.
    const auto outline = CoreLiquidMorphOutline::of({box, box, 0});
    ASSERT_EQ(outline.paths().size(), 1);
    const auto& loop = outline.paths().first();
    EXPECT_GT(loop.size(), 50);
    for (const CoreMorphPoint& p : loop)
        EXPECT_NEAR(box.distanceTo(p.x, p.y), 0, 0.2) << p.toString().toStdString();
    EXPECT_EQ(CoreMorphPoint({1, 2.5}).toString(), QStringLiteral("CoreMorphPoint(1.0, 2.5)"));
}

TEST(CoreLiquidMorphOutline, DegenerateBoxesAndIsolatedCrossingsGiveNothing)
{
    EXPECT_TRUE(CoreLiquidMorphOutline::of({{0, 0, 0, 10, 0}, {0, 0, 0, 10, 0}, 0}).isEmpty());
    // One cell's crossing alone is a two-point chain, which is dropped.
    EXPECT_TRUE(CoreLiquidMorphOutline::chain({{{0, 0.5}, {0.5, 1}}}, 1).isEmpty());
    // Segments that meet within half the tolerance are chained, backwards too.
    const auto chained = CoreLiquidMorphOutline::chain({{{1, 0}, {2, 0}}, {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}}, 1);
    // The second segment joins in front of the first and the third behind it, and shared ends
    // merge, so six endpoints leave four points in order.
    ASSERT_EQ(chained.size(), 1);
    EXPECT_EQ(chained.first(), (QList<CoreMorphPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}
