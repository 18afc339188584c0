// The code side bar's body over a real workbench on a temporary git repository: the explorer with
// its change badges and a notice, the search panel with hits in two files and the replace-all
// failure alert, and the source-control panel (read-only before the first tree load, the write panel
// with staged and unstaged changes after it), each saved as screenshots.

#include "varnel/tests/workbench/workbench_explorer_fixture.h"
#include "varnel/workbench/varnel_workbench_code_panel_model.h"

#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

namespace varnel::app::workbench_testing {
namespace {

using varnel::testing::runTask;

// The Loader stays inactive while panel is null, so the code panel is created only once it has a
// model and its bindings never read from null. This also lets the window be built ahead of the
// model.
const QString codePanelHost = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        anchors.fill: parent
        property VarnelWorkbenchCodePanelModel panel: null
        Loader {
            anchors.fill: parent
            active: host.panel !== null
            sourceComponent: Component {
                VarnelWorkbenchCodePanel { panel: host.panel }
            }
        }
    })");

// The fixture splits showing the panel into making the window, giving it a model and letting it
// settle. The models read the workbench directly, so a test may change the workbench before or
// after show() and needs settle() before it looks at items.
class WorkbenchCodePanelScene : public WorkbenchExplorerTest {
protected:
    // The window without a panel yet: the slow part of showing one, which a test that races a
    // real time limit does before it starts the clock.
    void makeScene()
    {
        scene = std::make_unique<vexa_kit::KitScene>(
            codePanelHost, QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.search_app"),
                                       QStringLiteral("varnel.source_control_app"), QStringLiteral("varnel.varnel")},
            QSize(300, 560));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    }
    void show()
    {
        if (!scene)
            makeScene();
        // A failed ASSERT inside makeScene() returns only from makeScene(), so the scene is
        // checked again before it is used.
        ASSERT_TRUE(scene->ok());
        panel = std::make_unique<VarnelWorkbenchCodePanelModel>(*bench);
        scene->item(QStringLiteral("host"))->setProperty("panel", QVariant::fromValue<QObject*>(panel.get()));
        settle();
    }
    void settle()
    {
        // Three rounds of events, a 50 ms step and a drawn frame, 150 ms of animation time in all,
        // because a change made in one round can cause further loading or layout in the next.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            scene->step(std::chrono::milliseconds(50));
            scene->grab();
        }
    }
    QQuickItem* visibleItem(const QString& key) const
    {
        // A missing item and a hidden one both answer null, so tests can check absence without
        // caring which of the two it is.
        QQuickItem* item = scene->item(key);
        return item && item->isVisible() ? item : nullptr;
    }

    vexa_kit::ManualAnimationDriver animations;
    // Declared before the scene on purpose to be kept: members are destroyed in reverse order, so
    // the QML items go first and their bindings do not outlive the model they read.
    std::unique_ptr<VarnelWorkbenchCodePanelModel> panel;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

