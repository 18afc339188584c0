// The board view driven by pointer events in an offscreen window: press-to-drag, the placeholder and
// the hover border, the drop's reports, the gap between columns and the edge auto-scroll.

#include "board_scene.h"

#include "flexi_board/views/board_canvas_model.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/theme/theme.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::flexi_board::testing {
namespace {

using namespace std::chrono_literals;

// Default list for `inList`, since most vertical positions in these tests are measured in the
// first column.
const QString listOf0 = QStringLiteral("varnel.flexi_board.column.list.0");

// A point in column 0's card list, `y` pixels below its top.
QPointF inList(BoardScene& board, double y, const QString& list = listOf0)
{
    // Read from the current layout, so the scene must have been rendered. The offset counts from
    // the visible top of the list, whatever its scroll position.
    const QRectF rect = board.rectOf(list);
    return {rect.center().x(), rect.top() + y};
}

// The key of a card's slot in its column (the card's own key also names its copy under the pointer).
QString slotKey(const char* cardId)
{
    return QStringLiteral("varnel.flexi_board.slot.") + QLatin1String(cardId);
}

QColor colourOf(QQuickItem* item)
{
    return item->property("color").value<QColor>();
}

// A rectangle's border: its width and colour.
std::pair<double, QColor> borderOf(QQuickItem* box)
{
    // A QML rectangle exposes its border as an object of its own, so width and colour are read in
    // a second step. The item passed in must be a rectangle.
    const auto* border = box->property("border").value<QObject*>();
    return {border->property("width").toDouble(), border->property("color").value<QColor>()};
}

// With a delay, the press must be held for its whole length while the pointer stays close by: 18
// px of movement still starts the drag, 19 px gives it up.
TEST(FlexiBoardPressToDrag, StartsOnThePressWithoutADelayAndNotAfterAWanderingPress)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds delay;
        double wander;
        bool drags;
    };
    for (const Case& c : {Case{"no delay", 0ms, 0, true}, Case{"held still", 150ms, 0, true},
                          Case{"moved 18 px", 150ms, 18, true}, Case{"moved 19 px", 150ms, 19, false}}) {
        // A new scene per case, so no session or timer carries over from the one before.
        BoardScene board(boardOf({3, 1}), testPhysics(true, c.delay));
        ASSERT_TRUE(board.ok()) << board.errors();
        const QPointF at = board.centreOf(QStringLiteral("card.0-0"));
        board.press(at);
        if (c.delay == 0ms) {
            EXPECT_TRUE(board.view().session().isActive()) << c.name << ": on the press itself";
        } else {
            // The pointer wanders before the clock is moved on. In the other order the drag would
            // already have started and the movement would no longer count against it.
            EXPECT_FALSE(board.view().session().isActive()) << c.name;
            board.moveTo(at + QPointF(0, c.wander));
            // Moves the scene's own clock, so the 150 ms pass without the test waiting for them.
            board.scene().time().advance(c.delay);
        }
        EXPECT_EQ(board.view().session().isActive(), c.drags) << c.name;
        if (c.drags) {
            EXPECT_EQ(board.view().session().cardId(), QStringLiteral("0-0"));
            EXPECT_EQ(board.view().session().sourceIndex(), 0);
            // The height is the card's 56 from the snippet; the width is 16 less than the 200 of
            // the test column.
            EXPECT_EQ(board.view().session().cardSize(), QSizeF(184, 56)) << "the card's laid-out size";
        }
        // Released also when no drag began, to show that this leaves no session behind.
        board.release(at + QPointF(0, c.wander));
        EXPECT_FALSE(board.view().session().isActive()) << c.name;
    }
}

TEST(FlexiBoardPressToDrag, OnlyThePointerThatStartedTheDragEndsIt)
{
    // The test physics have no start delay by default, so the touch starts the drag at once and
    // the session can be checked right after it.
    BoardScene board(boardOf({3}));
    ASSERT_TRUE(board.ok()) << board.errors();
    const QPointF at = board.centreOf(QStringLiteral("card.0-0"));
    board.touch(QEventPoint::Pressed, 1, at);
    ASSERT_TRUE(board.view().session().isActive());
    const QPointF elsewhere = board.centreOf(QStringLiteral("card.0-2"));
    // The second finger lands on another card, so a drag started by mistake would show up as a
    // different card id.
    board.touch(QEventPoint::Pressed, 2, elsewhere);
    EXPECT_EQ(board.view().session().cardId(), QStringLiteral("0-0")) << "no second drag while one runs";
    // Both fingers belong to one touch screen, so the session has to tell them apart by point id
    // and not by device.
    board.touch(QEventPoint::Released, 2, elsewhere);
    EXPECT_TRUE(board.view().session().isActive()) << "a second finger's release is ignored";
    board.touch(QEventPoint::Released, 1, at);
    EXPECT_FALSE(board.view().session().isActive());
}

