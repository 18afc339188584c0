// The navigation pane and the code side bar in a scene, driven as the workbench drives them: the
// tab row only while show tabs is on, the source-control badge, the placeholder without a workspace,
// and screenshots of the pane with a "99+" badge and of the side bar.

#include "search_app/navigation/navigation_pane_model.h"

#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

const QString navigationHost = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        property QtObject model: null
        anchors.fill: parent
        Loader {
            anchors.fill: parent
            active: host.model !== null
            sourceComponent: VarnelCodeSidebar {
                header: Item {
                    objectName: "headerStandIn"
                    implicitHeight: 44
                    WrappedText { x: 12; anchors.verticalCenter: parent.verticalCenter; steps: ["labelLarge"]; text: "varnel-app" }
                }
                pane: VarnelNavigationPane {
                    model: host.model
                    explorerView: Item { objectName: "explorerStandIn" }
                    sourceControlPanel: Item { objectName: "sourceControlStandIn" }
                    taskInspector: Item { objectName: "tasksStandIn" }
                }
            }
        }
    })");

// Sends the press and release to the window instead of the item, so the scene's own hit testing
// picks the receiver and an item lying on top can take the click. The release lists no held
// buttons, as the left one is already up by then.
void clickCentre(vexa_kit::KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
    scene.grab();
}

// Searches depth first and gives up on a branch at its first invisible item. Null therefore means
// either hidden or absent, and the tests use it for both.
QQuickItem* visibleIn(QQuickItem* item, const QString& key)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == key)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visibleIn(child, key))
            return found;
    }
    return nullptr;
}

class NavigationPaneScene : public ::testing::Test {
protected:
    // What the workbench does: show tabs only without a workspace or on the tasks tab.
    void workbenchSets(NavigationTab tab, bool workspaceOpen, int changes)
    {
        model.setTab(tab);
        model.setHasSourceControl(workspaceOpen);
        // With a workspace open, explore and source control give false and tasks gives true;
        // without one, every tab gives true.
        model.setShowTabs(!workspaceOpen || tab == NavigationTab::tasks);
        model.setChangeCount(changes);
        scene.grab();
    }

    // Has to succeed before a test looks for anything in the pane. The icons are registered before
    // the model is set, because setting the model is what activates the loader and builds the
    // pane.
    bool start()
    {
        if (!scene.ok())
            return false;
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        // Closes the loop that a press starts: the model calls this, and workbenchSets then moves
        // the tab. Only the presence of a badge is carried over, so a count of 3 or 150 becomes 7
        // after a press.
        model.setSelectTab([this](NavigationTab tab) { workbenchSets(tab, workspaceOpen, model.badgeShown() ? 7 : 0); });
        scene.item("host")->setProperty("model", QVariant::fromValue<QObject*>(&model));
        scene.grab();
        return true;
    }
    QQuickItem* shown(const QString& key) { return visibleIn(scene.item("host"), key); }

