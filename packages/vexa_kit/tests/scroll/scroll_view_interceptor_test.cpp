// Middle-button auto-scrolling: the cubic step per tick and its cap at two frame lengths, the view
// under the press point scrolled by wheel events whatever the pointer crosses, presses that do not
// start it, the cursor, and the interceptor's place in the application layer.

#include "vexa_kit/scroll/scroll_view_interceptor.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The uncapped rows fit (offset × sensitivity)³ / 16 for a 16 ms frame, scaled by the time passed.
// For 150 px: 150 × 0.02 = 3, 3³ = 27, 27 / 16 = 1.6875, and half of that for 8 ms. For 300 px the
// same sum gives 13.5, which the cap cuts to 10. The cap shrinks with the time too, so 8 ms gives
// 5 and not 6.75.
TEST(AutoScrollStep, CubicInTheOffsetAndTheSameSpeedAtAnyFrameRate)
{
    struct Case {
        double offset;
        qint64 ms;
        double step;
    };
    const Case cases[] = {
            {10, 16, 0.0005}, {300, 16, 10},   {-300, 16, -10}, {-10, 16, -0.0005},
            {10, 8, 0.00025}, {300, 8, 5},     {150, 16, 1.6875}, {150, 8, 0.84375},
            {0, 16, 0},       {300, 0, 0},
    };
    // No caller style, so the defaults apply. The two values are checked first because every step
    // in the table depends on them.
    const ResolvedScrollViewInterceptor style = resolveScrollViewInterceptor(std::nullopt);
    EXPECT_EQ(style.sensitivity, 0.02);
    EXPECT_EQ(style.maxStep, 10);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(autoScrollStep(c.offset, style, c.ms), c.step) << c.offset << " px, " << c.ms << " ms";
}

// Delivers the event to the window synchronously, with the point in scene coordinates. Only a
// press reports a held button: moves carry none even while the middle button is meant to be down,
// so auto-scrolling here has to rest on the press and release it saw and not on the buttons of a
// move.
void interceptorMouse(KitScene& scene, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &event);
}

// Two views side by side, x 0 to 200 and 200 to 400, each with 4700 px to scroll down. No
// contentWidth is set, so there is nothing to scroll sideways.
const char* const kTwoViews = R"(
    Row {
        Flickable { objectName: "left"; width: 200; height: 300; contentHeight: 5000 }
        Flickable { objectName: "right"; width: 200; height: 300; contentHeight: 5000 }
    })";

