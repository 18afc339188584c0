/*
 * Drives a workbench through its search and source-control calls and checks the search state, the
 * open buffers, the git state and the files left on disk. Search tests write files, open the tree
 * and then call search(), which returns once the run has completed, so the collector can be read
 * straight after it. Source-control tests start from a repository whose tree is already loaded and
 * count status reads by the launcher's counter or by changes of the loading flags. The search
 * state and the git controller belong to one tree load: retryTreeLoad() replaces both, so tests
 * that reload hold the old object in a QPointer.
 */
#include "varnel/tests/workbench/workbench_explorer_fixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>

namespace varnel::app::workbench_testing {
namespace {

using varnel::testing::runTask;

class WorkbenchSearchTest : public WorkbenchExplorerTest {
protected:
    // Searches the workspace for `query` in content mode and waits for the run's end.
    void search(const QString& query)
    {
        // The request event carries neither mode nor query, so both have to be on the bench before
        // it is sent.
        bench->setExplorerMode(search_app::ExplorerFindMode::content);
        bench->onFindChanged(query);
        bench->onSearchEvent(search_app::SearchRequested{});
        // A failed ASSERT returns from this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(pumpUntil([&] { return bench->searchBloc()->state().phase == search_app::SearchPhase::completed; }));
    }
};

TEST_F(WorkbenchSearchTest, BeforeTheFirstTreeLoadThereIsNoSearchState)
{
    initRepository();
    Completer<> hold;
    // Has to be set before the tree opens, because the load starts the probe. Holding it keeps the
    // load unfinished while the bench is inspected.
    registryLauncher->holdNextProbe = hold;
    openTree(false);
    // Waiting for the probe shows that the load is really under way, so the null below is seen
    // during a load and not before one began.
    ASSERT_TRUE(pumpUntil([&] { return registryLauncher->probes == 1; }));
    EXPECT_EQ(bench->searchBloc(), nullptr);
    // The find field's text still reaches the search once it exists.
    bench->onFindChanged(QStringLiteral("deep"));
    hold.complete();
    ASSERT_TRUE(pumpUntil([&] { return bench->treeLoaded(); }));
    ASSERT_NE(bench->searchBloc(), nullptr);
    EXPECT_EQ(bench->searchBloc()->state().query, QStringLiteral("deep"));
}

TEST_F(WorkbenchSearchTest, ANewTreeLoadReplacesTheSearchState)
{
    workspace.write(QStringLiteral("x.txt"), "foo\n");
    openTree();
    search(QStringLiteral("foo"));
    // A QPointer turns null when its object is destroyed. A raw pointer could not show that, and a
    // new object might even get the same address.
    const QPointer<search_app::SearchBloc> first = bench->searchBloc();
    bench->retryTreeLoad();
    // The old one is closed and let go.
    ASSERT_TRUE(pumpUntil([&] { return first.isNull() && bench->searchBloc() != nullptr; }));
    // The query carries over to the new state but the hits do not: "foo" is there again with an
    // empty collector until another search runs.
    EXPECT_EQ(bench->searchBloc()->state().query, QStringLiteral("foo"));
    EXPECT_TRUE(bench->searchBloc()->collector().isEmpty());
}

TEST_F(WorkbenchSearchTest, ClearingFromTheResultsEmptiesTheFindField)
{
    workspace.write(QStringLiteral("x.txt"), "foo\n");
    openTree();
    search(QStringLiteral("foo"));
    ASSERT_FALSE(bench->searchBloc()->collector().isEmpty());
    bench->onSearchEvent(search_app::SearchCleared{});
    // The find text and the file index are cleared within the event call, while the collector is
    // emptied later through the event loop, hence the pump further down.
    EXPECT_EQ(bench->findText(), QString());
    EXPECT_EQ(bench->fileIndex(), std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return bench->searchBloc()->collector().isEmpty(); }));
    EXPECT_EQ(bench->searchBloc()->state().query, QString());
}

TEST_F(WorkbenchSearchTest, AHitExistsOnlyWhileItsFileIsUnderTheRoot)
{
    workspace.write(QStringLiteral("x.txt"), "foo\n");
    workspace.write(QStringLiteral("dir/y.txt"), "foo\n");
    openTree();
    search(QStringLiteral("foo"));
    // Removed after the search, so x.txt is still among the hits found. The expected false has to
    // come from the disk, not from the results.
    QFile::remove(workspace.path(QStringLiteral("x.txt")));
    // A deleted file, a present file, a directory, which is no hit although it exists, and a
    // relative path that climbs out of the root to a file elsewhere.
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("x.txt"), false},
        {QStringLiteral("dir/y.txt"), true},
        {QStringLiteral("dir"), false},
        {QDir(workspace.root()).relativeFilePath(outside("elsewhere.txt", "foo\n").path), false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(runTask(bench->searchHitExists(path)), exists) << path.toStdString();
}

