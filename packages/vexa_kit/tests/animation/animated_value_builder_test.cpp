// The implicit value animation: what it shows frame by frame on a test clock, when it reports a
// finished target, and how it behaves under reduced motion and in QML.

#include "vexa_kit/animation/animated_value_builder.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include "base/testing/fake_time.h"

#include <QColor>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The members are declared so that the builder is destroyed before the item, scope, scheduler and
// clock it was given.
class AnimatedValue : public ::testing::Test {
protected:
    // A builder under a reduced-motion scope, on the test's clock and frames.
    AnimatedValueBuilder& make(const QVariant& value, int durationMs, const QVariant& initialValue = {})
    {
        // The item sits inside the scope, so a test reaches the builder's reduced motion by
        // calling scope.setReduced().
        item.setParentItem(&scope);
        builder = std::make_unique<AnimatedValueBuilder>(&item);
        builder->setFrameScheduler(&scheduler);
        builder->setClock(&time);
        builder->setDuration(durationMs);
        builder->setValue(value);
        builder->setInitialValue(initialValue);
        // Both signals are connected before componentComplete(), so what the builder shows on
        // completion is recorded too, such as the 0 that opens the integer test's list.
        QObject::connect(builder.get(), &AnimatedValueBuilder::currentChanged,
                         [this] { shown.append(builder->current()); });
        QObject::connect(builder.get(), &AnimatedValueBuilder::end, [this](const QVariant& v) { ended.append(v); });
        // No QML engine creates this builder, so the call that marks the end of property setup is
        // made by hand, after the properties are set.
        builder->componentComplete();
        return *builder;
    }

    // The clock moves before the tick, so the frame sees the new time. One step is one frame,
    // however long it is.
    void step(std::chrono::milliseconds by)
    {
        time.advance(by);
        frames.tick();
    }

    // Steps until the total is reached, so a total that is no multiple of the step overshoots:
    // 25ms in 10ms steps runs three frames and ends at 30ms.
    void runFor(std::chrono::milliseconds total, std::chrono::milliseconds each = 10ms)
    {
        for (auto spent = 0ms; spent < total; spent += each)
            step(each);
    }

    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    ReducedMotionScope scope;
    QQuickItem item;
    std::unique_ptr<AnimatedValueBuilder> builder;
    QVariantList shown;
    QVariantList ended;
};

// Far more frames run than there are whole numbers between 0 and 3, so a frame whose rounded value
// has not changed must not signal again.
TEST_F(AnimatedValue, IntegerAnimationShowsOnlyWholeNumbers)
{
    make(3, 300, 0);
    runFor(400ms);
    EXPECT_EQ(shown, (QVariantList{0, 1, 2, 3}));
    // QVariant can compare an int equal to a double, so the type is checked apart from the values.
    EXPECT_EQ(builder->current().metaType().id(), QMetaType::Int);
    EXPECT_EQ(ended, QVariantList{3});
}

TEST_F(AnimatedValue, WithoutInitialValueShowsTheValueAtOnceAndNeverReportsEnd)
{
    make(5.0, 150);
    EXPECT_EQ(builder->current(), 5.0);
    EXPECT_FALSE(builder->running());
    // Runs past the 150ms duration, so a transition started by mistake would have had time to
    // report its end.
    runFor(200ms);
    EXPECT_TRUE(ended.isEmpty());
}

// Half of 0 to 10 shows 5. The new target starts a fresh 100ms from there, so 50ms later the value
// is 5 + 15 * 0.5 = 12.5. The replaced target 10 is not reported.
TEST_F(AnimatedValue, RetargetingContinuesFromTheValueShownAndOnlyTheLastTransitionReports)
{
    make(0.0, 100);
    builder->setValue(10.0);
    runFor(50ms);
    EXPECT_DOUBLE_EQ(builder->current().toDouble(), 5.0);

    builder->setValue(20.0);
    EXPECT_DOUBLE_EQ(builder->current().toDouble(), 5.0) << "no jump back to the old start";
    step(50ms);
    EXPECT_DOUBLE_EQ(builder->current().toDouble(), 12.5);
    runFor(100ms);
    EXPECT_EQ(ended, QVariantList{20.0});
}

TEST_F(AnimatedValue, EqualValueDoesNotRestartARunningTransition)
{
    make(0.0, 100);
    builder->setValue(10.0);
    step(50ms);
    builder->setValue(10.0);
    EXPECT_EQ(builder->transitions(), 1);
    // A restart at 5 would show only 7.5 here; the transition that was left running reaches 10.
    step(50ms);
    EXPECT_DOUBLE_EQ(builder->current().toDouble(), 10.0);
    EXPECT_FALSE(builder->running());
}

