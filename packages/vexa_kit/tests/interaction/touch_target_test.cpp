// The enlarged hit area of small controls: the pure hit rule, and the item handing a press in the
// band to its child at the nearest point inside it.

#include "vexa_kit/interaction/touch_target.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Checks how a control smaller than a minimum size takes presses from a band around it. The first
// test calls the pure rule touchTargetHit, which gives the point inside the box that a press
// stands for, or nothing. The second sends real mouse events to a window and reads from the child
// where the press arrived, so the two should agree on the same numbers.
TEST(TouchTarget, HitRuleEnlargesSmallBoxesAndClampsIntoThem)
{
    const QSizeF box(16, 16);
    const struct {
        double x;
        std::optional<double> hitX;
    } cases[] = {{-4, 0.0}, {-4.5, std::nullopt}, {19.9, 15.99}, {20, std::nullopt}, {8, 8.0}};
    for (const auto& c : cases) {
        const std::optional<QPointF> hit = touchTargetHit(box, 24, QPointF(c.x, 8));
        // A mismatch ends the test here, so the expected value below is read only when there is
        // one.
        ASSERT_EQ(hit.has_value(), c.hitX.has_value()) << c.x;
        if (hit) {
            EXPECT_NEAR(hit->x(), *c.hitX, 1e-9) << c.x;
        }
    }
    EXPECT_FALSE(touchTargetHit(QSizeF(30, 30), 24, QPointF(-1, 5))) << "large enough: normal hit test";
    EXPECT_FALSE(touchTargetHit(QSizeF(0, 16), 24, QPointF(0, 5))) << "an empty box is never hit";
}

constexpr auto kTouchScene = R"(
TouchTarget {
    objectName: "target"
    x: 40; y: 40
    minimum: 24
    MouseArea {
        objectName: "area"
        implicitWidth: 16; implicitHeight: 16
        property real lastX: -100
        onPressed: (mouse) => lastX = mouse.x
    }
}
)";

TEST(TouchTarget, HandsAPressInTheBandToItsChild)
{
    KitScene scene(kTouchScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* target = scene.item(QStringLiteral("target"));
    QQuickItem* area = scene.item(QStringLiteral("area"));
    ASSERT_TRUE(target && area);
    EXPECT_EQ(target->size(), QSizeF(16, 16)) << "the layout size is the child's";

    const auto press = [&](QPointF local) {
        // Window events carry window coordinates, so the point is mapped out of the target, which
        // sits at 40, 40; -4, 8 goes in as 36, 48.
        const QPointF scene_ = target->mapToScene(local);
        QMouseEvent down(QEvent::MouseButtonPress, scene_, scene_, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // The release ends the press, so the next call starts with no button held.
        QMouseEvent up(QEvent::MouseButtonRelease, scene_, scene_, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        return area->property("lastX").toDouble();
    };
    EXPECT_EQ(press(QPointF(-4, 8)), 0.0);
    // Puts back a value no press here can give; otherwise the 0 of the first press would remain
    // and hide whether the second one arrived.
    area->setProperty("lastX", -100);
    EXPECT_EQ(press(QPointF(-4.5, 8)), -100.0) << "outside the enlarged area";
}

} // namespace
} // namespace varnel::vexa_kit
