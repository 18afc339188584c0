// The board model's moves, looked up by the board: reorders within one column, moves between
// columns, and every move that cannot apply answering the very same workspace.

#include "flexi_board/model/flexi_board_workspace.h"

#include "base/failures.h"
#include "flexi_board/tests/model/board_fixture.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace varnel::flexi_board {
namespace {

using namespace fixture;

// Builds a move from exactly what it is given. Only the card is looked up, by its id across the
// workspace's boards; column ids, board ids and indexes are not checked against it, so tests can
// ask for moves that cannot apply.
FlexiBoardMove moveOf(const FlexiBoardWorkspace& workspace, const QString& cardId, const QString& from, int fromIndex, const QString& to,
                      int toIndex, const QString& fromBoard = boardId, const QString& toBoard = boardId)
{
    FlexiBoardMove move;
    // An unknown card id gives a default card instead of reading an empty result.
    move.card = findCardInWorkspace(workspace.boards(), cardId).value_or(FlexiBoardCard());
    move.fromBoardId = fromBoard;
    move.toBoardId = toBoard;
    move.fromColumnId = from;
    move.toColumnId = to;
    move.fromIndex = fromIndex;
    move.toIndex = toIndex;
    return move;
}

// One reorder inside column "0". `toIndex` is a position in the list after the card has been taken
// out, and `expected` uses the "card@column" form of `placedIds`.
struct ReorderCase {
    const char* card;
    int fromIndex;
    int toIndex;
    QStringList expected;
};

TEST(FlexiBoardWorkspace, ReordersWithinAColumnCountingWithoutTheMovedCard)
{
    // Take A from 0 to 1: without A the list is B, C, and inserting at 1 gives B, A, C. With 2 the
    // insertion point is the end of that shortened list, giving B, C, A. Counting with A still in
    // place would put it one slot too early in both cases.
    const ReorderCase cases[] = {
        {"A", 0, 1, {"B@0", "A@0", "C@0"}},
        {"A", 0, 2, {"B@0", "C@0", "A@0"}},
        {"C", 2, 0, {"C@0", "A@0", "B@0"}},
        {"B", 1, 0, {"B@0", "A@0", "C@0"}},
        // Past the end of the shortened list appends.
        {"A", 0, 7, {"B@0", "C@0", "A@0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.card << " " << c.fromIndex << " -> " << c.toIndex);
        const auto before = abcWorkspace();
        const auto after = before.applyMove(moveOf(before, c.card, "0", c.fromIndex, "0", c.toIndex));
        EXPECT_EQ(placedIds(after, "0"), c.expected);
        EXPECT_EQ(placedIds(after, "1"), (QStringList{"X@1", "Y@1"}));
        // `applyMove` returns its result as a new value, so a caller may keep the old workspace,
        // for example to compare it with the new one.
        EXPECT_EQ(placedIds(before, "0"), (QStringList{"A@0", "B@0", "C@0"})) << "the workspace moved from is left as it was";
    }
}

TEST(FlexiBoardWorkspace, MovesACardToAnotherColumnAndGivesItThatColumnsId)
{
    const auto before = abcWorkspace();
    // B leaves A, C behind and goes in at index 1 between X and Y. The "@1" in the result shows
    // that the card's own column id was rewritten along with its place; moving it between lists
    // without that would leave "B@0" in column "1".
    const auto after = before.applyMove(moveOf(before, "B", "0", 1, "1", 1));
    EXPECT_EQ(placedIds(after, "0"), (QStringList{"A@0", "C@0"}));
    EXPECT_EQ(placedIds(after, "1"), (QStringList{"X@1", "B@1", "Y@1"}));

    const auto moved = findCardInWorkspace(after.boards(), "B");
    ASSERT_TRUE(moved);
    const auto original = findCardInWorkspace(before.boards(), "B");
    // Items compare by identity, so this holds only if the moved card carries the same object, not
    // an equal copy of the string.
    EXPECT_EQ(moved->item(), original->item()) << "the item travels with the card";
    EXPECT_EQ(moved->boardId(), boardId);

    // Index 9 lies past the two cards of the target column, so the card is appended. The move
    // starts from `before` again, where B is still in column "0".
    const auto appended = before.applyMove(moveOf(before, "A", "0", 0, "1", 9));
    EXPECT_EQ(placedIds(appended, "1"), (QStringList{"X@1", "Y@1", "A@1"}));
    EXPECT_EQ(placedIds(appended, "0"), (QStringList{"B@0", "C@0"}));
}

TEST(FlexiBoardWorkspace, AnswersAMoveThatChangesNothingOrCannotApplyWithTheSameObject)
{
    // The board ids default to the existing board, so just the two rows about a missing board have
    // to name them.
    struct Case {
        const char* why;
        QString from;
        int fromIndex;
        QString to;
        int toIndex;
        QString fromBoard = boardId;
        QString toBoard = boardId;
    };
    // Column "0" holds three cards at 0 to 2, which makes 3 the first index out of range and -1
    // the nearest one below it. The card passed is A throughout, so the rows differ in their
    // places and not in the card.
    const Case cases[] = {
        {"same column and index", "0", 1, "0", 1},
        {"source index equal to the column's length", "0", 3, "1", 0},
        {"negative source index", "0", -1, "1", 0},
        {"missing source column", "9", 0, "1", 0},
        {"missing target column", "0", 0, "9", 0},
        {"missing source board", "0", 0, "1", 0, "elsewhere", boardId},
        {"missing target board", "0", 0, "1", 0, boardId, "elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto before = abcWorkspace();
        const auto after = before.applyMove(moveOf(before, "A", c.from, c.fromIndex, c.to, c.toIndex, c.fromBoard, c.toBoard));
        // Identity is checked rather than equality because a rebuilt workspace with the same
        // content would also compare equal. Callers can thus tell an unapplied move without
        // comparing boards.
        EXPECT_TRUE(after.isSameObject(before));
    }
    // The counterpart to the cases above: without it, an `applyMove` that returned its own
    // workspace every time would pass them.
    const auto changed = abcWorkspace();
    EXPECT_FALSE(changed.applyMove(moveOf(changed, "A", "0", 0, "0", 1)).isSameObject(changed));
}

TEST(FlexiBoardWorkspace, LeavesAMoveBetweenTwoBoardsUnapplied)
{
    const auto one = abcWorkspace().activeBoard();
    // Both boards, both columns and the source index exist, so the one thing that can hold this
    // move back is that it crosses from one board to another.
    const FlexiBoardBoard other(QStringLiteral("other"), QStringLiteral("Other"), {FlexiBoardColumn(QStringLiteral("9"), {}, {})});
    const FlexiBoardWorkspace workspace({one, other});
    EXPECT_TRUE(workspace.applyMove(moveOf(workspace, "A", "0", 0, "9", 0, boardId, "other")).isSameObject(workspace));
}

TEST(FlexiBoardWorkspace, ReplacesOnlyTheMovedBoardAndKeepsTheOthersInPlace)
{
    const auto sessions = abcWorkspace().activeBoard();
    // This board also has a column "0", but an empty one, and it comes first. A move that looked
    // up its column without regard to `fromBoardId`, or that worked on the active board, would go
    // wrong here.
    const FlexiBoardBoard first(QStringLiteral("first"), QStringLiteral("First"), {FlexiBoardColumn(QStringLiteral("0"), {}, {})});
    const FlexiBoardWorkspace workspace({first, sessions});
    const auto after = workspace.applyMove(moveOf(workspace, "C", "0", 2, "1", 0));
    // Asserted, not expected, because the index reads below need both boards to be there.
    ASSERT_EQ(after.boards().size(), 2);
    EXPECT_EQ(after.boards().at(0), first);
    EXPECT_EQ(after.boards().at(1).id(), boardId);
    EXPECT_EQ(after.boards().at(1).columns().at(1).cards().first().id(), "C");
}

TEST(FlexiBoardWorkspace, ActiveBoardIsTheFirstBoardAndFailsWithoutBoards)
{
    const FlexiBoardWorkspace empty;
    // `EXPECT_THROW` checks the type but not the message. The inner handler therefore compares the
    // message and throws the error on, so that the macro still sees it; without the rethrow the
    // test would report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                empty.activeBoard();
            } catch (const StateError& error) {
                EXPECT_EQ(error.message(), "FlexiBoardWorkspace has no boards");
                throw;
            }
        },
        StateError);
    EXPECT_THROW(
        {
            try {
                (void)empty.resolvedActiveBoardId();
            } catch (const StateError& error) {
                EXPECT_EQ(error.message(), "FlexiBoardWorkspace has no boards");
                throw;
            }
        },
        StateError);

    const FlexiBoardBoard a(QStringLiteral("a"), QStringLiteral("first a"), {});
    const FlexiBoardBoard b(QStringLiteral("b"), QStringLiteral("B"), {});
    // Repeats the id "a" at the end of the list. Lookups by id settle on the first match, so the
    // title tells whether the search ran from the front.
    const FlexiBoardBoard a2(QStringLiteral("a"), QStringLiteral("second a"), {});
    const FlexiBoardWorkspace workspace({a, b, a2});
    EXPECT_EQ(workspace.resolvedActiveBoardId(), "a");
    EXPECT_EQ(workspace.activeBoard().title(), "first a");
    EXPECT_EQ(workspace.boardById("a")->title(), "first a");
    EXPECT_EQ(workspace.boardById("b")->title(), "B");
    // An id that no board has gives an empty result, unlike `activeBoard`, which throws when there
    // is nothing to return.
    EXPECT_FALSE(workspace.boardById("c"));
}

// A list read from a temporary value must outlive the value when a range-for walks it; the
// sanitizer build catches a dangling walk, the type checks catch it in every build.
static_assert(std::is_same_v<decltype(abcWorkspace().boards()), QList<FlexiBoardBoard>>);
static_assert(std::is_same_v<decltype(abcWorkspace().activeBoard().columns()), QList<FlexiBoardColumn>>);
// `decltype` of a call gives the declared return type, so changing an accessor to return a const
// reference fails here at compile time.
static_assert(std::is_same_v<decltype(FlexiBoardColumn().cards()), QList<FlexiBoardCard>>);

TEST(FlexiBoardWorkspace, ListsReadFromATemporaryStayAliveForTheWalk)
{
    QStringList boards;
    // A range-for keeps alive just the final value of its range expression; before C++23 the
    // temporary workspace is gone by the first step. The walk works because `boards()` hands out
    // its own list instead of a reference into the workspace.
    for (const auto& board : abcWorkspace().boards())
        boards << board.id();
    EXPECT_EQ(boards, QStringList({"sessions"}));

    QStringList columns;
    for (const auto& column : abcWorkspace().activeBoard().columns())
        columns << column.id() + u':' + column.title();
    EXPECT_EQ(columns, QStringList({"0:확인 대기", "1:진행 중"}));

    // The `auto` return type drops the reference that `at(1)` gives, so the lambda returns a copy
    // of the column. By the time its cards are read, the workspace and the board it came from no
    // longer exist.
    const auto secondColumn = [] { return abcWorkspace().activeBoard().columns().at(1); };
    QStringList cards;
    for (const auto& card : secondColumn().cards())
        cards << card.id();
    EXPECT_EQ(cards, QStringList({"X", "Y"}));
}

TEST(FlexiBoardWorkspace, FindsTheFirstCardWithTheIdAcrossBoardsAndColumns)
{
    const auto sessions = abcWorkspace().activeBoard();
    // Card "Y" also sits in column "1" of the first board. `cardIn` stamps the board id "sessions"
    // on both, so it is the column id, "1" or "5", that tells which one was found.
    const FlexiBoardBoard later(QStringLiteral("later"), {}, {FlexiBoardColumn(QStringLiteral("5"), {}, {cardIn("Y", "5")})});
    const FlexiBoardWorkspace workspace({sessions, later});
    EXPECT_EQ(findCardInWorkspace(workspace.boards(), "Y")->columnId(), "1");
    EXPECT_EQ(findCardInWorkspace(workspace.boards(), "C")->columnId(), "0");
    EXPECT_FALSE(findCardInWorkspace(workspace.boards(), "Z"));
    // An empty list of boards is a valid input and means "not found".
    EXPECT_FALSE(findCardInWorkspace({}, "A"));
}

} // namespace
} // namespace varnel::flexi_board
