// The clickable's behaviour without a window: press counting on two time sources, keyboard
// activation with its pulse on the test clock, disabled input, and the activation scope.

#include "vexa_kit/interaction/clickable_activation_scope.h"
#include "vexa_kit/interaction/clickable_controller.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/interaction/focus_outline_style.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using namespace vexa_core;

class Clicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setClock(&time);
        controller.setTimerSource(&time);
        controller.setResolved(resolveClickable(theme, false, std::nullopt));
        controller.setActivationItem(&inner);
        inner.setParentItem(&scope);
        scope.setCallback(std::make_shared<const std::function<void()>>([this] { calls << QStringLiteral("scope"); }));
    }

    void handle(bool pressed, bool doublePressed)
    {
        ClickableController::Handlers handlers;
        if (pressed)
            handlers.onPressed = [this] { calls << QStringLiteral("pressed"); };
        if (doublePressed)
            handlers.onDoublePressed = [this] { calls << QStringLiteral("double"); };
        handlers.onPressedChange = [this](bool on) { pressedReports << on; };
        controller.setHandlers(handlers);
    }

    // A tap whose pointer-down carries `eventTime` (0: no stamp, timed by the clock).
    void tap(std::chrono::milliseconds eventTime, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        controller.pointerDown(buttons, eventTime);
        controller.pointerUp();
        controller.tap();
    }

    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    varnel::testing::FakeTime time;
    ClickableActivationScope scope;
    QQuickItem inner;
    ClickableController controller;
    QStringList calls;
    QList<bool> pressedReports;
};

TEST_F(Clicks, SecondTapWithin300msIsADoublePress)
{
    handle(true, true);
    tap(1000ms);
    tap(1299ms);
    EXPECT_EQ(calls, (QStringList{"pressed", "scope", "double", "scope"}));

    calls.clear();
    tap(5000ms);
    tap(5300ms);
    EXPECT_EQ(calls, (QStringList{"pressed", "scope", "pressed", "scope"})) << "300 ms apart: two presses";
}

TEST_F(Clicks, ClockTimedPressNeverPairsWithAStampedOne)
{
    handle(true, true);
    tap(1000ms);
    time.advance(10ms);
    tap(0ms);
    EXPECT_FALSE(controller.lastPointerDown()->fromEvent);
    EXPECT_EQ(calls.count(QStringLiteral("pressed")), 2);
    EXPECT_EQ(calls.count(QStringLiteral("double")), 0);
}

TEST_F(Clicks, KeyboardPressAfterATapIsNeverADoublePressAndPulsesPressed)
{
    handle(true, true);
    tap(1000ms);
    calls.clear();
    pressedReports.clear();
    time.advance(100ms);
    controller.activateByKeyboard();
    EXPECT_EQ(calls, (QStringList{"pressed", "scope"}));
    EXPECT_TRUE(controller.pressed());
    EXPECT_EQ(pressedReports, QList<bool>{true});

    time.advance(99ms);
    EXPECT_TRUE(controller.pressed());
    time.advance(1ms);
    EXPECT_FALSE(controller.pressed()) << "released after the press duration";
    EXPECT_EQ(pressedReports, (QList<bool>{true, false}));
}

TEST_F(Clicks, WithoutOnPressedATapIsNotRecognisedAndTheScopeIsNotCalled)
{
    handle(false, true);
    tap(1000ms);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(pressedReports, (QList<bool>{true, false})) << "the press look still shows";
}

TEST_F(Clicks, SecondaryButtonShowsPressedWithoutAStamp)
{
    handle(true, false);
    controller.pointerDown(Qt::RightButton, 1000ms);
    EXPECT_TRUE(controller.pressed());
    EXPECT_FALSE(controller.lastPointerDown());
    EXPECT_EQ(controller.targetScale(), 0.97);
}

TEST_F(Clicks, DisabledTakesNoInputAndShowsNoFeedback)
{
    handle(true, true);
    controller.setEnabled(false);
    tap(1000ms);
    controller.activateByKeyboard();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(pressedReports.isEmpty());
    EXPECT_FALSE(controller.pressed());
    EXPECT_EQ(controller.targetScale(), 1.0);
    EXPECT_EQ(controller.resolved().disabledOpacity, 0.5);
}

TEST(ClickableActivationScope, AnEqualCallbackNotifiesNobodyAndANewOneDoes)
{
    ClickableActivationScope scope;
    QQuickItem reader(&scope);
    auto* link = ScopeLink<ClickableActivationValue>::at(&reader);
    ASSERT_TRUE(link);
    int changes = 0;
    QObject::connect(link, &ScopeLinkBase::changed, [&] { ++changes; });
    const auto callback = std::make_shared<const std::function<void()>>([] {});
    scope.setCallback(callback);
    scope.setCallback(callback);
    EXPECT_EQ(changes, 1);

    int activations = 0;
    QObject::connect(&scope, &ClickableActivationScope::activated, [&] { ++activations; });
    ClickableActivationScope plain;
    QQuickItem inside(&plain);
    QObject::connect(&plain, &ClickableActivationScope::activated, [&] { ++activations; });
    ClickableActivationScope::activate(&inside);
    EXPECT_EQ(activations, 1) << "QML's scope emits activated";
    QQuickItem alone;
    ClickableActivationScope::activate(&alone);
}

TEST(ClickableStyle, RingAroundTheClickableTakesItsOwnRadiusElseTheClickables)
{
    ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    const auto ringOf = [&](const std::optional<CoreClickableStyle>& style) {
        const ResolvedClickable clickable = resolveClickable(theme, false, style);
        return FocusOutlineStyle::lookOf(resolveFocusOutline(theme, false, clickable.focusOutline),
                                         FocusOutlineStyle::Shape::Rectangle);
    };
    const FocusOutlineLook defaults = ringOf(std::nullopt);
    EXPECT_EQ(defaults.offset, 4.0);
    EXPECT_EQ(defaults.ringRadius, 8.0);
    EXPECT_EQ(defaults.width, 2.0);
    EXPECT_EQ(defaults.gap, 2.0);
    EXPECT_EQ(ringOf(CoreClickableStyle{.borderRadius = CoreBorderRadius{6, 6, 6, 6}}).ringRadius, 10.0);
    EXPECT_EQ(ringOf(CoreClickableStyle{.focusOutlineStyle = CoreFocusOutlineStyle{.borderRadius = CoreBorderRadius{1, 1, 1, 1}}})
                      .ringRadius,
              5.0)
            << "the ring's own radius is kept";

    theme = theme.copyWith({.geometry = theme.geometry().copyWith({.hairline = 1})});
    EXPECT_EQ(ringOf(CoreClickableStyle{.focusOutlineStyle = CoreFocusOutlineStyle{.width = 0.5}}).width, 1.0);
    CoreSurfaceGeometryConstraint thick = theme.geometry();
    thick.minStrokeWidth = 3;
    theme = theme.copyWith({.geometry = thick});
    EXPECT_EQ(ringOf(std::nullopt).width, 3.0);
}

} // namespace
} // namespace varnel::vexa_kit
