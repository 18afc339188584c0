// From a finished drag to the move the model applies: the slot rule with and without the source
// card kept in place, and sessions that build no move.

#include "flexi_board/drag/drag_session.h"
#include "flexi_board/drag/move_from_session.h"
#include "flexi_board/tests/model/board_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace varnel::flexi_board {
namespace {

using namespace fixture;

QStringList idsOf(const FlexiBoardWorkspace& workspace, const QString& columnId)
{
    // Cuts each entry from its first @ onward, leaving the bare card id, so the expected lists can
    // name cards alone.
    return placedIds(workspace, columnId).replaceInStrings(QRegularExpression(QStringLiteral("@.*")), QString());
}

// Drags the card at `sourceIndex` of column "0" and hovers `hoverColumn` at `slot`.
void drag(DragSession& session, const QString& cardId, int sourceIndex, const QString& hoverColumn, int slot)
{
    // The source column is fixed at "0", so each case drags out of that column, and sourceIndex
    // must be the card's place in it.
    session.start(cardId, boardId, QStringLiteral("0"), QSizeF(240, 64), QPointF(), sourceIndex, 1);
    session.updateHover(boardId, hoverColumn, slot, false);
}

// With the source card kept visible, the hovered slots count it as well, while toIndex counts the
// list after it is taken out. A slot below the source in the same column therefore drops by one.
TEST(BuildMoveFromSession, KeepingTheSourceCardASlotBelowItCountsOneLess)
{
    struct Case {
        const char* card;
        int sourceIndex;
        QString hoverColumn;
        int slot;
        bool keepSourceCard;
        int toIndex;
        QStringList column0;
        QStringList column1;
    };
    // In the first row A leaves 0 for slot 2 of A, B, C, between B and C. Without A the list is B,
    // C, so the index becomes 1 and gives B, A, C. In the fifth row the slots already leave A out,
    // so 2 stays 2 and A lands last.
    const Case cases[] = {
        {"A", 0, "0", 2, true, 1, {"B", "A", "C"}, {"X", "Y"}},
        {"A", 0, "0", 1, true, 0, {"A", "B", "C"}, {"X", "Y"}}, // directly below itself: no move
        {"A", 0, "0", 3, true, 2, {"B", "C", "A"}, {"X", "Y"}},
        {"C", 2, "0", 0, true, 0, {"C", "A", "B"}, {"X", "Y"}}, // above the source: unchanged
        {"A", 0, "0", 2, false, 2, {"B", "C", "A"}, {"X", "Y"}}, // slots counted without the card
        {"A", 0, "1", 1, true, 1, {"B", "C"}, {"X", "A", "Y"}},  // another column: as hovered
        {"B", 1, "1", 0, true, 0, {"A", "C"}, {"B", "X", "Y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.card << " to " << c.hoverColumn.toStdString() << "/" << c.slot
                                          << (c.keepSourceCard ? " kept" : " hidden"));
        DragSession session;
        drag(session, c.card, c.sourceIndex, c.hoverColumn, c.slot);
        const auto workspace = abcWorkspace();
        const auto move = buildMoveFromSession(session, workspace, c.keepSourceCard);
        // An assertion that ends the test, because the lines below dereference the move.
        ASSERT_TRUE(move);
        // The lookup returns an optional, and an empty one equals no card, so this also fails if
        // the card is absent from the workspace.
        EXPECT_EQ(move->card, findCardInWorkspace(workspace.boards(), c.card));
        EXPECT_EQ(move->fromColumnId, "0");
        EXPECT_EQ(move->fromIndex, c.sourceIndex);
        EXPECT_EQ(move->toColumnId, c.hoverColumn);
        EXPECT_EQ(move->fromBoardId, boardId);
        EXPECT_EQ(move->toBoardId, boardId);
        EXPECT_EQ(move->toIndex, c.toIndex);
        // Running the real applyMove() checks that both sides read toIndex the same way, which
        // comparing the number alone would not show.
        const auto after = workspace.applyMove(*move);
        EXPECT_EQ(idsOf(after, "0"), c.column0);
        EXPECT_EQ(idsOf(after, "1"), c.column1);
        // Only the second row leaves column "0" as it was: its move has toIndex 0 equal to
        // fromIndex 0, so applyMove() hands back the same data. Every other row must produce new
        // data.
        EXPECT_EQ(after.isSameObject(workspace), c.column0 == QStringList({"A", "B", "C"}));
    }
}

TEST(BuildMoveFromSession, BuildsNothingWithoutAWholeDragOrItsCard)
{
    const auto workspace = abcWorkspace();
    DragSession idle;
    EXPECT_FALSE(buildMoveFromSession(idle, workspace, true));

    DragSession gone;
    // The drag itself is complete, with source and hover set, so only the failed card lookup can
    // stop the move.
    drag(gone, "Z", 0, "0", 1);
    EXPECT_FALSE(buildMoveFromSession(gone, workspace, true)) << "the card is not in the workspace";

    DragSession ended;
    // These are the values of the first row in the table above, which do build a move, so the
    // empty answer comes from end() clearing the session.
    drag(ended, "A", 0, "0", 2);
    ended.end();
    EXPECT_FALSE(buildMoveFromSession(ended, workspace, true));
}

} // namespace
} // namespace varnel::flexi_board
