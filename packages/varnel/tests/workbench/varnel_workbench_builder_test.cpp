// The real workbench as the app builder makes it, offscreen: the app over a temporary git folder
// shows the workbench in the renewed main window, a file opened through the workbench's state saves,
// and the main window's calls reach the state.

#include "varnel/workbench/varnel_workbench_builder.h"

#include "varnel/app_state/varnel_ade_app.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "varnel/tests/workbench/built_workbench_fixture.h"
#include "varnel/tests/workbench/warning_log.h"
#include "varnel/workbench/varnel_workbench_state.h"

#include "editor/buffer/editor_document.h"
#include "settings_app/trust/confirm_workspace_trust.h"
#include "ui/icons/register_varnel_icons.h"
#include "search_app/tree_order/tree_order_store.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQmlComponent>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::runTask;
using workbench_testing::WarningLog;

// The set-up makes the git folder and an empty scene but not the app, so each test first writes or
// commits the files it wants the opening workbench to find and then calls build() itself.
class WorkbenchBuilderTest : public BuiltWorkbenchFixture {
protected:
    void SetUp() override
    {
        // The base is named outright, which bypasses virtual dispatch. The folder has to be a git
        // repository holding README.md before an app is built over it, and an invalid temporary
        // folder stops here, so no test body runs on it.
        VarnelAdeAppFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        git({QStringLiteral("init"), QStringLiteral("-q")});
        write(QStringLiteral("README.md"), "# shop\n");
        makeScene(QSize(1200, 720));
    }

    void build()
    {
        buildApp();
        settle();
    }
    // Walks from the item up to the scene's root, because an ancestor with zero opacity hides its
    // children while their own isVisible() stays true. An unknown key gives a null item: the loop
    // is skipped and the answer is false. Position, size and clipping are not looked at, so an
    // item scrolled out of view still counts as shown.
    bool shownOnScreen(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible() || up->opacity() == 0)
                return false;
        return item != nullptr;
    }

    vexa_kit::ManualAnimationDriver animations;
};

TEST_F(WorkbenchBuilderTest, TheAppOverAGitFolderShowsTheWorkbenchAndAnOpenedFileSaves)
{
    build();
    EXPECT_EQ(bench->root(), folder.path());
    EXPECT_TRUE(bench->mounted());
    // The main window finds the same workbench for its own calls, and mounts its host item.
    auto* actions = dynamic_cast<RenewedWorkbenchActions*>(appState->workbench());
    // The cast is asserted because the rest of the test calls through this pointer, and
    // dynamic_cast answers null when the app state holds another kind of workbench.
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->view(), scene->item(workbenchHostKey));
    EXPECT_EQ(appState->workbench()->dialogContext(), actions->view());
    EXPECT_TRUE(shownOnScreen(QStringLiteral("varnel.shell.workbench")));
    EXPECT_TRUE(shownOnScreen(QStringLiteral("varnel.top_bar")));

    // The services open asynchronously after the build, so the editor session is looked at only
    // once this task has ended.
    runTask(bench->servicesOpened());
    ASSERT_NE(bench->editorSession(), nullptr);
    ASSERT_TRUE(runTask(bench->editorSession()->openDocument(QStringLiteral("README.md"), QStringLiteral("README.md"))));
    const std::shared_ptr<editor::EditorDocument> document = bench->buffers()->find(QStringLiteral("README.md"));
    ASSERT_NE(document, nullptr);
    document->controller().setText(QStringLiteral("# shop\n\n가게\n"));
    // The edit is settled by hand, so the save does not depend on when the document would settle
    // by itself.
    document->settleNow();
    actions->showMode(VarnelShellMode::code, false);
    EXPECT_EQ(appState->workbench()->mode(), VarnelShellMode::code);
    // The save answers a variant, so the test names the alternative it expects; any other outcome
    // fails here even if the status text looked right.
    EXPECT_TRUE(std::holds_alternative<core::HumanWriteApplied>(runTask(bench->save(QStringLiteral("README.md")))));
    EXPECT_EQ(bench->saveStatus(), QStringLiteral("저장됨"));
    // Reading the file back as bytes also checks the encoding: the Korean line must arrive as
    // UTF-8, with its blank line and final newline kept.
    EXPECT_EQ(read(QStringLiteral("README.md")), QByteArray("# shop\n\n가게\n"));
    // A load error ends the wait as well, so a failing load does not use up the 15 seconds. This
    // test only needs the explorer to have finished loading before the screenshot.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return bench->treeLoaded() || bench->treeError(); }, 15s));
    settle();
    EXPECT_TRUE(shownOnScreen(QStringLiteral("varnel.shell.workbench")));
    scene->saveScreenshots(QStringLiteral("workbench_built_by_the_app"), animations);
}