TEST_F(WorkbenchSearchTest, OpeningAHitRevealsItInTheEditor)
{
    workspace.write(QStringLiteral("dir/y.txt"), "one\ntwo foo\n");
    openTree();
    // Opening a hit needs the buffers, so this test also waits for the services; the tests above
    // that only search do without.
    opened();
    search(QStringLiteral("foo"));
    const workspace::SearchHit hit = bench->searchBloc()->collector().hits().first();
    // Lines count from 1: in "one\ntwo foo\n" the match is on the second line.
    EXPECT_EQ(hit.line, 2);
    EXPECT_TRUE(runTask(bench->openSearchHit(hit)));
    // The key is the path relative to the root, and the equality also shows that no other document
    // was opened.
    EXPECT_EQ(bench->buffers()->openPathKeys(), QList<QString>{QStringLiteral("dir/y.txt")});
}

TEST_F(WorkbenchSearchTest, AReplaceAllWhoseFilesAllSaveShowsNoFailures)
{
    workspace.write(QStringLiteral("x.txt"), "foo one\n");
    // The capital F checks that the search ignores case and that the replacement goes in as typed:
    // "Foo two foo" becomes "bar two bar".
    workspace.write(QStringLiteral("dir/y.txt"), "Foo two foo\n");
    openTree();
    opened();
    search(QStringLiteral("foo"));
    bench->setReplaceText(QStringLiteral("bar"));
    runTask(bench->replaceAll());
    EXPECT_TRUE(bench->replaceFailures().isEmpty());
    EXPECT_EQ(workspace.read(QStringLiteral("x.txt")), "bar one\n");
    EXPECT_EQ(workspace.read(QStringLiteral("dir/y.txt")), "bar two bar\n");
}

TEST_F(WorkbenchSearchTest, ARefusedSaveIsListedWithItsPathAndTheWritersReason)
{
    workspace.write(QStringLiteral("x.txt"), "foo one\n");
    workspace.write(QStringLiteral("y.txt"), "foo two\n");
    openTree();
    opened();
    search(QStringLiteral("foo"));
    // The editor holds y.txt; another program changes it behind the editor.
    openDocument(QStringLiteral("y.txt"), "foo two\n");
    // Written after the document was opened, so the disk no longer matches what the editor holds
    // and the save is refused. The new text still contains foo, so a replacement made on disk
    // regardless would show in the last read.
    workspace.write(QStringLiteral("y.txt"), "foo changed elsewhere\n");
    bench->setReplaceText(QStringLiteral("bar"));
    runTask(bench->replaceAll());

    ASSERT_EQ(bench->replaceFailures().size(), 1);
    EXPECT_EQ(bench->replaceFailures().first().path, QStringLiteral("y.txt"));
    // Nothing has changed since the refusal, so saving again fails in the same way and yields the
    // writer's message to compare with, without spelling it out here.
    const core::HumanWriteResult again = runTask(bench->save(QStringLiteral("y.txt")));
    ASSERT_TRUE(std::holds_alternative<core::HumanWriteFailed>(again));
    EXPECT_EQ(bench->replaceFailures().first().reason, std::get<core::HumanWriteFailed>(again).message);
    // One refused file does not hold up the others: x.txt is replaced, and y.txt keeps the other
    // program's text.
    EXPECT_EQ(workspace.read(QStringLiteral("x.txt")), "bar one\n");
    EXPECT_EQ(workspace.read(QStringLiteral("y.txt")), "foo changed elsewhere\n");

    bench->dismissReplaceFailures();
    EXPECT_TRUE(bench->replaceFailures().isEmpty());
}

class WorkbenchSourceControlTest : public WorkbenchExplorerTest {
protected:
    void SetUp() override
    {
        // The repository must exist before the tree opens, since the tree load is what makes the
        // git objects.
        initRepository();
        openTree();
        opened();
    }
};

TEST_F(WorkbenchSourceControlTest, TheTreeLoadMakesTheGitObjectsAndReadsTheStatus)
{
    ASSERT_NE(bench->gitController(), nullptr);
    ASSERT_TRUE(bench->gitStatus().has_value());
    EXPECT_EQ(bench->changeCount(), 0);
    EXPECT_EQ(bench->gitBranch(), QStringLiteral("main"));
    // Neither file is staged, and both count towards the 2 expected after the reload.
    workspace.write(QStringLiteral("a.txt"), "changed\n");
    workspace.write(QStringLiteral("new.txt"), "new\n");
    // A new tree load disposes the old controller and makes a new one.
    const QPointer<source_control_app::GitWorkspaceController> old = bench->gitController();
    bench->retryTreeLoad();
    ASSERT_TRUE(pumpUntil([&] { return old.isNull() && bench->gitController() && bench->changeCount() == 2 && !bench->gitLoading(); }));
}

