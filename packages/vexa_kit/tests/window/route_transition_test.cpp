// What a page's content reads of its route's transition: its own entrance and exit (primary) and a
// page pushed above it (secondary), frame by frame through a real push and pop of the navigator;
// a reader outside every navigator; the nearest navigator for one inside another.

#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/navigate.h"
#include "vexa_kit/window/route_transition.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Each reader sits deep inside its page, so the walk to the page is tested, not the page itself.
constexpr auto kRouteReaderScene = R"(
Item {
    anchors.fill: parent
    Item { objectName: "outside" }
    VexaNavigator {
        objectName: "nav"
        anchors.fill: parent
        home: Component { Item { Item { Item { objectName: "home.reader" } } } }
        routes: ({ "/next": next })
        Component {
            id: next
            Rectangle { Column { Item { objectName: "next.reader" } } }
        }
    }
}
)";

struct RouteReading {
    bool inRoute;
    double primary;
    double secondary;
};

RouteReading readRoute(QQuickItem* item)
{
    auto* reader = qobject_cast<RouteTransition*>(qmlAttachedPropertiesObject<RouteTransition>(item));
    return {reader->inRoute(), reader->primary(), reader->secondary()};
}

class RouteReaderScene : public ::testing::Test {
protected:
    bool call(const char* method, const QVariant& argument = {}) { return navigate(scene.item("nav"), method, argument); }

    ManualAnimationDriver animations;
    KitScene scene{QString::fromLatin1(kRouteReaderScene)};
};

TEST_F(RouteReaderScene, PrimaryFollowsThePagesOwnEntranceAndExitAndSecondaryThePageAboveIt)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* home = scene.item("home.reader");
    const RouteReading resting = readRoute(home);
    EXPECT_TRUE(resting.inRoute);
    EXPECT_EQ(resting.primary, 1) << "the first page never moved";
    EXPECT_EQ(resting.secondary, 0);

    ASSERT_TRUE(call("pushNamed", "/next"));
    QQuickItem* next = scene.item("next.reader");
    ASSERT_TRUE(next);
    // Linear over 500 ms forward and 300 ms back, for the page moving and the page below alike.
    const struct {
        const char* step;
        qint64 advance;
        const char* then;
        double homeSecondary;
        double nextPrimary;
    } steps[] = {
            {"push starts", 0, nullptr, 0, 0},
            {"push at 125 ms", 125, nullptr, 0.25, 0.25},
            {"push at 250 ms", 125, nullptr, 0.5, 0.5},
            {"push over", 250, "popRoute", 1, 1},
            {"pop at 150 ms", 150, nullptr, 0.5, 0.5},
    };
    for (const auto& step : steps) {
        animations.advance(step.advance);
        const RouteReading below = readRoute(home);
        const RouteReading above = readRoute(next);
        EXPECT_NEAR(below.secondary, step.homeSecondary, 0.01) << step.step;
        EXPECT_EQ(below.primary, 1) << step.step;
        EXPECT_NEAR(above.primary, step.nextPrimary, 0.01) << step.step;
        EXPECT_EQ(above.secondary, 0) << step.step;
        if (step.then) {
            ASSERT_TRUE(call(step.then));
        }
    }
    animations.advance(150);
    const RouteReading settled = readRoute(home);
    EXPECT_EQ(settled.primary, 1);
    EXPECT_EQ(settled.secondary, 0) << "the page above is gone";
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

TEST_F(RouteReaderScene, OutsideANavigatorThereIsNoRouteAndInsideOneTheNearestNavigatorCounts)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The scene itself is the home page of the application's own navigator.
    const RouteReading outer = readRoute(scene.item("outside"));
    EXPECT_TRUE(outer.inRoute);
    EXPECT_EQ(outer.primary, 1);

    ASSERT_TRUE(call("pushNamed", "/next"));
    animations.advance(100);
    EXPECT_NEAR(readRoute(scene.item("next.reader")).primary, 0.2, 0.01);
    EXPECT_EQ(readRoute(scene.item("outside")).secondary, 0) << "a push in the inner navigator covers no outer page";

    QQuickItem loose;
    const RouteReading none = readRoute(&loose);
    EXPECT_FALSE(none.inRoute);
    EXPECT_EQ(none.primary, 1);
    EXPECT_EQ(none.secondary, 0);
}

TEST_F(RouteReaderScene, UnderReducedMotionThePushAndPopJumpToTheirEnds)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* motion = scene.find<ReducedMotionScope>(QStringLiteral("varnel.vexa_kit.layer.reducedMotion"));
    ASSERT_TRUE(motion);
    motion->setReduced(true);
    ASSERT_TRUE(call("pushNamed", "/next"));
    animations.advance(0);
    EXPECT_EQ(readRoute(scene.item("next.reader")).primary, 1);
    EXPECT_EQ(readRoute(scene.item("home.reader")).secondary, 1);
    ASSERT_TRUE(call("popRoute"));
    animations.advance(0);
    EXPECT_EQ(readRoute(scene.item("home.reader")).secondary, 0);
}

} // namespace
} // namespace varnel::vexa_kit
