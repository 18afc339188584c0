// The explorer in a scene over a real scanner of a temporary folder: header actions that show and
// take the pointer only while the header is hovered, Enter in the name field, the content mode's
// search view, the state without a workspace, and screenshots of the tree and of the name matches.

#include "search_app/explorer/explorer_view_model.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "ui/file_tree/varnel_file_tree_state.h"
#include "ui/file_tree/varnel_tree_outline.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "workspace/scan/workspace_scanner.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

const QString explorerHost = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        property QtObject model: null
        anchors.fill: parent
        Loader {
            objectName: "explorerLoader"
            anchors.fill: parent
            active: host.model !== null
            sourceComponent: VarnelExplorerView {
                model: host.model
                searchView: Rectangle { objectName: "searchViewStandIn"; color: "transparent" }
                contentQueryField: Item { objectName: "contentQueryStandIn"; implicitHeight: 30 }
            }
        }
    })");

class ExplorerScene : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        workspace.write("lib/main.txt", "x");
        workspace.write("lib/util/a.txt", "a");
        workspace.write("src/domain.txt", "d");
        workspace.write("README.md", "r");
        scanner = std::make_unique<workspace::WorkspaceScanner>(workspace.root());
        model.setCallbacks({
            .switchMode = [this](ExplorerFindMode mode) { model.setMode(mode); },
            .selectNode = [this](ui::VarnelTreeNode node) { opened.append(node.path); },
            .openFolder = [] {},
            .collapseAll = [] {},
            .refresh = [this] { ++refreshes; },
            .pickFiles = [] {},
        });
        model.setWorkspaceDirectory(workspace.root());
    }

    bool start()
    {
        if (!scene.ok())
            return false;
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.item("host")->setProperty("model", QVariant::fromValue<QObject*>(&model));
        scene.grab();
        return true;
    }

    // The tree over the scanner, as the workbench configures it.
    void showTree()
    {
        auto* view = scene.item("explorerLoader")->property("item").value<QQuickItem*>();
        ASSERT_TRUE(view);
        auto* fileTree = view->property("fileTree").value<QQuickItem*>();
        ASSERT_TRUE(fileTree);
        auto* behaviour = qobject_cast<ui::VarnelFileTreeState*>(fileTree->property("behaviour").value<QObject*>());
        ASSERT_TRUE(behaviour);
        ui::VarnelFileTreeCallbacks callbacks;
        callbacks.loadChildren = [this](QString path) -> QCoro::Task<QList<ui::VarnelTreeNode>> {
            co_return treeNodesOf(path, co_await scanner->children(path));
        };
        behaviour->setCallbacks(callbacks);
        behaviour->setOutline(std::make_shared<ui::VarnelTreeOutline>(
            treeNodesOf("", varnel::testing::runTask(scanner->children("")))));
        model.setTreeReady(true);
        scene.grab();
    }

    static QQuickItem* shown(QQuickItem* item, const QString& key)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == key)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = shown(child, key))
                return found;
        }
        return nullptr;
    }
    QQuickItem* shown(const QString& key) { return shown(scene.item("host"), key); }

    void moveTo(QPointF point)
    {
        QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &move);
        scene.grab();
    }
    std::unique_ptr<workspace::WorkspaceScanner> scanner;
    ExplorerViewModel model;
    QStringList opened;
    int refreshes = 0;
    vexa_kit::KitScene scene{explorerHost, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.search_app")}, {320, 480}};
};

TEST_F(ExplorerScene, HeaderActionsShowAndTakeClicksOnlyWhileHovered)
{
    ASSERT_TRUE(start()) << scene.errors();
    QQuickItem* refresh = scene.item("varnel.explorer.refresh_button");
    ASSERT_TRUE(refresh);
    const QPointF spot = refresh->mapToScene(QPointF(refresh->width() / 2, refresh->height() / 2));
    moveTo(QPointF(5, 300));
    EXPECT_FALSE(shown("varnel.explorer.refresh_button"));
    // Qt Quick delivers no pointer event to a hidden item, so a click there reaches what is under it.
    EXPECT_FALSE(refresh->isVisible());

    moveTo(spot);
    EXPECT_TRUE(shown("varnel.explorer.refresh_button"));
    EXPECT_TRUE(shown("varnel.explorer.more_button"));
    QMetaObject::invokeMethod(refresh, "pressed");
    EXPECT_EQ(refreshes, 1);
    moveTo(QPointF(5, 300));
    EXPECT_FALSE(shown("varnel.explorer.refresh_button"));
}

TEST_F(ExplorerScene, EnterInTheNameFieldOpensTheFirstMatchOnly)
{
    ASSERT_TRUE(start()) << scene.errors();
    model.setFileIndex(QStringList{"src/domain.txt", "lib/main.txt", "README.md"});
    QQuickItem* field = scene.item("varnel.explorer.find_field");
    ASSERT_TRUE(field);
    model.setFindText("zzz");
    scene.grab();
    EXPECT_TRUE(shown("varnel.explorer.name_empty_state"));
    QMetaObject::invokeMethod(field, "submitted", Q_ARG(QString, "zzz"));
    EXPECT_TRUE(opened.isEmpty());

    model.setFindText("main");
    scene.grab();
    EXPECT_TRUE(shown("varnel.explorer.name_result.lib/main.txt"));
    QMetaObject::invokeMethod(field, "submitted", Q_ARG(QString, "main"));
    EXPECT_EQ(opened, QStringList{"lib/main.txt"});
}

TEST_F(ExplorerScene, ContentModeShowsTheSearchViewUnderTheContentQueryField)
{
    ASSERT_TRUE(start()) << scene.errors();
    model.setMode(ExplorerFindMode::content);
    scene.grab();
    ASSERT_TRUE(shown("contentQueryStandIn"));
    ASSERT_TRUE(shown("searchViewStandIn"));
    EXPECT_FALSE(shown("varnel.explorer.find_field"));
    EXPECT_GE(shown("searchViewStandIn")->mapToScene({0, 0}).y(),
              shown("contentQueryStandIn")->mapToScene({0, shown("contentQueryStandIn")->height()}).y());
}

TEST_F(ExplorerScene, WithoutAWorkspaceOffersToOpenAFolder)
{
    model.setWorkspaceDirectory(std::nullopt);
    ASSERT_TRUE(start()) << scene.errors();
    ASSERT_TRUE(shown("varnel.explorer.empty_state"));
    EXPECT_TRUE(shown("varnel.explorer.open_folder_button"));
    EXPECT_FALSE(shown("varnel.explorer.find_button"));
}

TEST_F(ExplorerScene, ScreenshotsOfTheTreeWithANoticeAndOfTheNameMatchesNote)
{
    ASSERT_TRUE(start()) << scene.errors();
    model.setNotice(QStringLiteral("순서를 저장하지 못했습니다"), true);
    model.setIgnoreFallback(true);
    showTree();
    scene.saveScreenshots(QStringLiteral("search-app-explorer-tree"));

    QStringList paths;
    for (int i = 0; i < 250; ++i)
        paths.append(QStringLiteral("lib/part%1/main%2.txt").arg(i / 10).arg(i));
    model.setNotice(std::nullopt, false);
    model.setIgnoreFallback(false);
    model.setFileIndex(paths);
    model.setFindText("main");
    scene.grab();
    EXPECT_TRUE(shown("varnel.explorer.name_results"));
    scene.saveScreenshots(QStringLiteral("search-app-explorer-name-results"));
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

} // namespace
} // namespace varnel::search_app
