/*
 * Runs the checks of one worktree in order, each settled from project facts or by a child process
 * whose output is judged. run() passes its shared State to a chain of coroutines: one guards
 * against overlapping runs, the next walks through the checks, and the innermost launches a tool
 * and waits for its end or the time-out. Stream listeners fill a ToolOutput, from which
 * judgeTool() derives the result. cancel() works through the same State, by flag and by killing
 * the current process. A new run needs the previous process to have exited.
 */
#include "agent_team_app/run_engine/team_verification_runner.h"

#include "base/child_end.h"
#include "agent_team_app/run_engine/verification_line_reader.h"
#include "agent_team_app/run_engine/verification_project.h"
#include "agent_team_app/run_engine/verification_test_report.h"
#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"

#include <exception>
#include <optional>

namespace varnel::agent_team_app {

// Shared by the runner and its coroutines, so a check or an exit watch that is still going can
// finish after the runner object is gone.
struct TeamVerificationRunner::State {
    std::shared_ptr<core::ProcessLauncher> launcher;
    std::chrono::milliseconds timeout;
    const varnel::Clock* clock;
    varnel::TimerSource* timers;
    qsizetype maxLineLength;
    qsizetype maxRecords;
    // Set from a successful start until the exit has been seen, which can be later than the result
    // of the check.
    std::shared_ptr<core::LaunchedProcess> current;
    // The exit watch of the most recent launch; empty until a first tool has been started.
    std::optional<SharedOperation<void>> exitWatch;
    bool cancelled = false;
    bool busy = false;
};

namespace {

using RunnerState = TeamVerificationRunner::State;
using ExitOperation = std::shared_ptr<SharedOperation<int>>;

// What one tool run collects from its two output streams; the stream listeners hold it, so output
// that arrives after a time-out lands here harmlessly.
struct ToolOutput {
    explicit ToolOutput(qsizetype maxRecords) : report(maxRecords) {}
    VerificationTestReport report;
    // The first exception raised while reading the report. It is kept here and rethrown after the
    // process has ended, not thrown into the stream callback.
    std::exception_ptr failure;
    // Taken from the line reader at the end of the stream; false makes judgeTool() report the
    // output limit.
    bool stdoutWhole = true;
    bool stderrWhole = true;
    Completer<> stdoutDone;
    Completer<> stderrDone;
    std::optional<VerificationLineReader> stdoutLines;
    std::optional<VerificationLineReader> stderrLines;
};

QList<QString> verificationArguments(const VerificationProject& project, TeamCheck check, const QList<QString>& targets)
{
    // Analysis gets no targets and so covers the working directory, which is the worktree.
    if (check == TeamCheck::analyze) {
        if (project.isFlutter)
            return {QStringLiteral("analyze"), QStringLiteral("--no-pub"), QStringLiteral("--machine")};
        return {QStringLiteral("analyze"), QStringLiteral("--format"), QStringLiteral("machine")};
    }
    QList<QString> arguments;
    if (project.isFlutter) {
        arguments = {QStringLiteral("test"), QStringLiteral("--no-pub"), QStringLiteral("--machine")};
        // runVerificationCheck() has already settled an integration check without a device, so the
        // empty fallback is not reached from there.
        if (check == TeamCheck::integration)
            arguments += {QStringLiteral("-d"), project.device.value_or(QString())};
    } else {
        // For a plain Dart project with one target this gives: test --reporter json
        // test/a_test.dart. The JSON lines are what the report reader consumes.
        arguments = {QStringLiteral("test"), QStringLiteral("--reporter"), QStringLiteral("json")};
    }
    return arguments + targets;
}

QCoro::Task<void> watchVerificationExit(std::shared_ptr<RunnerState> state, std::shared_ptr<core::LaunchedProcess> process,
                                        ExitOperation exit)
{
    try {
        // Only the fact that the wait is over matters here, so a failed exit future also frees the
        // slot; otherwise later runs would be refused for good.
        co_await exit->future();
    } catch (...) {
    }
    // Clears the slot only if it still holds this process.
    if (state->current == process)
        state->current.reset();
}

void listenToToolOutput(const std::shared_ptr<core::LaunchedProcess>& process, const std::shared_ptr<ToolOutput>& output,
                        qsizetype maxLineLength)
{
    const std::shared_ptr<core::ByteStream> out = process->stdout();
    const std::shared_ptr<core::ByteStream> err = process->stderr();
    if (!out || !err)
        throw StateError(QStringLiteral("standard output of the verification tool is unavailable"));
    // The listeners keep the output alive, not the other way round.
    ToolOutput* raw = output.get();
    // Both readers must exist before the listeners are attached, since the listeners use them
    // without a check. Once a line has failed, the following lines are dropped and the first
    // failure is kept.
    output->stdoutLines.emplace([raw](const QString& line) {
        if (raw->failure)
            return;
        try {
            raw->report.line(line);
        } catch (...) {
            raw->failure = std::current_exception();
        }
    }, maxLineLength);
    // The content of standard error is not used, but the stream is still read: a full pipe would
    // block the tool, and the reader tells whether the stream came through whole.
    output->stderrLines.emplace([](const QString&) {}, maxLineLength);
    out->listen([output](const QByteArray& chunk) { output->stdoutLines->add(chunk); },
                [output] {
                    // finish() runs before the completer, because the wait that follows leads to
                    // judgeTool(), which reads this flag.
                    output->stdoutWhole = output->stdoutLines->finish();
                    output->stdoutDone.complete();
                });
    err->listen([output](const QByteArray& chunk) { output->stderrLines->add(chunk); },
                [output] {
                    output->stderrWhole = output->stderrLines->finish();
                    output->stderrDone.complete();
                });
}

TeamCheckResult judgeTool(TeamCheck check, bool cancelled, int exitCode, qint64 durationMs, const ToolOutput& output)
{
    const VerificationTestReport& report = output.report;
    TeamCheckResult result{.check = check, .exitCode = exitCode, .durationMs = durationMs};
    if (check != TeamCheck::analyze) {
        result.passedTests = report.passed();
        result.failedTests = report.failed();
        result.skippedTests = report.skipped();
    }
    const auto judged = [&result](TeamCheckState state, std::optional<TeamCheckReason> reason) {
        result.state = state;
        result.reason = reason;
        return result;
    };
    // Comes first because a killed tool usually also has a non-zero exit code and an incomplete
    // report, which would otherwise look like a failure.
    if (cancelled)
        return judged(TeamCheckState::cancelled, std::nullopt);
    // Checked before the exit code: with part of the output lost, neither the counts nor a success
    // can be relied on.
    if (!output.stdoutWhole || !output.stderrWhole || report.overflow())
        return judged(TeamCheckState::unavailable, TeamCheckReason::outputLimit);
    // One sign of failure is enough: exit code 0 with one failed test in the report is still a
    // failed check.
    if (exitCode != 0 || report.failed() > 0 || report.error())
        return judged(TeamCheckState::failed, TeamCheckReason::processFailed);
    // Analysis produces no test report, so the rules below about a complete report and passed
    // tests apply to test checks only.
    if (check == TeamCheck::analyze)
        return judged(TeamCheckState::passed, std::nullopt);
    if (!report.done() || report.malformed())
        return judged(TeamCheckState::unavailable, TeamCheckReason::incompleteReport);
    if (report.passed() > 0)
        return judged(TeamCheckState::passed, std::nullopt);
    // Tests were found but none passed or failed, for example 0 passed, 0 failed and 3 skipped
    // with exit code 0. That is no target, so the next check may still run.
    return judged(TeamCheckState::noTarget, TeamCheckReason::noTests);
}

QCoro::Task<TeamCheckResult> runVerificationTool(std::shared_ptr<RunnerState> state, QString executable, QList<QString> arguments,
                                                 TeamCheck check, QString worktree)
{
    const varnel::Timestamp started = state->clock->now();
    // Measured from before the launch, so the duration includes the time the launcher needs.
    const auto elapsedMs = [&state, started] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(state->clock->now() - started).count());
    };
    core::ProcessLaunchRequest request{.executable = executable, .profile = core::SandboxProfile::agent,
                                       .arguments = arguments, .workingDirectory = worktree, .terminal = false};
    const auto output = std::make_shared<ToolOutput>(state->maxRecords);
    std::shared_ptr<core::LaunchedProcess> process;
    std::exception_ptr failure;
    bool finished = false;
    int exitCode = 0;
    try {
        process = co_await state->launcher->start(std::move(request));
        // From here on cancel() can reach the process.
        state->current = process;
        const ExitOperation exit = std::make_shared<SharedOperation<int>>(process->exitCode());
        // The watch starts before anything below can throw, so the slot is freed after the exit
        // even when listening fails and the process is killed.
        state->exitWatch = SharedOperation<void>(watchVerificationExit(state, process, exit));
        listenToToolOutput(process, output, state->maxLineLength);
        // A cancel during the start found no process to kill and left just the flag, so it is
        // carried out here.
        if (state->cancelled)
            process->kill();
        try {
            // The tool gets end of input at once, so it cannot hang waiting for an answer. A
            // stream that fails to close does not affect the check.
            process->stdin().close();
        } catch (...) {
        }
        Completer<bool> outcome;
        detach(awaitChildEnd(exit, output->stdoutDone, output->stderrDone, outcome), QStringLiteral("verification tool end"));
        if (!outcome.isCompleted())
            detach(expireChildWait(state->timeout, *state->timers, outcome), QStringLiteral("verification time-out"));
        // The end of the child and the time-out compete for this outcome: true means that the
        // process and its streams ended, false that the time ran out first.
        finished = co_await outcome.future();
        if (finished) {
            exitCode = co_await exit->future();
            if (output->failure)
                std::rethrow_exception(output->failure);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Covers a failed launch, missing streams and an unreadable report. Without a process there is
    // nothing to kill, and a cancel takes precedence over unavailable.
    if (failure) {
        if (process)
            process->kill();
        co_return TeamCheckResult{.check = check,
                                  .state = state->cancelled ? TeamCheckState::cancelled : TeamCheckState::unavailable,
                                  .reason = TeamCheckReason::processUnavailable,
                                  .durationMs = elapsedMs()};
    }
    if (!finished) {
        // The result is returned without waiting for the exit. The slot stays taken until the exit
        // watch clears it, and waitForExit() lets the caller wait for that.
        process->kill();
        co_return TeamCheckResult{.check = check, .state = TeamCheckState::timedOut, .durationMs = elapsedMs()};
    }
    co_return judgeTool(check, state->cancelled, exitCode, elapsedMs(), *output);
}

// The first rule that applies: facts that settle the check without a launch, else the tool's run.
QCoro::Task<TeamCheckResult> runVerificationCheck(std::shared_ptr<RunnerState> state, const VerificationProject& project,
                                                  TeamCheck check, QString worktree)
{
    const auto settled = [check](TeamCheckState state, TeamCheckReason reason) {
        return TeamCheckResult{.check = check, .state = state, .reason = reason};
    };
    // A problem with the project as a whole is unavailable and ends the run, while noTarget below
    // lets the following checks go on.
    if (project.reason)
        co_return settled(TeamCheckState::unavailable, *project.reason);
    if (!project.hasPubspec)
        co_return settled(TeamCheckState::noTarget, TeamCheckReason::noPubspec);
    if (check == TeamCheck::analyze && !project.hasSources)
        co_return settled(TeamCheckState::noTarget, TeamCheckReason::noSources);
    const QList<QString> targets = project.targetsOf(check);
    if (check != TeamCheck::analyze) {
        if (targets.isEmpty())
            co_return settled(TeamCheckState::noTarget, TeamCheckReason::noTests);
        // Adds up the lengths of the target names without separators: two targets named like
        // "test/a_test.dart" count 32. The limit keeps the command line bounded.
        if (targets.join(QString()).size() > TeamVerificationRunner::maxTargetsLength)
            co_return settled(TeamCheckState::unavailable, TeamCheckReason::tooManyTargets);
        if (check == TeamCheck::integration && project.isFlutter && !project.device)
            co_return settled(TeamCheckState::noTarget, TeamCheckReason::noDesktopTarget);
    }
    const QList<QString> arguments = verificationArguments(project, check, targets);
    QCoro::Task<TeamCheckResult> tool = runVerificationTool(state, project.executable, arguments, check, worktree);
    TeamCheckResult result;
    result = co_await std::move(tool);
    co_return result;
}

QCoro::Task<void> runVerificationChecks(std::shared_ptr<RunnerState> state, TeamVerificationRunner::OnUpdate onUpdate,
                                        QString repositoryRoot, QString worktree, QList<TeamCheckResult>& results)
{
    // The enum value is the index into the list, which runVerification() lays out in the same
    // order. Each call hands the whole list to the listener, not just the changed entry.
    const auto report = [&results, &onUpdate](const TeamCheckResult& result) {
        results[int(result.check)] = result;
        if (onUpdate)
            onUpdate(results);
    };
    // Read once, so the checks of a run share one view of the project. An exception here ends the
    // run before a check starts and reaches the caller.
    const VerificationProject project = VerificationProject::read(worktree, repositoryRoot);
    // Loops over a copy because report() writes into results during the loop.
    for (const TeamCheckResult& pending : QList<TeamCheckResult>(results)) {
        const TeamCheck check = pending.check;
        // A cancel between two checks marks the next one cancelled; those after it stay notRun.
        if (state->cancelled) {
            report(TeamCheckResult{.check = check, .state = TeamCheckState::cancelled});
            co_return;
        }
        report(TeamCheckResult{.check = check, .state = TeamCheckState::running});
        QCoro::Task<TeamCheckResult> checking = runVerificationCheck(state, project, check, worktree);
        TeamCheckResult result;
        result = co_await std::move(checking);
        report(result);
        // If the first check passes and the second fails, the third and fourth keep notRun. A
        // check without a target does not stop the run.
        if (result.state != TeamCheckState::passed && result.state != TeamCheckState::noTarget)
            co_return;
    }
}

QCoro::Task<QList<TeamCheckResult>> runVerification(std::shared_ptr<RunnerState> state, TeamVerificationRunner::OnUpdate onUpdate,
                                                    QString repositoryRoot, QString worktree)
{
    // busy covers a run in progress, current a tool that was killed but has not exited. Either
    // would let two tools work in the same worktree.
    if (state->busy || state->current)
        throw StateError(QStringLiteral("Verifier busy"));
    state->busy = true;
    // Clears a cancel left over from an earlier run, so cancel() affects a run only after it has
    // begun.
    state->cancelled = false;
    QList<TeamCheckResult> results;
    for (int i = 0; i < enumCount<TeamCheck>(); ++i)
        results.append(TeamCheckResult{.check = TeamCheck(i), .state = TeamCheckState::notRun});
    // The exception is held back so that busy is cleared on both ways out; otherwise one failure
    // would block the runner for good.
    std::exception_ptr failure;
    try {
        co_await runVerificationChecks(state, std::move(onUpdate), std::move(repositoryRoot), std::move(worktree), results);
    } catch (...) {
        failure = std::current_exception();
    }
    state->busy = false;
    if (failure)
        std::rethrow_exception(failure);
    co_return results;
}

} // namespace

TeamVerificationRunner::TeamVerificationRunner(std::shared_ptr<core::ProcessLauncher> launcher)
    : TeamVerificationRunner(std::move(launcher), Options{})
{
}

TeamVerificationRunner::TeamVerificationRunner(std::shared_ptr<core::ProcessLauncher> launcher, Options options)
    : state_(std::make_shared<State>())
{
    state_->launcher = std::move(launcher);
    state_->timeout = options.timeout;
    // A null clock or timer source selects the system one. Both are kept as plain pointers, so a
    // given one must outlive the runs that use it.
    state_->clock = options.clock ? options.clock : &varnel::SystemClock::instance();
    state_->timers = options.timers ? options.timers : &varnel::RealTimerSource::instance();
    state_->maxLineLength = options.maxLineLength;
    state_->maxRecords = options.maxRecords;
}

TeamVerificationRunner::~TeamVerificationRunner() = default;

QCoro::Task<QList<TeamCheckResult>> TeamVerificationRunner::run(OnUpdate onUpdate, QString repositoryRoot, QString worktree)
{
    // Passes the State and not this, so the returned task does not depend on the runner object
    // staying alive.
    return runVerification(state_, std::move(onUpdate), std::move(repositoryRoot), std::move(worktree));
}

void TeamVerificationRunner::cancel()
{
    // The flag is set first, so the end caused by the kill is judged as cancelled. It also covers
    // the moments without a process, between checks or during a start.
    state_->cancelled = true;
    if (state_->current)
        state_->current->kill();
}

QCoro::Task<void> TeamVerificationRunner::waitForExit() const
{
    // With no tool launched so far, as when all checks were settled without one, the task returned
    // is already complete.
    if (!state_->exitWatch)
        return []() -> QCoro::Task<void> { co_return; }();
    return state_->exitWatch->future();
}

std::shared_ptr<core::LaunchedProcess> TeamVerificationRunner::currentProcess() const { return state_->current; }

bool TeamVerificationRunner::isBusy() const { return state_->busy; }

} // namespace varnel::agent_team_app