TEST_F(WorkbenchBuilderTest, TheWorkbenchGetsTheAppStatesStoresAndLetsGoWhenTheAppDoes)
{
    build();
    EXPECT_EQ(bench->builderSessions(), appState->builderSessionStore());
    // The sidebar's fold reaches the app state.
    bench->setSidebarCollapsed(true);
    EXPECT_TRUE(appState->workbenchSidebarCollapsed());
    // The folder trust goes through the trust records of the preferences, asking only without one.
    EXPECT_FALSE(runTask(appState->workbench()->admitFolder(alpha, projects_app::ProjectSource::local)));
    EXPECT_EQ(question.asked, QStringList{alpha});
    trust(alpha);
    EXPECT_TRUE(runTask(appState->workbench()->admitFolder(alpha, projects_app::ProjectSource::local)));
    EXPECT_EQ(question.asked.size(), 1);

    // The main window's calls reach the state.
    auto* actions = dynamic_cast<RenewedWorkbenchActions*>(appState->workbench());
    ASSERT_NE(actions, nullptr);
    // The sidebar was folded above, so one toggle must unfold it, both in the workbench state and
    // in the app state that mirrors it.
    actions->_toggleSidebar();
    EXPECT_FALSE(bench->sidebarCollapsed());
    EXPECT_FALSE(appState->workbenchSidebarCollapsed());
    actions->showMode(VarnelShellMode::code, true);
    EXPECT_EQ(bench->mode(), VarnelShellMode::code);
    EXPECT_TRUE(bench->rightPanelShown());
    EXPECT_EQ(actions->gitBranch(), bench->gitBranch());
    int closes = 0;
    QStringList sections;
    QQuickItem* page = actions->_settingsPage([&closes] { ++closes; }, [&sections](QString id, QString) { sections << id; },
                                              scene->item(QStringLiteral("view")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("varnel.settings.page"));
    EXPECT_NE(page->findChild<QQuickItem*>(QStringLiteral("varnel.settings.section.account")), nullptr);
    // The test owns the page it was handed and deletes it while the app and the locals captured by
    // the two callbacks are still alive.
    delete page;

    // A QPointer turns null when its object is destroyed, so the host can still be asked about
    // after the app is gone; a raw pointer would dangle.
    QPointer<QQuickItem> host = dynamic_cast<RenewedWorkbenchActions*>(appState->workbench())->view();
    ASSERT_NE(host, nullptr);
    app.reset();
    // The host item need not be gone the moment reset() returns, so events are pumped until it is,
    // for at most 5 seconds.
    EXPECT_TRUE(varnel::testing::pumpUntil([&] { return host.isNull(); }, 5s));
}

TEST_F(WorkbenchBuilderTest, MakingAndLettingGoOfTheWorkbenchPrintsNoQmlErrors)
{
    QStringList printed;
    {
        // The log has to exist before the build and outlast the reset, because bindings can
        // complain both while items are made and while the objects they read are being destroyed.
        WarningLog log;
        build();
        runTask(bench->servicesOpened());
        settle();
        app.reset();
        // The condition is never true, so this pumps events for the full 50 ms and gives late
        // deletions time to print; its answer is of no interest.
        varnel::testing::pumpUntil([] { return false; }, 50ms);
        printed = WarningLog::lines();
    }
    // Only lines that mention a qrc:/ path count, which is where compiled-in QML reports its
    // errors. Other warnings do not fail the test.
    const QStringList qmlErrors = printed.filter(QStringLiteral("qrc:/"));
    EXPECT_TRUE(qmlErrors.isEmpty()) << qmlErrors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WorkbenchBuilderTest, TheExplorerKeepsItsFileOrderInTheAppsPreferences)
{
    // Written before the build, so that the first tree load already has a second file to move next
    // to README.md.
    write(QStringLiteral("b.txt"), "b\n");
    build();
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return (bench->treeLoaded() || bench->treeError()) && !bench->gitLoading(); }, 15s));
    ASSERT_NE(bench->treeOrder(), nullptr);
    // The streamed message is evaluated only when the expectation fails, which is when the
    // optional holds a notice; on the passing path the empty optional is not dereferenced.
    EXPECT_EQ(bench->explorerNotice(), std::nullopt) << bench->explorerNotice()->toStdString();

    // A file placed before another is remembered in the preferences the app was given.
    const ui::VarnelTreeNode root{.path = QString(), .kind = ui::VarnelNodeKind::directory};
    runTask(bench->placeTreeNode(ui::VarnelTreeNode{.path = QStringLiteral("b.txt"), .kind = ui::VarnelNodeKind::file},
                                 ui::VarnelTreePlacement{.anchor = {.path = QStringLiteral("README.md"), .kind = ui::VarnelNodeKind::file},
                                                         .folder = root,
                                                         .position = vexa_core::CoreTreeDropPosition::before}));
    // Placing a node leaves a notice on success too, so the check is that the notice is not an
    // error rather than that there is none.
    EXPECT_EQ(bench->explorerNoticeIsError(), false);
    EXPECT_TRUE(preferences.value(bench->treeOrder()->key()).has_value());
    EXPECT_TRUE(bench->treeOrder()->key().startsWith(QLatin1String(search_app::TreeOrderStore::keyPrefix)));
}

