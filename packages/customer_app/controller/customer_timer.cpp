/*
 * Each start launches a detached coroutine that sleeps, checks a shared flag and then ticks. The
 * coroutine co-owns that flag and uses no member, so a sleep that outlasts the timer wakes, finds
 * the flag cleared and ends.
 */
#include "customer_app/controller/customer_timer.h"

#include "base/async.h"

namespace varnel::customer_app {

void CustomerTimer::start(std::chrono::milliseconds interval, bool periodic, std::function<void()> tick)
{
    cancel();
    state_ = std::make_shared<State>();
    detach(runCustomerTimer(timers_, interval, periodic, state_, std::move(tick)), QStringLiteral("a customer controller timer"));
}

void CustomerTimer::cancel()
{
    if (state_)
        state_->active = false;
    state_.reset();
}

QCoro::Task<void> CustomerTimer::runCustomerTimer(TimerSource* timers, std::chrono::milliseconds interval, bool periodic,
                                                  std::shared_ptr<State> state, std::function<void()> tick)
{
    do {
        co_await timers->sleep(interval);
        if (!state->active)
            co_return;
        // Cleared before the tick, so isRunning is already false inside it.
        if (!periodic)
            state->active = false;
        tick();
    } while (state->active);
}

} // namespace varnel::customer_app
