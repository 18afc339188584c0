/*
 * Checks the two tweens that move a point or a rectangle along an arc. The point tween is tested
 * for when it arcs at all, for staying on its circle and for meeting its ends; the rectangle tween
 * for which pair of corners it picks and for meeting its ends.
 */
#include "vexa_kit/hero/vexa_point_arc_tween.h"
#include "vexa_kit/hero/vexa_rect_arc_tween.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

TEST(VexaPointArcTween, SmallCrossMovementIsStraight)
{
    // The move is 100 across but just 1 down. No arc is made, so beginAngle is empty and halfway
    // is the plain average, (50, 0.5).
    const VexaPointArcTween tween(QPointF(0, 0), QPointF(100, 1));
    EXPECT_FALSE(tween.beginAngle().has_value());
    EXPECT_EQ(tween.lerp(0.5), QPointF(50, 0.5));
}

TEST(VexaPointArcTween, DiagonalMovementArcsAndLandsExactly)
{
    const VexaPointArcTween tween(QPointF(0, 0), QPointF(100, 50));
    ASSERT_TRUE(tween.beginAngle().has_value());
    EXPECT_EQ(tween.lerp(0), QPointF(0, 0));
    EXPECT_EQ(tween.lerp(1), QPointF(100, 50));
    // Every point of the flight lies on the circle, and the midpoint is off the straight line.
    for (double t : {0.25, 0.5, 0.75}) {
        const QPointF p = tween.lerp(t);
        EXPECT_NEAR(std::hypot(p.x() - tween.center().x(), p.y() - tween.center().y()), tween.radius(), 1e-9);
    }
    const QPointF mid = tween.lerp(0.5);
    // The straight line from (0, 0) to (100, 50) is y = x / 2, so this is how far the midpoint
    // lies above or below that line.
    EXPECT_GT(std::abs(mid.y() - mid.x() / 2), 1.0);
    // Just before the end the arc is close to the end: no jump at t = 1.
    EXPECT_LT(std::hypot(tween.lerp(0.999).x() - 100, tween.lerp(0.999).y() - 50), 1.0);
}

TEST(VexaPointArcTween, ChangingAnEndRecomputesTheArc)
{
    VexaPointArcTween tween(QPointF(0, 0), QPointF(100, 1));
    EXPECT_FALSE(tween.beginAngle().has_value());
    // The tween starts without an arc, so a begin angle after this call shows that the new end was
    // taken into account.
    tween.setEnd(QPointF(50, 100));
    ASSERT_TRUE(tween.beginAngle().has_value());
    EXPECT_LT(std::hypot(tween.lerp(0.999).x() - 50, tween.lerp(0.999).y() - 100), 1.0);
}

TEST(VexaRectArcTween, ChoosesTheDiagonalAlongTheMotion)
{
    using D = VexaRectArcTween::Diagonal;
    const QRectF small(40, 40, 20, 20);
    // Both rectangles are centred on (50, 50), so the centre does not move and no direction stands
    // out; this fixes the diagonal chosen in that case.
    EXPECT_EQ(VexaRectArcTween(small, QRectF(0, 0, 100, 100)).diagonal(), D::topLeftToBottomRight);
    EXPECT_EQ(VexaRectArcTween(small, small.translated(-200, -200)).diagonal(), D::bottomRightToTopLeft);
    EXPECT_EQ(VexaRectArcTween(small, small.translated(-200, 200)).diagonal(), D::topRightToBottomLeft);
    EXPECT_EQ(VexaRectArcTween(small, small.translated(200, -200)).diagonal(), D::bottomLeftToTopRight);
}

TEST(VexaRectArcTween, LandsExactlyOnBothEnds)
{
    // Position and size both change, so landing exactly covers all four numbers of the rectangle.
    const VexaRectArcTween tween(QRectF(0, 0, 10, 10), QRectF(200, 100, 50, 80));
    EXPECT_EQ(tween.lerp(0), QRectF(0, 0, 10, 10));
    EXPECT_EQ(tween.lerp(1), QRectF(200, 100, 50, 80));
    const QRectF mid = tween.lerp(0.5);
    EXPECT_GT(mid.width(), 10);
    EXPECT_LT(mid.width(), 50);
}

} // namespace
} // namespace varnel::vexa_kit
