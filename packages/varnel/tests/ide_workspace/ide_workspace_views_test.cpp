#include "varnel/tests/ide_workspace/desktop_ide_workspace_host_fixture.h"

#include "projects_app/registry/project_registry.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)
Q_IMPORT_QML_PLUGIN(varnel_varnelPlugin)

namespace varnel::app::testing {
namespace {

using Page = DesktopIdeWorkspaceHost::Page;
using vexa_kit::KitScene;

class IdeWorkspaceViewsTest : public DesktopIdeWorkspaceHostFixture {
protected:
    // The page `type` over the running host, in an offscreen window.
    std::unique_ptr<KitScene> show(const char* type)
    {
        QString snippet = QLatin1String(type);
        if (!snippet.contains(u'{'))
            snippet += QStringLiteral(" {}");
        snippet.insert(snippet.indexOf(u'{') + 1, QStringLiteral(" objectName: \"view\"; anchors.fill: parent;"));
        auto scene = std::make_unique<KitScene>(snippet,
                                                QStringList{QStringLiteral("varnel.varnel")}, QSize(640, 640));
        if (scene->ok())
            scene->item(QStringLiteral("view"))->setProperty("host", QVariant::fromValue<QObject*>(host.get()));
        return scene;
    }
    static bool enabled(const KitScene& scene, const QString& key) { return scene.item(key)->property("isEnabled").toBool(); }
};

TEST_F(IdeWorkspaceViewsTest, TheChoicePageListsBothRolesAndShowsTheError)
{
    const QString customer = fake.putIdeWorkspace(userId, QStringLiteral("고객사 공간"), QStringLiteral("customer"));
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("<b>데모</b> 작업 공간"));
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    fake.injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 403, .body = "{}"});
    host->refresh();
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return !host->errorText().isEmpty() && !host->busy(); }));
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate.customer"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate.error"))->isVisible());
    EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.gate.notice"))->isVisible());
    EXPECT_TRUE(enabled(*scene, QStringLiteral("ide.workspace.gate.workspace.") + admin));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.gate.workspace.") + customer)->property("text").toString(), u"고객사 공간 · 고객");
    scene->saveScreenshots(QStringLiteral("ide-workspace-choice"));
}

TEST_F(IdeWorkspaceViewsTest, WithoutTheServerOnlySignOutStaysEnabled)
{
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("고객사"), QStringLiteral("customer"));
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    online = false;
    emit host->changed();
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    for (const char* key : {"invitations", "create", "refresh"})
        EXPECT_FALSE(enabled(*scene, QStringLiteral("ide.workspace.gate.") + QLatin1String(key))) << key;
    EXPECT_FALSE(enabled(*scene, QStringLiteral("ide.workspace.gate.workspace.") + admin));
    EXPECT_TRUE(enabled(*scene, QStringLiteral("ide.workspace.gate.sign_out")));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.gate.notice"))->property("text").toString(), DesktopIdeWorkspaceHost::noConnectionText);
}

TEST_F(IdeWorkspaceViewsTest, TheCreateDialogStaysOnAnOutsideTapAndCreates)
{
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QMetaObject::invokeMethod(scene->item(QStringLiteral("view")), "showCreateIdeWorkspace");
    ASSERT_NE(scene->item(QStringLiteral("ide.workspace.create_dialog")), nullptr);
    QQuickItem* barrier = scene->item(QStringLiteral("ide.workspace.create_dialog.barrier"));
    QPointF corner = barrier->mapToScene(QPointF(2, 2));
    QMouseEvent press(QEvent::MouseButtonPress, corner, corner, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene->window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, corner, corner, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene->window(), &release);
    EXPECT_NE(scene->item(QStringLiteral("ide.workspace.create_dialog")), nullptr);
    host->createWorkspace(QStringLiteral("새 공간"));
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return host->workspaceRows().size() == 1 && !host->busy(); }));
}

TEST_F(IdeWorkspaceViewsTest, TheFailurePagesOfBothOpenings)
{
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    preferences.values.insert(projects_app::ProjectRegistry::keyFor(scopeOf(admin)), QStringLiteral("{}"));
    startHost();
    ASSERT_TRUE(waitForPage(Page::resourcesFailed));
    {
        const auto scene = show("IdeWorkspaceStatusPage");
        ASSERT_TRUE(scene->ok()) << scene->errors();
        EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.status.text"))->property("text").toString(), u"이 작업 공간의 로컬 기록을 열지 못했어요.");
        EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.status.sign_out"))->isVisible());
        scene->saveScreenshots(QStringLiteral("ide-workspace-resources-failed"));
    }
    preferences.values.remove(projects_app::ProjectRegistry::keyFor(scopeOf(admin)));
    DesktopSessionDatabase::open(support.path(), scopeOf(admin))->writeSession(Json{{"version", 2}, {"id", "s"}, {"project", "/p"}});
    host->retryResources();
    ASSERT_TRUE(waitForPage(Page::localFailed));
    const auto scene = show("IdeWorkspaceStatusPage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.status.sign_out"))->isVisible());
    scene->saveScreenshots(QStringLiteral("ide-workspace-local-failed"));
}

TEST_F(IdeWorkspaceViewsTest, TheHostViewShowsThePageOfTheHostsState)
{
    online = false;
    startHost();
    const auto scene = show("IdeWorkspaceHostView { hostTheme: ThemePresets.dark }");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_EQ(scene->item(QStringLiteral("view"))->property("title").toString(), u"Varnel IDE");
    ASSERT_NE(scene->item(QStringLiteral("ide.workspace.gate")), nullptr);
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate"))->isVisible());
}

} // namespace
} // namespace varnel::app::testing
