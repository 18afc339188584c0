// The scroll area in a scene: its scrollbar shows in the fainter thumb whether or not the content
// fits, it scrolls along its row only, clips what lies outside, and the bar follows the scroll.
// Saved as screenshots/scroll_area-light.png and -dark.png.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Returns the part only if exactly one descendant has that name. None and several both give null,
// so a second scrollbar on the same area fails the caller's assertion.
QQuickItem* scrollAreaPart(QQuickItem* area, const QString& key)
{
    const QList<QQuickItem*> found = area->findChildren<QQuickItem*>(key);
    return found.size() == 1 ? found.first() : nullptr;
}

// The first row is 3 x 60 + 2 x 8 = 196 wide and fits in 300; the second is 12 x 60 + 11 x 8 = 808
// and must scroll. Both areas are 40 high around a 32-high row.
const char* const kScrollAreas = R"(
    Column {
        spacing: 16
        ScrollArea {
            objectName: "fits"; width: 300; height: 40
            Row {
                spacing: 8
                Repeater { model: 3; Rectangle { width: 60; height: 32; radius: 6; color: "#4a7bd0" } }
            }
        }
        ScrollArea {
            objectName: "long"; width: 300; height: 40
            Row {
                spacing: 8
                Repeater { model: 12; Rectangle { width: 60; height: 32; radius: 6; color: "#4a7bd0" } }
            }
        }
    })";

TEST(ScrollAreaView, ShowsItsFaintScrollbarAlsoWhenTheContentFits)
{
    // Created before the scene and so destroyed after it.
    ManualAnimationDriver animations;
    KitScene scene(kScrollAreas);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // The driver moves on before opacity and colour are read, so that an animated value has time
    // to arrive.
    animations.advance(1000);
    // The expected colour is resolved from the light theme's onSurface at 0.25 opacity, so it
    // follows the preset instead of repeating a literal.
    const QColor faint = CoreColorToToolkit::toValue(presetLightTheme().colorScheme().resolve(
            vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::onSurface, 0.25)));
    for (const char* key : {"fits", "long"}) {
        SCOPED_TRACE(key);
        QQuickItem* area = scene.item(key);
        QQuickItem* bar = scrollAreaPart(area, "varnel.vexa_kit.scrollbar.bar");
        QQuickItem* thumb = scrollAreaPart(area, "varnel.vexa_kit.scrollbar.thumb");
        ASSERT_TRUE(bar && thumb) << "one bar: the kit adds none of its own to a horizontal view";
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->opacity(), 1);
        EXPECT_EQ(bar->property("orientation").toInt(), Qt::Horizontal);
        EXPECT_EQ(bar->y() + bar->height(), area->height()) << "along the bottom edge";
        // rgba() compares 8 bits a channel. QColor's own equality would also look at the colour
        // spec and at its finer internal precision.
        EXPECT_EQ(thumb->property("color").value<QColor>().rgba(), faint.rgba());
    }
    // With nothing to scroll the thumb fills the track: the bar's width less 2 at each end.
    QQuickItem* fitsThumb = scrollAreaPart(scene.item("fits"), "varnel.vexa_kit.scrollbar.thumb");
    EXPECT_EQ(fitsThumb->width(), scrollAreaPart(scene.item("fits"), "varnel.vexa_kit.scrollbar.bar")->width() - 4)
            << "the whole track, inside its insets";
}

TEST(ScrollAreaView, ScrollsAlongItsRowOnlyAndClipsAtItsEdges)
{
    KitScene scene(kScrollAreas);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* area = scene.item("long");
    // The area hands out its scrolling view through the controller property. The cast gives null
    // if that is not an item, hence the assertion before it is used.
    auto* view = qobject_cast<QQuickItem*>(area->property("controller").value<QObject*>());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "varnel.vexa_kit.scrollArea.view");
    EXPECT_TRUE(view->clip());
    EXPECT_EQ(view->property("contentWidth").toDouble(), 12 * 60 + 11 * 8);
    // 1 is Flickable.HorizontalFlick, compared as a number because the property is read through
    // the meta-object.
    EXPECT_EQ(view->property("flickableDirection").toInt(), 1) << "horizontal only";
    // The implicit height comes from the 32-high row, not from the 40 the scene sets on the area.
    EXPECT_EQ(area->implicitHeight(), 32);

    QQuickItem* thumb = scrollAreaPart(area, "varnel.vexa_kit.scrollbar.thumb");
    // Taken in the area's coordinates, so before and after can be compared and set against the
    // area's edges whatever the thumb's parent is.
    const QPointF before = thumb->mapToItem(area, QPointF());
    // Content width less view width is the furthest valid offset, 508 for a view 300 wide.
    view->setProperty("contentX", view->property("contentWidth").toDouble() - view->width());
    scene.grab();
    const QPointF after = thumb->mapToItem(area, QPointF());
    EXPECT_GT(after.x(), before.x());
    // The track stops 2 before the area's edge, so the thumb should end near 298. The tolerance of
    // 0.5 allows for fractional thumb positions.
    EXPECT_NEAR(after.x() + thumb->width(), area->width() - 2, 0.5) << "at the end of its track";
    EXPECT_EQ(after.y(), before.y());
}

TEST(ScrollAreaView, Screenshots)
{
    ManualAnimationDriver animations;
    // The column is 300 wide and 40 + 16 + 40 = 96 high, so both areas fit in the picture.
    KitScene scene(QString::fromUtf8(kScrollAreas), {}, {340, 120});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.saveScreenshots(QStringLiteral("scroll_area"), animations);
}

} // namespace
} // namespace varnel::vexa_kit