TEST(FlexiBoardPlaceholder, KeepsTheSourceCardAndColoursByThePolicy)
{
    for (const bool accepts : {true, false}) {
        // The second column is empty and never hovered; it is there for the border check at the
        // end.
        BoardScene board(boardOf({3, 0}));
        ASSERT_TRUE(board.ok()) << board.errors();
        board.setPolicies([accepts](const FlexiBoardMove&, const FlexiBoardWorkspace&) { return accepts; });
        board.press(board.centreOf(QStringLiteral("card.0-0")));
        // 120 px below the list's top falls on slot 1, the place directly below the dragged card.
        // With the source card still listed, slots count it too.
        board.moveTo(inList(board, 120));
        board.settle();

        const auto& session = board.view().session();
        EXPECT_EQ(session.hoverIndex(), 1);
        EXPECT_EQ(session.isRejected(), !accepts);
        QQuickItem* placeholder = board.item(QStringLiteral("varnel.flexi_board.placeholder.0"));
        ASSERT_TRUE(placeholder);
        EXPECT_TRUE(placeholder->isVisible());
        for (const char* id : {"0-0", "0-1", "0-2"})
            EXPECT_TRUE(board.item(slotKey(id))->isVisible()) << id << " stays listed";
        const double cardTop = board.rectOf(slotKey("0-0")).top();
        const double placeholderTop = board.rectOf(QStringLiteral("varnel.flexi_board.placeholder.0")).top();
        const double nextTop = board.rectOf(slotKey("0-1")).top();
        EXPECT_LT(cardTop, placeholderTop) << "the placeholder sits at slot 1, between the first two";
        EXPECT_LT(placeholderTop, nextTop);
        // The placeholder takes up 66 px, the card's height plus one spacing, so the list opens by
        // as much as a further card would need.
        EXPECT_EQ(placeholder->height(), 56 + 10) << "the recorded card height and the card spacing";

        // The colour is painted by the placeholder's first child, not by the placeholder item
        // itself, so a new child placed before it would break this check.
        const QColor fill = colourOf(placeholder->childItems().first());
        // The accept and reject colours of the default board theme, both with alpha 0x33.
        EXPECT_EQ(fill.rgba(), accepts ? 0x333182F6u : 0x33F04452u);
        auto* box = board.item(QStringLiteral("varnel.flexi_board.column.box.0"));
        const auto& scheme = vexa_kit::Theme::of(box).colorScheme();
        // The border follows the surrounding colour scheme and the fill follows the board theme,
        // so the expected border colour is read from the theme that applies to the box instead of
        // being written out.
        EXPECT_EQ(borderOf(box), std::make_pair(1.5, vexa_kit::CoreColorToToolkit::toValue(
                                                          accepts ? scheme.primary() : scheme.error())));
        EXPECT_EQ(borderOf(board.item(QStringLiteral("varnel.flexi_board.column.box.1"))).first, 0)
            << "only the hovered column is bordered";
        board.release(inList(board, 120));
    }
}

TEST(FlexiBoardPlaceholder, LeavesTheDraggedCardOutOfItsColumnWithoutKeepSourceCard)
{
    // Column "1" has a single card. Once that card is dragged and hidden, the column has nothing
    // left to list, which brings the placeholder and the empty view into play.
    BoardScene board(boardOf({3, 1}), testPhysics(false));
    ASSERT_TRUE(board.ok()) << board.errors();
    board.press(board.centreOf(QStringLiteral("card.1-0")));
    // Items come and go with the drag, so a frame is rendered before they are looked up by key.
    board.settle();
    EXPECT_FALSE(board.item(slotKey("1-0"))) << "the dragged card left its column";
    EXPECT_TRUE(board.item(QStringLiteral("varnel.flexi_board.feedback")));
    EXPECT_TRUE(board.item(QStringLiteral("varnel.flexi_board.placeholder.1"))->isVisible());
    EXPECT_FALSE(board.item(QStringLiteral("empty.1"))) << "the placeholder is shown instead";

    // Over column 0, at its second card: the slots count the three cards there.
    board.moveTo(board.centreOf(QStringLiteral("card.0-1")) + QPointF(0, 20));
    board.settle();
    EXPECT_EQ(board.view().session().hoverColumnId(), QStringLiteral("0"));
    EXPECT_EQ(board.view().session().hoverIndex(), 2);
    auto* empty = board.item(QStringLiteral("empty.1"));
    ASSERT_TRUE(empty) << "a column whose only card is the hidden one shows the empty view";
    EXPECT_TRUE(empty->isVisible());
    board.release(board.centreOf(QStringLiteral("card.0-1")) + QPointF(0, 20));
    ASSERT_EQ(board.moves().size(), 1);
    EXPECT_EQ(board.moves().first().toColumnId, QStringLiteral("0"));
    // Slot 2 is reported as it is. The card comes from another column, so taking it out does not
    // shift the places in column "0".
    EXPECT_EQ(board.moves().first().toIndex, 2) << "no slot rule without keepSourceCard";
}

