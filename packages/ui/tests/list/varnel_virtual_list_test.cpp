// The virtual list builds only the rows in view, scrolls when empty, and tells accessibility how
// many rows it holds.

#include "ui/list/varnel_virtual_list_semantics.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Counts the row items that exist under the view's content item. The name filter leaves out
// whatever else the view parents there, and the visibility test leaves out rows that exist but are
// hidden.
int builtRows(QQuickItem* list)
{
    auto* view = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.view"));
    auto* content = view->property("contentItem").value<QQuickItem*>();
    int count = 0;
    for (QQuickItem* row : content->childItems())
        count += row->objectName() == QStringLiteral("varnel.ui.virtualList.row") && row->isVisible();
    return count;
}

TEST(VarnelVirtualList, BuildsOnlyTheRowsInView)
{
    vexa_kit::KitScene scene(R"(
        VarnelVirtualList {
            objectName: "list"; width: 300; height: 200
            itemCount: 10000; itemExtent: 20; topPadding: 4
            itemBuilder: Component {
                Text {
                    required property int index
                    text: "Row " + index
                    color: "#F4F5F6"
                }
            }
        })",
                             {QStringLiteral("varnel.ui")}, {320, 240}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* list = scene.item("list");
    const int built = builtRows(list);
    // 200 / 20 gives 10 full rows. A position between two rows touches 11, and the upper bound of
    // 12 leaves one to spare.
    EXPECT_GE(built, 10);
    EXPECT_LE(built, 12) << "200 px of 20-px rows, and no cache beyond them";

    auto* view = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.view"));
    // Exactly 200000: the 4 px of top padding are not part of the content height.
    EXPECT_EQ(view->property("contentHeight").toDouble(), 10000 * 20);
    // 150000 / 20 puts row 7500 at the top edge. The checks below use 7501, which lies one row
    // further in and so does not depend on how the edge is treated.
    view->setProperty("contentY", 150000);
    scene.grab();
    EXPECT_LE(builtRows(list), 12);
    auto* semantics = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.semantics"));
    // Qt's accessibility cache owns the returned interface, so the test must not delete it.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(semantics);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->role(), QAccessible::List);
    // The node reports the whole model although about a dozen rows exist. A child can therefore be
    // null at a valid index, and callers have to allow for that.
    EXPECT_EQ(node->childCount(), 10000);
    EXPECT_FALSE(node->child(0)) << "row 0 is out of view and not kept";
    QAccessibleInterface* shown = node->child(7501);
    ASSERT_TRUE(shown) << "the row at the scrolled position is built";
    EXPECT_EQ(node->indexOfChild(shown), 7501);
}

TEST(VarnelVirtualList, AnEmptyListBuildsNothingAndStillScrolls)
{
    vexa_kit::KitScene scene(R"(
        VarnelVirtualList {
            objectName: "list"; width: 300; height: 200
            itemCount: 0
            itemBuilder: Component { Rectangle { required property int index; width: 10; height: 10 } }
        })",
                             {QStringLiteral("varnel.ui")}, {320, 240}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* list = scene.item("list");
    EXPECT_EQ(builtRows(list), 0);
    auto* view = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.view"));
    // With no content there is nothing to scroll, yet the view must keep accepting drags.
    EXPECT_TRUE(view->property("interactive").toBool());
    EXPECT_EQ(view->property("count").toInt(), 0);
    auto* semantics = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.semantics"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(semantics)->childCount(), 0);
}

TEST(VarnelVirtualList, ARowCountThatChangesLaterKeepsNoRowBuiltOutOfView)
{
    // Qt's list makes its first row current when its row count changes, and keeps the current row
    // built wherever it scrolls.
    vexa_kit::KitScene scene(R"(
        VarnelVirtualList {
            objectName: "list"; width: 300; height: 200
            itemCount: 0; itemExtent: 20
            itemBuilder: Component { Rectangle { required property int index; height: 20 } }
        })",
                             {QStringLiteral("varnel.ui")}, {320, 240}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* list = scene.item("list");
    auto* view = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.view"));
    // The cast gives null both when the item is missing and when it has another type, so the
    // single assertion below covers both.
    auto* semantics = qobject_cast<VarnelVirtualListSemantics*>(
        list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.semantics")));
    ASSERT_TRUE(semantics);
    // The first pass grows the list from empty and the second from 500 rows, so both kinds of
    // count change are tried.
    for (int count : {500, 1000}) {
        SCOPED_TRACE(count);
        list->setProperty("itemCount", count);
        // Going back to the top and grabbing a frame gets row 0 built first; without that, its
        // absence after scrolling would show nothing.
        view->setProperty("contentY", 0);
        scene.grab();
        // Scrolls to the very end: for 500 rows, 500 * 20 - 200 = 9800, which shows rows 490 to
        // 499. That is why the last row, count - 1, must be built.
        view->setProperty("contentY", count * 20 - 200);
        scene.grab();
        // -1 means no current row, which leaves the view no reason to hold on to one outside the
        // visible area.
        EXPECT_EQ(view->property("currentIndex").toInt(), -1);
        EXPECT_FALSE(semantics->builtRow(0)) << "row 0 is out of view and not kept";
        EXPECT_TRUE(semantics->builtRow(count - 1));
        EXPECT_LE(builtRows(list), 12);
    }
}

TEST(VarnelVirtualList, RowsWithoutAnExtentTakeTheirOwnHeight)
{
    vexa_kit::KitScene scene(R"(
        VarnelVirtualList {
            objectName: "list"; width: 300; height: 200
            itemCount: 3
            itemBuilder: Component { Item { required property int index; implicitHeight: 10 + index * 5 } }
        })",
                             {QStringLiteral("varnel.ui")}, {320, 240}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* view = scene.item("list")->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.view"));
    // The three heights follow from 10 + index * 5 and add up to 45. The sum is exact because all
    // the rows fit in 200 px and are built; a Qt list estimates the height of rows it has not
    // built.
    EXPECT_EQ(view->property("contentHeight").toDouble(), 10 + 15 + 20);
}

} // namespace
} // namespace varnel::ui
