// Edge auto-scroll on the test clock: the bands' speeds, the 16 ms jumps clamped to the range, and
// every way the tick stops.

#include "flexi_board/drag/edge_auto_scroller.h"

#include "base/testing/fake_time.h"

#include <gtest/gtest.h>

namespace varnel::flexi_board {
namespace {

using namespace std::chrono_literals;

// A scroll position of plain numbers that counts its jumps.
class PlainScrollPosition final : public ScrollPosition {
public:
    bool isAttached() const override { return attached; }
    qreal offset() const override { return current; }
    qreal minScrollExtent() const override { return minimum; }
    qreal maxScrollExtent() const override { return maximum; }
    void jumpTo(qreal to) override
    {
        current = to;
        ++jumps;
    }

    bool attached = true;
    qreal current = 500;
    qreal minimum = 0;
    qreal maximum = 1000;
    int jumps = 0;
};

class EdgeAutoScrollerTest : public ::testing::Test {
protected:
    // A 1000 px wide area whose left edge is at x 100 of the window.
    const QRectF area{100, 50, 1000, 300};
    varnel::testing::FakeTime time;
    PlainScrollPosition position;
    EdgeAutoScroller scroller{&position, FlexiBoardPhysics{}, Qt::Horizontal, time};
};

TEST_F(EdgeAutoScrollerTest, TheBandThePointerIsInGivesTheSpeed)
{
    struct Case {
        qreal lead;
        qreal velocity;
    };
    const Case cases[] = {
        {30, -12}, {55.9, -12}, {56, -6}, {70, -6}, {96, -3}, {100, -3}, {139.9, -3}, {140, 0}, {200, 0},
        {500, 0},  {860, 0},    {861, 3}, {920, 6}, {950, 12}, {1000, 12}, {1040, 12},
        // Left of the area: the fastest speed toward the start.
        {-20, -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lead " << c.lead);
        scroller.updatePointer(QPointF(area.left() + c.lead, 60), area);
        EXPECT_EQ(scroller.velocity(), c.velocity);
        EXPECT_EQ(scroller.isTicking(), c.velocity != 0);
    }
}

TEST_F(EdgeAutoScrollerTest, AVerticalAreaMeasuresFromItsTopAndANarrowOneFavoursTheStart)
{
    EdgeAutoScroller vertical(&position, FlexiBoardPhysics{}, Qt::Vertical, time);
    const QRectF column(10, 200, 260, 600);
    vertical.updatePointer(QPointF(1000, 230), column);
    EXPECT_EQ(vertical.velocity(), -12) << "x is ignored";
    vertical.updatePointer(QPointF(0, 200 + 600 - 20), column);
    EXPECT_EQ(vertical.velocity(), 12);

    // 200 px tall: a pointer 120 px down is in both bands, the leading one wins.
    vertical.updatePointer(QPointF(0, 320), QRectF(0, 200, 10, 200));
    EXPECT_EQ(vertical.velocity(), -3);
}

TEST_F(EdgeAutoScrollerTest, TicksJumpByTheVelocityEvery16Milliseconds)
{
    scroller.updatePointer(QPointF(area.right() - 50, 60), area);
    EXPECT_EQ(position.jumps, 0) << "nothing moves before the first tick";
    time.advance(15ms);
    EXPECT_EQ(position.current, 500);
    time.advance(1ms);
    EXPECT_EQ(position.current, 512);
    time.advance(32ms);
    EXPECT_EQ(position.current, 536);

    // A new band changes the step without a second timer.
    scroller.updatePointer(QPointF(area.left() + 100, 60), area);
    time.advance(16ms);
    EXPECT_EQ(position.current, 533);
    EXPECT_EQ(position.jumps, 4);
}

TEST_F(EdgeAutoScrollerTest, AtTheEndOfTheRangeATickClampsAndKeepsRunning)
{
    position.current = 995;
    scroller.updatePointer(QPointF(area.right() - 10, 60), area);
    time.advance(16ms);
    EXPECT_EQ(position.current, 1000);
    EXPECT_EQ(position.jumps, 1);
    time.advance(160ms);
    EXPECT_EQ(position.jumps, 1) << "no jump once clamped";
    EXPECT_TRUE(scroller.isTicking());

    // Leaving the band stops it.
    scroller.updatePointer(QPointF(area.center().x(), 60), area);
    EXPECT_FALSE(scroller.isTicking());
    EXPECT_EQ(scroller.velocity(), 0);

    // So does stop(), and a tick already due then moves nothing.
    position.current = 5;
    scroller.updatePointer(QPointF(area.left() + 10, 60), area);
    time.advance(16ms);
    EXPECT_EQ(position.current, 0);
    position.current = 300;
    scroller.stop();
    time.advance(100ms);
    EXPECT_EQ(position.current, 300);
    EXPECT_FALSE(scroller.isTicking());
    EXPECT_EQ(scroller.velocity(), 0);
}

TEST_F(EdgeAutoScrollerTest, ADetachedPositionIsLeftAloneAndStopsTheTick)
{
    position.attached = false;
    scroller.updatePointer(QPointF(area.left() + 10, 60), area);
    EXPECT_EQ(scroller.velocity(), 0);
    EXPECT_FALSE(scroller.isTicking());

    position.attached = true;
    scroller.updatePointer(QPointF(area.left() + 10, 60), area);
    position.attached = false;
    scroller.updatePointer(QPointF(area.center().x(), 60), area);
    EXPECT_EQ(scroller.velocity(), -12) << "a detached position keeps velocity and timer as they are";
    EXPECT_TRUE(scroller.isTicking());
    time.advance(16ms);
    EXPECT_FALSE(scroller.isTicking());
    EXPECT_EQ(position.jumps, 0);
}

TEST_F(EdgeAutoScrollerTest, AScrollerGoneMidDragTouchesNothingAfterwards)
{
    {
        EdgeAutoScroller shortLived(&position, FlexiBoardPhysics{}, Qt::Horizontal, time);
        shortLived.updatePointer(QPointF(area.left(), 60), area);
    }
    time.advance(64ms);
    EXPECT_EQ(position.jumps, 0);
}

} // namespace
} // namespace varnel::flexi_board