TEST(FlexiBoardDrop, ReportsOnlyAcceptedMovesThatChangeSomething)
{
    struct Case {
        const char* name;
        std::optional<double> releaseY;  // in column 0's list; none: where it was pressed
        bool accepts;
        std::optional<int> toIndex;      // the reported move's; none: nothing reported
    };
    // With the source card listed, a slot below it is one higher than the index the card ends up
    // with. At 120 px the slot is 1, which gives index 0, the card's own place, so nothing is
    // reported. At 180 px the slot is 2, which gives index 1. This matches `applyMove`, which
    // counts without the moved card.
    for (const Case& c : {Case{"press and release in place", std::nullopt, true, std::nullopt},
                          Case{"on the slot directly below", 120, true, std::nullopt},
                          Case{"two slots below", 180, true, 1},
                          Case{"two slots below, refused", 180, false, std::nullopt}}) {
        const auto workspace = boardOf({3, 1});
        BoardScene board(workspace);
        ASSERT_TRUE(board.ok()) << board.errors();
        // All releases in this test fall in column "0", so `isSameColumn` holds for them and
        // `c.accepts` decides. The reference to `c` stays valid because the board is gone before
        // the next case.
        board.setPolicies([&c](const FlexiBoardMove& move, const FlexiBoardWorkspace&) {
            return c.accepts && move.isSameColumn();
        });
        const QPointF at = board.centreOf(QStringLiteral("card.0-0"));
        board.press(at);
        const QPointF to = c.releaseY ? inList(board, *c.releaseY) : at;
        board.moveTo(to);
        board.release(to);
        EXPECT_FALSE(board.view().session().isActive()) << c.name;
        // Asserted so that `first()` below is not called on an empty list.
        ASSERT_EQ(board.moves().size(), c.toIndex ? 1 : 0) << c.name;
        if (c.toIndex) {
            const FlexiBoardMove& move = board.moves().first();
            EXPECT_EQ(move.card.id(), QStringLiteral("0-0"));
            EXPECT_EQ(move.fromIndex, 0);
            EXPECT_EQ(move.toIndex, *c.toIndex);
            EXPECT_EQ(move.toColumnId, QStringLiteral("0"));
        }
        // Compares identity, so even a rebuilt equal workspace would fail. The view reports a move
        // and leaves applying it to whoever listens.
        EXPECT_TRUE(board.view().workspace().value<FlexiBoardWorkspace>().isSameObject(workspace))
            << c.name << ": the view never changes the workspace";
    }
}

TEST(FlexiBoardDrop, TellsTheDragHookOfTheFirstHoverAndOfEachChangeOnly)
{
    BoardScene board(boardOf({3}));
    ASSERT_TRUE(board.ok()) << board.errors();
    // Both spies are in place before the press, because with no start delay the first hover report
    // comes during the press itself.
    QSignalSpy updates(&board.view(), &FlexiBoardView::dragUpdated);
    QSignalSpy drops(&board.view(), &FlexiBoardView::dropped);
    board.press(board.centreOf(QStringLiteral("card.0-0")));
    ASSERT_EQ(updates.size(), 1);
    // Reads the first argument of the first report: a map whose "index" is the hovered slot, here
    // the card's own slot 0.
    EXPECT_EQ(updates.at(0).at(0).toMap().value(QStringLiteral("index")).toInt(), 0);
    board.moveTo(inList(board, 180));
    board.moveTo(inList(board, 182));
    board.moveTo(inList(board, 184));
    // Three moves at 180, 182 and 184 px all fall on slot 2. The first is a change from slot 0 and
    // the other two are not, so there is one new report.
    ASSERT_EQ(updates.size(), 2) << "pointer moves within one slot are no change";
    EXPECT_EQ(updates.at(1).at(0).toMap().value(QStringLiteral("index")).toInt(), 2);
    board.release(inList(board, 184));
    ASSERT_EQ(drops.size(), 1);
    // No policies were set, and without a callback a move is accepted.
    EXPECT_TRUE(drops.at(0).at(0).toMap().value(QStringLiteral("accepted")).toBool());
}

