// Stacks: where unpositioned children sit and how they are sized, in either text direction, and
// where Position places its content.

#include "vexa_kit/layout/position.h"
#include "vexa_kit/layout/stacks.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Builds one scene of Stacks containers and compares the box of each child with numbers worked out
// from the container's size. Children without a Position are placed by alignment, fit and text
// direction, and they give an unsized Stacks its implicit size. Children inside a Position are
// placed by their distances from the edges and by fixed extents. Both tests load the same scene
// and look up items by object name.
constexpr auto kStacksScene = R"(
Column {
    Stacks {
        objectName: "plain"; width: 100; height: 100
        Item { objectName: "plain.child"; implicitWidth: 20; implicitHeight: 10 }
    }
    Stacks {
        objectName: "rtl"; width: 100; height: 100; textDirection: Qt.RightToLeft
        Item { objectName: "rtl.child"; implicitWidth: 20; implicitHeight: 10 }
    }
    Stacks {
        objectName: "expand"; width: 100; height: 100; fit: Stacks.Expand; clipBehavior: Stacks.None
        alignment: Qt.point(1, 1)
        Item { objectName: "expand.child"; implicitWidth: 20; implicitHeight: 10 }
    }
    Stacks {
        objectName: "sized"
        Item { implicitWidth: 30; implicitHeight: 12 }
        Item { implicitWidth: 18; implicitHeight: 40 }
        Position { fromLeft: 5; fromRight: 5; Item { implicitWidth: 100; implicitHeight: 100 } }
    }
    Stacks {
        width: 100; height: 100
        Position { objectName: "at.start"; fromLeft: 10; fromTop: 5; Item { implicitWidth: 20; implicitHeight: 10 } }
        Position { objectName: "spanning"; fromLeft: 10; fromRight: 20; fromBottom: 0; Item { implicitWidth: 20; implicitHeight: 10 } }
        Position { objectName: "at.end"; fromRight: 10; fixedWidth: 30; fixedHeight: 8; Item {} }
    }
}
)";

// Gives the item's box in its parent's coordinates. A missing item gives an empty box, so a wrong
// object name fails the comparison instead of dereferencing null.
QRectF boxOf(QQuickItem* item)
{
    return item ? QRectF(item->position(), item->size()) : QRectF();
}

TEST(Stacks, PlacesChildrenByAlignmentFitAndDirection)
{
    KitScene scene(kStacksScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    EXPECT_EQ(boxOf(scene.item(QStringLiteral("plain.child"))), QRectF(0, 0, 20, 10)) << "top start, loose";
    EXPECT_TRUE(scene.item(QStringLiteral("plain"))->clip()) << "hard edge by default";
    // The start edge is on the right here, so the 20 wide child begins at 100 - 20 = 80.
    EXPECT_EQ(boxOf(scene.item(QStringLiteral("rtl.child"))), QRectF(80, 0, 20, 10)) << "top right in right-to-left";
    // Expand stretches the child from 20 by 10 to the whole container, which leaves the alignment
    // of 1, 1 no spare room to act on.
    EXPECT_EQ(boxOf(scene.item(QStringLiteral("expand.child"))), QRectF(0, 0, 100, 100));
    EXPECT_FALSE(scene.item(QStringLiteral("expand"))->clip());

    QQuickItem* sized = scene.item(QStringLiteral("sized"));
    // Width and height are each the largest among the plain children: 30 from the first and 40
    // from the second. The 100 by 100 item inside the Position would give 100 if it were counted.
    EXPECT_EQ(QSizeF(sized->implicitWidth(), sized->implicitHeight()), QSizeF(30, 40)) << "positioned children do not count";
}

TEST(Stacks, PositionPlacesByEdgesAndExtents)
{
    KitScene scene(kStacksScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    // With one edge given on each axis the size comes from the content, 20 by 10.
    EXPECT_EQ(boxOf(scene.item(QStringLiteral("at.start"))), QRectF(10, 5, 20, 10));
    // Two opposite edges fix the width, 100 - 10 - 20 = 70, over the content's own 20. The bottom
    // edge at 0 puts the 10 high box at 100 - 10 = 90.
    EXPECT_EQ(boxOf(scene.item(QStringLiteral("spanning"))), QRectF(10, 90, 70, 10));
    // From the right edge, 100 - 10 - 30 = 60. No vertical edge is given, so the box stays at the
    // top.
    EXPECT_EQ(boxOf(scene.item(QStringLiteral("at.end"))), QRectF(60, 0, 30, 8));
    QQuickItem* content = scene.item(QStringLiteral("spanning"))->childItems().value(0);
    ASSERT_TRUE(content);
    // The child is resized with its Position: its implicit width of 20 gives way to the 70 between
    // the two edges.
    EXPECT_EQ(content->size(), QSizeF(70, 10)) << "the content fills its position";
}

} // namespace
} // namespace varnel::vexa_kit
