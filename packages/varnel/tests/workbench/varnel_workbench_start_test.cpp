/*
 * Starts and tears down a workbench and checks what exists at each point. Tests take a running
 * bench from open(), or build the state from inputs() themselves to look at it before start() or
 * without it. With a root, the services open in a fixed order, and the later ones wait for the
 * terminal profile, so a tear-down during that wait must keep them from being made. The quit
 * answer and the menu owner live outside the bench, which is why they are checked after tearDown()
 * too.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "base/failures.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/recording_diagnostics_sink.h"
#include "shell_app/menu/native_shell_menu.h"

namespace varnel::app::workbench_testing {
namespace {

using shell_app::WorkspaceScopeService;
using varnel::testing::runTask;

// Compared as a whole list, so the order counts as much as the content. The first three open
// before the terminal profile is awaited; the tear-down test relies on that.
const QList<WorkspaceScopeService> everyService = {
    WorkspaceScopeService::documentBuffers, WorkspaceScopeService::ignoreRules,
    WorkspaceScopeService::fileWatcher,     WorkspaceScopeService::terminalSessions,
    WorkspaceScopeService::runConfigurations, WorkspaceScopeService::languageServer,
};

TEST_F(WorkbenchTest, OpensEveryServiceInOrderWithoutWaitingForTheLanguageServer)
{
    silentDart();
    VarnelWorkbenchState& state = open();
    opened();
    EXPECT_EQ(state.scope()->openedServices(), everyService);
    EXPECT_NE(state.writer(), nullptr);
    EXPECT_NE(state.editorSession(), nullptr);
    EXPECT_NE(state.watcher(), nullptr);
    ASSERT_NE(state.terminals(), nullptr);
    EXPECT_EQ(state.terminalProfile()->shell.shell(), QStringLiteral("/bin/bash"));
    // Only the object has to exist; opening does not wait for the server to answer.
    EXPECT_NE(state.languageServer(), nullptr);
    EXPECT_NE(state.problems(), nullptr);
    EXPECT_TRUE(quit.hasAnswer());
    EXPECT_EQ(shell_app::NativeShellMenu::owner(), &state);
}

TEST_F(WorkbenchTest, WithoutDartTheProblemsStateSaysTheServerIsAbsent)
{
    VarnelWorkbenchState& state = open();
    opened();
    // The absence is reported some time after the services have opened, so it is waited for and
    // not read at once.
    ASSERT_TRUE(pumpUntil([&] {
        return std::holds_alternative<core::LanguageServerAbsent>(state.problems()->state().serverStatus());
    }));
    EXPECT_FALSE(std::get<core::LanguageServerAbsent>(state.problems()->state().serverStatus()).reason.isEmpty());
}

TEST_F(WorkbenchTest, TheInitialLayoutHidesTheTerminalOnlyInChatMode)
{
    for (const VarnelShellMode mode : {VarnelShellMode::chat, VarnelShellMode::code}) {
        VarnelWorkbenchStateInputs made = inputs(false);
        made.initialMode = mode;
        VarnelWorkbenchState state(std::move(made));
        EXPECT_EQ(state.layout().keyPrefix(), QStringLiteral("varnel"));
        EXPECT_EQ(state.layout().hidden().contains(ui::VarnelPaneId::terminal), mode == VarnelShellMode::chat);
        // The two seeds add up to 1 and are the same in both modes: a terminal hidden in chat mode
        // keeps its share for when it is shown.
        EXPECT_DOUBLE_EQ(state.layout().seedFor(ui::VarnelPaneId::editorStack), 0.7809278350515464);
        EXPECT_DOUBLE_EQ(state.layout().seedFor(ui::VarnelPaneId::terminal), 0.2190721649484536);
        EXPECT_EQ(state.mode(), mode);
    }
}

TEST_F(WorkbenchTest, StartsWithTheExplorerTheTerminalTabAndTellsTheAppStateOfTheSidebar)
{
    QList<bool> told;
    VarnelWorkbenchStateInputs made = inputs(false);
    made.sidebarCollapsedChanged = [&](bool collapsed) { told.append(collapsed); };
    VarnelWorkbenchState state(std::move(made));
    // start() is not called in this test, so these values come from construction alone.
    EXPECT_EQ(state.navigationTab(), search_app::NavigationTab::explore);
    EXPECT_EQ(state.explorerFindMode(), search_app::ExplorerFindMode::name);
    EXPECT_EQ(state.bottomTab(), terminal_app::BottomPaneTab::terminal);
    EXPECT_EQ(state.previewPlacement(), PreviewPlacement::hidden);
    EXPECT_FALSE(state.settingsShown());
    EXPECT_TRUE(state.saveStatus().isEmpty());
    // The sidebar starts expanded, so false changes nothing, the first true is told and the second
    // is no change: three calls, one report.
    state.setSidebarCollapsed(false);
    state.setSidebarCollapsed(true);
    state.setSidebarCollapsed(true);
    EXPECT_EQ(told, QList<bool>{true});
}

TEST_F(WorkbenchTest, WithoutARootNothingIsCreatedAndCloseAnswersTheStopAgentsStep)
{
    bench = std::make_unique<VarnelWorkbenchState>(inputs(false));
    bench->start();
    EXPECT_EQ(bench->writer(), nullptr);
    EXPECT_EQ(bench->scope(), nullptr);
    EXPECT_EQ(bench->buffers(), nullptr);
    EXPECT_EQ(bench->watcher(), nullptr);
    EXPECT_EQ(bench->terminals(), nullptr);
    EXPECT_EQ(bench->languageServer(), nullptr);
    int runs = 0;
    // With nothing open, the step's answer is the result of closing: true closes, false keeps the
    // workspace.
    for (const bool answer : {true, false}) {
        const bool closed = runTask(bench->closeWorkspace(
            [&, answer]() -> QCoro::Task<bool> {
                ++runs;
                co_return answer;
            },
            ui::VarnelClosePurpose::closeWorkspace));
        EXPECT_EQ(closed, answer);
    }
    EXPECT_EQ(runs, 2);
    // An empty step counts as consent, so closing succeeds.
    EXPECT_TRUE(runTask(bench->closeWorkspace({}, ui::VarnelClosePurpose::closeWorkspace)));
    EXPECT_EQ(dialogs.shown, 0);
}

TEST_F(WorkbenchTest, ADiagnosticsSinkThatIsNotTheEditorsIsABrokenSetUp)
{
    auto broken = std::make_shared<core::ContractRegistry>();
    broken->registerContract<core::ProcessLauncher>(launcher());
    // Fulfils the sink contract but is not the editor's own type. Construction accepts the
    // registry; start() is where it throws.
    broken->registerContract<core::DiagnosticsSink>(std::make_shared<varnel::testing::RecordingDiagnosticsSink>());
    broken->registerContract<core::SemanticTokenSink>(std::make_shared<editor::VarnelSemanticTokenSink>());
    VarnelWorkbenchStateInputs made = inputs();
    made.registry = broken;
    VarnelWorkbenchState state(std::move(made));
    EXPECT_THROW(state.start(), StateError);
}

TEST_F(WorkbenchTest, TearingDownWhileTheTerminalProfileLoadsMakesNoTerminals)
{
    // The lambda captures a copy of the completer, and copies share one future, so completing this
    // one later releases the bench.
    Completer<settings_app::TerminalShellProfile> profile;
    VarnelWorkbenchState& state = open([&](VarnelWorkbenchStateInputs& made) {
        made.loadTerminalProfile = [profile](settings_app::TerminalShellCatalog, std::shared_ptr<core::ProcessLauncher>) {
            return profile.future();
        };
    });
    EXPECT_EQ(state.scope()->openedServices().size(), 3);
    state.tearDown();
    // Completed only after the tear-down. The resumed opening must notice that and stop, and
    // servicesOpened() must still finish, or runTask would not return.
    profile.complete(settings_app::TerminalShellProfile{.shellId = QStringLiteral("system"),
                                                        .shell = toolchain::PosixLoginShell(QStringLiteral("/bin/bash"))});
    runTask(state.servicesOpened());
    EXPECT_EQ(state.terminals(), nullptr);
    EXPECT_EQ(state.terminalProfile(), nullptr);
    EXPECT_EQ(state.languageServer(), nullptr);
    EXPECT_EQ(state.problems(), nullptr);
    EXPECT_FALSE(quit.hasAnswer());
    EXPECT_EQ(shell_app::NativeShellMenu::owner(), nullptr);
}

TEST_F(WorkbenchTest, TheQuitAnswerIsRemovedByTearDownOnlyForItsOwnWorkbench)
{
    VarnelWorkbenchState& first = open();
    VarnelWorkbenchState second(inputs());
    // The second bench has taken over the shared quit answer by now, so tearing down the first
    // must leave it in place.
    second.start();
    first.tearDown();
    EXPECT_TRUE(quit.hasAnswer());
    second.tearDown();
    EXPECT_FALSE(quit.hasAnswer());
}

TEST_F(WorkbenchTest, LoadsThePreviewDisplayPreferencesAtStartUp)
{
    const settings_app::PreviewDisplayPreferences stored{.keepLastGood = true, .showAgentFiles = false};
    VarnelWorkbenchStateInputs made = inputs(false);
    auto preferences = std::make_shared<core::testing::InMemoryPreferencesStore>();
    // Only this key is stored. keepLastGood is missing from the store and is expected to come out
    // as true.
    preferences->values.insert(settings_app::PreviewSettingsStore::showAgentFilesKey, false);
    made.preferences = preferences;
    VarnelWorkbenchState shown(made);
    // Before start() the defaults apply; the stored values arrive afterwards through the event
    // loop.
    EXPECT_EQ(shown.previewDisplay(), settings_app::PreviewDisplayPreferences{});
    shown.start();
    EXPECT_TRUE(pumpUntil([&] { return shown.previewDisplay() == stored; }));
}

} // namespace
} // namespace varnel::app::workbench_testing
