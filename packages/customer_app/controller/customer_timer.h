#pragma once
// A one-shot or periodic timer over an injected timer source, so the controller's waits run on fake
// time in tests. Cancelling drops the tick that is due; a timer that fired once and is not periodic
// is no longer running.

#include "base/clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace varnel::customer_app {

class CustomerTimer {
public:
    explicit CustomerTimer(TimerSource* timers) : timers_(timers) {}
    ~CustomerTimer() { cancel(); }
    CustomerTimer(const CustomerTimer&) = delete;
    CustomerTimer& operator=(const CustomerTimer&) = delete;

    // Cancels what runs, then calls `tick` after `interval` (and every `interval` after that when
    // `periodic`). The owner must cancel before `tick`'s captures go.
    void start(std::chrono::milliseconds interval, bool periodic, std::function<void()> tick);
    void cancel();
    bool isRunning() const { return state_ && state_->active; }

private:
    struct State {
        bool active = true;
    };
    static QCoro::Task<void> runCustomerTimer(TimerSource* timers, std::chrono::milliseconds interval, bool periodic,
                                              std::shared_ptr<State> state, std::function<void()> tick);

    TimerSource* timers_;
    std::shared_ptr<State> state_;
};

} // namespace varnel::customer_app
