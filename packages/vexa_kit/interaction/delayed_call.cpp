/*
 * Sleeps on the given timers in a detached coroutine, then checks a weak pointer before making the
 * call, so a waiting call does not keep its owner alive.
 */
#include "vexa_kit/interaction/delayed_call.h"

#include "base/async.h"

namespace varnel::vexa_kit {

namespace {

QCoro::Task<void> runDelayedCall(varnel::TimerSource* timers, std::chrono::milliseconds delay, std::weak_ptr<bool> alive,
                                 std::function<void()> then)
{
    // The timer source is held by plain pointer and must outlive the sleep.
    co_await timers->sleep(delay);
    // Only expiry counts; the bool's value is not read.
    if (!alive.expired())
        then();
}

} // namespace

void callAfterDelay(varnel::TimerSource& timers, std::chrono::milliseconds delay, std::weak_ptr<bool> alive,
                    std::function<void()> then, const QString& what)
{
    varnel::detach(runDelayedCall(&timers, delay, std::move(alive), std::move(then)), what);
}

} // namespace varnel::vexa_kit
