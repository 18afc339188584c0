// The process side of the executor: the launch posture, headless and terminal launches and the
// probe for codex's "--no-daemon".
#include "agent_team_app/run_engine/agent_team_executor.h"

#include "base/child_end.h"
#include "base/failures.h"
#include "terminal/backend/pty_terminal_backend.h"

namespace varnel::agent_team_app {

namespace {

// Enough of any help text to find an option in; a tool printing without end is not kept.
constexpr qsizetype probeOutputLimit = 1 << 20;

// Held by a shared pointer that both stream listeners capture, so output arriving after the probe
// has given up still lands in live memory.
struct ProbeOutput {
    QByteArray text;
    Completer<> stdoutDone;
    Completer<> stderrDone;
};

// Runs the command once with "--help" and answers true only for exit code 0 with the option named
// on standard output. A failed start, a time-out or any exception becomes false, so the caller
// needs no error path. The parameters are taken by value because the coroutine outlives the call
// expression that starts it.
QCoro::Task<bool> probeNoDaemon(std::shared_ptr<core::ProcessLauncher> launcher, TimerSource* timers, QString command)
{
    std::shared_ptr<core::LaunchedProcess> process;
    bool accepted = false;
    try {
        core::ProcessLaunchRequest request{.executable = command,
                                           .profile = core::SandboxProfile::agent,
                                           .arguments = {QStringLiteral("--help")},
                                           .workingDirectory = std::nullopt,
                                           .terminal = false,
                                           .environment = {}};
        process = co_await launcher->start(std::move(request));
        const auto output = std::make_shared<ProbeOutput>();
        process->stdout()->listen(
            [output](const QByteArray& chunk) {
                // Each chunk is cut to the room left: with 1,048,000 bytes held, a 1,000-byte
                // chunk adds only its first 576. Later chunks are still received but dropped, so
                // the child can go on writing.
                if (output->text.size() < probeOutputLimit)
                    output->text += chunk.left(probeOutputLimit - output->text.size());
            },
            [output] { output->stdoutDone.complete(); });
        // Standard error is read and thrown away, since a child can block on a full pipe that
        // nobody empties. Its end is also one of the signals the wait below needs.
        process->stderr()->listen([](const QByteArray&) {}, [output] { output->stderrDone.complete(); });
        try {
            // A tool that reads its input sees the end at once instead of waiting for it; a
            // failure to close does not decide the answer.
            process->stdin().close();
        } catch (...) {
        }
        // Shared because the exit code is awaited twice, by the detached wait and again below.
        const auto exit = std::make_shared<SharedOperation<int>>(process->exitCode());
        Completer<bool> outcome;
        detach(awaitChildEnd(exit, output->stdoutDone, output->stderrDone, outcome), QStringLiteral("help probe end"));
        // The child may already have ended by now, in which case no timer is started.
        if (!outcome.isCompleted())
            detach(expireChildWait(AgentTeamExecutor::probeTimeout, *timers, outcome), QStringLiteral("help probe time-out"));
        const bool finished = co_await outcome.future();
        if (finished) {
            const int exitCode = co_await exit->future();
            accepted = exitCode == 0 && output->text.contains("--no-daemon");
        }
    } catch (...) {
        accepted = false;
    }
    // Reached after success, time-out and exception alike, so no probe child is left running; the
    // pointer is null only when the start itself failed.
    if (process)
        process->kill();
    co_return accepted;
}

} // namespace

// Trust is looked up for the repository located from the worktree path, not for the run's own
// path. Without a trust lookup, the repository counts as untrusted.
QCoro::Task<core::LaunchPosture> AgentTeamExecutor::posture(TeamTaskSnapshot task)
{
    if (!task.worktreePath)
        throw StateError(QStringLiteral("작업 폴더가 없어 에이전트를 실행하지 않았습니다."));
    const workspace::LocatedRepository located = options_.resolver.locate(*task.worktreePath);
    core::TrustLookup trustOf = options_.trustOf;
    if (!trustOf)
        trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::untrusted; };
    co_return co_await core::resolveLaunchPosture(located.directory, located.key, std::move(trustOf));
}

