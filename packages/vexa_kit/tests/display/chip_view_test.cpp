// The chip in a scene: a plain chip on its surface, and a pressable one that washes its fill on
// hover and press and never fires while disabled.

#include "vexa_kit/display/chip_look.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

void chipMouse(KitScene& scene, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &event);
}

TEST(ChipView, APressableChipWashesWithPressAndADisabledOneNeverFires)
{
    KitScene scene(R"(
        Column {
            spacing: 20
            Chip { objectName: "plain"; label: "Plain"; prefix: "Kind" }
            Chip {
                objectName: "live"; label: "Live"
                property int presses: 0
                onPressed: presses += 1
            }
            Chip {
                objectName: "off"; label: "Off"; chipEnabled: false
                property int presses: 0
                onPressed: presses += 1
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* plain = scene.item("plain");
    EXPECT_FALSE(plain->property("pressable").toBool());
    EXPECT_GE(plain->height(), 32) << "the md row's least height";
    QQuickItem* live = scene.item("live");
    QQuickItem* off = scene.item("off");
    ASSERT_TRUE(live->property("pressable").toBool());
    ASSERT_TRUE(off->property("pressable").toBool());

    auto* liveLook = live->findChild<ChipStyle*>(QStringLiteral("varnel.vexa_kit.chip.style"));
    ASSERT_TRUE(liveLook);
    EXPECT_EQ(liveLook->castActive(), false) << "the default geometry casts nothing, and nothing is held";
    const QPoint centre = live->mapToScene(QPointF(live->width() / 2, live->height() / 2)).toPoint();
    chipMouse(scene, QEvent::MouseMove, centre);
    chipMouse(scene, QEvent::MouseButtonPress, centre);
    EXPECT_TRUE(liveLook->pressed());
    chipMouse(scene, QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(live->property("presses").toInt(), 1);

    const QPoint offCentre = off->mapToScene(QPointF(off->width() / 2, off->height() / 2)).toPoint();
    chipMouse(scene, QEvent::MouseMove, offCentre);
    chipMouse(scene, QEvent::MouseButtonPress, offCentre);
    chipMouse(scene, QEvent::MouseButtonRelease, offCentre);
    EXPECT_EQ(off->property("presses").toInt(), 0);
}

} // namespace
} // namespace varnel::vexa_kit
