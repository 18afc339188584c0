/*
 * Checks the steps that close a shell, run against real bash terminals in a temporary workspace.
 * Each test gets its ShellCloseActions from the fixture's actions(), which wires in the fixture's
 * buffer registry, terminal manager and diagnostics sink, a null watcher, and the language server
 * stop and managed names the test chooses. The tests then look at those shared objects to see what
 * a step changed and what it left alone.
 */
#include "varnel/workbench/shell_close_actions.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/contract/diagnostic.h"
#include "core/testing/temp_workspace.h"
#include "terminal/testing/real_pty_launcher.h"
#include "toolchain/launcher/posix_login_shell.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using varnel::testing::runTask;

class ShellCloseActionsTest : public varnel::testing::WorkspaceTest {
protected:
    ShellCloseActionsTest()
    {
        terminal_app::TerminalSessionManager::Options options;
        options.launcher = terminal::testing::realPtyLauncher();
        options.workspacePath = workspace.root();
        options.shellPath = QStringLiteral("/bin/bash");
        options.shell = std::make_shared<toolchain::PosixLoginShell>(QStringLiteral("/bin/bash"));
        // Bash looks for its startup files in the temporary workspace, not in the home of whoever
        // runs the tests.
        options.environment.set(QStringLiteral("HOME"), workspace.path(QStringLiteral("home")));
        terminals = std::make_unique<terminal_app::TerminalSessionManager>(std::move(options));
    }
    // Sessions are ended before the manager is disposed, and both happen while the base's
    // workspace still exists, because a derived destructor's body runs before its base is
    // destroyed.
    ~ShellCloseActionsTest() override
    {
        runTask(terminals->terminateAll(), std::chrono::seconds(20));
        terminals->dispose();
    }
    // The getters capture this fixture, so the result must not outlive it; `stop` and `managed`
    // are copied in.
    ShellCloseActions actions(ShellCloseActions::LanguageServerStop stop, QStringList managed = {})
    {
        return ShellCloseActions({
            .buffers = [this] { return &registry; },
            .watcher = [] { return nullptr; },
            .languageServer = [stop] { return stop; },
            .terminals = [this] { return terminals.get(); },
            .diagnostics = sink,
            .managedNames = [managed] { return managed; },
        });
    }

    editor::DocumentBufferRegistry registry;
    std::shared_ptr<editor::VarnelDiagnosticsSink> sink = std::make_shared<editor::VarnelDiagnosticsSink>();
    std::unique_ptr<terminal_app::TerminalSessionManager> terminals;
};

TEST_F(ShellCloseActionsTest, RunningSessionsAreTheTerminalsThenTheManagedSessions)
{
    const auto entry = runTask(terminals->openShell());
    // The entry can arrive before its process has started, so the test waits for a pid.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return entry->pid.has_value(); }));
    EXPECT_EQ(actions({}, {QStringLiteral("에이전트 1")}).runningSessionNames(),
              (QStringList{QStringLiteral("셸 1"), QStringLiteral("에이전트 1")}));
}

TEST_F(ShellCloseActionsTest, AFailingLanguageServerStopStillClearsTheDiagnosticsAndPassesTheFailureOn)
{
    const auto entry = runTask(terminals->openShell());
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return entry->pid.has_value(); }));
    // Something has to be in the sink first, or finding it empty after the failed stop would prove
    // nothing.
    sink->publish(QUrl(QStringLiteral("file:///a.dart")), {core::Diagnostic{}});
    ASSERT_FALSE(sink->files().isEmpty());
    ShellCloseActions failing = actions([]() -> QCoro::Task<void> {
        throw StateError(QStringLiteral("the server would not stop"));
        // Never reached, but it makes the lambda a coroutine, so the error travels in the task and
        // is thrown when that is awaited, not when the lambda is called.
        co_return;
    });
    EXPECT_THROW(runTask(failing.stopLanguageServer()), StateError);
    EXPECT_TRUE(sink->files().isEmpty());
    // Stopping the language server leaves the terminals alone, even when it fails.
    EXPECT_TRUE(entry->isRunning());
}

TEST_F(ShellCloseActionsTest, EveryStepCanRunAgainAndFindsItsServiceStopped)
{
    registry.open(QString(), QStringLiteral("a"), QStringLiteral("plaintext"), QStringLiteral("a"), QStringLiteral("x"));
    ShellCloseActions twice = actions({});
    // The first round releases the one open buffer; the second repeats every step with nothing
    // left to stop or release.
    for (int round = 0; round < 2; ++round) {
        runTask(twice.stopLanguageServer());
        runTask(twice.terminateSessions(), std::chrono::seconds(20));
        runTask(twice.stopWatching());
        runTask(twice.releaseBuffers());
    }
    EXPECT_TRUE(registry.openPathKeys().isEmpty());
    EXPECT_TRUE(twice.dirtyPathKeys().isEmpty());
}

} // namespace
} // namespace varnel::app
