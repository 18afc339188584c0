/*
 * Tests how the workbench moves between its panels, the explorer's find field and the editor, and
 * when it asks for the keyboard focus. Focus requests wait for the next frame, and the fixture
 * drives frames by hand: a test acts, checks that nothing was focused yet, calls frame() and reads
 * what was recorded. The signals and callbacks append to lists that are compared as a whole, so a
 * repeated or surplus report fails too. Several tests change something between an open and its
 * frame, to show that a waiting focus request is checked again before it is carried out.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "editor_app/layout/editor_tab_id.h"
#include "vexa_kit/testing/manual_frame_source.h"

namespace varnel::app::workbench_testing {
namespace {

using search_app::ExplorerFindMode;
using search_app::NavigationTab;
using varnel::testing::runTask;

class WorkbenchNavigationTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        open([this](VarnelWorkbenchStateInputs& made) {
            // Starting in chat mode makes a later code mode proof that the action switched it.
            made.initialMode = VarnelShellMode::chat;
            made.sidebarCollapsedChanged = [this](bool collapsed) { sidebarHeard.append(collapsed); };
        });
        // Set before any test acts, so that deferred work waits for frame() instead of a real
        // frame.
        bench->setFrameScheduler(&scheduler);
        QObject::connect(bench.get(), &VarnelWorkbenchState::focusRequested, bench.get(),
                         [this](WorkbenchFocusTarget target) { focused.append(target); });
        // Each emission of changed() counts as one rebuild of the view.
        QObject::connect(bench.get(), &VarnelWorkbenchState::changed, bench.get(), [this] { ++rebuilds; });
    }
    void frame() { frames.tick(); }
    editor_app::EditorTabId fileTab(const QString& key) const { return editor_app::EditorFileTabId{key}; }
    std::optional<editor_app::EditorTabId> activeTab() const { return bench->editorSession()->state().activeTab(); }

    vexa_kit::ManualFrameSource frames;
    // Takes the address of frames, which is why frames is declared first.
    vexa_kit::FrameScheduler scheduler{&frames};
    QList<bool> sidebarHeard;
    QList<WorkbenchFocusTarget> focused;
    int rebuilds = 0;
};

TEST_F(WorkbenchNavigationTest, ShowingTheCodePanelIsOneRebuildThatExpandsTheSidebarAndTellsTheAppState)
{
    bench->setSidebarCollapsed(true);
    // Collapsing the sidebar was itself reported, so both records are emptied before the call
    // under test.
    sidebarHeard.clear();
    rebuilds = 0;

    bench->showCodePanel(NavigationTab::sourceControl, ExplorerFindMode::content);

    // The sidebar, mode, tab and find mode may all change in this one call, yet listeners must
    // hear of it once.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(sidebarHeard, QList<bool>{false});
    EXPECT_FALSE(bench->sidebarCollapsed());
    EXPECT_FALSE(bench->showsPreview());
    EXPECT_EQ(bench->mode(), VarnelShellMode::code);
    EXPECT_EQ(bench->navigationTab(), NavigationTab::sourceControl);
    EXPECT_EQ(bench->explorerFindMode(), ExplorerFindMode::content);

    // No mode given keeps the find mode; an already expanded sidebar is not reported again.
    bench->showCodePanel(NavigationTab::explore);
    EXPECT_EQ(bench->explorerFindMode(), ExplorerFindMode::content);
    EXPECT_EQ(bench->navigationTab(), NavigationTab::explore);
    // Still the single entry of the first call, as the list was not cleared in between.
    EXPECT_EQ(sidebarHeard, QList<bool>{false});
}

TEST_F(WorkbenchNavigationTest, TogglingTheSidebarTellsTheAppStateEachTime)
{
    bench->toggleSidebar();
    EXPECT_TRUE(bench->sidebarCollapsed());
    bench->toggleSidebar();
    EXPECT_FALSE(bench->sidebarCollapsed());
    EXPECT_EQ(sidebarHeard, (QList<bool>{true, false}));
}

TEST_F(WorkbenchNavigationTest, TheExplorerFindActionsFocusTheirTargetOnlyAfterTheNextFrame)
{
    struct Case {
        const char* name;
        std::function<void(VarnelWorkbenchState&)> action;
        bool navigationAttached;
        ExplorerFindMode mode;
        WorkbenchFocusTarget target;
    };
    // focusExplorer() prefers the navigation node and falls back to the find field when none is
    // attached. showWorkspaceSearch() goes to the find field even with a node attached.
    const QList<Case> cases{
        {"focusExplorer, no navigation node", [](VarnelWorkbenchState& b) { b.focusExplorer(); }, false,
         ExplorerFindMode::name, WorkbenchFocusTarget::explorerFindField},
        {"focusExplorer, navigation node attached", [](VarnelWorkbenchState& b) { b.focusExplorer(); }, true,
         ExplorerFindMode::name, WorkbenchFocusTarget::navigation},
        {"showWorkspaceSearch", [](VarnelWorkbenchState& b) { b.showWorkspaceSearch(); }, true,
         ExplorerFindMode::content, WorkbenchFocusTarget::explorerFindField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focused.clear();
        // Begins in the opposite find mode and on another tab, so an action that does nothing
        // cannot pass.
        bench->setExplorerFindMode(c.mode == ExplorerFindMode::name ? ExplorerFindMode::content : ExplorerFindMode::name);
        bench->setNavigationTab(NavigationTab::sourceControl);
        bench->setNavigationFocusAttached(c.navigationAttached);
        QList<ExplorerFindMode> asked;
        const QMetaObject::Connection listening = QObject::connect(
            bench.get(), &VarnelWorkbenchState::explorerFindRequested, bench.get(),
            [&asked](ExplorerFindMode mode) { asked.append(mode); });

        c.action(*bench);

        EXPECT_EQ(bench->navigationTab(), NavigationTab::explore);
        EXPECT_EQ(bench->explorerFindMode(), c.mode);
        EXPECT_EQ(asked, QList<ExplorerFindMode>{c.mode});
        // The listener refers to this row's own list, so it has to be disconnected before the row
        // ends and the list is gone.
        QObject::disconnect(listening);
        // The find request goes out at once, but the focus has to wait for the frame.
        EXPECT_TRUE(focused.isEmpty());
        frame();
        EXPECT_EQ(focused, QList<WorkbenchFocusTarget>{c.target});
    }
}

TEST_F(WorkbenchNavigationTest, TwoOpensBeforeTheFrameOpenBothButOnlyTheSecondTakesTheFocus)
{
    workspace.write(QStringLiteral("lib/a.dart"), "a\n");
    workspace.write(QStringLiteral("lib/b.dart"), "b\n1\n2\n");
    // Two different files, and one file twice: there only the open's number tells the first apart.
    const QList<std::pair<QString, QString>> cases{{QStringLiteral("lib/a.dart"), QStringLiteral("lib/b.dart")},
                                                   {QStringLiteral("lib/b.dart"), QStringLiteral("lib/b.dart")}};
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(qPrintable(first + QStringLiteral(" then ") + second));
        focused.clear();
        bench->setNavigationTab(NavigationTab::sourceControl);

        // The first open still answers true: its tab does open, and what it loses is the focus.
        EXPECT_TRUE(runTask(bench->openAtLocation(first, 1, 1)));
        EXPECT_TRUE(runTask(bench->openAtLocation(second, 3, 2)));

        EXPECT_EQ(bench->navigationTab(), NavigationTab::explore);
        EXPECT_EQ(bench->mode(), VarnelShellMode::code);
        EXPECT_TRUE(bench->editorSession()->state().layout().activeGroup().holds(fileTab(first)));
        EXPECT_EQ(activeTab(), fileTab(second));
        EXPECT_EQ(bench->buffers()->find(second)->revealedLine(), 2);
        EXPECT_TRUE(focused.isEmpty());
        frame();
        // Both opens left a request waiting for this frame. The first finds that a newer open has
        // taken over and drops out, which leaves one entry and not two.
        EXPECT_EQ(focused, QList<WorkbenchFocusTarget>{WorkbenchFocusTarget::editorBody});
    }
}

TEST_F(WorkbenchNavigationTest, AnOpenThatStopsBeingCurrentBeforeTheFrameFocusesNothing)
{
    workspace.write(QStringLiteral("a.txt"), "a\n");
    bool current = true;
    EXPECT_TRUE(runTask(bench->openAtLocation(QStringLiteral("a.txt"), 1, 1, [&] { return current; })));
    // The open has already succeeded. The callback is asked again when the frame comes, and its
    // new answer cancels the focus.
    current = false;
    frame();
    EXPECT_TRUE(focused.isEmpty());
}

TEST_F(WorkbenchNavigationTest, AnOpenWhoseFileIsNoLongerTheActiveTabFocusesNothing)
{
    workspace.write(QStringLiteral("a.txt"), "a\n");
    openDocument(QStringLiteral("b.txt"), "b\n");
    EXPECT_TRUE(runTask(bench->openAtLocation(QStringLiteral("a.txt"), 1, 1)));
    // Something else than a location open moves the active tab back before the frame.
    bench->editorSession()->add(editor_app::ActivateTabRequested{fileTab(QStringLiteral("b.txt")), std::nullopt});
    ASSERT_EQ(activeTab(), fileTab(QStringLiteral("b.txt")));
    frame();
    EXPECT_TRUE(focused.isEmpty());
}

TEST_F(WorkbenchNavigationTest, AnOpenAlreadyStaleAnswersFalseAndAMissingFileOpensNothing)
{
    workspace.write(QStringLiteral("a.txt"), "a\n");
    // The file exists, so the false answer comes from the callback alone. The next call is the
    // reverse case, with no callback but no file.
    EXPECT_FALSE(runTask(bench->openAtLocation(QStringLiteral("a.txt"), 1, 1, [] { return false; })));
    EXPECT_FALSE(runTask(bench->openAtLocation(QStringLiteral("missing.txt"), 1, 1)));
    frame();
    EXPECT_TRUE(focused.isEmpty());
}

TEST_F(WorkbenchNavigationTest, AProblemOpensItsFileAtItsPosition)
{
    workspace.write(QStringLiteral("lib/main.dart"), "void main() {\n  x;\n}\n");
    auto entry = std::make_shared<ui::VarnelProblemEntry>();
    entry->path = QStringLiteral("lib/main.dart");
    entry->line = 2;
    entry->column = 3;
    EXPECT_TRUE(runTask(bench->openProblem(entry)));
    EXPECT_EQ(activeTab(), fileTab(QStringLiteral("lib/main.dart")));
    // 0-based.
    EXPECT_EQ(bench->buffers()->find(QStringLiteral("lib/main.dart"))->revealedLine(), 1);
    // A missing entry is answered with false and is not dereferenced.
    EXPECT_FALSE(runTask(bench->openProblem(nullptr)));
}

TEST_F(WorkbenchNavigationTest, NoFocusIsHandedOverOnceTheWorkbenchIsTornDown)
{
    workspace.write(QStringLiteral("a.txt"), "a\n");
    EXPECT_TRUE(runTask(bench->openAtLocation(QStringLiteral("a.txt"), 1, 1)));
    // Leaves two focus requests of different origin waiting, and the teardown has to drop both.
    bench->focusExplorer();
    bench->tearDown();
    frame();
    EXPECT_TRUE(focused.isEmpty());
}

// Uses the base fixture, because the navigation fixture's SetUp would already open a workbench
// with a root.
TEST_F(WorkbenchTest, WithoutAnEditorSessionNothingOpens)
{
    bench = std::make_unique<VarnelWorkbenchState>(inputs(false));
    bench->start();
    EXPECT_FALSE(runTask(bench->openAtLocation(QStringLiteral("a.txt"), 1, 1)));
    EXPECT_EQ(bench->navigationTab(), NavigationTab::explore);
}

} // namespace
} // namespace varnel::app::workbench_testing
