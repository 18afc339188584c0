// The board view's layouts and what it hands down: "No boards" in every layout, the tab strip's
// choice of board surviving a rebuild, the paged canvas's pages, the scope's rebuild rule, and the
// gallery board's screenshots at rest and mid-drag.

#include "board_scene.h"

#include "base/failures.h"
#include "flexi_board/views/board_canvas_model.h"
#include "flexi_board/views/flexi_board_scope.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::flexi_board::testing {
namespace {

using namespace std::chrono_literals;

// False both for an item that does not exist and for one that exists but is hidden; where a test
// needs the item to be gone, it checks item() itself.
bool shown(BoardScene& board, const QString& key)
{
    QQuickItem* item = board.item(key);
    return item && item->isVisible();
}

TEST(FlexiBoardLayouts, EveryLayoutSaysNoBoardsWithoutBoards)
{
    for (const char* layout : {"single", "tabs", "sideBySide", "paged"}) {
        BoardScene board(FlexiBoardWorkspace(), testPhysics(), QString::fromLatin1(layout));
        ASSERT_TRUE(board.ok()) << board.errors();
        EXPECT_TRUE(shown(board, QStringLiteral("varnel.flexi_board.empty"))) << layout;
        EXPECT_EQ(board.item(QStringLiteral("varnel.flexi_board.empty"))->property("text").toString(),
                  QStringLiteral("No boards"));

        // The same scene goes from no boards to one board, so the message has to give way without
        // the view being built again.
        board.setWorkspace(boardOf({1}));
        EXPECT_FALSE(shown(board, QStringLiteral("varnel.flexi_board.empty"))) << layout;
        EXPECT_TRUE(shown(board, QStringLiteral("card.0-0"))) << layout;
    }
}

TEST(FlexiBoardLayouts, ATappedTabKeepsItsBoardAcrossTheCallersRebuild)
{
    // Each call builds a new workspace with equal content, so the second setWorkspace below acts
    // like a caller that rebuilds its data from scratch.
    const auto workspace = [] {
        return workspaceOf({boardValue(QStringLiteral("sessions"), QStringLiteral("작업 보드"), {2, 1}),
                            boardValue(QStringLiteral("later"), QStringLiteral("나중에"), {1, 1, 1})});
    };
    BoardScene board(workspace(), testPhysics(), QStringLiteral("tabs"));
    ASSERT_TRUE(board.ok()) << board.errors();
    EXPECT_TRUE(shown(board, QStringLiteral("card.0-0"))) << "the first board before any tap";
    // A board behind an unselected tab has no card items at all, which is stricter than being
    // hidden.
    EXPECT_FALSE(board.item(QStringLiteral("card.later/0-0")));

    QTest::mouseClick(&board.scene().window(), Qt::LeftButton, {},
                      board.centreOf(QStringLiteral("varnel.flexi_board.tab.later")).toPoint());
    board.settle();
    EXPECT_EQ(board.view().activeBoardId(), QStringLiteral("later"));
    EXPECT_TRUE(shown(board, QStringLiteral("card.later/2-0")));
    EXPECT_FALSE(board.item(QStringLiteral("card.0-0")));

    // The choice has to live in the view, since nothing in the new workspace says which tab was
    // tapped.
    board.setWorkspace(workspace());
    EXPECT_TRUE(shown(board, QStringLiteral("card.later/2-0"))) << "a new workspace keeps the tapped board";
    EXPECT_FALSE(board.item(QStringLiteral("card.0-0")));
}

TEST(FlexiBoardLayouts, SideBySideShowsEveryBoardUnderItsTitle)
{
    BoardScene board(workspaceOf({boardValue(QStringLiteral("sessions"), QStringLiteral("작업 보드"), {1}),
                                  boardValue(QStringLiteral("later"), QStringLiteral("나중에"), {1})}),
                     testPhysics(), QStringLiteral("sideBySide"));
    ASSERT_TRUE(board.ok()) << board.errors();
    EXPECT_TRUE(shown(board, QStringLiteral("card.0-0")));
    EXPECT_TRUE(shown(board, QStringLiteral("card.later/0-0")));
    const QRectF left = board.rectOf(QStringLiteral("varnel.flexi_board.sideBySide.header.sessions"));
    const QRectF right = board.rectOf(QStringLiteral("varnel.flexi_board.sideBySide.header.later"));
    EXPECT_EQ(left.width(), right.width()) << "equal shares";
    // QRectF's right() is left plus width, so this difference is exactly the gap between the two
    // headers.
    EXPECT_EQ(right.left() - left.right(), 1) << "a 1 px divider";
}

TEST(PagedBoardCanvas, ViewportFractionFollowsTheScreenWidth)
{
    struct Case {
        double width, fraction;
    };
    // Widths of zero or less give a full page and never reach the division. 40 gives 1 - 32/40 =
    // 0.2 and 64 gives exactly 0.5, and both fall back to 0.85, so the limit is inclusive. 320
    // gives 0.9 and 3200 gives 0.99.
    for (const Case& c : {Case{0, 1}, Case{-10, 1}, Case{40, 0.85}, Case{64, 0.85}, Case{320, 0.9}, Case{3200, 0.99}})
        EXPECT_DOUBLE_EQ(PagedBoardCanvasModel::viewportFraction(c.width), c.fraction) << c.width;
}

TEST(PagedBoardCanvas, HasNoControllerBeforeItsPageView)
{
    PagedBoardCanvasModel canvas;
    // The model has no pager and its componentComplete never ran, so the controller cannot be
    // ready.
    try {
        canvas.controller();
        FAIL() << "no controller yet";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("PageController not ready"));
    }
}

