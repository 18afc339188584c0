/*
 * Checks the draggable board from its model up to the drawn cards. Sessions go into a content
 * model, the board model reads them from there as its source, and boardWorkspace() gives the
 * columns that the tests flatten to text. Moves are built from such a workspace and handed to
 * applyMove(), whose effect shows in the card order and in the next workspace. The last test puts
 * both models into a QML scene and looks for the resulting items.
 */
#include "renewal_app/board/renewal_session_board_model.h"
#include "renewal_app/tests/sessions/renewal_session_fixture.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using flexi_board::FlexiBoardCard;
using flexi_board::FlexiBoardColumn;
using flexi_board::FlexiBoardMove;
using testing::cardOf;
using testing::session;

// Writes each column as id:title=cards, with the card ids joined by commas; an empty column ends
// at the equals sign. One comparison thus covers titles, order and contents.
QStringList columnShape(const flexi_board::FlexiBoardWorkspace& workspace)
{
    QStringList shape;
    for (const FlexiBoardColumn& column : workspace.activeBoard().columns()) {
        QStringList ids;
        for (const FlexiBoardCard& card : column.cards())
            ids << card.id();
        shape << column.id() + u':' + column.title() + u'=' + ids.join(u',');
    }
    return shape;
}

// Builds a move as a drag on the sessions board would report it. The source index must be that of
// a card in the named column, since it is used unchecked; the target is passed on as given, which
// lets tests form moves that must be refused. An unknown column gives a default move.
FlexiBoardMove moveOf(const flexi_board::FlexiBoardWorkspace& workspace, const QString& column, int from, const QString& toColumn, int to)
{
    for (const FlexiBoardColumn& c : workspace.activeBoard().columns())
        if (c.id() == column)
            return {c.cards()[from], QStringLiteral("sessions"), QStringLiteral("sessions"), column, toColumn, from, to};
    return {};
}

TEST(RenewalSessionBoardModel, BuildsTheSessionsBoardAndAcceptsOnlyMovesInsideAColumn)
{
    RenewalBoardContentModel content;
    // Ids 1 in projects a and b must give two cards. Three of the sessions belong to column 1 and
    // one to column 3.
    content.setSessions({session("/w/a", "1", "실행 중"), session("/w/b", "1", "준비 중"), session("/w/a", "2", "완료"),
                         session("/w/a", "3", "진행 중")});
    RenewalSessionBoardModel board;
    // The board model works on a pointer, so the content model is declared first and outlives it.
    board.setSource(&content);
    const auto workspace = board.boardWorkspace();
    EXPECT_EQ(workspace.activeBoard().id(), "sessions");
    EXPECT_EQ(workspace.activeBoard().title(), "작업 보드");
    EXPECT_EQ(columnShape(workspace),
              (QStringList{"0:확인 대기=", "1:진행 중=" + cardOf("/w/a", "1") + u',' + cardOf("/w/b", "1") + u',' + cardOf("/w/a", "3"),
                           "2:대기=", "3:완료=" + cardOf("/w/a", "2")}));

    EXPECT_TRUE(board.accepts(moveOf(workspace, "1", 0, "1", 2), workspace));
    EXPECT_FALSE(board.accepts(moveOf(workspace, "1", 0, "3", 0), workspace)) << "never between columns";

    // Column 1 shows a1, b1, a3. Taking index 2 to index 0 gives a3, a1, b1, and all three ids are
    // stored although no order existed before.
    board.applyMove(QVariant::fromValue(moveOf(workspace, "1", 2, "1", 0)));
    EXPECT_EQ(board.cardOrder()->column(1), (QStringList{cardOf("/w/a", "3"), cardOf("/w/a", "1"), cardOf("/w/b", "1")}));
    EXPECT_EQ(columnShape(board.boardWorkspace())[1],
              "1:진행 중=" + cardOf("/w/a", "3") + u',' + cardOf("/w/a", "1") + u',' + cardOf("/w/b", "1"));

    // A refused move changes nothing.
    board.applyMove(QVariant::fromValue(moveOf(board.boardWorkspace(), "1", 0, "2", 0)));
    EXPECT_EQ(board.cardOrder()->column(1).first(), cardOf("/w/a", "3"));
}

