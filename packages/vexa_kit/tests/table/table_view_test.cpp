// The table in a scene: the lines under rows, the wash under the pointer, selected and header
// fills, the box's corners and border, and the rows a screen reader walks.

#include "vexa_kit/table/table_layout_box.h"
#include "vexa_kit/table/table_look.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Four rows of three cells, one of each kind the test needs: row 0 is the header, row 1 is plain
// with a tap on its first cell alone, row 2 is selected and row 3 is the last.
const char* const kTableScene = R"(
    Table {
        objectName: "table"
        width: 480
        property int taps: 0
        rows: [
            { header: true, cells: [{ text: "이름" }, { text: "역할" }, { text: "상태" }] },
            { cells: [{ text: "하나", tap: function() { taps += 1 } }, { text: "관리자" }, { text: "활성" }] },
            { selected: true, cells: [{ text: "둘" }, { text: "멤버" }, { text: "대기" }] },
            { cells: [{ text: "셋" }, { text: "멤버" }, { text: "활성" }] }
        ]
    })";

// Walks the visual children depth first and keeps going below a match, so nested items with the
// same key are found too. The starting item itself is not tested.
void collectKeyed(QQuickItem* item, const QString& key, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == key)
            found.append(child);
        collectKeyed(child, key, found);
    }
}

QList<QQuickItem*> keyed(KitScene& scene, const QString& key)
{
    QList<QQuickItem*> found;
    collectKeyed(scene.window().contentItem(), key, found);
    return found;
}

// Finds a cell by the indices it carries rather than by its place in the item tree. Returns null
// when none matches, and fillOf and moveTo do not check for that.
QQuickItem* cellAt(KitScene& scene, int row, int column)
{
    for (QQuickItem* cell : keyed(scene, QStringLiteral("varnel.vexa_kit.table.cell")))
        if (cell->property("rowIndex").toInt() == row && cell->property("columnIndex").toInt() == column)
            return cell;
    return nullptr;
}

QColor fillOf(QQuickItem* cell)
{
    return cell->property("fill").value<QColor>();
}

// Sends the window a move to the middle of the cell with no button held. sendEvent delivers it
// before returning, so a test can read the fills straight afterwards.
void moveTo(KitScene& scene, QQuickItem* cell)
{
    const QPointF at = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &move);
}

