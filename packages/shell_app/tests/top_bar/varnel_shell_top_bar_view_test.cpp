#include "shell_app/top_bar/varnel_shell_top_bar_model.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/popover/popover_future.h"
#include "vexa_kit/popover/popover_overlay.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <functional>
#include <QMouseEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(varnel_shell_appPlugin)

namespace varnel::shell_app {
namespace {

using vexa_kit::KitScene;

// The bar is made once the application's icons are registered, as the application does.
std::unique_ptr<KitScene> topBarScene(int width, const QString& bar, int height = 120)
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
                                            QStringList{QStringLiteral("varnel.shell_app")}, QSize(width, height));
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

using namespace std::chrono_literals;

void click(KitScene& scene, QQuickItem* target)
{
    const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &release);
}

void settle(KitScene& scene, std::chrono::milliseconds by = 0ms)
{
    scene.step(by);
    scene.grab();
}

void settleOpen(KitScene& scene)
{
    settle(scene);
    settle(scene, 150ms);
    settle(scene);
}

void settleClosed(KitScene& scene)
{
    QCoreApplication::sendPostedEvents();
    settle(scene, 100ms);
    settle(scene);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& key)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == key)
            found << child;
        found << itemsNamed(child, key);
    }
    return found;
}

QStringList rowTexts(const QList<QQuickItem*>& rows)
{
    QStringList texts;
    for (QQuickItem* row : rows)
        texts << row->property("text").toString();
    return texts;
}

const QString kMenuPanel = QStringLiteral("varnel.vexa_kit.dropdown_menu.menu");

TEST(VarnelWorkspaceIdentityMenuView, PressOpensTheProjectsWithTheCurrentMarkedThenAddAndAPickClosesFirst)
{
    vexa_kit::ManualAnimationDriver animations;
    auto scene = topBarScene(1200, QStringLiteral(R"(
        VarnelShellTopBar {
            width: parent ? parent.width : 0
            model: VarnelShellTopBarModel {
                workspaceName: "결제 서비스"
                currentPath: "/home/me/pay"
                showIdentity: true
                projects: [{ name: "결제 서비스", path: "/home/me/pay" }, { name: "<b>관리</b> 도구", path: "/home/me/admin" }]
            }
        })"), 360);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    VarnelShellTopBarModel* model = modelOf(*scene);
    ASSERT_NE(model, nullptr);
    QQuickItem* dropdown = scene->item(QStringLiteral("varnel.top_bar.project.menu"));
    ASSERT_NE(dropdown, nullptr);
    auto* host = dropdown->findChild<vexa_kit::DropdownMenuHost*>();
    ASSERT_NE(host, nullptr);

    click(*scene, scene->item(QStringLiteral("varnel.top_bar.project.button")));
    settleOpen(*scene);
    QQuickItem* panel = scene->item(kMenuPanel);
    ASSERT_NE(panel, nullptr);
    const QList<QQuickItem*> rows = itemsNamed(panel, QStringLiteral("varnel.vexa_kit.menu.row"));
    EXPECT_EQ(rowTexts(rows), (QStringList{QStringLiteral("결제 서비스"), QStringLiteral("<b>관리</b> 도구"), QStringLiteral("프로젝트 추가")}));
    EXPECT_EQ(itemsNamed(panel, QStringLiteral("varnel.vexa_kit.menu.divider")).size(), 1);
    const QList<QQuickItem*> marks = itemsNamed(panel, QStringLiteral("varnel.top_bar.project.current"));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0]->property("text").toString(), u"선택됨");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(itemsNamed(rows[0], QStringLiteral("varnel.top_bar.project.current")).size(), 1) << "on the current project's row";
    scene->saveScreenshots(QStringLiteral("shell_top_bar_project_menu"), animations);

    QStringList picks;
    QList<bool> closingAtPick;
    QObject::connect(model, &VarnelShellTopBarModel::projectPicked, [&](const QString& path) {
        picks << path;
        vexa_kit::PopoverEntryHandle* open = host->handle();
        closingAtPick << (!open || open->future()->isDone());
    });
    QQuickItem* admin = itemsNamed(scene->item(kMenuPanel), QStringLiteral("varnel.vexa_kit.menu.row")).value(1);
    ASSERT_NE(admin, nullptr);
    click(*scene, admin);
    EXPECT_EQ(picks, QStringList{QStringLiteral("/home/me/admin")});
    EXPECT_EQ(closingAtPick, QList<bool>{true}) << "the menu was asked to close before the pick ran";
    settleClosed(*scene);
    EXPECT_EQ(scene->item(kMenuPanel), nullptr);
    EXPECT_FALSE(host->isOpen());
    // The scene goes before the driver it was made over.
    scene.reset();
}

