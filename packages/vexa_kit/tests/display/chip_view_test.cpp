// The chip in a scene: a plain chip on its surface, and a pressable one that washes its fill on
// hover and press and never fires while disabled.

#include "vexa_kit/display/chip_look.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Sends one left-button or move event straight to the scene's window. sendEvent delivers before it
// returns, so a caller can check the chip's state on its next line. The point stands for both the
// local and the global position, and must be in scene coordinates, not the chip's own.
void chipMouse(KitScene& scene, QEvent::Type type, QPoint at)
{
    // Qt expects a move to name no button as its cause, while a press and a release name the one
    // that changed.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The held set is the state after the event: a release no longer holds the left button, and a
    // move without one is a hover, not a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &event);
}

TEST(ChipView, APressableChipWashesWithPressAndADisabledOneNeverFires)
{
    // The plain chip has no onPressed and so is not pressable. The other two count their presses
    // in a property of their own, so a press that never fires can be read as 0.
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
    // Pressable follows the handler, not chipEnabled: the disabled chip is pressable too. Without
    // this, its count of 0 further down could come merely from a missing handler.
    ASSERT_TRUE(live->property("pressable").toBool());
    ASSERT_TRUE(off->property("pressable").toBool());

    auto* liveLook = live->findChild<ChipStyle*>(QStringLiteral("varnel.vexa_kit.chip.style"));
    ASSERT_TRUE(liveLook);
    EXPECT_TRUE(liveLook->castActive()) << "the cast shows at rest";
    // The chip sits inside a Column, so its own centre must be mapped to the scene before it can
    // serve as a window position.
    const QPoint centre = live->mapToScene(QPointF(live->width() / 2, live->height() / 2)).toPoint();
    // The order counts: the move sets the hover, the press is checked while still held, and the
    // release at the same point completes exactly one press.
    chipMouse(scene, QEvent::MouseMove, centre);
    EXPECT_TRUE(liveLook->hovered());
    EXPECT_FALSE(liveLook->castActive()) << "and fades out under the pointer";
    chipMouse(scene, QEvent::MouseButtonPress, centre);
    EXPECT_TRUE(liveLook->pressed());
    chipMouse(scene, QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(live->property("presses").toInt(), 1);

    // The same three events go to the disabled chip. Neither the count nor the hover may change,
    // and the cast stays active as it was at rest.
    const QPoint offCentre = off->mapToScene(QPointF(off->width() / 2, off->height() / 2)).toPoint();
    chipMouse(scene, QEvent::MouseMove, offCentre);
    chipMouse(scene, QEvent::MouseButtonPress, offCentre);
    chipMouse(scene, QEvent::MouseButtonRelease, offCentre);
    EXPECT_EQ(off->property("presses").toInt(), 0);
    auto* offLook = off->findChild<ChipStyle*>(QStringLiteral("varnel.vexa_kit.chip.style"));
    EXPECT_FALSE(offLook->hovered());
    EXPECT_TRUE(offLook->castActive()) << "a disabled chip's cast stays as at rest";
    QQuickItem* offFeedback = off->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.clickable.feedback"));
    ASSERT_TRUE(offFeedback);
    EXPECT_EQ(offFeedback->opacity(), 1.0) << "its own colours say it is disabled; the clickable does not dim it";
}

TEST(ChipView, LabelViewTakesTheLabelsPlaceAndTheRingFollowsTheChipsRadius)
{
    // An empty handler does nothing when run but still makes a chip pressable, which is the form
    // whose focus outline is looked up below.
    KitScene scene(R"(
        Row {
            spacing: 20
            Chip {
                objectName: "viewed"; label: "hidden"; prefix: "Kind"
                labelView: Rectangle { objectName: "swatch"; width: 30; height: 10 }
                onPressed: {}
            }
            Chip { objectName: "pill"; label: "Pill"; shape: ChipStyle.Pill; onPressed: {} }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // The plain form made before the press handler was known goes away later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Objects waiting for deletion remain children until the flush above, so a lookup by name
    // before it could find the label or prefix of the discarded form.
    QQuickItem* viewed = scene.item("viewed");
    ASSERT_TRUE(scene.item("swatch"));
    EXPECT_TRUE(scene.item("swatch")->isVisible());
    QQuickItem* label = viewed->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.chip.label"));
    EXPECT_FALSE(label->isVisible()) << "the label text gives way to the view";
    // Both rectangles are mapped into the chip's coordinates, as the swatch and the prefix have
    // different parents and their own x values cannot be compared.
    const QRectF swatch = scene.item("swatch")->mapRectToItem(viewed, QRectF(0, 0, 30, 10));
    // The prefix's slot in the row (its text style publisher).
    const QQuickItem* prefix =
            viewed->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.chip.prefix"))->parentItem();
    const QRectF prefixRect = prefix->mapRectToItem(viewed, QRectF(0, 0, prefix->width(), prefix->height()));
    EXPECT_EQ(swatch.left(), prefixRect.right() + 4) << "one md gap after the prefix";

    // Finds the chip's outline first and the ring within it, so that each chip's own ring is read.
    const auto ringRadius = [&](const char* key) {
        QQuickItem* outline = scene.item(QString::fromLatin1(key))
                                      ->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.chip.focusOutline"));
        return outline->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.focusOutline.ring"))
                ->property("radius")
                .toDouble();
    };
    // The ring is concentric with the chip: radius 8 plus an offset of 4 gives 12.
    EXPECT_EQ(ringRadius("viewed"), 8.0 + 4.0) << "the md radius stood off by the ring's offset";
    EXPECT_GT(ringRadius("pill"), 9999.0) << "a pill's ring is a pill";
}

} // namespace
} // namespace varnel::vexa_kit
