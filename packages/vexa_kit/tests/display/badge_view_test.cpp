// The badge in a scene: the dot's fixed square, the count's least size and single line, and that
// only a badge with an `onPressed` handler is a button that answers hover and press.

#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Returns the first descendant with that object name, or null. The tests also use the null to show
// that a part was never built, so a renamed part would let those absence checks pass unnoticed.
QQuickItem* badgePart(QQuickItem* badge, const QString& key)
{
    const QList<QQuickItem*> found = badge->findChildren<QQuickItem*>(key);
    return found.isEmpty() ? nullptr : found.first();
}

// Sends one event straight to the window, with the point in window coordinates. A move carries no
// button, so it counts as hovering and not dragging. A release names the left button but holds
// none, as it is already up. Delivery is synchronous, so state can be read on return.
void badgeMouse(KitScene& scene, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &event);
}

// Reads the colour from the drawn box and not from the tone, so it reflects the state on screen.
// The badge must have a box, as the result of the search is used unchecked.
QColor badgeFill(QQuickItem* badge)
{
    return badgePart(badge, "varnel.vexa_kit.badge.box")->property("color").value<QColor>();
}

// Covers three forms: a dot that carries a label anyway, a count of one digit, and a count of ten
// digits forced into 40 pixels.
TEST(BadgeView, DotIsASquareAndACountAtLeastRoundOnOneLine)
{
    KitScene scene(R"(
        Column {
            Badge { objectName: "dot"; form: BadgeStyle.Dot; size: BadgeStyle.Md; label: "ignored" }
            Badge { objectName: "one"; form: BadgeStyle.Count; size: BadgeStyle.Sm; label: "1" }
            Item {
                width: 40; height: 30
                Badge { objectName: "long"; width: 40; form: BadgeStyle.Count; size: BadgeStyle.Sm; label: "1234567890" }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* dot = scene.item("dot");
    // The dot is given a label, yet its size stays 8 by 8, so the text adds nothing to it.
    EXPECT_EQ(QSizeF(dot->implicitWidth(), dot->implicitHeight()), QSizeF(8, 8));
    EXPECT_FALSE(badgePart(dot, "varnel.vexa_kit.badge.content")->isVisible());
    QQuickItem* one = scene.item("one");
    // The height is exactly 20 and the width at least that, so a single digit never makes a badge
    // narrower than it is high.
    EXPECT_GE(one->implicitWidth(), 20);
    EXPECT_EQ(one->implicitHeight(), 20);
    QQuickItem* label = badgePart(scene.item("long"), "varnel.vexa_kit.badge.label");
    EXPECT_EQ(label->property("lineCount").toInt(), 1);
    EXPECT_EQ(label->property("elide").toInt(), int(Qt::ElideRight));
}

// Both badges share a tone and differ in the handler, so the plain one serves as the reference for
// the fill and for the parts that should be absent.
TEST(BadgeView, OnlyAHandledPressMakesAButtonThatAnswersHoverAndPress)
{
    KitScene scene(R"(
        Row {
            spacing: 40
            Badge { objectName: "still"; label: "Still"; tone: BadgeStyle.Primary }
            Badge {
                objectName: "button"; label: "Button"; tone: BadgeStyle.Primary
                property int presses: 0
                onPressed: presses += 1
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // The plain form made before the press handler was known goes away later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem* still = scene.item("still");
    QQuickItem* button = scene.item("button");
    EXPECT_FALSE(still->property("pressable").toBool());
    EXPECT_FALSE(badgePart(still, "varnel.vexa_kit.badge.touchTarget"));
    EXPECT_FALSE(badgePart(still, "varnel.vexa_kit.badge.clickable"));
    ASSERT_TRUE(button->property("pressable").toBool());
    ASSERT_TRUE(badgePart(button, "varnel.vexa_kit.badge.touchTarget"));

    const QColor resting = badgeFill(still);
    EXPECT_EQ(badgeFill(button), resting) << "a button's first fill is drawn at once, not faded in";
    QQuickItem* outline = badgePart(button, "varnel.vexa_kit.badge.focusOutline");
    ASSERT_TRUE(outline);
    // 6 is the badge's radius and 4 the distance of the ring, so the outline's corners have a
    // radius of 10.
    EXPECT_EQ(badgePart(outline, "varnel.vexa_kit.focusOutline.ring")->property("radius").toDouble(), 6.0 + 4.0)
            << "the ring stands off the md badge's own radius";
    EXPECT_FALSE(badgePart(still, "varnel.vexa_kit.badge.focusOutline"));

    const QPoint stillCentre = still->mapToScene(QPointF(still->width() / 2, still->height() / 2)).toPoint();
    badgeMouse(scene, QEvent::MouseMove, stillCentre);
    badgeMouse(scene, QEvent::MouseButtonPress, stillCentre);
    EXPECT_FALSE(still->property("badgePressed").toBool());
    EXPECT_EQ(badgeFill(still), resting) << "a badge without a handler keeps its fill";
    // Ends the first press before the pointer moves on, so that the button's press starts with
    // nothing held.
    badgeMouse(scene, QEvent::MouseButtonRelease, stillCentre);

    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    badgeMouse(scene, QEvent::MouseMove, centre);
    EXPECT_TRUE(button->property("badgeHovered").toBool());
    badgeMouse(scene, QEvent::MouseButtonPress, centre);
    EXPECT_TRUE(button->property("badgePressed").toBool());
    badgeMouse(scene, QEvent::MouseButtonRelease, centre);
    // Checked after the release, so a full press and release counts once.
    EXPECT_EQ(button->property("presses").toInt(), 1);
    EXPECT_FALSE(still->property("badgeHovered").toBool());
}

} // namespace
} // namespace varnel::vexa_kit