TEST(RenewalSessionBoardModel, TheCallersCardOrderDrivesTheBoardAndAFilterKeepsHiddenPlaces)
{
    RenewalBoardContentModel content;
    content.setSessions({session("/w/a", "1", "대기"), session("/w/b", "2", "대기"), session("/w/a", "3", "대기")});
    RenewalCardOrder order;
    // Only a3 has a stored place, so it leads, and a1 and b2 follow in session order.
    order.setColumn(2, {cardOf("/w/a", "3")});
    RenewalSessionBoardModel board;
    board.setSource(&content);
    // From here on the board reads and writes this order instead of one of its own, which lets the
    // test check the result on it directly. It is declared before the board and so outlives it.
    board.setCardOrder(&order);
    EXPECT_EQ(columnShape(board.boardWorkspace())[2], "2:대기=" + cardOf("/w/a", "3") + u',' + cardOf("/w/a", "1") + u',' + cardOf("/w/b", "2"));

    // The filter is set on the content model alone; the board must pick it up through its source.
    content.selectApp(QStringLiteral("/w/a"));
    const auto filtered = board.boardWorkspace();
    EXPECT_EQ(columnShape(filtered)[2], "2:대기=" + cardOf("/w/a", "3") + u',' + cardOf("/w/a", "1"));
    // The filtered column shows a3, a1, and index 1 goes to 0. The two cards swap within places 0
    // and 1 of the full column, and the hidden b2 stays at place 2.
    board.applyMove(QVariant::fromValue(moveOf(filtered, "2", 1, "2", 0)));
    EXPECT_EQ(order.column(2), (QStringList{cardOf("/w/a", "1"), cardOf("/w/a", "3"), cardOf("/w/b", "2")}));
}

TEST(RenewalSessionBoardView, ShowsFourColumnsOfKanbanCards)
{
    // With listBoard off, the content shows what boardBuilder makes instead of the grouped list.
    // Both models live in the page, so the test can reach the content model through a property.
    vexa_kit::KitScene scene(QStringLiteral(R"(Item {
        id: page
        objectName: "page"
        width: 1280
        height: 640
        property QtObject contentModel: RenewalBoardContentModel { listBoard: false }
        property QtObject boardModel: RenewalSessionBoardModel { source: page.contentModel }
        RenewalBoardContent {
            anchors.fill: parent
            anchors.margins: 24
            model: page.contentModel
            boardBuilder: Component { RenewalSessionBoard { model: page.boardModel } }
        }
    })"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")}, QSize(1280, 640),
                             QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The icon resolver belongs to this scene's engine, so the icons can be registered only once
    // the scene exists. It is done before the sessions are set, so the cards find their icons when
    // they are made.
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    auto* content = qobject_cast<RenewalBoardContentModel*>(scene.item(QStringLiteral("page"))->property("contentModel").value<QObject*>());
    ASSERT_NE(content, nullptr);
    RenewalSession running = session("/w/shop", "1", "실행 중", "Codex", "결제 화면 버튼 정렬");
    running.detail = QStringLiteral("lib/pay.dart 수정 중");
    // Shop and blog both have a session 1, so the card looked up below can be found only by an id
    // that includes the path.
    content->setSessions({running, session("/w/shop", "2", "검토 대기", "Claude", "로그인 오류 메시지"),
                          session("/w/blog", "1", "반영됨", std::nullopt, "글 목록 무한 스크롤"), session("/w/shop", "4", "완료", {}, "아이콘 교체")});
    for (int i = 0; i < 3; ++i)
        scene.step(std::chrono::milliseconds(16));

    EXPECT_NE(scene.item(QStringLiteral("renewal.board.draggable")), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("renewal.board.grouped-list"))->isVisible(), false);
    for (const char* column : {"0", "1", "2", "3"})
        EXPECT_NE(scene.item(QStringLiteral("renewal.board.column.") + QLatin1String(column)), nullptr) << column;
    const QString card = cardOf("/w/blog", "1");
    EXPECT_NE(scene.item(QStringLiteral("renewal.card.") + card), nullptr);
    EXPECT_NE(scene.item(QStringLiteral("renewal.card.menu.") + card), nullptr);
    // Warnings raised while the scene was built and stepped would fail the test here, even if all
    // items are present.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
    scene.saveScreenshots(QStringLiteral("renewal_session_board"));
}

} // namespace
} // namespace varnel::renewal_app