TEST(FlexiBoardHover, APointerInTheGapHoversTheNearerColumnAtItsFirstSlot)
{
    for (const bool nearerRight : {false, true}) {
        BoardScene board(boardOf({3, 2, 1}));
        ASSERT_TRUE(board.ok()) << board.errors();
        const QRectF left = board.rectOf(QStringLiteral("varnel.flexi_board.column.box.0"));
        const QRectF right = board.rectOf(QStringLiteral("varnel.flexi_board.column.box.1"));
        // The test needs a real gap. The 3 px used below is nearer to the intended column only
        // while the gap is wider than 6 px.
        ASSERT_LT(left.right(), right.left());
        // Drags the last card, whose own slot is 2, so that the expected slot 0 cannot be left
        // over from the start of the drag.
        board.press(board.centreOf(QStringLiteral("card.0-2")));
        const double x = nearerRight ? right.left() - 3 : left.right() + 3;
        // The pointer is low in the gap, 20 px above the bottom of the right column. Slot 0
        // therefore shows that its height is not used to choose a slot there.
        board.moveTo(QPointF(x, right.bottom() - 20));
        EXPECT_EQ(board.view().session().hoverColumnId(), nearerRight ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(board.view().session().hoverIndex(), 0) << "the top of an unscrolled list";
        board.release(QPointF(x, right.bottom() - 20));
    }
}

TEST(FlexiBoardAutoScroll, ScrollsTheRowNearItsRightEdgeUntilItsEndAndStopsOnTheDrop)
{
    // Eight columns of 200 px need at least 1600 px, more than the window's 960, so the row has
    // something to scroll.
    BoardScene board(boardOf({2, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_TRUE(board.ok()) << board.errors();
    auto* row = board.item(QStringLiteral("varnel.flexi_board.canvas.row.sessions"));
    const QRectF canvas = board.rectOf(QStringLiteral("varnel.flexi_board.canvas.sessions"));
    // The largest `contentX` the row can take: the width of its content less the part that is
    // visible.
    const double end = row->property("contentWidth").toDouble() - row->width();
    // The three ticks below scroll 36 px in total. An end beyond 48 leaves room for them, so the
    // exact positions are not cut short.
    ASSERT_GT(end, 48);

    board.press(board.centreOf(QStringLiteral("card.0-0")));
    const QPointF nearEdge(canvas.right() - 30, canvas.center().y());
    board.moveTo(nearEdge);
    // Moving near the edge just arms the scrolling; the row itself moves on timer ticks, so a
    // pointer held still there keeps it going.
    EXPECT_EQ(row->property("contentX").toDouble(), 0) << "no scroll before the first tick";
    for (int tick = 1; tick <= 3; ++tick) {
        board.scene().time().advance(16ms);
        // 12 px per 16 ms tick at this distance from the edge: 12, 24, 36.
        EXPECT_EQ(row->property("contentX").toDouble(), 12 * tick);
    }
    board.release(nearEdge);
    // Time for ten more ticks. A scroller still running would have moved the row past 36.
    board.scene().time().advance(160ms);
    EXPECT_EQ(row->property("contentX").toDouble(), 36) << "the drop stopped every scroller";

    // The row is still scrolled by 36 px; `centreOf` reads where the card is now, so the press
    // hits it all the same.
    board.press(board.centreOf(QStringLiteral("card.0-1")));
    board.moveTo(nearEdge);
    // At 12 px per tick this is enough for 1200 px, more than is left to scroll, so the row must
    // stop by itself. The exact comparison below would catch it running past the end.
    for (int tick = 0; tick < 100; ++tick)
        board.scene().time().advance(16ms);
    EXPECT_EQ(row->property("contentX").toDouble(), end) << "until the row's end";
    board.release(nearEdge);
}

} // namespace
} // namespace varnel::flexi_board::testing