TEST_F(AnimatedValue, UnderReducedMotionAChangeShowsAtOnceAndReportsOnceAfterTheFrame)
{
    scope.setReduced(true);
    make(0.0, 150);
    builder->setValue(10.0);
    EXPECT_EQ(builder->current(), 10.0);
    EXPECT_FALSE(builder->running());
    EXPECT_TRUE(ended.isEmpty()) << "not before the frame";

    // The clock does not move in this test: the report waits for a frame, not for time to pass.
    frames.tick();
    EXPECT_EQ(ended, QVariantList{10.0});
    // The source is made active by hand, so this tick is a frame the builder did not ask for. A
    // callback kept by mistake would report 10 a second time.
    frames.setActive(true);
    frames.tick();
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(AnimatedValue, ReducedMotionTurnedOnMidwayJumpsToTheEnd)
{
    make(0.0, 150);
    builder->setValue(10.0);
    step(50ms);
    // A third of the way through, the switch alone must show the target, with no further time or
    // frame.
    scope.setReduced(true);
    EXPECT_EQ(builder->current(), 10.0);
    frames.tick();
    EXPECT_EQ(ended, QVariantList{10.0});
}

TEST_F(AnimatedValue, CurveShapesTheProgress)
{
    make(0.0, 100);
    builder->setCurve(QEasingCurve(QEasingCurve::InQuad));
    builder->setValue(100.0);
    step(50ms);
    // InQuad squares the progress: 0.5 becomes 0.25, and 0.25 of 100 is 25.
    EXPECT_DOUBLE_EQ(builder->current().toDouble(), 25.0);
}

TEST(AnimatedValueLerp, DefaultLerpBlendsNumbersPointsAndSizesAndRefusesTheRest)
{
    // The midpoint 1.5 is rounded to 2 for integers, while doubles keep it.
    EXPECT_EQ(AnimatedValueBuilder::defaultLerp(0, 3, 0.5), QVariant(2));
    EXPECT_EQ(AnimatedValueBuilder::defaultLerp(0.0, 3.0, 0.5), QVariant(1.5));
    EXPECT_EQ(AnimatedValueBuilder::defaultLerp(QPointF(0, 0), QPointF(10, 20), 0.5), QVariant(QPointF(5, 10)));
    EXPECT_EQ(AnimatedValueBuilder::defaultLerp(QSizeF(0, 0), QSizeF(10, 20), 0.25), QVariant(QSizeF(2.5, 5)));
    try {
        AnimatedValueBuilder::defaultLerp(QStringLiteral("a"), QStringLiteral("b"), 0.5);
        FAIL() << "texts have no arithmetic";
    } catch (const LerpError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Could not lerp a and b. You must provide a custom lerp function."));
    }
    // Colours are refused like texts, so animating one takes a custom lerp.
    EXPECT_THROW(AnimatedValueBuilder::defaultLerp(QColor(Qt::red), QColor(Qt::blue), 0.5), LerpError);
}

// The lerp cuts the target to a blended length: from 1 to 4 letters, half way gives 2.5, which
// Math.round takes to 3, so "abc" shows. The handler assigns a new array because changing the old
// one in place would not notify the property.
constexpr auto kLerpScene = R"(
import QtQuick
import varnel.vexa_kit

Item {
    property var ends: []
    property alias shown: builder.current
    property alias target: builder.value
    AnimatedValueBuilder {
        id: builder
        objectName: "builder"
        initialValue: "a"
        value: "abcd"
        duration: 400
        lerp: (a, b, t) => b.substring(0, Math.round(a.length + (b.length - a.length) * t))
        onEnd: (value) => ends = ends.concat([value])
    }
}
)";

TEST(AnimatedValueInQml, TakesTheEnginesClockAndFramesAndACustomLerp)
{
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto* services = new VexaKitServices(&engine);
    // The scheduler and clock are in place before create(), since the scene's transition starts as
    // the component completes.
    services->setFrameScheduler(&scheduler);
    services->setClock(&time);
    QQmlComponent component(&engine);
    // The URL gives the inline scene a base address; its text comes from the constant.
    component.setData(kLerpScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("lerp_scene.qml"))));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();

    EXPECT_EQ(root->property("shown").toString(), QStringLiteral("a"));
    time.advance(200ms);
    frames.tick();
    EXPECT_EQ(root->property("shown").toString(), QStringLiteral("abc"));
    time.advance(200ms);
    frames.tick();
    EXPECT_EQ(root->property("shown").toString(), QStringLiteral("abcd"));
    EXPECT_EQ(root->property("ends").toList(), QVariantList{QStringLiteral("abcd")}) << "at the end of that frame";
}

} // namespace
} // namespace varnel::vexa_kit
