// The navigator's fade-rise page transition: its resolved timing, curves and rise, a push and a pop
// driven frame by frame, reduced motion read anew at each of them, and the route's neighbours.

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/navigate.h"
#include "vexa_kit/theme/theme_scope.h"
#include "vexa_kit/window/route_page.h"

#include <QAccessible>
#include <QDir>
#include <QQmlContext>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

TEST(ResolvePageTransition, FiveHundredAndThreeHundredMillisecondsOrNoneUnderReducedMotionAndRiseBySixteenTimesScaling)
{
    const ResolvedPageTransition plain = resolvePageTransition(std::nullopt, false);
    EXPECT_EQ(plain.duration, 500);
    EXPECT_EQ(plain.reverseDuration, 300);
    EXPECT_EQ(plain.riseDistance, 16) << "scaling 1 without a kit theme";
    // The fields are listed x first, then y, so the control points are (0, 0) and (0.58, 1), not
    // (0, 0.58) and (0, 1). The exit curve below has (0.42, 0) and (1, 1).
    EXPECT_EQ(plain.enterCurve, CoreCubicBezierToToolkit::toValue({.x1 = 0, .x2 = 0.58, .y1 = 0, .y2 = 1}));
    EXPECT_EQ(plain.exitCurve, CoreCubicBezierToToolkit::toValue({.x1 = 0.42, .x2 = 1, .y1 = 0, .y2 = 1}));
    EXPECT_GT(plain.enterCurve.valueForProgress(0.5), 0.5) << "the enter curve eases out";
    EXPECT_LT(plain.exitCurve.valueForProgress(0.5), 0.5) << "the exit curve eases in";

    const ResolvedPageTransition reduced = resolvePageTransition(std::nullopt, true);
    EXPECT_EQ(reduced.duration, 0);
    EXPECT_EQ(reduced.reverseDuration, 0);
    const ThemeData scaled = ThemeData::fromCore(vexa_core::CoreThemePresets::light()).copyWith({.scaling = 1.25});
    // 16 x 1.25 = 20. Only the scaling differs from the preset.
    EXPECT_EQ(resolvePageTransition(scaled, false).riseDistance, 20);
}

TEST(RoutePageRoute, TransitionsToItsOwnKindAndModalsWithADelegatedTransitionButNeverToAFullScreenDialog)
{
    EXPECT_TRUE(RoutePageRoute::canTransitionTo(RoutePageRoute::traits()));
    // The full-screen flag overrides the matching kind, which the line before accepts.
    EXPECT_FALSE(RoutePageRoute::canTransitionTo({.isPageRoute = true, .isRoutePageRoute = true, .fullscreenDialog = true}));
    // Being a page route is not enough as a target; a page of another kind is refused. As a
    // source, further down, any page route will do.
    EXPECT_FALSE(RoutePageRoute::canTransitionTo({.isPageRoute = true}));
    // A modal counts only when it brings a delegated transition, as the same modal without one
    // shows on the next line.
    EXPECT_TRUE(RoutePageRoute::canTransitionTo({.isModal = true, .hasDelegatedTransition = true}));
    EXPECT_FALSE(RoutePageRoute::canTransitionTo({.isModal = true}));
    EXPECT_TRUE(RoutePageRoute::canTransitionFrom({.isPageRoute = true}));
    EXPECT_FALSE(RoutePageRoute::canTransitionFrom({.isModal = true}));
}

// The motion and theme scopes lie around the navigator, so a test can change either between a push
// and a pop and the navigator sees it. The object names are what the tests look items up by.
constexpr auto kNavigatorScene = R"(
ReducedMotionScope {
    objectName: "motion"
    anchors.fill: parent
    ThemeScope {
        objectName: "scope"
        anchors.fill: parent
        theme: ThemePresets.light
        VexaNavigator {
            objectName: "nav"
            anchors.fill: parent
            home: Component { Rectangle { objectName: "page.home"; color: Theme.data ? Theme.data.surfaceContainerLow : "transparent" } }
            routes: ({ "/next": next })
            Component {
                id: next
                Rectangle {
                    objectName: "page.next"
                    color: Theme.data ? Theme.data.surfaceContainerHigh : "transparent"
                    WrappedText { anchors.centerIn: parent; steps: ["titleMedium"]; text: "Pushed page" }
                }
            }
        }
    }
}
)";

class NavigatorScene : public ::testing::Test {
protected:
    bool call(const char* method, const QVariant& argument = {}) { return navigate(scene.item("nav"), method, argument); }
    void setReduced(bool reduced) { scene.find<ReducedMotionScope>("motion")->setReduced(reduced); }
    bool busy() { return scene.item("nav")->property("busy").toBool(); }

