#include "shell_app/top_bar/varnel_shell_top_bar_model.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(varnel_shell_appPlugin)

namespace varnel::shell_app {
namespace {

using vexa_kit::KitScene;

// The bar is made once the application's icons are registered, as the application does.
std::unique_ptr<KitScene> topBarScene(int width, const QString& bar)
{
    auto scene = std::make_unique<KitScene>(QStringLiteral(R"(
        Loader {
            objectName: "loader"
            active: false
            width: parent.width
            sourceComponent: Component {
                %1
            }
        })").arg(bar),
                                            QStringList{QStringLiteral("varnel.shell_app")}, QSize(width, 120));
    if (!scene->ok())
        return scene;
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    scene->item(QStringLiteral("loader"))->setProperty("active", true);
    scene->grab();
    return scene;
}

const QString kFullBar = QStringLiteral(R"(
    VarnelShellTopBar {
        width: parent ? parent.width : 0
        model: VarnelShellTopBarModel {
            workspaceName: "결제 서비스"
            currentPath: "/home/me/pay"
            showIdentity: true
            currentView: 1
            branch: "feature/<b>login</b>"
            status: "저장됨"
            statusGood: true
            hasSplit: true
            hasRightPanel: true
            rightPanelShown: true
            hasRun: true
            hasDeploy: true
        }
    })");

VarnelShellTopBarModel* modelOf(KitScene& scene)
{
    return qobject_cast<VarnelShellTopBarModel*>(scene.item(QStringLiteral("varnel.top_bar"))->property("model").value<QObject*>());
}

TEST(VarnelShellTopBarView, WideShowsEveryChildByItsKeyWithOutsideTextPlain)
{
    // The buttons fade into each theme's colours; the screenshots wait for that.
    vexa_kit::ManualAnimationDriver animations;
    auto scene = topBarScene(1200, kFullBar);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    for (const char* key : {"varnel.top_bar", "varnel.top_bar.project", "varnel.top_bar.branch", "varnel.top_bar.save_status",
                            "varnel.top_bar.mode", "varnel.top_bar.split", "varnel.top_bar.right_panel", "varnel.top_bar.run",
                            "varnel.top_bar.deploy"}) {
        QQuickItem* item = scene->item(QLatin1String(key));
        ASSERT_NE(item, nullptr) << key;
        EXPECT_TRUE(item->isVisible()) << key;
    }
    EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar"))->height(), 48);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar.run"))->property("text").toString(), u"실행");
    EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar.project.name"))->property("text").toString(), u"결제 서비스");
    EXPECT_LE(scene->item(QStringLiteral("varnel.top_bar.project"))->width(), 250);
    EXPECT_LE(scene->item(QStringLiteral("varnel.top_bar.branch"))->width(), 230);
    scene->saveScreenshots(QStringLiteral("shell_top_bar_wide"), animations);
    // The scene goes before the driver it was made over.
    scene.reset();
}

TEST(VarnelShellTopBarView, NarrowDropsBranchAndBadgeAndShowsActionsAsSquares)
{
    vexa_kit::ManualAnimationDriver animations;
    auto scene = topBarScene(800, kFullBar);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar.branch")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar.save_status")), nullptr);
    for (const char* key : {"varnel.top_bar.run", "varnel.top_bar.deploy", "varnel.top_bar.right_panel"}) {
        QQuickItem* item = scene->item(QLatin1String(key));
        ASSERT_NE(item, nullptr) << key;
        EXPECT_EQ(item->width(), 32) << key;
        EXPECT_EQ(item->property("text").toString(), QString()) << key;
    }
    EXPECT_LE(scene->item(QStringLiteral("varnel.top_bar.project"))->width(), 60);
    scene->saveScreenshots(QStringLiteral("shell_top_bar_narrow"), animations);
    // The scene goes before the driver it was made over.
    scene.reset();
}

