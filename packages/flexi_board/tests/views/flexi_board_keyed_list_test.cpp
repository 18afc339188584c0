// Columns and cards keep their views across rebuilds: the keyed list reaches a new order by moves,
// removals and insertions (never a reset), and a reordered card's slot is the same item afterwards.

#include "board_scene.h"

#include "flexi_board/views/flexi_board_keyed_list.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::flexi_board::testing {
namespace {

// Reads each row through data() and KeyRole, the way a view would, so the tests compare what the
// model shows and not only what ids() returns.
QStringList rowsOf(const FlexiBoardKeyedList& list)
{
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.data(list.index(row), FlexiBoardKeyedList::KeyRole).toString();
    return rows;
}

TEST(FlexiBoardKeyedList, ReachesTheNewOrderRowByRowWithoutAReset)
{
    struct Case {
        QStringList from, to;
        int moves;
    };
    // C, A, B from A, B, C counts as one move because C alone goes to the front. In the last case
    // B leaves, A, C, D needs two moves to become D, C, A, and E is then inserted at row 2.
    for (const Case& c : {Case{{"A", "B", "C"}, {"B", "A", "C"}, 1}, Case{{"A", "B", "C"}, {"C", "A", "B"}, 1},
                          Case{{"A", "B", "C"}, {"A", "C"}, 0}, Case{{"A"}, {"B", "A"}, 0},
                          Case{{}, {"X", "Y"}, 0}, Case{{"A", "B"}, {}, 0},
                          Case{{"A", "B", "C", "D"}, {"D", "C", "E", "A"}, 2}}) {
        FlexiBoardKeyedList list;
        // Attached before the first setIds, so it checks the signals of the initial fill as well
        // as those of the change; in Warning mode it logs a violation instead of aborting.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
        list.setIds(c.from);
        // Both spies start after the first fill, so only the signals of the second setIds are
        // counted.
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
        list.setIds(c.to);
        EXPECT_EQ(rowsOf(list), c.to) << c.from.join(',').toStdString();
        EXPECT_EQ(list.ids(), c.to);
        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(moves.size(), c.moves) << c.from.join(',').toStdString() << " → " << c.to.join(',').toStdString();
    }
}

TEST(FlexiBoardKeyedList, KeepsACardsSlotWhenTheCallerReordersItsColumn)
{
    const auto workspace = boardOf({3});
    BoardScene board(workspace);
    ASSERT_TRUE(board.ok()) << board.errors();
    // The item pointers are taken before the move, because the test later compares identity and
    // not just keys.
    QQuickItem* last = board.item(QStringLiteral("varnel.flexi_board.slot.0-2"));
    QQuickItem* first = board.item(QStringLiteral("varnel.flexi_board.slot.0-0"));
    const auto card = workspace.boards().first().columns().first().cards().at(2);
    // Taking index 2 to index 0 turns 0-0, 0-1, 0-2 into 0-2, 0-0, 0-1.
    board.setWorkspace(workspace.applyMove({.card = card,
                                            .fromBoardId = QStringLiteral("sessions"),
                                            .toBoardId = QStringLiteral("sessions"),
                                            .fromColumnId = QStringLiteral("0"),
                                            .toColumnId = QStringLiteral("0"),
                                            .fromIndex = 2,
                                            .toIndex = 0}));
    EXPECT_EQ(board.item(QStringLiteral("varnel.flexi_board.slot.0-2")), last) << "the same slot, moved";
    EXPECT_EQ(board.item(QStringLiteral("varnel.flexi_board.slot.0-0")), first);
    // Unchanged pointers would also pass if nothing had moved, so the geometry has to show the new
    // order too.
    EXPECT_LT(board.rectOf(QStringLiteral("varnel.flexi_board.slot.0-2")).top(),
              board.rectOf(QStringLiteral("varnel.flexi_board.slot.0-0")).top());
    EXPECT_EQ(last->property("index").toInt(), 0) << "its index in the column follows";
}

} // namespace
} // namespace varnel::flexi_board::testing
