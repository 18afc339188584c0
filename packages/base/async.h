#pragma once
// Small building blocks for asynchronous work on the one event loop: a memoised operation that many
// callers share, a serial queue, cancel tokens, generation counters and fire-and-forget tasks.

#include "base/completer.h"
#include "base/lifetime.h"
#include "base/clock.h"

#include <chrono>
#include <optional>

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace varnel {

// Runs `task` to its end without an awaiting caller; a failure is logged under `what`, never lost.
void detach(QCoro::Task<void> task, const QString& what);

// Awaits `work` and hands its result or failure to `outcome`; a completer already completed (by a
// time limit that came first, say) keeps what it has.
template <class T>
QCoro::Task<void> settleInto(QCoro::Task<T> work, Completer<T> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
            outcome.complete();
        } else {
            // Named first: GCC 12 mishandles a co_await result passed straight into a call.
            T value = co_await std::move(work);
            outcome.complete(std::move(value));
        }
    } catch (...) {
        outcome.fail(std::current_exception());
    }
}

// Starts an operation once and lets any number of callers await its one result (terminations,
// probes and pending starts are shared this way).
template <class T = void>
class SharedOperation {
public:
    SharedOperation() = default;
    explicit SharedOperation(QCoro::Task<T> task) : started_(true) { drive(std::move(task), completer_); }

    bool isStarted() const { return started_; }
    bool isCompleted() const { return completer_.isCompleted(); }
    QCoro::Task<T> future() const { return completer_.future(); }

private:
    static void drive(QCoro::Task<T> task, Completer<T> completer) { settleInto(std::move(task), std::move(completer)); }

    bool started_ = false;
    Completer<T> completer_;
};

// Awaits the operation held in `slot`, starting it with `start()` when the slot is empty. A failure
// empties the slot again (unless a newer operation has taken it), so a failed creation is never
// handed to later callers and the next one tries afresh. The slot's owner must outlive the wait.
template <class T, class Start>
QCoro::Task<T> awaitSharedOrRetry(std::shared_ptr<SharedOperation<T>>& slot, Start start)
{
    if (!slot)
        slot = std::make_shared<SharedOperation<T>>(start());
    const std::shared_ptr<SharedOperation<T>> pending = slot;
    std::exception_ptr failure;
    try {
        T value = co_await pending->future();
        co_return value;
    } catch (...) {
        failure = std::current_exception();
    }
    if (slot == pending)
        slot.reset();
    std::rethrow_exception(failure);
}

// Runs asynchronous steps one at a time in the order they were queued; a failed step reports its
// failure to its own caller and the queue goes on with the next. The queue's state is shared with
// the steps, so destroying the queue never touches freed memory: steps still waiting for their turn
// fail with ObjectDestroyedError (from the event loop, not inside the destructor) and never run; a
// step already running finishes on its own and must guard its object itself (base/lifetime.h).
class SerialQueue {
public:
    // `owner` names the queue's object in the failure of steps that never ran.
    explicit SerialQueue(QString owner = QStringLiteral("the serial queue"));
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    template <class T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> step)
    {
        const std::shared_ptr<State> state = state_;
        Completer<> mine;
        const Completer<> previous = state->tail;
        state->tail = mine;
        ++state->pending;
        struct Finish {
            std::shared_ptr<State> state;
            Completer<> done;
            ~Finish() { state->finished(done); }
        } finish{state, mine};
        co_await state->turn(previous);
        if (state->closed)
            throw ObjectDestroyedError(state->owner);
        co_return co_await step();
    }

    // Completes once every step queued so far has finished.
    QCoro::Task<void> drain() const { return state_->tail.future(); }
    bool isIdle() const { return state_->pending == 0; }

private:
    struct State {
        QString owner;
        Completer<> tail = [] { Completer<> c; c.complete(); return c; }();
        int pending = 0;
        bool closed = false;
        // Steps waiting for the step before them, by that step's completion.
        std::vector<std::pair<Completer<>, Completer<>>> waiting;
        // Completes when `previous` has finished or the queue is closed.
        QCoro::Task<void> turn(Completer<> previous);
        void finished(const Completer<>& done);
    };
    std::shared_ptr<State> state_;
};

// A shared flag that asks work to stop; listeners run once, at cancellation.
class CancelToken {
public:
    CancelToken();
    void cancel();
    bool isCancelled() const;
    // Runs `listener` at cancellation, or at once when already cancelled.
    void onCancel(std::function<void()> listener) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Numbers successive starts of work that can be overtaken, so late results of an older start are dropped.
class Generation {
public:
    quint64 next() { return ++current_; }
    quint64 current() const { return current_; }
    bool isCurrent(quint64 generation) const { return generation == current_; }

private:
    quint64 current_ = 0;
};


// Awaits `work` for at most `limit` on `timers`; on time-out answers none while the work runs on and
// its result is dropped. A failure of the work reaches the caller when it comes first.
template <class T>
QCoro::Task<std::optional<T>> withTimeLimit(QCoro::Task<std::optional<T>> work, std::chrono::milliseconds limit,
                                            TimerSource& timers)
{
    Completer<std::optional<T>> outcome;
    settleInto(std::move(work), outcome);
    if (!outcome.isCompleted()) {
        const Completer<std::optional<T>> late = outcome;
        [](Completer<std::optional<T>> late, QCoro::Task<void> sleeping) -> QCoro::Task<void> {
            co_await std::move(sleeping);
            late.complete(std::nullopt);
        }(late, timers.sleep(limit));
    }
    co_return co_await outcome.future();
}

// Awaits every task, all running at once; the first failure (in list order) is rethrown after all ended.
QCoro::Task<void> waitForAll(std::vector<QCoro::Task<void>> tasks);

} // namespace varnel
