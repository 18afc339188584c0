/*
 * Sets up the surroundings a controller test runs in, and the launcher that counts its git
 * commands and can hold one back. The bench's constructor lays out the folder, then wires the
 * launchers, the history store and the executor together. makeController hands those parts to a
 * controller, so controllers from one bench share the executor, the history, the state file and
 * the fake clock. Tests steer timing by the gate and the clock: they wait until a command is held
 * or a sleeper is waiting, then release it.
 */
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"

#include "agent_team_app/testing/bare_team_launcher.h"
#include "toolchain/testing/coding_tool_stand_in.h"
#include "base/posix_file.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::agent_team_app::testing {

using varnel::toolchain::testing::runGit;

// The count goes up before the gate, so a held command is already included in `runs`.
QCoro::Task<core::RawProcessRunResult> GatedGitLauncher::runRaw(core::ProcessLaunchRequest request)
{
    ++runs;
    // Both words have to be among the arguments, so other git commands pass while the gate is set.
    if (gate && request.arguments.contains(QStringLiteral("worktree")) && request.arguments.contains(QStringLiteral("add"))) {
        // Waits on a copy, because tests reset `gate` right after completing it, possibly before
        // this coroutine has resumed.
        const Completer<> waitFor = *gate;
        // Raised before the wait, so held == 1 tells a test that the add has arrived and git has
        // not been run for it yet.
        ++held;
        co_await waitFor.future();
        --held;
    }
    co_return co_await inner_->runRaw(std::move(request));
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> GatedGitLauncher::start(core::ProcessLaunchRequest request)
{
    ++runs;
    return inner_->start(std::move(request));
}

QCoro::Task<std::shared_ptr<core::PtyHandle>> GatedGitLauncher::startPty(core::PtyLaunchRequest request)
{
    // Terminal launches pass straight through: they are neither counted in `runs` nor held.
    return inner_->startPty(std::move(request));
}

TeamTaskSnapshot taskIn(const AgentTeamController& controller, const QString& runId, const QString& taskId)
{
    // Both ids have to match, because a task id such as task-1 identifies a task only within its
    // run.
    for (const TeamRunSnapshot& run : controller.runs()) {
        for (const TeamTaskSnapshot& task : run.tasks) {
            if (run.id == runId && task.id == taskId)
                return task;
        }
    }
    return {};
}

// Needs at least one run, since first() must not be called on an empty list.
QList<TeamTaskSnapshot> newestTasks(const AgentTeamController& controller) { return controller.runs().first().tasks; }

TeamBench::TeamBench(QString where, std::function<std::shared_ptr<core::ProcessLauncher>(const TeamTaskSnapshot&)> launcherFor,
                     std::shared_ptr<toolchain::KnownAgentWorktrees> knownWorktrees)
    : folder(std::move(where))
{
    repository = folder + QStringLiteral("/repo");
    tools = folder + QStringLiteral("/tools");
    // The repository folder alone decides whether the set-up runs. The crash test relies on this:
    // its child opens a second bench on the same folder and must find the first commit, not make
    // another.
    if (!QFileInfo::exists(repository)) {
        toolchain::testing::writeCodingToolStandIns(tools);
        QDir().mkpath(repository);
        // Naming the branch keeps the result independent of the machine's git configuration.
        runGit(repository, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        // A commit needs an identity, and the machine running the test may have none configured.
        runGit(repository, {QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("t")});
        runGit(repository, {QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("t@example.com")});
        // The tools' pid files and the checkpoint test's link stay out of the repository's status.
        posix::writeFileSynced(repository + QStringLiteral("/.gitignore"), "*.pid\n");
        posix::writeFileSynced(repository + QStringLiteral("/README"), "fixture\n");
        runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
        runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
    }
    git = std::make_shared<GatedGitLauncher>(agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin")));
    scoped = agent_team_app::testing::bareTeamLauncher(tools + QStringLiteral(":/usr/bin:/bin"));
    history = std::make_shared<AgentHistoryStore>(teamDirectory() + QStringLiteral("/history/scope"));
    AgentTeamExecutor::Options options;
    options.launcher = git;
    options.defaultLauncher = scoped;
    options.worktrees = teamDirectory() + QStringLiteral("/worktrees");
    if (launcherFor)
        options.launcherFor = std::move(launcherFor);
    else
        options.launcherFor = [this](const TeamTaskSnapshot&) { return scoped; };
    // `trust` is looked up at each call, so a test may set it after the bench is built. The lambda
    // keeps a pointer to the bench, which therefore has to outlive the executor's work.
    options.trustOf = [this](core::RepositoryKey key) -> QCoro::Task<core::WorkspaceTrust> {
        co_return trust ? trust(key) : core::WorkspaceTrust::trusted;
    };
    // A plain pointer: `time` is declared before the executor in the struct and so is destroyed
    // after it.
    options.timers = &time;
    options.knownWorktrees = std::move(knownWorktrees);
    executor = std::make_shared<AgentTeamExecutor>(std::move(options));
}

// The body runs before the members are destroyed, so the sleepers wake while the executor and its
// timers still exist.
TeamBench::~TeamBench()
{
    // Wakes whatever still sleeps on the fake timers (stream drains, cancel waits that were not needed).
    time.advance(std::chrono::hours(1));
}

// Controllers from one bench use the same directory, which lets a later one restore what an
// earlier one, or another process, wrote there.
std::unique_ptr<AgentTeamController> TeamBench::makeController(toolchain::BlockedHostLog* log)
{
    AgentTeamController::Options options;
    options.history = history;
    options.executor = executor;
    options.blockedHostEvents = log;
    options.loadGraph = [](QString) -> QCoro::Task<TeamKnowledge::Graph> { co_return TeamKnowledge::Graph(); };
    options.directory = teamDirectory();
    options.clock = &time;
    options.timers = &time;
    return std::make_unique<AgentTeamController>(std::move(options));
}

QString TeamBench::addDartProject()
{
    const QString toolchain = folder + QStringLiteral("/toolchain");
    // With "analyze" as first argument the script leaves its mark, then polls the hold file every
    // 50 ms and exits 0 once it is gone. With any other argument it prints the two result lines at
    // once.
    toolchain::testing::writeStandIn(toolchain + QStringLiteral("/dart"),
                                     "if [ \"$1\" = analyze ]; then\n"
                                     "  touch .analyzing\n"
                                     "  while [ -f '" + holdPath().toUtf8() + "' ]; do sleep 0.05; done\n"
                                     "  exit 0\n"
                                     "fi\n"
                                     "echo '{\"type\":\"testDone\",\"testID\":1,\"result\":\"success\",\"hidden\":false,\"skipped\":false}'\n"
                                     "echo '{\"type\":\"done\",\"success\":true}'\n");
    QDir().mkpath(repository + QStringLiteral("/lib"));
    QDir().mkpath(repository + QStringLiteral("/test"));
    posix::writeFileSynced(repository + QStringLiteral("/pubspec.yaml"), "name: sample\n");
    posix::writeFileSynced(repository + QStringLiteral("/lib/sample.dart"), "void main() {}\n");
    posix::writeFileSynced(repository + QStringLiteral("/test/sample_test.dart"), "void main() {}\n");
    // This replaces the first .gitignore, so the *.pid rule has to be repeated. The marker of the
    // analysis is ignored too, to keep it out of a worktree's status.
    posix::writeFileSynced(repository + QStringLiteral("/.gitignore"), "*.pid\n.analyzing\n.dart_tool/\n");
    runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
    // A second commit on the branch, so the project has to be added before a run starts if its
    // worktrees are to contain it.
    runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("dart")});
    return toolchain;
}

TeamTaskSpec TeamBench::spec(const QString& title, const QString& prompt, bool interactive, settings_app::CodingAgent provider)
{
    TeamTaskSpec made;
    made.title = title;
    made.prompt = prompt;
    made.provider = provider;
    made.interactive = interactive;
    return made;
}

} // namespace varnel::agent_team_app::testing
