/*
 * Races a child's exit against a timer, both reporting to one outcome. Neither side cancels the
 * other: after a timeout the exit is still awaited and the child is left running, and after an
 * early exit the timer sleeps on, so the timer source must outlive that sleep.
 */
#include "toolchain/launcher/exit_within.h"

#include "base/async.h"
#include "base/completer.h"

namespace varnel::toolchain {

namespace {
QCoro::Task<void> forwardExit(QCoro::Task<int> exitCode, varnel::Completer<std::optional<int>> outcome)
{
    try {
        outcome.complete(co_await std::move(exitCode));
    } catch (...) {
        outcome.fail(std::current_exception());
    }
}

QCoro::Task<void> expire(std::chrono::milliseconds bound, varnel::TimerSource& timers, varnel::Completer<std::optional<int>> outcome)
{
    co_await timers.sleep(bound);
    outcome.complete(std::nullopt);
}
} // namespace

QCoro::Task<std::optional<int>> exitWithin(QCoro::Task<int> exitCode, std::chrono::milliseconds bound, varnel::TimerSource& timers)
{
    varnel::Completer<std::optional<int>> outcome;
    varnel::detach(forwardExit(std::move(exitCode), outcome), QStringLiteral("exit wait"));
    // If the exit code was already there, the outcome is complete by now and no timer is started.
    if (!outcome.isCompleted())
        varnel::detach(expire(bound, timers, outcome), QStringLiteral("exit bound"));
    co_return co_await outcome.future();
}

} // namespace varnel::toolchain
