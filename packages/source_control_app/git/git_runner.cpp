/*
 * Takes a git command from launch to a finished result, or to a GitWriteFailure with a fitting
 * kind. A run first claims the runner through `starting_`, launches the process, and then hands it
 * to a second coroutine that drains both output streams while it waits for the process to end, a
 * time-out or a close. `closed_`, `running_` and `waiting_` are shared with `close`, which may be
 * called at any suspension point, so the flags are tested again after the waits. A separate
 * detached task releases `running_`, because a killed process can outlast the run that started it.
 */
#include "source_control_app/git/git_runner.h"

#include "base/async.h"
#include "base/child_end.h"
#include "core/contract/byte_stream.h"
#include "source_control_app/git/git_output_tail.h"
#include "source_control_app/git/git_write_failure.h"
#include "workspace/git/git_command.h"

#include <QTimer>

namespace varnel::source_control_app {

namespace {

// The callbacks own the tail, so it lives as long as the stream may call them. `finish` comes
// before `complete` so that whoever waits for `done` finds the tail finished.
void collectGitStream(core::ByteStream& stream, std::shared_ptr<GitOutputTail> tail, Completer<> done)
{
    stream.listen([tail](const QByteArray& chunk) { tail->add(chunk); },
                  [tail, done]() mutable {
                      tail->finish();
                      done.complete();
                  });
}

} // namespace

GitRunner::GitRunner(std::shared_ptr<core::ProcessLauncher> launcher, QString folder, TimerSource& timers)
    : launcher_(std::move(launcher)), folder_(std::move(folder)), timers_(timers)
{
}

QCoro::Task<core::ProcessRunResult> GitRunner::run(QList<QString> arguments, bool optional)
{
    // A member coroutine keeps a bare `this`; the local shared pointer keeps the runner alive
    // across the waits.
    const std::shared_ptr<GitRunner> self = shared_from_this();
    if (closed_)
        throw GitWriteFailure(GitWriteFailureKind::cancelled);
    // `starting_` covers the time in which the launcher is still working and `running_` is not set
    // yet.
    if (starting_ || running_)
        throw GitWriteFailure(GitWriteFailureKind::unavailable);
    starting_ = true;
    const QList<QString> leading{QStringLiteral("--literal-pathspecs"), QStringLiteral("-c"),
                                 QStringLiteral("credential.interactive=false")};
    core::ProcessLaunchRequest request = workspace::gitCommand(folder_, leading + arguments);
    request.environment.set(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    request.environment.set(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const std::shared_ptr<core::ProcessLauncher> launcher = launcher_;
    std::shared_ptr<core::LaunchedProcess> process;
    std::exception_ptr failure;
    try {
        process = co_await launcher->start(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared on success and failure alike, before anything is thrown; left set, it would make
    // later runs fail as `unavailable`.
    starting_ = false;
    // A null process counts as a failed start. A close during a launch that succeeds is dealt with
    // in `runStarted`, which has a process to kill.
    if (failure || !process)
        throw GitWriteFailure(closed_ ? GitWriteFailureKind::cancelled : GitWriteFailureKind::unavailable);
    core::ProcessRunResult result;
    result = co_await runStarted(process, optional);
    co_return result;
}

QCoro::Task<core::ProcessRunResult> GitRunner::runStarted(std::shared_ptr<core::LaunchedProcess> process, bool optional)
{
    const std::shared_ptr<GitRunner> self = shared_from_this();
    running_ = process;
    std::exception_ptr failure;
    core::ProcessRunResult result;
    try {
        // The exit has several waiters: the task that forgets the process, the wait for its end,
        // and the read of the exit code below.
        auto exit = std::make_shared<SharedOperation<int>>(process->exitCode());
        detach(forgetWhenExited(self, process, exit->future()), QStringLiteral("git exit"));
        const std::shared_ptr<core::ByteStream> stdoutStream = process->stdout();
        const std::shared_ptr<core::ByteStream> stderrStream = process->stderr();
        if (!stdoutStream || !stderrStream)
            throw StateError(QStringLiteral("git's output is not connected"));
        auto stdoutTail = std::make_shared<GitOutputTail>();
        auto stderrTail = std::make_shared<GitOutputTail>();
        Completer<> stdoutDone, stderrDone;
        // Both streams are drained at the same time; git could otherwise block on a full stderr
        // pipe while stdout is being waited for.
        collectGitStream(*stdoutStream, stdoutTail, stdoutDone);
        collectGitStream(*stderrStream, stderrTail, stderrDone);
        // A close during the launch found `running_` empty and killed nothing, so the throw here
        // leads to the kill below.
        if (closed_)
            throw GitWriteFailure(GitWriteFailureKind::cancelled);
        try {
            process->stdin().close();
        } catch (...) {
        }
        Completer<bool> outcome;
        waiting_ = outcome;
        detach(awaitChildEnd(exit, stdoutDone, stderrDone, outcome), QStringLiteral("git run end"));
        // A process that has already ended may have completed the outcome, and then no time-out is
        // started.
        if (!outcome.isCompleted())
            detach(expireChildWait(timeout, timers_, outcome), QStringLiteral("git run time-out"));
        bool ended = false;
        ended = co_await outcome.future();
        waiting_.reset();
        // Tested before `ended`, because `close` also completes the outcome with false and would
        // otherwise be reported as a time-out.
        if (closed_)
            throw GitWriteFailure(GitWriteFailureKind::cancelled);
        if (!ended)
            throw GitWriteFailure(GitWriteFailureKind::timeout);
        // Callers parse stdout as a whole, so a clipped one fails the run even after exit code 0.
        // A clipped stderr is accepted.
        if (stdoutTail->clipped())
            throw GitWriteFailure(GitWriteFailureKind::uncertain);
        int exitCode = 0;
        exitCode = co_await exit->future();
        result = {exitCode, stdoutTail->text(), stderrTail->text()};
    } catch (const GitWriteFailure&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::make_exception_ptr(GitWriteFailure(GitWriteFailureKind::unavailable));
    }
    if (failure) {
        // A time-out, a stream fault or a close: the process must not go on writing behind the
        // person's back. It stays the running one until its exit is reported.
        process->kill();
        waiting_.reset();
        // A close outranks the recorded failure: a stream fault seen after `close` is reported as
        // `cancelled`, not `unavailable`.
        if (closed_)
            throw GitWriteFailure(GitWriteFailureKind::cancelled);
        std::rethrow_exception(failure);
    }
    if (!optional && result.exitCode != 0)
        throw GitWriteFailure(gitFailureKindOf(result.stdout, result.stderr));
    co_return result;
}

QCoro::Task<void> GitRunner::forgetWhenExited(std::shared_ptr<GitRunner> runner, std::shared_ptr<core::LaunchedProcess> process,
                                              QCoro::Task<int> exit)
{
    try {
        // An exit that ends in an exception still counts as an exit, or `running_` would block
        // later runs.
        co_await std::move(exit);
    } catch (...) {
    }
    if (runner->running_ == process)
        runner->running_.reset();
}

void GitRunner::close()
{
    if (closed_)
        return;
    // Set before the kill, so that a continuation woken by it already sees the runner closed.
    closed_ = true;
    if (running_)
        running_->kill();
    // Woken from the event loop, not inside close: the owner may be in the middle of tearing down.
    if (waiting_) {
        // The timer gets its own copy because `runStarted` may reset `waiting_` before the timer
        // fires.
        Completer<bool> waiting = *waiting_;
        QTimer::singleShot(0, [waiting]() mutable { waiting.complete(false); });
    }
}

} // namespace varnel::source_control_app
