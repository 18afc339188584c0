// The hover logic's pure computations: the insertion slot among card centres and an item's box in
// window coordinates.

#include "flexi_board/drag/drag_geometry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <limits>

namespace varnel::flexi_board {
namespace {

TEST(ComputeInsertIndex, GivesTheFirstSlotWhoseCentreIsBelowThePointer)
{
    struct Case {
        QList<qreal> centres;
        int count;
        qreal y;
        int expected;
    };
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const Case cases[] = {
        {{20, 60, 100}, 3, 70, 2},
        {{20, 60, 100}, 3, 150, 3},
        {{20, 60, 100}, 3, 5, 0},
        {{20, 60, 100}, 3, 60, 2}, // on a centre counts as past it
        {{20, 60, 100}, 0, 5, 0},
        {{}, 4, 10, 4},
        {{20, 60, 100}, 3, nan, 3},
        // More centres than reachable slots: clamped to count.
        {{20, 60, 100}, 1, 70, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << c.count << " y " << c.y);
        EXPECT_EQ(computeInsertIndex(c.centres, c.count, c.y), c.expected);
    }
}

TEST(GlobalRectOf, GivesTheBoxInWindowCoordinatesOnlyInAWindow)
{
    QQuickWindow window;
    QQuickItem parent;
    parent.setPosition(QPointF(10, 20));
    QQuickItem child(&parent);
    child.setParentItem(&parent);
    child.setPosition(QPointF(5, 7));
    child.setSize(QSizeF(30, 40));

    EXPECT_FALSE(globalRectOf(nullptr));
    EXPECT_FALSE(globalRectOf(&child)) << "not in a window yet";

    parent.setParentItem(window.contentItem());
    EXPECT_EQ(globalRectOf(&child), QRectF(15, 27, 30, 40));
    parent.setScale(2);
    parent.setTransformOrigin(QQuickItem::TopLeft);
    EXPECT_EQ(globalRectOf(&child)->topLeft(), QPointF(20, 34)) << "the origin follows the item's transforms";
}

} // namespace
} // namespace varnel::flexi_board
