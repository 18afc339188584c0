/*
 * Loads the task panel in a real QML scene with a model and checks that both stay in step. The
 * test fills the model from C++, lets the scene advance and finds the items by their keys; presses
 * then go the other way, from the panel to the model and the page's close action.
 */
#include "renewal_app/task/renewal_task_panel_model.h"
#include "renewal_app/tests/sessions/renewal_session_fixture.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using testing::session;

TEST(RenewalTaskPanelView, ShowsGroupsRowsAndTheEmptyTextOfAFilter)
{
    vexa_kit::KitScene scene(QStringLiteral(R"(Item {
        objectName: "page"
        width: 640
        height: 640
        property QtObject panelModel: RenewalTaskPanelModel {}
        property int closed: 0
        RenewalTaskPanel {
            x: parent.width - 320
            width: 320
            height: parent.height
            model: parent.panelModel
            closeAction: () => parent.closed++
        }
    })"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")}, QSize(640, 640), QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The model is created in QML and owned there, so the test fetches it from the page's property
    // and must not use it after the scene is gone.
    auto* model = qobject_cast<RenewalTaskPanelModel*>(scene.item(QStringLiteral("page"))->property("panelModel").value<QObject*>());
    ASSERT_NE(model, nullptr);
    RenewalSession failed = session("/w/shop", "3", "중단됨", std::nullopt, "결제 테스트");
    failed.detail = QStringLiteral("테스트 2개 실패");
    model->setSessions({session("/w/shop", "1", "검토 대기", "Codex", "로그인 고치기"), session("/w/blog", "2", "완료", {}, "글 목록"), failed});
    model->setSelectedId(QStringLiteral("1"));
    // Gives the scene one frame to build the rows for the sessions just set; the lookups below
    // depend on them.
    scene.step(std::chrono::milliseconds(16));

    EXPECT_NE(scene.item(QStringLiteral("renewal.tasks.panel")), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("renewal.tasks.count"))->property("text").toString(), "3");
    EXPECT_NE(scene.item(QStringLiteral("renewal.tasks.group./w/shop")), nullptr);
    // Row keys hold the project path and the session id, while the menu key below holds the id
    // alone.
    EXPECT_NE(scene.item(QStringLiteral("renewal.tasks.row./w/shop/3")), nullptr);
    EXPECT_NE(scene.item(QStringLiteral("renewal.session.menu.3")), nullptr);
    for (const char* key : {"renewal.tasks.add", "renewal.tasks.close", "renewal.tasks.filter.0", "renewal.tasks.filter.2", "renewal.tasks.board"})
        EXPECT_NE(scene.item(QString::fromUtf8(key)), nullptr) << key;
    scene.saveScreenshots(QStringLiteral("renewal_task_panel"));

    // Emits the item's signal by name, without a pointer event, so this checks what the press is
    // wired to and not whether the button can be hit.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("renewal.tasks.close")), "pressed");
    EXPECT_EQ(scene.item(QStringLiteral("page"))->property("closed").toInt(), 1);

    // None of the three sessions has the status filter 1 keeps, so the empty text appears while
    // the header still counts 3.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("renewal.tasks.filter.1")), "pressed");
    scene.step(std::chrono::milliseconds(16));
    EXPECT_EQ(model->filter(), 1);
    QQuickItem* empty = scene.item(QStringLiteral("renewal.tasks.empty"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), "해당 상태의 작업이 없습니다.");
    EXPECT_EQ(scene.item(QStringLiteral("renewal.tasks.count"))->property("text").toString(), "3");
}

} // namespace
} // namespace varnel::renewal_app