// Reaches the model through the QML item's "model" property; null when the item is not there,
// which the callers assert against.
PagedBoardCanvasModel* pagedModel(BoardScene& board)
{
    QQuickItem* paged = board.item(QStringLiteral("varnel.flexi_board.paged.sessions"));
    return paged ? paged->property("model").value<PagedBoardCanvasModel*>() : nullptr;
}

TEST(PagedBoardCanvas, KeepsItsPageValidWhenColumnsShrinkAndSaysNoColumns)
{
    BoardScene board(boardOf({1, 1, 1, 1}), testPhysics(), QStringLiteral("paged"), {320, 480});
    ASSERT_TRUE(board.ok()) << board.errors();
    auto* paged = pagedModel(board);
    ASSERT_TRUE(paged);
    EXPECT_TRUE(paged->controllerReady());
    // Sets the page number directly, with no animation, so the board is on its last page before
    // the columns shrink.
    paged->setCurrentPage(3);

    // Two columns leave pages 0 and 1, so page 3 is pulled back to 1.
    board.setWorkspace(boardOf({1, 1}));
    EXPECT_EQ(paged->currentPage(), 1) << "the last page";
    auto* pager = board.item(QStringLiteral("varnel.flexi_board.paged.pager.sessions"));
    const double pageWidth = 320 * 0.9;
    // A page is 288 px wide, so page 1 starts at 288; taking off half of the 32 px left over
    // centres it, which gives a contentX of 272.
    EXPECT_DOUBLE_EQ(pager->property("contentX").toDouble(), pageWidth - (320 - pageWidth) / 2)
        << "the view jumped there";
    EXPECT_DOUBLE_EQ(board.rectOf(QStringLiteral("varnel.flexi_board.column.box.1")).width(), pageWidth);

    // Without columns there is no valid page to move to, so the view has to show its message
    // instead.
    board.setWorkspace(boardOf({}));
    EXPECT_TRUE(shown(board, QStringLiteral("varnel.flexi_board.paged.empty")));
    EXPECT_EQ(board.item(QStringLiteral("varnel.flexi_board.paged.empty"))->property("text").toString(),
              QStringLiteral("No columns"));
}

TEST(PagedBoardCanvas, APointerRestingInTheEdgeZonePagesOncePerMoveAfterTheAnimation)
{
    // Animation time passes only through advance(), so the test decides when a page change is
    // still running and when it is over. Declared before the board, it also outlives it.
    vexa_kit::ManualAnimationDriver animations;
    BoardScene board(boardOf({1, 1, 1, 1}), testPhysics(), QStringLiteral("paged"), {320, 480});
    ASSERT_TRUE(board.ok()) << board.errors();
    auto* paged = pagedModel(board);
    ASSERT_TRUE(paged);
    QSignalSpy pagings(paged, &PagedBoardCanvasModel::animateToPage);

    board.press(board.centreOf(QStringLiteral("card.0-0")));
    // 40 px from the right edge of the 320 px wide scene, which the test expects to lie inside the
    // edge zone.
    const QPointF inZone(320 - 40, 240);
    board.moveTo(inZone);
    ASSERT_EQ(pagings.size(), 1);
    EXPECT_EQ(pagings.at(0).at(0).toInt(), 1);
    // The second argument is the duration in milliseconds taken from the physics.
    EXPECT_EQ(pagings.at(0).at(1).toInt(), 400);
    EXPECT_TRUE(paged->isAnimating());
    // The pointer is still in the zone, but the model refuses another page while one is animating.
    board.moveTo(inZone + QPointF(1, 0));
    EXPECT_EQ(pagings.size(), 1) << "one page animation at a time";

    animations.advance(200);
    EXPECT_TRUE(paged->isAnimating());
    // 200 + 250 = 450 ms is past the 400 ms duration, so the page view has reported the end.
    animations.advance(250);
    EXPECT_FALSE(paged->isAnimating());
    EXPECT_EQ(paged->currentPage(), 1);
    EXPECT_EQ(pagings.size(), 1) << "a resting pointer pages only on its next move";
    // The next move inside the zone starts from page 1, so it asks for page 2.
    board.moveTo(inZone);
    ASSERT_EQ(pagings.size(), 2);
    EXPECT_EQ(pagings.at(1).at(0).toInt(), 2);
    board.release(inZone);
}

