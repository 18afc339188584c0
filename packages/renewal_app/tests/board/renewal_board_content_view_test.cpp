/*
 * Loads the board content into a real QML scene and checks that the items follow the model. The
 * fixture creates the scene, takes the model out of it and fills it with five sessions. Each test
 * then changes the model or presses a button, steps one frame and looks items up by object name.
 * The frame step has to come before the lookup, so that the scene has taken up the change.
 */
#include "renewal_app/board/renewal_board_content_model.h"
#include "renewal_app/tests/sessions/renewal_session_fixture.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using testing::session;

// Three sessions are in shop and two in blog, each with a different status. Only the first has a
// detail and a branch, and the blog ones have no agent, so rows with and without these parts are
// both drawn.
QList<RenewalSession> gallerySessions()
{
    RenewalSession pay = session("/w/shop", "1", "실행 중", "Codex", "결제 화면의 버튼 정렬 고치기");
    pay.detail = QStringLiteral("lib/pay.dart 수정 중");
    pay.branch = QStringLiteral("feature/pay");
    return {pay, session("/w/shop", "2", "검토 대기", "Claude", "로그인 오류 메시지 바꾸기"),
            session("/w/blog", "3", "반영됨", std::nullopt, "글 목록 무한 스크롤"), session("/w/shop", "4", "완료", "Codex", "아이콘 교체"),
            session("/w/blog", "5", "중단됨", std::nullopt, "댓글 알림")};
}

class BoardContentView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // model without checking it for null.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        model = qobject_cast<RenewalBoardContentModel*>(scene.item(QStringLiteral("page"))->property("boardModel").value<QObject*>());
        ASSERT_NE(model, nullptr);
        model->setSessions(gallerySessions());
        // Plays the window's part: the edited query goes straight back into the model, so a reset
        // also reaches the query. The model is both sender and receiver, so the connection ends
        // with it.
        QObject::connect(model, &RenewalBoardContentModel::queryEdited, model, &RenewalBoardContentModel::setQuery);
        scene.step(std::chrono::milliseconds(16));
    }

    vexa_kit::KitScene scene{QStringLiteral(R"(Rectangle {
        objectName: "page"
        width: 960
        height: 640
        color: RenewalLook.sidePanel
        property QtObject boardModel: RenewalBoardContentModel {}
        RenewalBoardContent {
            objectName: "content"
            anchors.fill: parent
            anchors.margins: 24
            model: parent.boardModel
        }
    })"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")}, QSize(960, 640), QStringLiteral("VarnelTheme.dark")};
    // Points at the object declared in the scene's QML; the fixture does not delete it.
    RenewalBoardContentModel* model = nullptr;
};

TEST_F(BoardContentView, GroupedListShowsHeadersRowsAndTheLegend)
{
    EXPECT_TRUE(scene.item(QStringLiteral("renewal.board.grouped-list"))->isVisible());
    EXPECT_NE(scene.item(QStringLiteral("renewal.board.group./w/shop")), nullptr);
    // Row names join the project path and the session id, since an id may repeat in another
    // project.
    EXPECT_NE(scene.item(QStringLiteral("renewal.board.row./w/blog/3")), nullptr);
    EXPECT_NE(scene.item(QStringLiteral("renewal.board.menu./w/shop/2")), nullptr);
    EXPECT_NE(scene.item(QStringLiteral("renewal.session.menu.1")), nullptr) << "rows sit in their session's menu";
    EXPECT_EQ(scene.item(QStringLiteral("renewal.board.count"))->property("text").toString(), "5개 세션");
    for (const char* key : {"renewal.board.search", "renewal.board.filter.project", "renewal.board.filter.agent", "renewal.board.filter.status"})
        EXPECT_NE(scene.item(QString::fromUtf8(key)), nullptr) << key;
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("renewal.board.search"))->width(), 260);
    scene.saveScreenshots(QStringLiteral("renewal_board_grouped_list"));

    model->toggleGroup(QStringLiteral("/w/shop"));
    scene.step(std::chrono::milliseconds(16));
    // A folded group's rows must be gone from the scene, not just hidden.
    EXPECT_EQ(scene.item(QStringLiteral("renewal.board.row./w/shop/1")), nullptr);
    // The header is looked up after the step, so the checks read the tree as it stands once the
    // fold is shown.
    QQuickItem* header = scene.item(QStringLiteral("renewal.board.group./w/shop"));
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->property("expanded").toBool());
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("renewal.board.group./w/shop"))->findChild<QQuickItem*>(QStringLiteral("renewal.board.group.chevron"))->rotation(), -90);
}

TEST_F(BoardContentView, NoVisibleSessionOffersTheResetWhichClearsTheQueryToo)
{
    model->setQuery(QStringLiteral("없는 세션"));
    // The status alone would still show session 4; the query, found in no session's text, is what
    // empties the list.
    model->selectStatus(QStringLiteral("완료"));
    scene.step(std::chrono::milliseconds(16));
    EXPECT_TRUE(scene.item(QStringLiteral("renewal.board.empty"))->isVisible());
    EXPECT_FALSE(scene.item(QStringLiteral("renewal.board.grouped-list"))->isVisible());
    // Invoking the signal by name runs the button's handler without needing a pointer position.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("renewal.board.reset")), "pressed");
    scene.step(std::chrono::milliseconds(16));
    EXPECT_EQ(model->query(), QString());
    // All five sessions return only if both the status and the query were cleared.
    EXPECT_EQ(model->visibleCount(), 5);
    EXPECT_FALSE(scene.item(QStringLiteral("renewal.board.empty"))->isVisible());
}

} // namespace
} // namespace varnel::renewal_app
