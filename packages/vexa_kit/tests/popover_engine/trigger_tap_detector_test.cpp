// The trigger's raw tap: a primary press inside, then a release within 18 px of it, wherever the
// release lands and however long it takes; seen even when an item above takes the press.

#include "vexa_kit/popover/trigger_tap_detector.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTouchEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Takes every press, as a modal barrier does.
class TriggerTestCover : public QQuickItem {
public:
    // A QQuickItem accepts no mouse buttons by default, so without this the press handler below
    // would not be called and the cover would block nothing.
    TriggerTestCover() { setAcceptedMouseButtons(Qt::AllButtons); }

protected:
    // Accepting makes the cover the press's grabber, so the press is not offered on to the
    // detector lying under it. A tap counted in these tests was therefore noticed without the
    // detector being given the press in the ordinary way.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// A 100 × 40 detector at the window's top left under a cover that takes every press; counts taps.
struct TriggerTestWindow {
    // The cover is parented after the detector; siblings of equal z stack in child order, so it
    // lies on top and is offered events first.
    TriggerTestWindow()
    {
        window.resize(200, 100);
        detector.setParentItem(window.contentItem());
        detector.setSize({100, 40});
        cover.setParentItem(window.contentItem());
        cover.setSize({200, 100});
        window.show();
        QObject::connect(&detector, &TriggerTapDetector::tap, [this] { ++taps; });
    }

    // The window is declared before the items so that it is destroyed after them. setParentItem
    // gives no ownership, which is why the items are members here.
    QQuickWindow window;
    TriggerTestCover cover;
    TriggerTapDetector detector;
    int taps = 0;
};

TEST(TriggerTapDetector, TapsOnAPrimaryPressAndAReleaseWithinTheSlop)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPointF down;
        QPointF up;
        bool cancel;
        int taps;
    };
    // Distance is measured from the press, not from the detector's edge: {20, 45} is 5 px below
    // the 40 px high detector but 15 px from its press, so it taps. The limit is inclusive: 90 to
    // 108 is exactly 18 and taps, 90 to 108.5 does not.
    const Case cases[] = {
        {"in place", Qt::LeftButton, {20, 20}, {20, 20}, false, 1},
        {"released outside it but near", Qt::LeftButton, {20, 30}, {20, 45}, false, 1},
        {"released far away", Qt::LeftButton, {20, 20}, {20, 68}, false, 0},
        {"exactly 18 px away", Qt::LeftButton, {90, 20}, {108, 20}, false, 1},
        {"more than 18 px away", Qt::LeftButton, {90, 20}, {108.5, 20}, false, 0},
        {"secondary button", Qt::RightButton, {20, 20}, {20, 20}, false, 0},
        {"pressed outside", Qt::LeftButton, {150, 20}, {150, 20}, false, 0},
        {"cancelled", Qt::LeftButton, {20, 20}, {20, 20}, true, 0},
    };
    // One scene serves the whole table, so a case also fails if the one before it left a press
    // pending.
    TriggerTestWindow scene;
    QQuickWindow& window = scene.window;
    int& taps = scene.taps;

    for (const Case& c : cases) {
        taps = 0;
        QMouseEvent down(QEvent::MouseButtonPress, c.down, c.down, c.button, c.button, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &down);
        if (c.cancel) {
            // The grab is lost between press and release. The release still arrives at the pressed
            // spot, so a count of 0 shows that the press was forgotten.
            QEvent ungrab(QEvent::UngrabMouse);
            QCoreApplication::sendEvent(&window, &ungrab);
        }
        // The buttons argument is the state after the event, hence NoButton here, while the press
        // above lists its own button.
        QMouseEvent up(QEvent::MouseButtonRelease, c.up, c.up, c.button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &up);
        EXPECT_EQ(taps, c.taps) << c.name;
    }
}

TEST(TriggerTapDetector, TapsOnATouchsFirstFingerAndNotAgainOnTheMouseMadeUpFromIt)
{
    TriggerTestWindow scene;
    QQuickWindow& window = scene.window;
    int& taps = scene.taps;
    // Two touch points are declared because the test puts two fingers down.
    QPointingDevice screen(QStringLiteral("trigger test touch"), 5301, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 2, 0);
    const auto touch = [&](QEvent::Type type, QList<QEventPoint> points) {
        QTouchEvent event(type, &screen, Qt::NoModifier, points);
        QCoreApplication::sendEvent(&window, &event);
    };
    using State = QEventPoint::State;

    touch(QEvent::TouchBegin, {QEventPoint(1, State::Pressed, {20, 20}, {20, 20})});
    // The finger is still down and this release lands right on it, so only the synthesized source
    // tells it from a real end of the press.
    QMouseEvent madeUp(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier, Qt::MouseEventSynthesizedByQt);
    QCoreApplication::sendEvent(&window, &madeUp);
    EXPECT_EQ(taps, 0) << "the mouse made up from the touch is not the touch's end";
    // The second finger lands at x 150, outside the detector, while the first one rests. It must
    // neither end nor replace the first finger's press.
    touch(QEvent::TouchUpdate, {QEventPoint(1, State::Stationary, {20, 20}, {20, 20}),
                                QEventPoint(2, State::Pressed, {150, 20}, {150, 20})});
    // The first finger lifts about 4.5 px from where it landed, well within the slop. Both fingers
    // lift in one event, yet a single tap is expected.
    touch(QEvent::TouchEnd, {QEventPoint(1, State::Released, {24, 22}, {24, 22}),
                             QEventPoint(2, State::Released, {150, 20}, {150, 20})});
    EXPECT_EQ(taps, 1);

    // The count is not reset, so the 1 expected at the end is still the earlier tap. The cancel
    // carries no points, so it has to drop the press without a point id to match, and the late end
    // with id 3 then finds nothing to finish.
    touch(QEvent::TouchBegin, {QEventPoint(3, State::Pressed, {20, 20}, {20, 20})});
    QTouchEvent cancel(QEvent::TouchCancel, &screen, Qt::NoModifier, QList<QEventPoint>{});
    QCoreApplication::sendEvent(&window, &cancel);
    touch(QEvent::TouchEnd, {QEventPoint(3, State::Released, {20, 20}, {20, 20})});
    EXPECT_EQ(taps, 1) << "a cancelled touch taps nothing";
}

} // namespace
} // namespace varnel::vexa_kit