TEST(FlexiBoardScope, IsFoundBelowTheBoardViewOnly)
{
    // A bare item without a board view above it: maybeOf answers null, while of treats the same
    // case as an error.
    QQuickItem outside;
    EXPECT_FALSE(FlexiBoardScope::maybeOf(&outside));
    EXPECT_THROW(FlexiBoardScope::of(&outside), StateError);

    BoardScene board(boardOf({1}));
    ASSERT_TRUE(board.ok()) << board.errors();
    // Compares addresses, so the card must reach the view's own scope and not an equal one.
    EXPECT_EQ(&FlexiBoardScope::of(board.item(QStringLiteral("card.0-0"))), board.view().scope());
}

TEST(FlexiBoardScope, TellsItsDependentsOnlyWhenTheWorkspacePhysicsOrPoliciesDiffer)
{
    BoardScene board(boardOf({1}));
    ASSERT_TRUE(board.ok()) << board.errors();
    FlexiBoardScope* scope = board.view().scope();
    QSignalSpy changes(scope, &FlexiBoardScope::changed);

    const auto same = board.view().workspace();
    board.view().setWorkspace(same);
    board.view().setPolicies(board.view().policies());
    // A newly made physics value with the same settings does not count as a change, because
    // physics is compared by its settings.
    board.view().setPhysics(QVariant::fromValue(testPhysics()));
    EXPECT_EQ(changes.size(), 0) << "the same objects and settings";

    // Unlike physics, a workspace is compared as an object: equal content in a new object still
    // tells the dependents.
    board.view().setWorkspace(QVariant::fromValue(boardOf({1})));
    EXPECT_EQ(changes.size(), 1) << "an equal workspace, but another object";
    board.setPolicies([](const FlexiBoardMove&, const FlexiBoardWorkspace&) { return true; });
    EXPECT_EQ(changes.size(), 2);
    board.view().setPhysics(QVariant::fromValue(testPhysics(false)));
    EXPECT_EQ(changes.size(), 3);
}

TEST(FlexiBoardGallery, SavesTheBoardAtRestAndMidDrag)
{
    BoardScene board(boardOf({3, 2, 4, 1}));
    ASSERT_TRUE(board.ok()) << board.errors();
    board.scene().saveScreenshots(QStringLiteral("flexi_board_gallery"));

    board.press(board.centreOf(QStringLiteral("card.0-0")));
    const QPointF over = board.centreOf(QStringLiteral("card.2-1"));
    // Column 2 is not the card's own column, so the placeholder has to appear in the column under
    // the pointer.
    board.moveTo(over);
    board.settle();
    EXPECT_TRUE(shown(board, QStringLiteral("varnel.flexi_board.placeholder.2")));
    QQuickItem* feedback = board.item(QStringLiteral("varnel.flexi_board.feedback"));
    ASSERT_TRUE(feedback) << "the card follows the pointer on the overlay";
    const QRectF rect = board.rectOf(QStringLiteral("varnel.flexi_board.feedback"));
    EXPECT_EQ(rect.width(), 184) << "the dragged card's width";
    // The feedback is centred on the pointer horizontally, 92 px to each side, and starts 20 px
    // above it. The expected values use the pointer rounded to whole pixels.
    EXPECT_EQ(rect.left(), over.toPoint().x() - 184 / 2.0);
    EXPECT_EQ(rect.top(), over.toPoint().y() - 20);
    // Opacity and the disabled state sit on the wrapper around the feedback item, so they are read
    // from its parent.
    EXPECT_DOUBLE_EQ(feedback->parentItem()->opacity(), 0.95);
    EXPECT_FALSE(feedback->parentItem()->isEnabled()) << "blind to the pointer";
    board.scene().saveScreenshots(QStringLiteral("flexi_board_gallery_drag"));

    // The overlay copy must go once the drop has settled, or it would cover the board.
    board.release(over);
    board.settle();
    EXPECT_FALSE(board.item(QStringLiteral("varnel.flexi_board.feedback")));
}

} // namespace
} // namespace varnel::flexi_board::testing
