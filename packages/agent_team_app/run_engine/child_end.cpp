/*
 * Two waits settle one outcome: true once the child has exited and both output streams have ended,
 * false when the time-out passes, or the failure of a wait.
 */
#include "agent_team_app/run_engine/child_end.h"

namespace varnel::agent_team_app {

QCoro::Task<void> awaitChildEnd(std::shared_ptr<SharedOperation<int>> exit, Completer<> stdoutDone, Completer<> stderrDone,
                                Completer<bool> outcome)
{
    try {
        co_await exit->future();
        // Output can still sit in the pipes after the exit.
        co_await stdoutDone.future();
        co_await stderrDone.future();
        outcome.complete(true);
    } catch (...) {
        outcome.fail(std::current_exception());
    }
}

QCoro::Task<void> expireChildWait(std::chrono::milliseconds timeout, TimerSource& timers, Completer<bool> outcome)
{
    co_await timers.sleep(timeout);
    outcome.complete(false);
}

} // namespace varnel::agent_team_app