TEST(VarnelWorkspaceIdentityMenuView, WithoutProjectsOnlyAddWithoutDivider)
{
    auto scene = topBarScene(1200, QStringLiteral(R"(
        VarnelShellTopBar {
            width: parent ? parent.width : 0
            model: VarnelShellTopBarModel { workspaceName: ""; showIdentity: true }
        })"), 360);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    VarnelShellTopBarModel* model = modelOf(*scene);
    int adds = 0;
    QObject::connect(model, &VarnelShellTopBarModel::addProjectRequested, [&adds] { ++adds; });
    click(*scene, scene->item(QStringLiteral("varnel.top_bar.project.button")));
    settleOpen(*scene);
    QQuickItem* panel = scene->item(kMenuPanel);
    ASSERT_NE(panel, nullptr);
    const QList<QQuickItem*> rows = itemsNamed(panel, QStringLiteral("varnel.vexa_kit.menu.row"));
    EXPECT_EQ(rowTexts(rows), QStringList{QStringLiteral("프로젝트 추가")});
    EXPECT_TRUE(itemsNamed(panel, QStringLiteral("varnel.vexa_kit.menu.divider")).isEmpty());
    ASSERT_EQ(rows.size(), 1);
    click(*scene, rows[0]);
    EXPECT_EQ(adds, 1);
    settleClosed(*scene);
    EXPECT_EQ(scene->item(kMenuPanel), nullptr);
}

QQuickItem* descendant(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (match(child))
            return child;
        if (QQuickItem* found = descendant(child, match))
            return found;
    }
    return nullptr;
}

TEST(VarnelShellTopBarView, At899TheBranchSideGoesAndAt900ItReturns)
{
    const struct {
        int width;
        bool branch;
        bool wide;
    } cases[] = {{899, true, false}, {900, true, true}, {900, false, true}};
    for (const auto& c : cases) {
        QString bar = kFullBar;
        if (!c.branch)
            bar.replace(QStringLiteral("branch: \"feature/<b>login</b>\""), QString());
        auto scene = topBarScene(c.width, bar);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        const std::string label = std::to_string(c.width) + (c.branch ? " with a branch" : " without a branch");
        QQuickItem* root = scene->item(QStringLiteral("varnel.top_bar"));
        EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar.branch")) != nullptr, c.wide && c.branch) << label;
        EXPECT_EQ(scene->item(QStringLiteral("varnel.top_bar.save_status")) != nullptr, c.wide) << label;
        QQuickItem* separator = descendant(root, [](QQuickItem* item) { return item->property("text").toString() == u"/"; });
        EXPECT_EQ(separator != nullptr, c.wide && c.branch) << label;
        QQuickItem* row = descendant(root, [](QQuickItem* item) { return item->property("spacing").isValid(); });
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->property("spacing").toReal(), c.wide ? 8 : 4) << label;
        EXPECT_LE(scene->item(QStringLiteral("varnel.top_bar.project"))->width(), c.wide ? 250 : 60) << label;
        // The split button has no label to drop: it is an icon at every width.
        for (const char* key : {"varnel.top_bar.run", "varnel.top_bar.deploy", "varnel.top_bar.right_panel"}) {
            QQuickItem* action = scene->item(QLatin1String(key));
            ASSERT_NE(action, nullptr) << key;
            EXPECT_EQ(action->width() == 32 && action->property("text").toString().isEmpty(), !c.wide) << key << " " << label;
        }
    }
}

TEST(VarnelShellTopBarView, AnEmptyNameShowsAQuestionMarkAndTheBareTooltip)
{
    auto scene = topBarScene(1200, QStringLiteral(R"(
        VarnelShellTopBar {
            width: parent ? parent.width : 0
            model: VarnelShellTopBarModel { workspaceName: ""; showIdentity: true }
        })"));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* avatar = scene->item(QStringLiteral("varnel.top_bar.project.avatar"));
    ASSERT_NE(avatar, nullptr);
    QQuickItem* letter = descendant(avatar, [](QQuickItem* item) { return item->property("text").isValid(); });
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->property("text").toString(), u"?");
    QQuickItem* tip = descendant(scene->item(QStringLiteral("varnel.top_bar.project")),
                                 [](QQuickItem* item) { return item->property("message").isValid(); });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->property("message").toString(), u"프로젝트 전환 · ");
}

// A new plan replaces the bar's children; the old ones are deleted on the next turn of the event
// loop, and the bar's size may change before a frame lays it out again (the window is resized, or
// its bottom line follows a theme that goes with the application's scope).
TEST(VarnelShellTopBarView, ANewPlanSurvivesASizeChangeBeforeTheNextFrame)
{
    auto scene = topBarScene(1200, kFullBar);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    modelOf(*scene)->setStatus(QStringLiteral("저장 중"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem* bar = scene->item(QStringLiteral("varnel.top_bar"));
    bar->setHeight(60);
    scene->grab();
    QQuickItem* badge = scene->item(QStringLiteral("varnel.top_bar.save_status"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(descendant(badge, [](QQuickItem* item) { return item->property("text").toString() == u"저장 중"; }));
    EXPECT_GT(badge->width(), 0);
    const QPointF centre = badge->mapToItem(bar, QPointF(badge->width() / 2, badge->height() / 2));
    EXPECT_NEAR(centre.y(), (60 - 1) / 2.0, 1) << "in the middle of the bar above its line";
}

} // namespace
} // namespace varnel::shell_app