TEST_F(WorkbenchCodePanelScene, TheExplorerShowsTheChangeBadgesAndTheNotice)
{
    initRepository();
    workspace.write(QStringLiteral("lib/deep.txt"), "changed\n");
    workspace.write(QStringLiteral("docs/guide.md"), "guide\n");
    openTree();
    show();
    // The row of lib/deep.txt, and with it the file's badge, exists only while its folder is
    // expanded.
    expand(QStringLiteral("lib"));
    runTask(bench->placeTreeNode(node(QStringLiteral("a.txt")),
                                 placement(node(QStringLiteral("docs"), ui::VarnelNodeKind::directory), rootNode(),
                                           vexa_core::CoreTreeDropPosition::before)));
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading(); }));
    // Moving the clock by 500 ms can set off another git refresh, so the wait is repeated before
    // the badges are read.
    advance(500);
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading(); }));
    settle();

    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.badge.lib/deep.txt")), nullptr);
    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.badge.lib")), nullptr);
    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.badge.docs")), nullptr);
    // The file was moved in the explorer's order, but its content is unchanged, so it has no
    // badge.
    EXPECT_EQ(visibleItem(QStringLiteral("varnel.workbench.badge.a.txt")), nullptr);
    QQuickItem* notice = visibleItem(QStringLiteral("varnel.explorer.notice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(bench->explorerNotice(), QStringLiteral("a.txt → 워크스페이스 순서 변경됨"));
    scene->saveScreenshots(QStringLiteral("workbench-code-panel-explorer"), animations);
}

TEST_F(WorkbenchCodePanelScene, TheSearchPanelShowsHitsInTwoFilesAndTheFailureAlert)
{
    initRepository();
    workspace.write(QStringLiteral("x.txt"), "foo one\nand foo again\n");
    workspace.write(QStringLiteral("lib/y.txt"), "foo two\n");
    openTree();
    // The search and the editor need the opened services, not just the loaded tree.
    opened();
    show();
    bench->setExplorerMode(search_app::ExplorerFindMode::content);
    bench->onFindChanged(QStringLiteral("foo"));
    bench->onSearchEvent(search_app::SearchRequested{});
    ASSERT_TRUE(pumpUntil([&] { return bench->searchBloc()->state().phase == search_app::SearchPhase::completed; }));
    // The panel's replace field is what replace-all puts in.
    settle();
    QQuickItem* searchView = visibleItem(QStringLiteral("varnel.workbench.search"));
    ASSERT_NE(searchView, nullptr);
    auto* replaceField = searchView->findChild<QQuickItem*>(QStringLiteral("varnel.search.replace_field"));
    ASSERT_NE(replaceField, nullptr);
    ASSERT_TRUE(replaceField->isVisible());
    // Emits the field's own signal, as typing would, so the path from the panel to the workbench's
    // replace text is tested as well; the next line would catch a signal that did not connect.
    QMetaObject::invokeMethod(replaceField, "changed", Q_ARG(QString, QStringLiteral("bar")));
    EXPECT_EQ(bench->replaceText(), QStringLiteral("bar"));
    // The editor holds lib/y.txt while another program changes it.
    openDocument(QStringLiteral("lib/y.txt"), "foo two\n");
    // The open document still holds the text it was opened with while the disk now differs, so
    // replacing in this file has to be reported as a failure and must not overwrite the other
    // program's change.
    workspace.write(QStringLiteral("lib/y.txt"), "foo changed elsewhere\n");
    runTask(bench->replaceAll());
    ASSERT_EQ(bench->replaceFailures().size(), 1);
    // The failure in one file does not hold back the others: both occurrences in x.txt are
    // replaced.
    EXPECT_EQ(workspace.read(QStringLiteral("x.txt")), "bar one\nand bar again\n");
    settle();

    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.search")), nullptr);
    QQuickItem* alert = visibleItem(QStringLiteral("varnel.search.replace_failure_alert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(panel->searchPanel()->replaceFailureText().startsWith(QStringLiteral("lib/y.txt — ")));
    // x.txt has two hits and lib/y.txt one, and each file adds a row of its own: 2 + 3 = 5. The
    // rows remain after the replacement.
    EXPECT_EQ(panel->results()->rowCount(), 5) << "two file rows and three hits";
    scene->saveScreenshots(QStringLiteral("workbench-code-panel-search"), animations);

    // Clearing from the list empties the find field.
    panel->clearSearch();
    EXPECT_EQ(panel->explorer()->findText(), QString());
}

TEST_F(WorkbenchCodePanelScene, TheSourceControlPanelShowsStagedAndUnstagedChangesWithItsMenu)
{
    initRepository();
    workspace.write(QStringLiteral("a.txt"), "staged change\n");
    workspace.write(QStringLiteral("lib/deep.txt"), "unstaged change\n");
    openTree();
    show();
    bench->selectCodePanelTab(search_app::NavigationTab::sourceControl);
    source_control_app::GitWorkspaceController* controller = bench->gitController();
    // The first snapshot must be there and no refresh running before staging, or the stage would
    // act on a status still being read.
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading() && controller->snapshot() && !controller->refreshing(); }));
    runTask(controller->stage(QStringLiteral("a.txt")));
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading() && !controller->refreshing(); }));
    settle();

    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.git_panel")), nullptr);
    EXPECT_NE(visibleItem(QStringLiteral("varnel.source_control.more")), nullptr);
    // One staged and one unstaged file count together, so the badge says 2 and not just the part
    // that is still unstaged.
    EXPECT_EQ(panel->navigation()->badgeText(), QStringLiteral("2"));
    const QVariantList menu = panel->sourceControlMenu();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].toMap().value(QStringLiteral("key")), QStringLiteral("varnel.source_control.open.explore"));
    EXPECT_EQ(menu[1].toMap().value(QStringLiteral("key")), QStringLiteral("varnel.source_control.open.tasks"));
    scene->saveScreenshots(QStringLiteral("workbench-code-panel-source-control"), animations);

    // The open-file action selects the file as the explorer does.
    opened();
    panel->sourceControl()->open(QStringLiteral("lib/deep.txt"));
    // The selection changes at once, whereas the document is loaded asynchronously and has to be
    // waited for below.
    EXPECT_EQ(bench->selectedPath(), QStringLiteral("lib/deep.txt"));
    ASSERT_TRUE(pumpUntil([&] { return bench->buffers()->find(QStringLiteral("lib/deep.txt")) != nullptr; }));
    panel->selectTab(QStringLiteral("explore"));
    EXPECT_EQ(bench->navigationTab(), search_app::NavigationTab::explore);
}

TEST_F(WorkbenchCodePanelScene, BeforeTheFirstTreeLoadTheReadOnlyPanelHasNoRefreshAction)
{
    initRepository();
    // The held probe is bounded by a real time limit of the ignore rules (5 s), after which the tree
    // loads without them: everything slow happens before the probe starts.
    makeScene();
    // Completing this releases the probe. It is set before the tree is opened, since the load
    // starts the probe itself.
    Completer<> hold;
    registryLauncher->holdNextProbe = hold;
    openTree(false);
    // One counted probe means that the load has reached the held point, so the panel is shown
    // while the tree is certainly not loaded yet.
    ASSERT_TRUE(pumpUntil([&] { return registryLauncher->probes == 1; }));
    show();
    bench->selectCodePanelTab(search_app::NavigationTab::sourceControl);
    settle();
    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.source_control")), nullptr);
    EXPECT_EQ(visibleItem(QStringLiteral("varnel.workbench.git_panel")), nullptr);
    // Without a loaded tree the panel must offer neither a refresh nor a search.
    EXPECT_FALSE(panel->sourceControl()->canRefresh());
    EXPECT_FALSE(panel->hasSearch());
    hold.complete();
    ASSERT_TRUE(pumpUntil([&] { return bench->treeLoaded() && !bench->gitLoading(); }));
    settle();
    // The same panel swaps to the write version by itself once the tree has loaded; show() is not
    // called again.
    EXPECT_NE(visibleItem(QStringLiteral("varnel.workbench.git_panel")), nullptr);
    EXPECT_TRUE(panel->hasSearch());
}

} // namespace
} // namespace varnel::app::workbench_testing
