/*
 * Checks how sessions become the cards of four columns and how a drag changes the stored order.
 * The tests build columns from all sessions, the visible ones and a card order, then ask whether a
 * move is accepted, and apply it. Together they pin down that stored ids come first, that
 * duplicates merge, and that cards hidden by a filter keep their places.
 */
#include "renewal_app/board/renewal_board_columns.h"

#include "renewal_app/sessions/renewal_board_filter.h"
#include "renewal_app/sessions/renewal_session_status.h"
#include "renewal_app/tests/sessions/renewal_session_fixture.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using testing::cardOf;
using testing::session;

QStringList titlesOf(const RenewalBoardColumnCards& column)
{
    QStringList titles;
    for (const RenewalBoardCard& card : column.cards)
        titles << card.session.title;
    return titles;
}

TEST(RenewalBoardColumns, FourColumnsInCardOrderWithOneCardPerPathAndId)
{
    // Five sessions make four cards, since the first and fourth share path and id. The statuses 실행
    // 중, 준비 중 and 진행 중 all belong to column 1, and 완료 to column 3.
    const QList<RenewalSession> all = {
        session("/w/a", "1", "실행 중", {}, "a1"), session("/w/b", "1", "준비 중", {}, "b1"), session("/w/a", "2", "진행 중", {}, "a2"),
        session("/w/a", "1", "실행 중", {}, "a1 later"), session("/w/a", "3", "완료", {}, "a3"),
    };
    RenewalCardOrder order;
    // The stored order names a2 twice and one card that has no session. The column must still show
    // a2 once and leave the missing card out; a1 and b1 have no stored place and follow in session
    // order.
    order.setColumn(1, {cardOf("/w/a", "2"), cardOf("/w/gone", "9"), cardOf("/w/a", "2")});
    const QList<RenewalBoardColumnCards> columns = sessionBoardColumns(all, all, order);
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ((QStringList{columns[0].id, columns[1].id, columns[2].id, columns[3].id}), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(columns[1].title, "진행 중");
    EXPECT_TRUE(columns[0].cards.isEmpty());
    // The same id in two projects is two cards; the same path and id is one, carrying the later
    // session at the earlier one's place.
    EXPECT_EQ(titlesOf(columns[1]), (QStringList{"a2", "a1 later", "b1"}));
    EXPECT_EQ(titlesOf(columns[3]), QStringList{"a3"});
    // The card id is compact JSON text of the path and the session id, so it must match to the
    // character.
    EXPECT_EQ(columns[1].cards[1].id, R"(["/w/a","1"])");
}

TEST(RenewalBoardColumns, OnlyMovesInsideTheCardsOwnColumnFromItsShownPlaceAreAccepted)
{
    const QList<RenewalSession> all = {session("/w/a", "1", "실행 중"), session("/w/a", "2", "실행 중"), session("/w/a", "3", "대기")};
    RenewalCardOrder order;
    // Passing the same list as all and visible means that no filter hides a card.
    const QList<RenewalBoardColumnCards> columns = sessionBoardColumns(all, all, order);
    const QString first = cardOf("/w/a", "1");
    struct Case {
        const char* name;
        RenewalCardMove move;
        RenewalSession moved;
        bool accepted;
    };
    // A move reads card id, source column, target column, source index, target index. Column 1
    // shows card 1 at index 0 and card 2 at index 1, so a move of card 1 that claims index 1 is
    // refused. In the status case the session passed in is now 완료, while the columns were built
    // when it was still running.
    const QList<Case> cases = {
        {"within the column", {first, "1", "1", 0, 1}, all[0], true},
        {"to another column", {first, "1", "2", 0, 0}, all[0], false},
        {"the status changed meanwhile", {first, "1", "1", 0, 1}, session("/w/a", "1", "완료"), false},
        {"a stale index", {first, "1", "1", 1, 0}, all[0], false},
        {"an index past the column", {first, "1", "1", 5, 0}, all[0], false},
        {"a negative index", {first, "1", "1", -1, 0}, all[0], false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptSessionMove(c.move, c.moved, columns), c.accepted) << c.name;
}

TEST(RenewalBoardColumns, AMoveUnderAFilterReordersOnlyTheVisibleCardsAmongTheirPlaces)
{
    // Column 1 holds a1 b2 a3 b4 a5; the filter shows only project a.
    QList<RenewalSession> all;
    for (const auto& [path, id] : QList<std::pair<QString, QString>>{{"/w/a", "1"}, {"/w/b", "2"}, {"/w/a", "3"}, {"/w/b", "4"}, {"/w/a", "5"}})
        all << session(path, id, "실행 중", {}, path.section(u'/', -1) + id);
    // The visible list is a1, a3, a5, while the full list is kept for working out the places of
    // the hidden cards.
    const QList<RenewalSession> visible = deriveBoard(all, {}, {.app = "/w/a"}).visible;
    RenewalCardOrder order;
    int changed = 0;
    QObject::connect(&order, &RenewalCardOrder::changed, [&] { ++changed; });
    const QList<RenewalBoardColumnCards> columns = sessionBoardColumns(all, visible, order);
    ASSERT_EQ(titlesOf(columns[1]), (QStringList{"a1", "a3", "a5"}));

    // a5 to the top of what is shown.
    const RenewalCardMove move{cardOf("/w/a", "5"), "1", "1", 2, 0};
    ASSERT_TRUE(acceptSessionMove(move, all[4], columns));
    applySessionMove(move, all, columns, order);
    // The whole reorder must notify once, not once per card.
    EXPECT_EQ(changed, 1);
    // Project a holds places 0, 2 and 4 of the full column. The new shown order a5, a1, a3 is
    // dealt into those places, while b2 and b4 stay at 1 and 3.
    EXPECT_EQ(order.column(1), (QStringList{cardOf("/w/a", "5"), cardOf("/w/b", "2"), cardOf("/w/a", "1"), cardOf("/w/b", "4"),
                                            cardOf("/w/a", "3")}));
    EXPECT_EQ(titlesOf(sessionBoardColumns(all, all, order)[1]), (QStringList{"a5", "b2", "a1", "b4", "a3"}));
    EXPECT_TRUE(order.column(0).isEmpty()) << "other columns keep their order";
}

TEST(RenewalBoardColumns, ReorderKeepsHiddenIdsAndIdsThatLeftTheColumnInPlace)
{
    // x and gone are not in the second list, so they hold places 0 and 2; places 1, 3 and 4 take
    // c, a and b in turn.
    EXPECT_EQ(reorderedColumn({"x", "a", "gone", "b", "c"}, {"c", "a", "b"}), (QStringList{"x", "c", "gone", "a", "b"}));
    EXPECT_EQ(reorderedColumn({}, {}), QStringList{});
}

TEST(RenewalBoardColumns, NewSessionsOfAColumnGoAfterTheOrderedOnes)
{
    RenewalCardOrder order;
    order.setColumn(2, {cardOf("/w/a", "2")});
    // The session without a stored place comes first here, so plain session order would give the
    // opposite result.
    const QList<RenewalSession> all = {session("/w/a", "new", "대기"), session("/w/a", "2", "대기")};
    QStringList ids;
    for (const RenewalBoardCard& card : orderedColumn(all, 2, order))
        ids << card.session.id;
    EXPECT_EQ(ids, (QStringList{"2", "new"}));
}

} // namespace
} // namespace varnel::renewal_app