    // Declared before the scene because members are built in order and destroyed in reverse: the
    // driver is in place before the navigator loads and goes only after it.
    ManualAnimationDriver animations;
    KitScene scene{QString::fromLatin1(kNavigatorScene)};
};

TEST_F(NavigatorScene, APushedPageFadesInWhileRisingAndAPopSinksItBackOverThreeHundredMilliseconds)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    ASSERT_TRUE(call("pushNamed", "/next"));
    QQuickItem* page = scene.item("page.next");
    ASSERT_TRUE(page);
    // Advancing by nothing applies the first frame, which shows the start values: fully
    // transparent and the whole rise of 16 below its place.
    animations.advance(0);
    EXPECT_EQ(page->opacity(), 0);
    EXPECT_EQ(page->y(), 16);

    const QEasingCurve enter = resolvePageTransition(std::nullopt, false).enterCurve;
    // Half of the 500 ms push. Opacity follows the curve itself, and the offset is what remains of
    // the rise, 16 x (1 - value), so both reach their ends together.
    animations.advance(250);
    EXPECT_NEAR(page->opacity(), enter.valueForProgress(0.5), 0.01);
    EXPECT_NEAR(page->y(), 16 * (1 - enter.valueForProgress(0.5)), 0.1);
    EXPECT_TRUE(scene.item("page.home")->isVisible()) << "the page below stays until the push is over";
    QDir().mkpath(QStringLiteral("screenshots"));
    scene.grab().save(QStringLiteral("screenshots/page-transition-half-way.png"));
    animations.advance(250);
    EXPECT_FALSE(busy());
    EXPECT_EQ(page->opacity(), 1);
    EXPECT_EQ(page->y(), 0);
    EXPECT_FALSE(scene.item("page.home")->isVisible());

    ASSERT_TRUE(call("popRoute"));
    const QEasingCurve exit = resolvePageTransition(std::nullopt, false).exitCurve;
    // Half of the 300 ms pop. The exit curve now runs from shown to hidden: opacity is 1 - value
    // and the page sinks by 16 x value. The page is last read here, while the pop is still
    // running.
    animations.advance(150);
    EXPECT_NEAR(page->opacity(), 1 - exit.valueForProgress(0.5), 0.01);
    EXPECT_NEAR(page->y(), 16 * exit.valueForProgress(0.5), 0.1);
    EXPECT_TRUE(busy());
    animations.advance(150);
    EXPECT_FALSE(busy());
}

TEST_F(NavigatorScene, EveryPageIsARouteNodeOfItsOwnForAssistiveTechnology)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    ASSERT_TRUE(call("pushNamed", "/next"));
    // An attached property such as Accessible.role is found through the imports of a QML context,
    // so the read needs one; the navigator's serves for both pages.
    QQmlContext* context = qmlContext(scene.item("nav"));
    for (const char* page : {"page.home", "page.next"})
        EXPECT_EQ(QQmlProperty::read(scene.item(page), QStringLiteral("Accessible.role"), context).toInt(),
                  int(QAccessible::Pane)) << page;
}

TEST_F(NavigatorScene, ReducedMotionIsReadAtPushAndAgainAtPop)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Set before the push, because the timing is taken when the push begins.
    setReduced(true);
    ASSERT_TRUE(call("pushNamed", "/next"));
    QQuickItem* page = scene.item("page.next");
    animations.advance(0);
    EXPECT_FALSE(busy()) << "the push takes no time";
    EXPECT_EQ(page->opacity(), 1);
    EXPECT_EQ(page->y(), 0) << "and the page does not rise";
    ASSERT_TRUE(call("popRoute"));
    animations.advance(0);
    EXPECT_FALSE(busy());

    // The second push runs its full 500 ms with motion allowed. Reduced motion comes on only
    // afterwards, so a pop that reused the push's timing would still be busy after advancing by
    // nothing.
    setReduced(false);
    ASSERT_TRUE(call("pushNamed", "/next"));
    animations.advance(500);
    setReduced(true);
    ASSERT_TRUE(call("popRoute"));
    animations.advance(0);
    EXPECT_FALSE(busy()) << "reduced motion switched on since the push makes the pop instantaneous";
}

TEST_F(NavigatorScene, APageRisesTwentyPixelsAtScalingOneAndAQuarter)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* scope = scene.find<ThemeScope>("scope");
    // Publishes a copy of the current theme with only the scaling changed, ahead of the push that
    // has to pick it up. The first frame then shows the whole rise, 16 x 1.25 = 20.
    scope->publish(scope->theme()->themeData().copyWith({.scaling = 1.25}));
    ASSERT_TRUE(call("pushNamed", "/next"));
    animations.advance(0);
    EXPECT_EQ(scene.item("page.next")->y(), 20);
}

} // namespace
} // namespace varnel::vexa_kit