    // Read by the callback at the moment of a press; direct calls to workbenchSets pass their own
    // value instead.
    bool workspaceOpen = true;
    // Declared before the scene so that it is destroyed after it: the pane's bindings point at
    // this object for as long as the scene lives.
    NavigationPaneModel model;
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{navigationHost, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.search_app")}, {260, 420}};
};

TEST_F(NavigationPaneScene, ShowsTheBadgeOnlyWithChangesAndSaysTheCount)
{
    ASSERT_TRUE(start()) << scene.errors();
    const struct {
        int count;
        const char* badge;
        const char* label;
    } cases[] = {{0, nullptr, "소스 제어"}, {7, "7", "소스 제어 — 변경 7개"}, {150, "99+", "소스 제어 — 변경 150개"}};
    for (const auto& c : cases) {
        // The tasks tab is used because, with a workspace open, it is the one tab that keeps the
        // row and its buttons visible.
        workbenchSets(NavigationTab::tasks, true, c.count);
        QQuickItem* tab = shown("varnel.navigation.tab.source_control");
        ASSERT_TRUE(tab) << c.count;
        QQuickItem* badge = shown("varnel.navigation.tab.source_control.badge");
        EXPECT_EQ(badge != nullptr, c.badge != nullptr) << c.count;
        // A badge that is wrongly present or missing has already been reported above; this only
        // keeps the detail checks from using a null pointer.
        if (badge && c.badge) {
            EXPECT_EQ(badge->property("label").toString(), QString::fromUtf8(c.badge));
            // The badge sits at the button's top-end corner.
            const QPointF corner = badge->mapToItem(tab, QPointF(badge->width() / 2, badge->height() / 2));
            // The badge's centre is compared in the button's coordinates. As y grows downward, the
            // upper half means a smaller y.
            EXPECT_GT(corner.x(), tab->width() / 2);
            EXPECT_LT(corner.y(), tab->height() / 2);
        }
        // Accessible is an attached property, so its name can only be resolved with the item's QML
        // context.
        EXPECT_EQ(QQmlProperty::read(tab, QStringLiteral("Accessible.name"), qmlContext(tab)).toString(), QString::fromUtf8(c.label));
    }
}

TEST_F(NavigationPaneScene, AClickOnTheBadgeReachesTheSourceControlButton)
{
    ASSERT_TRUE(start()) << scene.errors();
    workbenchSets(NavigationTab::tasks, true, 7);
    QQuickItem* badge = shown("varnel.navigation.tab.source_control.badge");
    ASSERT_TRUE(badge);
    // The click lands on the badge but must get through to the button beneath, then to the model's
    // callback and workbenchSets. A badge that kept the click for itself would leave the tab on
    // tasks.
    clickCentre(scene, badge);
    EXPECT_EQ(model.tab(), NavigationTab::sourceControl);
}

TEST_F(NavigationPaneScene, WithoutAWorkspaceShowsTheTabRowAndTheSourceControlPlaceholder)
{
    workspaceOpen = false;
    ASSERT_TRUE(start()) << scene.errors();
    workbenchSets(NavigationTab::sourceControl, false, 0);
    EXPECT_TRUE(shown("varnel.navigation.tabs"));
    EXPECT_TRUE(shown("varnel.navigation.source_control_tab"));
    EXPECT_TRUE(shown("varnel.navigation.source_control_placeholder"));
    EXPECT_FALSE(shown("sourceControlStandIn"));

    // The tab stays the same and only the workspace appears, so the panel has to replace the
    // placeholder and the row has to go.
    workbenchSets(NavigationTab::sourceControl, true, 0);
    EXPECT_FALSE(shown("varnel.navigation.tabs"));
    EXPECT_TRUE(shown("sourceControlStandIn"));
    EXPECT_FALSE(shown("varnel.navigation.source_control_placeholder"));
}

TEST_F(NavigationPaneScene, TheTasksTabShowsTheTabRowAndExploreHidesItAgain)
{
    ASSERT_TRUE(start()) << scene.errors();
    workbenchSets(NavigationTab::explore, true, 3);
    EXPECT_FALSE(shown("varnel.navigation.tabs"));
    EXPECT_TRUE(shown("explorerStandIn"));

    workbenchSets(NavigationTab::tasks, true, 3);
    EXPECT_TRUE(shown("varnel.navigation.tabs"));
    EXPECT_TRUE(shown("tasksStandIn"));
    EXPECT_FALSE(shown("explorerStandIn"));
    // The body starts under the tab row.
    EXPECT_GE(shown("tasksStandIn")->mapToScene({0, 0}).y(),
              shown("varnel.navigation.tabs")->mapToScene({0, shown("varnel.navigation.tabs")->height()}).y());

    // Invokes "pressed" by name instead of sending mouse events, so this step depends on the
    // button's handler and not on where the button lies.
    QMetaObject::invokeMethod(shown("varnel.navigation.tab.explore"), "pressed");
    scene.grab();
    EXPECT_EQ(model.tab(), NavigationTab::explore);
    EXPECT_FALSE(shown("varnel.navigation.tabs"));
    EXPECT_TRUE(shown("explorerStandIn"));
}

TEST_F(NavigationPaneScene, ScreenshotsOfTheCodeSidebarWithTheTabRowAndA99PlusBadge)
{
    ASSERT_TRUE(start()) << scene.errors();
    workbenchSets(NavigationTab::tasks, true, 150);
    EXPECT_TRUE(shown("headerStandIn"));
    EXPECT_EQ(shown("varnel.navigation.sidebar_edge")->width(), 1);
    // The loader stretches its content to its own size, so the actual width would not show what
    // the side bar asks for; the implicit width does.
    EXPECT_EQ(scene.item("varnel.navigation.sidebar_background")->parentItem()->implicitWidth(), 260);
    scene.saveScreenshots(QStringLiteral("search-app-navigation-pane"), animations);
    // Taken last so that warnings raised while the screenshots are made count as well.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

} // namespace
} // namespace varnel::search_app
