// The trigger's raw tap: a primary press inside, then a release within 18 px of it, wherever the
// release lands and however long it takes; seen even when an item above takes the press.

#include "vexa_kit/popover/trigger_tap_detector.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Takes every press, as a modal barrier does.
class TriggerTestCover : public QQuickItem {
public:
    TriggerTestCover() { setAcceptedMouseButtons(Qt::AllButtons); }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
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
    QQuickWindow window;
    window.resize(200, 100);
    TriggerTestCover cover;
    TriggerTapDetector detector;
    detector.setParentItem(window.contentItem());
    detector.setSize({100, 40});
    cover.setParentItem(window.contentItem());
    cover.setSize({200, 100});
    window.show();
    int taps = 0;
    QObject::connect(&detector, &TriggerTapDetector::tap, [&taps] { ++taps; });

    for (const Case& c : cases) {
        taps = 0;
        QMouseEvent down(QEvent::MouseButtonPress, c.down, c.down, c.button, c.button, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &down);
        if (c.cancel) {
            QEvent ungrab(QEvent::UngrabMouse);
            QCoreApplication::sendEvent(&window, &ungrab);
        }
        QMouseEvent up(QEvent::MouseButtonRelease, c.up, c.up, c.button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &up);
        EXPECT_EQ(taps, c.taps) << c.name;
    }
}

} // namespace
} // namespace varnel::vexa_kit
