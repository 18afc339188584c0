#include "shell_app/sidebar/varnel_sidebar_model.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace varnel::shell_app {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

class VarnelSidebarViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = std::make_unique<KitScene>(QStringLiteral(R"(
            Loader {
                objectName: "loader"
                active: false
                height: parent.height
                sourceComponent: Component {
                    VarnelSidebar {
                        height: parent ? parent.height : 0
                        model: VarnelSidebarModel { selectedKey: "b" }
                    }
                }
            })"),
                                           QStringList{QStringLiteral("varnel.shell_app")}, QSize(300, 520));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        scene->item(QStringLiteral("loader"))->setProperty("active", true);
        scene->grab();
        model = qobject_cast<VarnelSidebarModel*>(
            scene->item(QStringLiteral("varnel.sidebar"))->property("model").value<QObject*>());
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override { scene.reset(); }

    // Times are relative to the scene's fixed clock, so the groups do not depend on the day the test runs.
    QVariantMap conversation(const char* key, const char* title, const char* status, std::optional<qint64> secondsAgo)
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(epochMicros(scene->time().now()) / 1000);
        QVariantMap map{{QStringLiteral("key"), QLatin1String(key)},
                        {QStringLiteral("title"), QString::fromUtf8(title)},
                        {QStringLiteral("status"), QString::fromUtf8(status)}};
        if (secondsAgo)
            map.insert(QStringLiteral("time"), now.addSecs(-*secondsAgo));
        return map;
    }
    void fill()
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(epochMicros(scene->time().now()) / 1000).toLocalTime();
        const qint64 sinceMidnight = now.time().msecsSinceStartOfDay() / 1000;
        model->setConversations({conversation("a", "로그인 화면 <b>고치기</b>", "진행 중", 0),
                                 conversation("b", "결제 API 정리", "완료", sinceMidnight + 3 * 86400),
                                 conversation("c", "오래된 작업", "", sinceMidnight + 40 * 86400),
                                 conversation("d", "시간 없는 대화", "", std::nullopt)});
        scene->grab();
    }
    QString text(const char* key) const { return scene->item(QLatin1String(key))->property("text").toString(); }

    std::unique_ptr<KitScene> scene;
    VarnelSidebarModel* model = nullptr;
};

TEST_F(VarnelSidebarViewTest, GroupsRowsByAgeWithTheirKeysSelectionAndStatus)
{
    fill();
    ASSERT_NE(scene->item(QStringLiteral("varnel.sidebar.new_task")), nullptr);
    ASSERT_NE(scene->item(QStringLiteral("varnel.sidebar.search")), nullptr);
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.sidebar.conversation_search"))->isVisible());
    EXPECT_EQ(text("varnel.sidebar.group.0"), u"오늘");
    EXPECT_EQ(text("varnel.sidebar.group.1"), u"지난 7일");
    EXPECT_EQ(text("varnel.sidebar.group.2"), u"이전 대화");
    EXPECT_EQ(text("varnel.sidebar.group.3"), u"대화");
    for (const char* key : {"varnel.sidebar.session.a", "varnel.sidebar.session.b", "varnel.sidebar.session.c",
                            "varnel.sidebar.session.d"})
        ASSERT_NE(scene->item(QLatin1String(key)), nullptr) << key;
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.sidebar.session.b"))->property("selected").toBool());
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.sidebar.session.a"))->property("selected").toBool());
    ASSERT_NE(scene->item(QStringLiteral("varnel.sidebar.session.a.busy")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.sidebar.session.a.status")), nullptr);
    EXPECT_EQ(text("varnel.sidebar.session.b.status"), u"완료");
    EXPECT_EQ(scene->item(QStringLiteral("varnel.sidebar.session.c.status")), nullptr);
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.sidebar.empty"))->isVisible());

    QStringList picked;
    QObject::connect(model, &VarnelSidebarModel::conversationSelected, [&](const QString& key) { picked.append(key); });
    QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.sidebar.session.c")), "pressed");
    EXPECT_EQ(picked, QStringList{QStringLiteral("c")});

    vexa_kit::ManualAnimationDriver animations;
    scene->saveScreenshots(QStringLiteral("shell_sidebar"), animations);
}

TEST_F(VarnelSidebarViewTest, SearchOpensFocusedFiltersAndClosingRestoresTheList)
{
    fill();
    QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.sidebar.search")), "pressed");
    for (int i = 0; i < 3; ++i)
        scene->step(16ms);
    QQuickItem* field = scene->item(QStringLiteral("varnel.sidebar.conversation_search"));
    ASSERT_TRUE(field->isVisible());
    auto* focus = qobject_cast<vexa_kit::FocusNode*>(
        scene->item(QStringLiteral("varnel.sidebar"))->property("searchFocus").value<QObject*>());
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->hasFocus());

    scene->type(QStringLiteral(" 결제 "));
    scene->grab();
    EXPECT_EQ(model->query(), u" 결제 ");
    EXPECT_EQ(scene->item(QStringLiteral("varnel.sidebar.session.a")), nullptr);
    EXPECT_NE(scene->item(QStringLiteral("varnel.sidebar.session.b")), nullptr);
    vexa_kit::ManualAnimationDriver animations;
    scene->saveScreenshots(QStringLiteral("shell_sidebar_search"), animations);

    model->setQuery(QStringLiteral("없는 제목"));
    scene->grab();
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.sidebar.empty"))->isVisible());
    EXPECT_EQ(text("varnel.sidebar.empty"), u"검색 결과가 없습니다");

    QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.sidebar.search")), "pressed");
    scene->grab();
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(model->query(), QString());
    EXPECT_NE(scene->item(QStringLiteral("varnel.sidebar.session.a")), nullptr);
}

// New conversations replace every group and row; a width change before the next frame then lays
// the sidebar out again, which must not reach the rows and groups that were just replaced.
TEST_F(VarnelSidebarViewTest, NewConversationsSurviveAWidthChangeBeforeTheNextFrame)
{
    fill();
    model->setConversations({conversation("e", "새 작업", "", 0), conversation("f", "시간 없는 작업", "", std::nullopt)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem* sidebar = scene->item(QStringLiteral("varnel.sidebar"));
    sidebar->setWidth(240);
    scene->grab();
    EXPECT_EQ(scene->item(QStringLiteral("varnel.sidebar.session.a")), nullptr);
    for (const char* key : {"varnel.sidebar.session.e", "varnel.sidebar.session.f"}) {
        QQuickItem* row = scene->item(QLatin1String(key));
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->width(), 240) << key;
        EXPECT_EQ(row->mapToItem(sidebar, QPointF()).x(), 0) << key;
    }
    EXPECT_EQ(text("varnel.sidebar.group.1"), u"대화");
    EXPECT_GT(scene->item(QStringLiteral("varnel.sidebar.session.f"))->mapToItem(sidebar, QPointF()).y(),
              scene->item(QStringLiteral("varnel.sidebar.group.1"))->mapToItem(sidebar, QPointF()).y());
}

TEST_F(VarnelSidebarViewTest, WithoutConversationsItSaysThereAreNone)
{
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.sidebar.empty"))->isVisible());
    EXPECT_EQ(text("varnel.sidebar.empty"), u"아직 대화가 없습니다");
    EXPECT_EQ(scene->item(QStringLiteral("varnel.sidebar"))->implicitWidth(), 260);
}

} // namespace
} // namespace varnel::shell_app