// The posture is settled before a launcher is requested, so a refusal there ends the launch with
// no process started.
QCoro::Task<std::shared_ptr<core::LaunchedProcess>> AgentTeamExecutor::launch(TeamTaskSnapshot task)
{
    const settings_app::AgentLaunchProfile profile = task.spec.effectiveProfile();
    core::LaunchPosture launchPosture;
    launchPosture = co_await posture(task);
    core::ProcessLaunchRequest request{.executable = profile.command(),
                                       .profile = core::SandboxProfile::agent,
                                       .arguments = profile.arguments(launchPosture),
                                       .workingDirectory = task.worktreePath,
                                       .terminal = false,
                                       .environment = {}};
    // Kept in a local so that the launcher lives until its start has finished, even when the
    // factory makes a new one for each call.
    const std::shared_ptr<core::ProcessLauncher> launcher = options_.launcherFor(task);
    co_return co_await launcher->start(std::move(request));
}

// Differs from the headless launch in that the prompt goes into the arguments, so everything that
// shapes the command line, including the codex probe, must be known before the request is built.
QCoro::Task<std::unique_ptr<terminal::VarnelXtermSession>> AgentTeamExecutor::launchTerminal(TeamTaskSnapshot task)
{
    const settings_app::AgentLaunchProfile profile = task.spec.effectiveProfile();
    core::LaunchPosture launchPosture;
    launchPosture = co_await posture(task);
    bool noDaemon = false;
    if (profile.agent == settings_app::CodingAgent::codex) {
        QString command = profile.command();
        noDaemon = co_await acceptsNoDaemon(std::move(command));
    }
    const QString prompt = options_.knowledge ? options_.knowledge->prepend(task.evidence, task.spec.prompt) : task.spec.prompt;
    core::ProcessLaunchRequest request{.executable = profile.command(),
                                       .profile = core::SandboxProfile::agent,
                                       .arguments = profile.terminalArguments(launchPosture, prompt, noDaemon),
                                       .workingDirectory = task.worktreePath,
                                       .terminal = true,
                                       .environment = {{QStringLiteral("TERM"), QStringLiteral("xterm-256color")},
                                                       {QStringLiteral("COLORTERM"), QStringLiteral("truecolor")},
                                                       {QStringLiteral("CLICOLOR"), QStringLiteral("1")},
                                                       {QStringLiteral("CLICOLOR_FORCE"), QStringLiteral("1")},
                                                       {QStringLiteral("FORCE_COLOR"), QStringLiteral("3")}}};
    core::PtyLaunchRequest pty{.request = std::move(request), .rows = 40, .columns = 120, .loginShell = false};
    const std::shared_ptr<core::ProcessLauncher> launcher = options_.launcherFor(task);
    std::shared_ptr<terminal::PtyTerminalBackend> backend;
    backend = co_await terminal::PtyTerminalBackend::start(*launcher, std::move(pty));
    co_return std::make_unique<terminal::VarnelXtermSession>(std::move(backend));
}

// The operation is stored before it is awaited, so a second caller arriving during the probe joins
// it. The answer stays for later launches too, including a false that came from a time-out.
QCoro::Task<bool> AgentTeamExecutor::acceptsNoDaemon(QString command)
{
    std::shared_ptr<SharedOperation<bool>> probe = noDaemonProbes_.value(command);
    if (!probe) {
        TimerSource* timers = options_.timers ? options_.timers : &RealTimerSource::instance();
        probe = std::make_shared<SharedOperation<bool>>(probeNoDaemon(options_.defaultLauncher, timers, command));
        noDaemonProbes_.insert(command, probe);
    }
    co_return co_await probe->future();
}

} // namespace varnel::agent_team_app
