#pragma once
// A controller over real parts for the controller's tests: a git repository with one commit, the
// coding-tool stand-ins on the tools' PATH, a history store, and fake time for run ids and waits.
// Git goes through a launcher that records every command and can hold "worktree add" at a gate.

#include "agent_team_app/run_engine/agent_team_controller.h"
#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "base/testing/fake_time.h"
#include "core/contract/process_launcher.h"
#include "terminal/session/varnel_xterm_session.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace varnel::agent_team_app::testing {

// Passes launches on; a "worktree add" waits while `gate` is set, until it is completed.
class GatedGitLauncher final : public core::ProcessLauncher {
public:
    explicit GatedGitLauncher(std::shared_ptr<core::ProcessLauncher> inner) : inner_(std::move(inner)) {}

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override;

    std::optional<Completer<>> gate;
    // Worktree adds waiting at the gate.
    int held = 0;
    int runs = 0;

private:
    std::shared_ptr<core::ProcessLauncher> inner_;
};

// Types a line into the task's terminal once the interactive stand-in shows its prompt.
inline void typeIntoTask(AgentTeamController& controller, const QString& runId, const QString& taskId, const QString& line)
{
    ASSERT_TRUE(varnel::testing::pumpUntil([&] {
        terminal::VarnelXtermSession* session = controller.terminalFor(runId, taskId);
        return session && session->terminal().text().contains(QStringLiteral("\n>"));
    }, std::chrono::seconds(30)));
    controller.terminalFor(runId, taskId)->backend()->write(line + QLatin1Char('\r'));
}

// The text of the failure `work` ends with; "no failure" when it succeeds.
template <class T>
QString failureText(QCoro::Task<T> work)
{
    try {
        varnel::testing::runTask(std::move(work), std::chrono::seconds(30));
    } catch (const VarnelError& error) {
        return error.text();
    }
    return QStringLiteral("no failure");
}

// The task as the controller lists it now; an empty snapshot when it is not listed.
TeamTaskSnapshot taskIn(const AgentTeamController& controller, const QString& runId, const QString& taskId);

// The tasks of the newest run, as a list of its own (safe to iterate).
QList<TeamTaskSnapshot> newestTasks(const AgentTeamController& controller);

struct TeamBench {
    // Makes the repository and tools under `folder` unless they are there already.
    // `knownWorktrees`: where the executor records the worktrees it makes (a team sandbox's).
    explicit TeamBench(QString folder, std::function<std::shared_ptr<core::ProcessLauncher>(const TeamTaskSnapshot&)> launcherFor = {},
                       std::shared_ptr<toolchain::KnownAgentWorktrees> knownWorktrees = nullptr);
    ~TeamBench();

    std::unique_ptr<AgentTeamController> makeController(toolchain::BlockedHostLog* log = nullptr);
    // Commits a small Dart package with one test to the repository and writes a stand-in "dart" into
    // the returned folder: its analysis waits while holdPath() exists (saying so with ".analyzing" in
    // the worktree), its test run reports one passed test.
    QString addDartProject();
    QString holdPath() const { return folder + QStringLiteral("/hold"); }
    static TeamTaskSpec spec(const QString& title, const QString& prompt, bool interactive = false,
                             settings_app::CodingAgent provider = settings_app::CodingAgent::claude);
    QString teamDirectory() const { return folder + QStringLiteral("/team"); }
    QString filePath() const { return teamDirectory() + QStringLiteral("/agent-teams.json"); }

    QString folder;
    QString repository;
    QString tools;
    varnel::testing::FakeTime time;
    // The trust of a repository; every repository is trusted while unset.
    std::function<core::WorkspaceTrust(const core::RepositoryKey&)> trust;
    std::shared_ptr<GatedGitLauncher> git;
    std::shared_ptr<core::ProcessLauncher> scoped;
    std::shared_ptr<AgentHistoryStore> history;
    std::shared_ptr<AgentTeamExecutor> executor;
};

} // namespace varnel::agent_team_app::testing