TEST(ScrollViewInterceptor, ScrollsTheViewUnderThePressPointUntilRelease)
{
    KitScene scene(kTwoViews);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* interceptor = scene.find<ScrollViewInterceptor>("varnel.vexa_kit.layer.scrollInterceptor");
    ASSERT_TRUE(interceptor);
    QQuickItem* left = scene.item("left");
    QQuickItem* right = scene.item("right");
    // The offset that sets the speed is measured from this point, and the view under it is the one
    // that scrolls.
    const QPointF press = left->mapToScene(QPointF(100, 20));

    interceptorMouse(scene, QEvent::MouseButtonPress, press, Qt::MiddleButton);
    ASSERT_TRUE(interceptor->autoScrolling());
    EXPECT_TRUE(interceptor->cursorOverlay()->isVisible());
    EXPECT_EQ(interceptor->cursorOverlay()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(interceptor->cursorOverlay()->size(), interceptor->size());

    // 300 px below and over the other view: the capped step, still into the view pressed.
    interceptorMouse(scene, QEvent::MouseMove, press + QPointF(210, 300));
    // The pointer is now 300 px below the press point, so the step is the capped 10. The 8 ms step
    // after it adds 5, which makes 15.
    scene.step(16ms);
    EXPECT_EQ(interceptor->lastStep().y(), 10);
    EXPECT_EQ(left->property("contentY").toDouble(), 10);
    EXPECT_EQ(right->property("contentY").toDouble(), 0);
    EXPECT_EQ(left->property("contentX").toDouble(), 0) << "nothing to scroll across";
    scene.step(8ms);
    EXPECT_EQ(interceptor->lastStep().y(), 5);
    EXPECT_EQ(left->property("contentY").toDouble(), 15);

    // Pointing back up scrolls back.
    interceptorMouse(scene, QEvent::MouseMove, press - QPointF(0, 300));
    // An offset of -300 gives a step of -10, so 15 goes back to 5.
    scene.step(16ms);
    EXPECT_EQ(left->property("contentY").toDouble(), 5);

    interceptorMouse(scene, QEvent::MouseButtonRelease, press, Qt::MiddleButton);
    EXPECT_FALSE(interceptor->autoScrolling());
    EXPECT_FALSE(interceptor->cursorOverlay()->isVisible());
    // One more frame after the release: a ticker left running would move contentY away from 5.
    scene.step(16ms);
    EXPECT_EQ(left->property("contentY").toDouble(), 5);
}

TEST(ScrollViewInterceptor, ASecondMiddlePressAndALeftPressDoNothing)
{
    KitScene scene(kTwoViews);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* interceptor = scene.find<ScrollViewInterceptor>("varnel.vexa_kit.layer.scrollInterceptor");
    QQuickItem* left = scene.item("left");
    QQuickItem* right = scene.item("right");

    interceptorMouse(scene, QEvent::MouseButtonPress, QPointF(100, 20), Qt::LeftButton);
    EXPECT_FALSE(interceptor->autoScrolling());
    // Released again so that no left press is still in progress when the middle button goes down.
    interceptorMouse(scene, QEvent::MouseButtonRelease, QPointF(100, 20), Qt::LeftButton);

    interceptorMouse(scene, QEvent::MouseButtonPress, left->mapToScene(QPointF(100, 20)), Qt::MiddleButton);
    // Sent without a release in between. If it replaced the first press point, the right view
    // would scroll instead of the left one.
    interceptorMouse(scene, QEvent::MouseButtonPress, right->mapToScene(QPointF(100, 20)), Qt::MiddleButton);
    // 300 px below the first press point at y 20, hence the capped step of 10.
    interceptorMouse(scene, QEvent::MouseMove, left->mapToScene(QPointF(100, 320)));
    scene.step(16ms);
    EXPECT_EQ(left->property("contentY").toDouble(), 10) << "the first press point still decides";
    EXPECT_EQ(right->property("contentY").toDouble(), 0);

    // 10 px from the press point: a twentieth of a thousandth of a pixel a tick.
    interceptorMouse(scene, QEvent::MouseMove, left->mapToScene(QPointF(100, 30)));
    scene.step(16ms);
    EXPECT_DOUBLE_EQ(interceptor->lastStep().y(), 0.0005);
    EXPECT_DOUBLE_EQ(left->property("contentY").toDouble(), 10.0005);

    // Above the top it stays at the top.
    interceptorMouse(scene, QEvent::MouseMove, left->mapToScene(QPointF(100, -300)));
    // The offset is -320, so each step is capped at -10. The first takes 10.0005 down to 0.0005;
    // the second would end at -9.9995 and has to stop at 0, which is why two steps are needed.
    scene.step(16ms);
    scene.step(16ms);
    EXPECT_EQ(left->property("contentY").toDouble(), 0);
}

TEST(ScrollViewInterceptor, FillsTheLayersPlaceBetweenTheDataRootAndThePlaceholders)
{
    KitScene scene("Item {}");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* interceptor = scene.item("varnel.vexa_kit.layer.scrollInterceptor");
    // The lookup goes by object name, so the cast confirms that the item found there really is an
    // interceptor.
    ASSERT_TRUE(qobject_cast<ScrollViewInterceptor*>(interceptor));
    EXPECT_EQ(interceptor->parentItem()->objectName(), "varnel.vexa_kit.layer.dataForwardingRoot");
    QStringList children;
    for (QQuickItem* child : interceptor->childItems())
        children << child->objectName();
    // Tests for membership and not for an exact list, so the interceptor may have other children
    // as well.
    EXPECT_TRUE(children.contains("varnel.vexa_kit.layer.placeholderConfig")) << children.join(", ").toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
