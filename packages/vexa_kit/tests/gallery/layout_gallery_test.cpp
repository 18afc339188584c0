// The layout primitives' gallery: role texts, gaps between swatches, a right-to-left stack with a
// positioned badge and a selectable text, saved in light and dark for a person to look at.

#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Holds the QML of one scene and a test that loads it, saves it and then measures two of its
// parts. The pictures are for the eye; the numbers checked are where the right-to-left stack puts
// its unpositioned child and how wide a gap between two swatches is. Those checks reach items by
// child index, so adding or reordering children under gallery.rtl or gallery.gaps means changing
// them too.
constexpr auto kLayoutGallery = R"(
Column {
    x: 24; y: 24
    component Swatch: Rectangle { width: 48; height: 32; radius: 6; color: Theme.data.primary }

    WrappedText { objectName: "gallery.headline"; steps: ["headlineSmall"]; text: "Layout primitives 레이아웃" }
    Gap { size: 8 }
    WrappedText { steps: ["titleMedium"]; text: "titleMedium" }
    WrappedText { steps: ["bodyMedium", "onSurfaceVariant"]; text: "bodyMedium, onSurfaceVariant" }
    WrappedText { steps: ["labelSmall", "bold"]; text: "labelSmall bold\nsecond line" }
    WrappedText { steps: ["labelMedium", "mono"]; text: "labelMedium mono 0123" }
    Gap { size: 16 }
    Row {
        objectName: "gallery.gaps"
        Swatch {} Gap {} Swatch {} Gap { size: 16 } Swatch {} Gap { size: 32 } Swatch {}
    }
    Gap { size: 16 }
    Stacks {
        objectName: "gallery.rtl"
        width: 240; height: 72
        textDirection: Qt.RightToLeft
        Rectangle { implicitWidth: 160; implicitHeight: 48; color: Theme.data.surfaceContainerHigh; radius: 8 }
        Position {
            fromLeft: 8; fromBottom: 8
            Rectangle { implicitWidth: 24; implicitHeight: 24; radius: 12; color: Theme.data.error }
        }
    }
    Gap { size: 16 }
    SelectableText { text: "Selectable text, 선택 가능한 글" }
}
)";

TEST(LayoutGallery, SavesLightAndDarkScreenshots)
{
    KitScene scene(kLayoutGallery, {}, {480, 420});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.saveScreenshots(QStringLiteral("layout-primitives"));
    // The path is relative, so the file is looked up under the test's working directory.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("screenshots/layout-primitives-light.png")));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("screenshots/layout-primitives-dark.png")));
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    const QQuickItem* stack = scene.item(QStringLiteral("gallery.rtl"));
    ASSERT_TRUE(stack);
    // The stack is 240 wide and its first child 160, so right alignment gives x = 240 - 160 = 80;
    // left to right it would be 0.
    EXPECT_EQ(stack->childItems().value(0)->x(), 80.0) << "the unpositioned child sits at the right";
    const QList<QQuickItem*> row = scene.item(QStringLiteral("gallery.gaps"))->childItems();
    // Four swatches and the three gaps between them; the indexes below count on this order, with
    // swatches at 0, 2, 4 and 6.
    ASSERT_EQ(row.size(), 7);
    // From the right edge of the second swatch to the left edge of the third. The Row sets no
    // spacing, so the distance comes from the Gap of size 16 alone.
    EXPECT_EQ(row[4]->x() - (row[2]->x() + row[2]->width()), 16.0) << "swatches 16 apart";
}

} // namespace
} // namespace varnel::vexa_kit