TEST(TableView, LinesUnderEveryRowButTheLastAndTheFillsOfEachKind)
{
    KitScene scene(QString::fromUtf8(kTableScene));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* table = scene.item(QStringLiteral("table"));
    const ResolvedTable look = table->findChild<TableStyle*>(QStringLiteral("varnel.vexa_kit.table.style"))->value();
    // Four rows of three cells. The count also catches stray items under the same key, which
    // cellAt could otherwise pick up.
    ASSERT_EQ(keyed(scene, QStringLiteral("varnel.vexa_kit.table.cell")).size(), 12);
    for (int row = 0; row < 4; ++row) {
        QQuickItem* cell = cellAt(scene, row, 1);
        ASSERT_TRUE(cell) << row;
        QList<QQuickItem*> lines;
        // The last row has a divider item as well, only hidden. That is why the count is 1 for all
        // four rows and visibility is what differs.
        collectKeyed(cell, QStringLiteral("varnel.vexa_kit.table.divider"), lines);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.first()->isVisible(), row != 3) << "row " << row;
    }
    EXPECT_EQ(fillOf(cellAt(scene, 0, 0)), look.backgroundOrTransparent()) << "header cells show the table's background";
    EXPECT_EQ(fillOf(cellAt(scene, 1, 0)).alpha(), 0) << "body cells are transparent";
    EXPECT_EQ(fillOf(cellAt(scene, 2, 0)), look.selectedRowColor);

    // The wash follows the row under the pointer; moving along the row keeps it.
    moveTo(scene, cellAt(scene, 1, 0));
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(fillOf(cellAt(scene, 1, column)), look.hoverColor) << column;
    // Leaving one cell and entering its neighbour are two changes to the same row's hover state.
    // If the exit were applied last, the row would lose its wash while the pointer is still on it.
    moveTo(scene, cellAt(scene, 1, 1));
    EXPECT_EQ(fillOf(cellAt(scene, 1, 0)), look.hoverColor) << "the old cell's exit does not undo the new cell's enter";
    EXPECT_EQ(fillOf(cellAt(scene, 3, 0)).alpha(), 0);
    // Moving on to the selected row checks two rules at once: selection outranks hover in the
    // choice of fill, and the row left behind goes back to transparent.
    moveTo(scene, cellAt(scene, 2, 1));
    EXPECT_EQ(fillOf(cellAt(scene, 2, 1)), look.selectedRowColor) << "a selected row keeps its colour while hovered";
    EXPECT_EQ(fillOf(cellAt(scene, 1, 0)).alpha(), 0);

    // Only a cell with a tap takes the click.
    for (QQuickItem* cell : {cellAt(scene, 1, 0), cellAt(scene, 1, 1)}) {
        // Press and release go to the same point just inside the cell's corner, which makes a
        // click. The release reports no buttons held, since that argument is the state after the
        // event.
        const QPointF at = cell->mapToScene(QPointF(2, 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }
    // Two cells were clicked but only the first has a tap, so the counter stands at 1. A click
    // that reached the neighbour's handler would make it 2.
    EXPECT_EQ(table->property("taps").toInt(), 1);
    scene.saveScreenshots(QStringLiteral("table"));
}

TEST(TableView, RowsAreAccessibleNodesHoldingTheirCells)
{
    KitScene scene(R"(
        Table {
            objectName: "table"
            width: 300
            rows: [
                { header: true, cells: [{ text: "A" }, { text: "B" }, { text: "C" }] },
                { cells: [{ text: "1" }, { text: "2" }, { text: "3" }] }
            ]
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* layout = scene.find<TableLayoutBox>(QStringLiteral("varnel.vexa_kit.table.layout"));
    ASSERT_TRUE(layout);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(layout);
    ASSERT_TRUE(grid);
    // The row items come in row order, so index r serves both as the table row and as the place
    // among the grid's accessible children.
    const QList<QQuickItem*> rows = layout->rowItems();
    ASSERT_EQ(rows.size(), 2);
    for (int r = 0; r < 2; ++r) {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(rows.at(r));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->role(), QAccessible::Row);
        EXPECT_EQ(grid->indexOfChild(row), r);
        // The row's accessible children are exactly its three cells. Asserting the count first
        // keeps the child lookups below within range.
        ASSERT_EQ(row->childCount(), 3);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(row->child(c)->role(), r == 0 ? QAccessible::ColumnHeader : QAccessible::Cell);
        EXPECT_EQ(row->child(0)->text(QAccessible::Name), r == 0 ? QStringLiteral("A") : QStringLiteral("1"));
    }
    // No column sizes are given, so the columns are flex and split the width evenly: 300 / 3 =
    // 100.
    EXPECT_EQ(layout->columnWidths(), (QList<double>{100, 100, 100})) << "three flex columns share the width";
}

TEST(TableLayoutBoxScene, ACellThatLeavesEveryRowOutlivesItsOldRow)
{
    KitScene scene(R"(
        TableLayoutBox {
            objectName: "grid"
            width: 200
            Item { objectName: "a"; implicitWidth: 10; implicitHeight: 10; TableLayoutCell.column: 0; TableLayoutCell.row: 0 }
            Item { objectName: "b"; implicitWidth: 10; implicitHeight: 10; TableLayoutCell.column: 0; TableLayoutCell.row: 1 }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* grid = scene.find<TableLayoutBox>(QStringLiteral("grid"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowItems().size(), 2);
    // A QPointer turns null when its object is destroyed, so the later check can notice a deleted
    // cell without touching freed memory.
    QPointer<QQuickItem> b = scene.item(QStringLiteral("b"));
    ASSERT_TRUE(b);
    // Passing false asks for the attached object the scene already made when it set the cell's
    // column and row. If there were none, the result would be null instead of a fresh, unplaced
    // object.
    auto* placement = qobject_cast<TableLayoutCell*>(qmlAttachedPropertiesObject<TableLayoutCell>(b.data(), false));
    ASSERT_TRUE(placement);
    // An invalid QVariant stands for no row. The cell keeps its column but belongs to no row any
    // more, which leaves row 1 empty.
    placement->setRow(QVariant());
    scene.grab();
    // Objects given to deleteLater are not destroyed until their deferred delete event is handled.
    // Sending those events here forces it, so the next check does not pass merely because a
    // deletion is still pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(b) << "the cell is not deleted with its old row";
    // The cell goes back to being a direct child of the grid, and only the row of the other cell
    // remains.
    EXPECT_EQ(b->parentItem(), grid);
    EXPECT_EQ(grid->rowItems().size(), 1);
}

TEST(TableView, ResolvesCornersBorderAndClipFromTheTheme)
{
    KitScene scene(R"(Table { objectName: "table"; width: 200 })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto* style = scene.item(QStringLiteral("table"))->findChild<TableStyle*>(QStringLiteral("varnel.vexa_kit.table.style"));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->value().radius, 8);
    EXPECT_EQ(style->value().borderWidth, 0);
    EXPECT_EQ(scene.item(QStringLiteral("table"))->implicitHeight(), 0) << "no rows: nothing high";
    // Names a border width and leaves the other fields unset, so the radius still comes from the
    // theme: the box keeps 8 while the border goes from 0 to 1.
    vexa_core::CoreTableStyle bordered;
    bordered.borderWidth = 1;
    style->setStyle(bordered);
    EXPECT_EQ(style->value().borderWidth, 1);
    // The clip follows the inner edge of the border: radius 8 less border width 1 gives 7. The box
    // and clip items below must show the same pair.
    EXPECT_EQ(style->value().clipRadius(), 7) << "the cells are clipped inside the border";
    QQuickItem* box = scene.item(QStringLiteral("varnel.vexa_kit.table.box"));
    EXPECT_EQ(box->property("radius").toDouble(), 8);
    EXPECT_EQ(scene.item(QStringLiteral("varnel.vexa_kit.table.clip"))->property("clipRadius").toDouble(), 7);
    vexa_core::CoreTableStyle activeBoundary;
    activeBoundary.borderWidth = 1.5;
    style->setStyle(activeBoundary);
    // The resolved width need not be 1.5 itself, so the check asks only that a border is there.
    EXPECT_GT(style->value().borderWidth, 0) << "1.5 stands for the geometry's active-boundary width";
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
