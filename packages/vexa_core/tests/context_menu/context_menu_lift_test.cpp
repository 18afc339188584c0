/*
 * Checks the motion of a context menu as functions of time and progress: the lift that rises after
 * a hold and falls on release, the shadow, dim and scale that follow it, and the shrink towards
 * the anchor on retract. The timeline adds state to the lift maths by storing the start, the
 * release and a held flag. Times are passed in, so nothing waits on a clock. Box intersection and
 * text forms are checked at the end.
 */
#include "vexa_core/component/cast_motion.h"
#include "vexa_core/context_menu/context_menu_geometry.h"
#include "vexa_core/context_menu/context_menu_lift.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using namespace std::chrono_literals;

TEST(CoreContextMenuLift, RisesAfterTheHoldAndFallsFromWhereItStood)
{
    // With a hold of 300ms and a rise of 200ms, the lift starts at 300ms and is full at 500ms. No
    // release time means the press is still down.
    const auto at = [](std::chrono::microseconds now, std::optional<std::chrono::microseconds> released = std::nullopt) {
        return CoreContextMenuLift::progress(300ms, 200ms, now, released);
    };
    EXPECT_EQ(at(300ms), 0);
    EXPECT_GT(at(350ms), 0);
    EXPECT_EQ(at(500ms), 1);
    EXPECT_EQ(at(900ms), 1);
    // At the moment of release no fall time has passed, so the value must not jump.
    EXPECT_EQ(at(400ms, 400ms), at(400ms));
    EXPECT_LT(at(500ms, 400ms), at(400ms));
    EXPECT_EQ(at(600ms, 400ms), 0);
    EXPECT_EQ(at(1s, 250ms), 0); // released before the hold delay passed
    // Zero durations go straight to the end value.
    EXPECT_EQ(CoreContextMenuLift::progress(0ms, 0ms, 1us, std::nullopt), 1);
    EXPECT_EQ(CoreContextMenuLift::settle(0ms, 10ms, 1), 0);
    EXPECT_EQ(CoreContextMenuLift::settle(200ms, 0ms, 0.7), 0.7);
    EXPECT_EQ(CoreContextMenuLift::settle(200ms, 10ms, 0), 0);
}

TEST(CoreContextMenuLiftTimeline, RecordsOneUnheldReleaseAndRestsAfterTheFall)
{
    CoreContextMenuLiftTimeline timeline(300ms, 200ms);
    EXPECT_EQ(timeline.progress(10s), 0);
    EXPECT_TRUE(timeline.isRest(10s));
    timeline.release(1s);
    EXPECT_EQ(timeline.releasedAt(), std::nullopt); // not started

    timeline.setStartedAt(1s);
    EXPECT_EQ(timeline.progress(1500ms), 1);
    EXPECT_FALSE(timeline.isRest(1500ms));
    // A release while held is dropped, not postponed: it has to be sent again after the flag is
    // cleared.
    timeline.setHeld(true);
    timeline.release(1400ms);
    EXPECT_EQ(timeline.releasedAt(), std::nullopt);
    timeline.setHeld(false);
    timeline.release(1400ms);
    // The first release is the one kept; this later one must not restart the fall.
    timeline.release(1450ms);
    EXPECT_EQ(timeline.releasedAt(), 1400ms);
    // The start was at 1s, so 1400ms is 400ms into the press.
    EXPECT_EQ(timeline.progress(1400ms), CoreContextMenuLift::progress(300ms, 200ms, 400ms, std::nullopt));
    EXPECT_FALSE(timeline.isRest(1500ms));
    // The fall takes 200ms from the release at 1400ms, so it is halfway at 1500ms and over at
    // 1600ms.
    EXPECT_TRUE(timeline.isRest(1600ms));
}

TEST(CoreContextMenuLift, CastDimAndScaleFollowT)
{
    // The value 0.0625 is exact in binary, so plain equality works here, unlike for 0.2 and 1.04
    // below.
    EXPECT_EQ(CoreContextMenuLift::cast(0.5),
              CoreShadowLayers{(CoreShadowLayer{.blurRadius = 20, .inset = false, .offsetX = 0, .offsetY = 8, .opacity = 0.0625, .spreadRadius = 0})});
    const CoreShadowLayer none = CoreContextMenuLift::cast(0).first();
    EXPECT_EQ(none.blurRadius + none.offsetX + none.offsetY + none.opacity + none.spreadRadius, 0);
    EXPECT_DOUBLE_EQ(CoreContextMenuLift::dim(1), 0.2);
    EXPECT_EQ(CoreContextMenuLift::scale(0), 1);
    EXPECT_DOUBLE_EQ(CoreContextMenuLift::scale(1), 1.04);
}

TEST(CoreContextMenuRetract, ShrinksTowardTheClampedAnchorCentre)
{
    const CoreMenuBox b{0, 0, 10, 20};
    const CoreContextMenuRetractFrame end = CoreContextMenuRetract::frame(b, b, 1);
    EXPECT_DOUBLE_EQ(end.scale, 0.3);
    EXPECT_EQ(end.opacity, 0);
    EXPECT_EQ(end.pivot, (CoreContextMenuRetractFrame::Pivot{5, 10}));
    EXPECT_EQ((CoreContextMenuRetractFrame{0.5, 0, {5, 10}}).toString(),
              QStringLiteral("CoreContextMenuRetractFrame(scale: 0.5, opacity: 0.0, pivot: (5.0, 10.0))"));
    EXPECT_EQ(CoreContextMenuRetract::frame(b, b, 0), (CoreContextMenuRetractFrame{1, 1, {5, 10}}));
    // An even pace would give 1 - 0.7 * 0.5 = 0.65 here.
    const CoreContextMenuRetractFrame middle = CoreContextMenuRetract::frame(b, b, 0.5);
    EXPECT_GT(middle.scale, 0.65); // easing in: less than half done at half time
    // The centre (110, 110) lies outside the box and is clamped to its corner (10, 20).
    EXPECT_EQ(CoreContextMenuRetract::pivot({100, 100, 120, 120}, b), (CoreContextMenuRetractFrame::Pivot{10, 20}));
    // The right edge, 4, is left of the left edge, 8, and the left edge decides.
    EXPECT_EQ(CoreContextMenuRetract::pivot(b, {8, 30, 4, 40}), (CoreContextMenuRetractFrame::Pivot{8, 30}));
    EXPECT_EQ(CoreContextMenuRetract::endScaleOf(), 0.3);
}

TEST(CoreMenuBox, IntersectAndEmptiness)
{
    EXPECT_EQ(CoreMenuBox({0, 0, 10, 10}).intersect({10, 0, 20, 10}), std::nullopt);
    EXPECT_EQ(CoreMenuBox({0, 0, 10, 10}).intersect({5, 5, 20, 20}), (CoreMenuBox{5, 5, 10, 10}));
    EXPECT_TRUE(CoreMenuBox({0, 0, 0, 10}).isEmpty());
    EXPECT_FALSE(CoreMenuBox({0, 0, 1, 1}).isEmpty());
    EXPECT_EQ(CoreGlideTarget({{0, 0, 1, 2}, true}).toString(),
              QStringLiteral("CoreGlideTarget(CoreMenuBox(left: 0.0, top: 0.0, right: 1.0, bottom: 2.0), enabled: true)"));
    EXPECT_EQ(toString(CoreCastMotion::reverse), QStringLiteral("CoreCastMotion.reverse"));
}
