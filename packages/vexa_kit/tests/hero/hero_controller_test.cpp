// The root's hero controller: its flights follow arc tweens, it lives exactly as long as the root's
// state, and descendants find it through the scope above them.

#include "vexa_kit/app/vexa_app_state.h"
#include "vexa_kit/hero/hero_controller_scope.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

TEST(HeroController, TheRootsFactoryGivesArcTweensForEveryFlight)
{
    VexaAppState state;
    HeroController* controller = state.heroController();
    ASSERT_TRUE(controller);
    struct Flight {
        QRectF begin;
        QRectF end;
    };
    for (const auto& [begin, end] : {
                 Flight{QRectF(0, 0, 40, 40), QRectF(100, 50, 40, 40)},
                 Flight{QRectF(0, 0, 40, 40), QRectF(100, 1, 40, 40)},
                 Flight{QRectF(40, 40, 20, 20), QRectF(20, 20, 60, 60)},
                 Flight{QRectF(300, 200, 10, 10), QRectF(0, 0, 80, 30)},
         }) {
        const VexaRectArcTween tween = controller->createRectTween(begin, end);
        const VexaRectArcTween expected(begin, end);
        EXPECT_EQ(tween.begin(), begin);
        EXPECT_EQ(tween.end(), end);
        EXPECT_EQ(tween.diagonal(), expected.diagonal());
        for (double t : {0.0, 0.25, 0.5, 1.0})
            EXPECT_EQ(tween.lerp(t), expected.lerp(t)) << t;
    }
    // An arc, not a straight slide: halfway the frame is off the line between the two frames.
    const auto arc = controller->createRectTween(QRectF(0, 0, 40, 40), QRectF(100, 50, 40, 40));
    EXPECT_NE(arc.lerp(0.5).topLeft(), QPointF(50, 25));
}

TEST(HeroController, LivesAsLongAsTheRootsState)
{
    auto state = std::make_unique<VexaAppState>();
    QPointer<HeroController> controller = state->heroController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(state->heroController(), controller.data()) << "one controller for the whole life";
    state.reset();
    EXPECT_TRUE(controller.isNull());
}

TEST(HeroControllerScope, DescendantsFindTheNearestController)
{
    VexaAppState outerState;
    VexaAppState innerState;
    HeroControllerScope outer;
    outer.setController(outerState.heroController());
    QQuickItem middle(&outer);
    HeroControllerScope inner(&middle);
    inner.setController(innerState.heroController());
    QQuickItem leaf(&inner);

    EXPECT_EQ(HeroControllerScope::maybeOf(&middle), outerState.heroController());
    EXPECT_EQ(HeroControllerScope::maybeOf(&leaf), innerState.heroController());
    QQuickItem orphan;
    EXPECT_EQ(HeroControllerScope::maybeOf(&orphan), nullptr);
}

} // namespace
} // namespace varnel::vexa_kit