TEST_F(WorkbenchSourceControlTest, SelectingTheSourceControlTabReadsAtOnceAndCancelsTheScheduledRead)
{
    // The tree load has already read the status, so the test compares with this count and not with
    // zero.
    const int before = registryLauncher->statusReads;
    bench->scheduleGitStatusRefresh();
    bench->selectCodePanelTab(search_app::NavigationTab::sourceControl);
    EXPECT_EQ(bench->navigationTab(), search_app::NavigationTab::sourceControl);
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading() && registryLauncher->statusReads > before; }));
    // The panel's own read went with it; the scheduled one never runs.
    const int afterSelect = registryLauncher->statusReads;
    // Time moves on so that the scheduled read would fall due if it still stood. The predicate
    // that stays false then keeps the event loop turning for 100 ms, long enough for a late read
    // to be counted.
    advance(1000);
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(registryLauncher->statusReads, afterSelect);

    // Another tab reads nothing.
    bench->selectCodePanelTab(search_app::NavigationTab::explore);
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(registryLauncher->statusReads, afterSelect);
}

TEST_F(WorkbenchSourceControlTest, ACommitReReadsTheStatusOnceWithoutRefreshingThePanelTwice)
{
    bench->selectCodePanelTab(search_app::NavigationTab::sourceControl);
    source_control_app::GitWorkspaceController* controller = bench->gitController();
    // Both readers must be quiet and the first snapshot present, or the end of this first read
    // would mix with what is counted later.
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading() && !controller->refreshing() && controller->snapshot(); }));
    workspace.write(QStringLiteral("a.txt"), "changed\n");
    runTask(controller->stage(QStringLiteral("a.txt")));
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading() && !controller->refreshing(); }));

    int statusReads = 0;
    int panelRefreshes = 0;
    // Starting from the current values, the handlers count only changes from false to true.
    // Signals seen as true, true, false add one, however often changed is emitted during a read.
    bool loading = bench->gitLoading();
    bool refreshing = controller->refreshing();
    QObject::connect(bench.get(), &VarnelWorkbenchState::changed, [&] {
        if (bench->gitLoading() && !loading)
            ++statusReads;
        loading = bench->gitLoading();
    });
    QObject::connect(controller, &source_control_app::GitWorkspaceController::changed, [&] {
        if (controller->refreshing() && !refreshing)
            ++panelRefreshes;
        refreshing = controller->refreshing();
    });
    EXPECT_TRUE(runTask(controller->commit(QStringLiteral("change a"))));
    ASSERT_TRUE(pumpUntil([&] { return !bench->gitLoading() && !controller->refreshing(); }));
    EXPECT_EQ(statusReads, 1);
    EXPECT_EQ(panelRefreshes, 1);
    EXPECT_EQ(bench->changeCount(), 0);
}

TEST_F(WorkbenchSourceControlTest, TheWriteFlagFollowsTheControllersWrite)
{
    source_control_app::GitWorkspaceController* controller = bench->gitController();
    workspace.write(QStringLiteral("a.txt"), "changed\n");
    // The controller learns of the edit here, before it is asked to stage the file.
    runTask(controller->refresh());
    bool sawWriting = false;
    QObject::connect(controller, &source_control_app::GitWorkspaceController::changed, [&] {
        // The flag is up only while the write runs and is down again when runTask returns, so it
        // is sampled at each signal and remembered.
        sawWriting = sawWriting || bench->gitWriteRunning();
    });
    runTask(controller->stage(QStringLiteral("a.txt")));
    EXPECT_TRUE(sawWriting);
    EXPECT_FALSE(bench->gitWriteRunning());
}

// Uses no fixture: default inputs name no root, so start() loads no tree. The counts must answer 0
// although there is no controller or buffer to ask.
TEST(WorkbenchSourceControlWithoutRoot, BeforeAnyTreeLoadThereIsNoControllerNorStatusService)
{
    VarnelWorkbenchStateInputs inputs;
    VarnelWorkbenchState bench(std::move(inputs));
    bench.start();
    EXPECT_EQ(bench.gitController(), nullptr);
    EXPECT_EQ(bench.searchBloc(), nullptr);
    EXPECT_EQ(bench.changeCount(), 0);
    EXPECT_EQ(bench.unsavedCount(), 0);
}

} // namespace
} // namespace varnel::app::workbench_testing
