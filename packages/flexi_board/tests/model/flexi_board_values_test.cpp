// Value equality and hashing of the board model, its copies, and the text forms people read in
// test output.

#include "flexi_board/model/flexi_board_card_drag_details.h"
#include "flexi_board/model/flexi_board_column_reorder.h"
#include "flexi_board/model/flexi_board_layout.h"
#include "flexi_board/model/flexi_board_physics.h"
#include "flexi_board/model/flexi_board_policies.h"
#include "flexi_board/model/flexi_board_theme.h"
#include "flexi_board/model/flexi_board_workspace.h"

#include <QHash>
#include <gtest/gtest.h>

namespace varnel::flexi_board {
namespace {

// Has no equality operator, so two items that hold separate rows with the same title can be told
// apart only by which object they point to.
struct Row {
    QString title;
};

// Builds the same board from scratch each time, sharing only the items (compared by identity).
FlexiBoardBoard buildBoard(const QList<FlexiBoardItem>& items, const QString& secondCardColumn = QStringLiteral("0"))
{
    // `secondCardColumn` changes just the column id stored in card "b"; the card still sits in the
    // list of column "0". Passing "1" therefore gives a board that differs from the default one in
    // a single field of a single card.
    return FlexiBoardBoard(QString::fromUtf8("sessions"), QStringLiteral("작업 보드"),
                           {FlexiBoardColumn(QStringLiteral("0"), QStringLiteral("확인 대기"),
                                             {FlexiBoardCard(QStringLiteral("a"), items.at(0), QStringLiteral("0"), QStringLiteral("sessions")),
                                              FlexiBoardCard(QStringLiteral("b"), items.at(1), secondCardColumn, QStringLiteral("sessions"))}),
                            FlexiBoardColumn(QStringLiteral("1"), QStringLiteral("진행 중"), {})});
}

// Allocates two new rows on each call, so the results of two calls are unequal although the titles
// match. A test that wants equal boards has to call this once and pass the same list to
// `buildBoard` twice.
QList<FlexiBoardItem> twoItems()
{
    return {FlexiBoardItem(std::make_shared<const Row>(Row{"first"})), FlexiBoardItem(std::make_shared<const Row>(Row{"second"}))};
}

TEST(FlexiBoardValues, BoardsBuiltApartWithEqualContentAreEqualAndHashAlike)
{
    const auto items = twoItems();
    const auto one = buildBoard(items);
    const auto two = buildBoard(items);
    EXPECT_EQ(one, two);
    // Equal values must hash alike, otherwise `QHash` and `QSet` would look in the wrong bucket
    // and miss them.
    EXPECT_EQ(qHash(one), qHash(two));
    EXPECT_EQ(FlexiBoardWorkspace({one}), FlexiBoardWorkspace({two}));
    EXPECT_EQ(qHash(FlexiBoardWorkspace({one})), qHash(FlexiBoardWorkspace({two})));

    // The lookup goes through `qHash` first and `operator==` second, so it finds `two` only if
    // both work together on a board that was built separately.
    QSet<FlexiBoardBoard> set{one};
    EXPECT_TRUE(set.contains(two));
}

TEST(FlexiBoardValues, BoardsThatDifferInOneCardAreNotEqual)
{
    const auto items = twoItems();
    const auto base = buildBoard(items);
    EXPECT_NE(base, buildBoard(items, QStringLiteral("1"))) << "one card's column id differs";
    EXPECT_NE(base, buildBoard(twoItems())) << "equal-looking items that are other objects";
    // `mid(0, 1)` keeps column "0" and drops the empty column "1", so even a column without cards
    // counts in the comparison.
    EXPECT_NE(base, base.copyWith(base.columns().mid(0, 1)));
    EXPECT_NE(base, FlexiBoardBoard(base.id(), QStringLiteral("other title"), base.columns()));
    // The base board has no swimlanes; one default swimlane, with nothing filled in, is enough to
    // make the boards unequal.
    EXPECT_NE(base, FlexiBoardBoard(base.id(), base.title(), base.columns(), {FlexiBoardSwimlane()}));
}

TEST(FlexiBoardValues, MovesAreEqualByEveryField)
{
    const auto items = twoItems();
    const auto board = buildBoard(items);
    FlexiBoardMove move;
    move.card = board.columns().first().cards().first();
    move.fromBoardId = move.toBoardId = board.id();
    move.fromColumnId = QStringLiteral("0");
    move.toColumnId = QStringLiteral("1");
    move.fromIndex = 0;
    move.toIndex = 0;
    auto same = move;
    EXPECT_EQ(move, same);
    EXPECT_EQ(qHash(move), qHash(same));
    EXPECT_FALSE(move.isSameColumn());

    // The variants below start from a copy of the full move and change one field, so an inequality
    // can come from that field alone. Leaving a field out of `operator==` would make its variant
    // compare equal.
    auto otherIndex = move;
    otherIndex.toIndex = 1;
    EXPECT_NE(move, otherIndex);
    auto otherCard = move;
    otherCard.card = board.columns().first().cards().at(1);
    EXPECT_NE(move, otherCard);
    auto sameColumn = move;
    sameColumn.toColumnId = QStringLiteral("0");
    EXPECT_TRUE(sameColumn.isSameColumn());
}

TEST(FlexiBoardValues, CopiesReplaceOneFieldAndKeepTheRest)
{
    const auto items = twoItems();
    const auto board = buildBoard(items);
    const auto card = board.columns().first().cards().first();

    const auto movedCard = card.copyWith(QStringLiteral("3"));
    EXPECT_EQ(movedCard, FlexiBoardCard(card.id(), card.item(), QStringLiteral("3"), card.boardId()));

    const auto column = board.columns().first();
    // The empty braces become an empty card list, which replaces the two cards. An empty argument
    // means "no cards" here, not "keep the old ones".
    const auto emptied = column.copyWith({});
    EXPECT_EQ(emptied, FlexiBoardColumn(column.id(), column.title(), {}));

    const auto reduced = board.copyWith({column});
    EXPECT_EQ(reduced, FlexiBoardBoard(board.id(), board.title(), {column}, board.swimlanes()));

    const FlexiBoardWorkspace workspace({board});
    const auto copied = workspace.copyWith({board});
    // A copy with the same boards is a new object that still compares equal. Identity and equality
    // answer different questions: `applyMove` signals an unapplied move by identity, which
    // equality could not show.
    EXPECT_FALSE(copied.isSameObject(workspace));
    EXPECT_EQ(copied, workspace);
}

TEST(FlexiBoardValues, ItemsKeepTheirObjectForTheCaller)
{
    const auto row = std::make_shared<const Row>(Row{"first"});
    const FlexiBoardItem item(row);
    EXPECT_EQ(item.as<Row>(), row);
    // The item remembers the type it was made with, so asking for another one gives null instead
    // of reading the row as a string.
    EXPECT_EQ(item.as<QString>(), nullptr) << "asked for another type";
    EXPECT_EQ(item, FlexiBoardItem(row));
    EXPECT_EQ(qHash(item), qHash(FlexiBoardItem(row)));
    EXPECT_TRUE(FlexiBoardItem().isNull());

    const FlexiBoardItem shown(row, QVariant(QStringLiteral("first")));
    EXPECT_EQ(shown, item) << "identity decides, not what QML is shown";
    EXPECT_EQ(shown.value().toString(), "first");
}

TEST(FlexiBoardValues, PoliciesAnswerWithTheCallbacksAnswer)
{
    const auto items = twoItems();
    const FlexiBoardWorkspace workspace({buildBoard(items)});
    // `fromColumnId` is left at its default for the first question, so the move counts as going to
    // another column. Setting it to "1" further down turns the same move into one within a column.
    FlexiBoardMove move;
    move.toColumnId = QStringLiteral("1");
    QList<QString> seen;
    // Captures `seen` and `workspace` by reference, so both must outlive the policies and their
    // copies. The identity check inside shows that the callback is handed the caller's workspace
    // and not a rebuilt equal one.
    const FlexiBoardPolicies refuseOtherColumns([&](const FlexiBoardMove& asked, const FlexiBoardWorkspace& current) {
        seen << asked.toColumnId;
        EXPECT_TRUE(current.isSameObject(workspace));
        return asked.isSameColumn();
    });
    EXPECT_FALSE(refuseOtherColumns.accepts(move, workspace));
    move.fromColumnId = QStringLiteral("1");
    EXPECT_TRUE(refuseOtherColumns.accepts(move, workspace));
    // One entry per `accepts` call: two entries for two calls mean the callback was asked exactly
    // once each time.
    EXPECT_EQ(seen, (QList<QString>{"1", "1"}));

    // Copies keep the identity of the original, while policies made from another callback have
    // their own, even if they would give the same answers.
    const auto copy = refuseOtherColumns;
    EXPECT_TRUE(copy.isSameObject(refuseOtherColumns));
    EXPECT_FALSE(FlexiBoardPolicies([](const auto&, const auto&) { return false; }).isSameObject(refuseOtherColumns));
    EXPECT_TRUE(FlexiBoardPolicies().accepts(move, workspace)) << "without a callback every move is allowed";
}

TEST(FlexiBoardValues, SettingsCarryTheMainWindowsBoardValues)
{
    const FlexiBoardPhysics physics;
    // For a width of 1000 this is 920 / 4 = 230.
    EXPECT_EQ(physics.columnWidth(1000), (1000 - 24 - 56) / 4.0);
    // The same formula would give (600 - 80) / 4 = 130 here, so the lower bound of 200 takes over.
    EXPECT_EQ(physics.columnWidth(600), 200) << "never narrower than 200";
    EXPECT_EQ(physics.pageCurve.type(), QEasingCurve::OutCubic);

    const FlexiBoardTheme theme;
    // `rgba()` puts alpha in the top byte: 0x33 is 51 of 255, so the accept and reject colours are
    // about 20 percent opaque, while the canvas colour with 0xFF is fully opaque.
    EXPECT_EQ(theme.acceptColor.rgba(), 0x333182F6u);
    EXPECT_EQ(theme.rejectColor.rgba(), 0x33F04452u);
    EXPECT_EQ(theme.canvasColor.rgba(), 0xFF0D1013u);
}

TEST(FlexiBoardValues, TextForms)
{
    EXPECT_EQ(toString(FlexiBoardLayout::single), "FlexiBoardLayout.single");
    EXPECT_EQ(toString(FlexiBoardLayout::sideBySide), "FlexiBoardLayout.sideBySide");
    // Parsing takes the bare value name, without the "FlexiBoardLayout." prefix that `toString`
    // writes, so the two are not direct inverses.
    EXPECT_EQ(parseEnum<FlexiBoardLayout>(u"paged"), FlexiBoardLayout::paged);
    EXPECT_EQ(enumCount<FlexiBoardLayout>(), 4);

    const FlexiBoardCard card(QStringLiteral("a"), FlexiBoardItem(), QStringLiteral("0"), QStringLiteral("sessions"));
    EXPECT_EQ(card.toString(), "FlexiBoardCard(id: a, item: null, columnId: 0, boardId: sessions)");
    // The parentheses around the braced value are needed: the preprocessor does not treat braces
    // as grouping, and the comma inside would split the macro's arguments.
    EXPECT_EQ((FlexiBoardColumnReorder{QStringLiteral("sessions"), 2}).toString(), "FlexiBoardColumnReorder(boardId: sessions, columnIndex: 2)");
    EXPECT_EQ((FlexiBoardCardDragDetails{true, false}).toString(), "FlexiBoardCardDragDetails(isDragging: true, sourceHidden: false)");
}

} // namespace
} // namespace varnel::flexi_board
