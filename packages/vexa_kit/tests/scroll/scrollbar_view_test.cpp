// The kit scroll views in a scene: a vertical list gets the kit bar and a horizontal one none, the
// thumb grows while hovered and fades out after the pointer leaves, `hidden` keeps the slider, and a
// free scroll view's content sits in a selection scope.

#include "vexa_kit/scroll/layout_gated_selection_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Searches all QObject descendants by object name and gives null when there is none, so tests can
// also use it to show that a part was not created.
QQuickItem* scrollPart(QQuickItem* within, const QString& key)
{
    const QList<QQuickItem*> found = within->findChildren<QQuickItem*>(key);
    return found.isEmpty() ? nullptr : found.first();
}

// Qt Quick re-sends hover at the cursor's place after each frame, so the cursor goes there too.
void scrollHover(KitScene& scene, QPointF at)
{
    QCursor::setPos(scene.window().mapToGlobal(at.toPoint()));
    // No button pressed or held, so the move counts as hovering and not as a drag.
    QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &event);
}

// Both lists overflow, with 50 × 24 = 1200 px of rows in 200 and 50 × 80 = 4000 px of columns in
// 200. The missing bar on the horizontal list is therefore due to its orientation and not to
// content that fits.
const char* const kScrollLists = R"(
    Row {
        VexaListView {
            objectName: "down"; width: 200; height: 200
            model: 50
            delegate: Text { text: "Row " + index; height: 24 }
        }
        VexaListView {
            objectName: "across"; width: 200; height: 60
            orientation: ListView.Horizontal
            model: 50
            delegate: Text { text: "Column " + index; width: 80 }
        }
    })";

TEST(ScrollViews, AVerticalListGetsTheKitBarAndAHorizontalOneNone)
{
    KitScene scene(kScrollLists);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* bar = scrollPart(scene.item("down"), "varnel.vexa_kit.scrollbar.bar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 10) << "6 thick, 2 from each edge";
    // The bar sits against the right edge of the 200 px list: 200 - 10 = 190.
    EXPECT_EQ(bar->x(), 190);
    EXPECT_FALSE(scrollPart(scene.item("across"), "varnel.vexa_kit.scrollbar.bar"));
    EXPECT_FALSE(scrollPart(scene.item("across"), "varnel.vexa_kit.scrollbar.slider"));
    QQuickItem* slider = scrollPart(scene.item("down"), "varnel.vexa_kit.scrollbar.slider");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->property("value").toString(), "0%");
    EXPECT_EQ(slider->property("increasedValue").toString(), "10%");
}

TEST(ScrollViews, TheThumbGrowsWhileHoveredAndFadesOutAfterThePointerLeaves)
{
    // Created before the scene so that it is in place for the scene's animations and outlives
    // them.
    ManualAnimationDriver animations;
    KitScene scene(kScrollLists);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* bar = scrollPart(scene.item("down"), "varnel.vexa_kit.scrollbar.bar");
    QQuickItem* thumb = scrollPart(scene.item("down"), "varnel.vexa_kit.scrollbar.thumb");
    ASSERT_TRUE(bar && thumb);
    // Idle, the bar is faded out through its opacity. isVisible() does not reflect that, so it can
    // still be true.
    EXPECT_EQ(bar->opacity(), 0);
    EXPECT_EQ(std::pair(thumb->x(), thumb->width()), std::pair(2.0, 6.0));

    scrollHover(scene, bar->mapToScene(QPointF(5, 20)));
    ASSERT_TRUE(bar->property("hovered").toBool());
    // Halfway through the 200 ms hover blend; the 120 ms that follow take it past the end.
    animations.advance(100);
    EXPECT_GT(thumb->width(), 6);
    EXPECT_LT(thumb->width(), 8);
    animations.advance(120);
    // The thumb gains 2 px of width and moves 1 px left, so it stays centred in the 10 px bar.
    EXPECT_EQ(std::pair(thumb->x(), thumb->width()), std::pair(1.0, 8.0));
    animations.advance(300);
    EXPECT_EQ(bar->opacity(), 1);

    // Over the list's rows and outside the bar, which starts at x 190.
    scrollHover(scene, QPointF(50, 20));
    animations.advance(500);
    EXPECT_EQ(bar->opacity(), 1) << "it stays 600 ms after the last activity";
    // 750 ms since the pointer left: 600 of rest and 150 into the fade, so the opacity is between
    // the ends. The last advance makes 1050 ms, when the fade must be complete.
    animations.advance(250);
    EXPECT_GT(bar->opacity(), 0);
    EXPECT_LT(bar->opacity(), 1);
    animations.advance(300);
    EXPECT_EQ(bar->opacity(), 0);
    EXPECT_EQ(thumb->width(), 6);
}

TEST(ScrollViews, AHiddenBarDrawsNoThumbButKeepsTheSlider)
{
    KitScene scene(R"(
        Item {
            width: 200; height: 200
            Flickable { id: plain; objectName: "plain"; anchors.fill: parent; contentHeight: 1000 }
            Scrollbar {
                objectName: "bar"; anchors.fill: parent; target: plain
                visibility: ScrollbarStyle.Hidden
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* scrollbar = scene.item("bar");
    // The bar item still exists and is merely not visible; the slider is a separate part that
    // keeps following the view.
    EXPECT_FALSE(scrollPart(scrollbar, "varnel.vexa_kit.scrollbar.bar")->isVisible());
    QQuickItem* slider = scrollPart(scrollbar, "varnel.vexa_kit.scrollbar.slider");
    // The range is 1000 - 200 = 800 px, so 400 is 50%. The slider shows it without a frame in
    // between.
    scene.item("plain")->setProperty("contentY", 400);
    EXPECT_EQ(slider->property("value").toString(), "50%");
}

TEST(ScrollViews, AFreeScrollViewsContentSitsInASelectionScope)
{
    KitScene scene(R"(
        VexaFlickable {
            objectName: "view"; width: 200; height: 100; contentHeight: 400
            Rectangle { objectName: "content"; width: 200; height: 400 }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* content = scene.item("content");
    ASSERT_TRUE(content);
    // The content's direct parent must be the scope, so that a lookup going up from the content
    // meets it first.
    EXPECT_TRUE(qobject_cast<LayoutGatedSelectionScope*>(content->parentItem()));
    EXPECT_TRUE(scrollPart(scene.item("view"), "varnel.vexa_kit.scrollbar.bar"));
    // Read as the enum's number: 3 is Flickable.DragAndOvershootBounds.
    EXPECT_EQ(scene.item("view")->property("boundsBehavior").toInt(), 3) << "drags and flicks past its ends";
}

} // namespace
} // namespace varnel::vexa_kit
