#include "vexa_core/drag/core_drag_announcement.h"
#include "vexa_core/drag/core_drag_auto_scroll.h"
#include "vexa_core/drag/core_drop_zone_details.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using namespace std::chrono_literals;

TEST(CoreDragAutoScroll, SpeedRisesTowardTheNearerEdge)
{
    const CoreDragRect viewport{0, 0, 400, 300};
    const struct {
        CoreDragPoint pointer;
        CoreDragScrollIntent expected;
    } cases[] = {
        {{200, 276}, {0, 450}},      // 24 px above the bottom edge
        {{200, 252}, {0, 0}},        // 48 px inside: not yet
        {{200, 300}, {0, 900}},      // on the edge
        {{200, 350}, {0, 900}},      // beyond it
        {{10, 150}, {-712.5, 0}},    // 10 px from the left edge
        {{-5, -5}, {-900, -900}},
        {{qQNaN(), 150}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoreDragAutoScroll::resolve(viewport, c.pointer), c.expected) << c.pointer.toString().toStdString();

    // Midway in a viewport narrower than twice the threshold the end edge decides.
    EXPECT_GT(CoreDragAutoScroll::resolve({0, 0, 60, 60}, {30, 30}).velocityX, 0);
}

TEST(CoreDragScrollIntent, DistanceOverElapsedTime)
{
    const CoreDragOffset step = CoreDragScrollIntent{900, -450}.distanceOver(16667us);
    EXPECT_DOUBLE_EQ(step.dx, 15.0003);
    EXPECT_DOUBLE_EQ(step.dy, -7.50015);
    EXPECT_EQ(CoreDragScrollIntent({0, 450}).toString(), QStringLiteral("CoreDragScrollIntent(0.0, 450.0)"));
    EXPECT_EQ(CoreDragAutoScrollConfig{}.toString(), QStringLiteral("CoreDragAutoScrollConfig(threshold: 48.0, maxVelocity: 900.0)"));
}

TEST(CoreDragAnnouncements, OnlyReachingANewTargetIsAnnounced)
{
    const CoreDragId a{QStringLiteral("a")}, b{QStringLiteral("b")};
    EXPECT_EQ(CoreDragAnnouncements::overChanged(a, a), std::nullopt);
    EXPECT_EQ(CoreDragAnnouncements::overChanged(a, std::nullopt), std::nullopt);
    EXPECT_EQ(CoreDragAnnouncements::overChanged(std::nullopt, b), CoreDragAnnouncement::enteredTarget);
    EXPECT_EQ(CoreDragAnnouncements::overChanged(a, b), CoreDragAnnouncement::enteredTarget);
    const CoreDragAnnouncementMessage message = CoreDragAnnouncements::message(CoreDragAnnouncement::enteredTarget);
    EXPECT_EQ(message.key, QStringLiteral("dragAnnounceEnteredTarget"));
    EXPECT_EQ(message.koreanText, QStringLiteral("드롭 대상 위예요."));
    EXPECT_EQ(toString(CoreDragAnnouncement::cancelled), QStringLiteral("CoreDragAnnouncement.cancelled"));
}

TEST(CoreDropZoneDetails, FollowTheRuntimeState)
{
    const CoreDragId zone{QStringLiteral("z")};
    const CoreDragSession session{CoreDragId{QStringLiteral("i")}, {0, 0}, {1, 1}, CoreDragInputKind::pointer};
    EXPECT_EQ(CoreDropZoneDetails::of(CoreDragIdle{}, zone), CoreDropZoneDetails::inactive());
    EXPECT_EQ(CoreDropZoneDetails::of(CoreDragPending{zone, {}, CoreDragInputKind::pointer}, zone),
              CoreDropZoneDetails::inactive());
    EXPECT_EQ(CoreDropZoneDetails::of(CoreDragging{session, zone}, zone), (CoreDropZoneDetails{session, true}));
    EXPECT_EQ(CoreDropZoneDetails::of(CoreDragging{session, std::nullopt}, zone), (CoreDropZoneDetails{session, false}));
    EXPECT_EQ(CoreDropZoneDetails::inactive().toString(), QStringLiteral("CoreDropZoneDetails(session: null, isOver: false)"));
}

TEST(CoreDragValues, TextFormsAndNumericEquality)
{
    EXPECT_EQ((CoreDragRect{1, 2, 3.5, 4}).toString(), QStringLiteral("CoreDragRect(left: 1.0, top: 2.0, width: 3.5, height: 4.0)"));
    EXPECT_EQ((CoreDragRect{0, 0, 10, 4}).center(), (CoreDragPoint{5, 2}));
    EXPECT_EQ((CoreDragPoint{1, 2}).translate(0.5, -2), (CoreDragPoint{1.5, 0}));
    EXPECT_NE((CoreDragPoint{qQNaN(), 0}), (CoreDragPoint{qQNaN(), 0}));
    const CoreDragSession session{CoreDragId{QStringLiteral("i")}, {0, 0}, {3, 4}, CoreDragInputKind::keyboard};
    EXPECT_EQ(session.toString(), QStringLiteral("CoreDragSession(activeId: CoreDragId(i), origin: CoreDragPoint(0.0, 0.0), "
                                                 "pointer: CoreDragPoint(3.0, 4.0), inputKind: CoreDragInputKind.keyboard)"));
    EXPECT_EQ(toString(CoreDragCancelReason::itemRemoved), QStringLiteral("CoreDragCancelReason.itemRemoved"));
    EXPECT_EQ(int(CoreDragCancelReason::pointerCancelled), 0);
    EXPECT_EQ(qHash(CoreDragging{session, CoreDragId{QStringLiteral("z")}}),
              qHash(CoreDragging{session, CoreDragId{QStringLiteral("z")}}));
    EXPECT_EQ((CoreDragOffset{1, -2}).toString(), QStringLiteral("CoreDragOffset(1.0, -2.0)"));
}
