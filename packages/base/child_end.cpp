/*
 * Races work against a timer by giving both sides copies of one Completer. Whichever settles it
 * first decides the answer, and the later call does nothing. Neither side is cancelled when it
 * loses.
 */
#include "base/child_end.h"

namespace varnel {

QCoro::Task<void> awaitChildEnd(std::shared_ptr<SharedOperation<int>> exit, Completer<> stdoutDone, Completer<> stderrDone,
                                Completer<bool> outcome)
{
    try {
        co_await exit->future();
        // A stream that closed before the exit passes straight through, since a Completer keeps
        // its result.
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

namespace {

QCoro::Task<void> completeWhenEnded(QCoro::Task<void> work, Completer<bool> outcome)
{
    try {
        co_await std::move(work);
    } catch (...) {
    }
    // Reached after a throw too: failed work counts as ended, and its error is dropped here.
    outcome.complete(true);
}

} // namespace

QCoro::Task<bool> endsWithin(QCoro::Task<void> work, std::chrono::milliseconds timeout, TimerSource& timers)
{
    Completer<bool> outcome;
    detach(completeWhenEnded(std::move(work), outcome), QStringLiteral("bounded wait"));
    // Work that finished without suspending has already settled the outcome, so no timer is
    // started.
    if (!outcome.isCompleted())
        detach(expireChildWait(timeout, timers, outcome), QStringLiteral("bounded wait time-out"));
    bool ended = false;
    ended = co_await outcome.future();
    co_return ended;
}

} // namespace varnel