TEST(VarnelShellTopBarView, ButtonsReportToTheModelAndTheCurrentSegmentReportsNothing)
{
    auto scene = topBarScene(1200, kFullBar);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    VarnelShellTopBarModel* model = modelOf(*scene);
    ASSERT_NE(model, nullptr);
    QList<int> selected;
    QStringList calls;
    QObject::connect(model, &VarnelShellTopBarModel::viewSelected, [&](int view) { selected.append(view); });
    QObject::connect(model, &VarnelShellTopBarModel::runRequested, [&] { calls.append(QStringLiteral("run")); });
    QObject::connect(model, &VarnelShellTopBarModel::deployRequested, [&] { calls.append(QStringLiteral("deploy")); });
    QObject::connect(model, &VarnelShellTopBarModel::rightPanelToggled, [&] { calls.append(QStringLiteral("panel")); });
    QObject::connect(model, &VarnelShellTopBarModel::splitRequested, [&] { calls.append(QStringLiteral("split")); });
    QObject::connect(model, &VarnelShellTopBarModel::branchRequested, [&] { calls.append(QStringLiteral("branch")); });

    // The view switch reports each choice; the bar passes on only a change of view.
    for (int view : {1, 2, 0})
        QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.top_bar.mode")), "changed", Q_ARG(QVariant, view));
    EXPECT_EQ(selected, (QList<int>{2, 0})) << "the code view is current";
    for (const char* key : {"varnel.top_bar.run", "varnel.top_bar.deploy", "varnel.top_bar.right_panel", "varnel.top_bar.split",
                            "varnel.top_bar.branch"})
        QMetaObject::invokeMethod(scene->item(QLatin1String(key)), "pressed");
    EXPECT_EQ(calls, (QStringList{"run", "deploy", "panel", "split", "branch"}));
}

TEST(VarnelShellTopBarView, AnAbsentActionLeavesItsButtonOut)
{
    auto scene = topBarScene(1200, QStringLiteral(R"(
        VarnelShellTopBar {
            width: parent ? parent.width : 0
            model: VarnelShellTopBarModel { workspaceName: "pay" }
        })"));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    ASSERT_NE(scene->item(QStringLiteral("varnel.top_bar.mode")), nullptr);
    for (const char* key : {"varnel.top_bar.project", "varnel.top_bar.branch", "varnel.top_bar.split", "varnel.top_bar.right_panel",
                            "varnel.top_bar.run", "varnel.top_bar.deploy"})
        EXPECT_EQ(scene->item(QLatin1String(key)), nullptr) << key;
}

TEST(VarnelAppSidebarHeaderView, ShowsTheTitleRowOrTheCallersContent)
{
    vexa_kit::ManualAnimationDriver animations;
    auto scene = topBarScene(260, QStringLiteral(R"(
        Column {
            VarnelAppSidebarHeader { objectName: "plain"; width: 260; title: "결제 서비스" }
            VarnelAppSidebarHeader {
                objectName: "custom"
                width: 260
                title: "ignored"
                content: Component { Text { objectName: "own"; text: "own content" } }
            }
        })"));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* plain = scene->item(QStringLiteral("plain"));
    QQuickItem* custom = scene->item(QStringLiteral("custom"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(custom, nullptr);
    const auto inside = [](QQuickItem* root, const QString& key) { return root->findChild<QQuickItem*>(key); };
    EXPECT_EQ(inside(plain, QStringLiteral("varnel.sidebar.app_list"))->property("text").toString(), u"앱 목록");
    EXPECT_TRUE(inside(plain, QStringLiteral("varnel.sidebar.header.title_row"))->isVisible());
    EXPECT_EQ(inside(plain, QStringLiteral("varnel.sidebar.header.title"))->property("text").toString(), u"결제 서비스");
    EXPECT_FALSE(inside(custom, QStringLiteral("varnel.sidebar.header.title_row"))->isVisible());
    EXPECT_NE(inside(custom, QStringLiteral("own")), nullptr);
    EXPECT_EQ(plain->implicitWidth(), 260);
    scene->saveScreenshots(QStringLiteral("shell_app_sidebar_header"), animations);
    // The scene goes before the driver it was made over.
    scene.reset();
}

} // namespace
} // namespace varnel::shell_app