TEST_F(WorkbenchBuilderTest, FocusHandOffsWaitForTheFramesTheWindowIsDrawnIn)
{
    build();
    QQuickItem* window = scene->item(QStringLiteral("varnel.workbench"));
    ASSERT_NE(window, nullptr);
    // Compares the scheduler itself with the one the kit's services give for the workbench's own
    // window item, so one belonging to anything else would fail.
    EXPECT_EQ(bench->frameScheduler(), vexa_kit::VexaKitServices::of(window).frameScheduler());
}

// A person's first session, scripted against the app the builder made: open a file from the
// explorer, type, save, search the workspace and open the hit, open a terminal; one screenshot per
// step for a person to look at.
TEST_F(WorkbenchBuilderTest, AFirstSessionOpensTypesSavesSearchesAndOpensATerminal)
{
    write(QStringLiteral("lib/shop.txt"), "사과\n배\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    // Committing everything first leaves the tree without changes, so the single change counted
    // after the save can only be the edited README.md.
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("first")});
    build();
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return (bench->treeLoaded() || bench->treeError()) && !bench->gitLoading(); }, 15s));
    runTask(bench->servicesOpened());
    auto* actions = dynamic_cast<RenewedWorkbenchActions*>(appState->workbench());
    ASSERT_NE(actions, nullptr);
    actions->showMode(VarnelShellMode::code, false);
    settle();
    scene->saveScreenshots(QStringLiteral("first_session_1_code"), animations);

    runTask(bench->openTreeNodeInEditor(ui::VarnelTreeNode{.path = QStringLiteral("README.md"), .kind = ui::VarnelNodeKind::file}));
    const std::shared_ptr<editor::EditorDocument> document = bench->buffers()->find(QStringLiteral("README.md"));
    ASSERT_NE(document, nullptr);
    settle();
    scene->saveScreenshots(QStringLiteral("first_session_2_opened"), animations);

    document->controller().setText(QStringLiteral("# shop\n\n과일 가게\n"));
    document->settleNow();
    // Checked after settling and before saving: the top bar must already say that the text has
    // changed while the file on disk is still the old one.
    EXPECT_EQ(bench->topBarSaveState().text.value_or(QString()), QStringLiteral("변경됨"));
    settle();
    scene->saveScreenshots(QStringLiteral("first_session_3_typed"), animations);

    runTask(bench->saveActive());
    EXPECT_EQ(bench->saveStatus(), QStringLiteral("저장됨"));
    EXPECT_EQ(read(QStringLiteral("README.md")), QByteArray("# shop\n\n과일 가게\n"));
    // The status is refreshed explicitly so that the count does not depend on when the workbench
    // would notice the written file.
    runTask(bench->refreshGitStatus());
    EXPECT_EQ(bench->changeCount(), 1);
    settle();
    scene->saveScreenshots(QStringLiteral("first_session_4_saved"), animations);

    bench->showWorkspaceSearch();
    // This syllable occurs only in lib/shop.txt, on its second line, and not in the README text
    // saved above, so the first hit must lead to that file.
    bench->onFindChanged(QStringLiteral("배"));
    bench->onSearchEvent(search_app::SearchRequested{});
    // The bloc may not exist yet when the wait begins, so it is tested for before its state is
    // read.
    ASSERT_TRUE(varnel::testing::pumpUntil(
        [&] { return bench->searchBloc() && bench->searchBloc()->state().phase == search_app::SearchPhase::completed; }, 15s));
    ASSERT_FALSE(bench->searchBloc()->collector().hits().isEmpty());
    const workspace::SearchHit hit = bench->searchBloc()->collector().hits().first();
    EXPECT_TRUE(runTask(bench->openSearchHit(hit)));
    EXPECT_TRUE(bench->buffers()->openPathKeys().contains(QStringLiteral("lib/shop.txt")));
    settle();
    scene->saveScreenshots(QStringLiteral("first_session_5_search_hit"), animations);

    runTask(bench->openTerminal());
    // The session is waited for rather than expected at once, because the shell is a real process
    // that has to start.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return bench->runningSessionCount() == 1; }, 15s));
    EXPECT_EQ(actions->terminalEntries().size(), 1);
    bench->showBottomPane(terminal_app::BottomPaneTab::terminal);
    EXPECT_TRUE(bench->bottomPaneVisible());
    settle();
    scene->saveScreenshots(QStringLiteral("first_session_6_terminal"), animations);
}

} // namespace
} // namespace varnel::app::testing
