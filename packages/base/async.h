#pragma once
// Small building blocks for asynchronous work on the one event loop: a memoised operation that many
// callers share, a serial queue, cancel tokens, generation counters and fire-and-forget tasks.

#include "base/completer.h"

#include <QString>
#include <functional>

namespace varnel {

// Runs `task` to its end without an awaiting caller; a failure is logged under `what`, never lost.
void detach(QCoro::Task<void> task, const QString& what);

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
    static QCoro::Task<void> run(QCoro::Task<T> task, Completer<T> completer)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                completer.complete();
            } else {
                // Named first: GCC 12 mishandles a co_await result passed straight into a call.
                T value = co_await std::move(task);
                completer.complete(std::move(value));
            }
        } catch (...) {
            completer.fail(std::current_exception());
        }
    }
    static void drive(QCoro::Task<T> task, Completer<T> completer) { run(std::move(task), std::move(completer)); }

    bool started_ = false;
    Completer<T> completer_;
};

// Runs asynchronous steps one at a time in the order they were queued; a failed step reports its
// failure to its own caller and the queue goes on with the next.
class SerialQueue {
public:
    template <class T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> step)
    {
        Completer<> previous = tail_;
        Completer<> mine;
        tail_ = mine;
        ++pending_;
        co_await previous.future();
        struct Finish {
            SerialQueue* queue;
            Completer<> done;
            ~Finish() { --queue->pending_; done.complete(); }
        } finish{this, mine};
        co_return co_await step();
    }

    // Completes once every step queued so far has finished.
    QCoro::Task<void> drain() const { return tail_.future(); }
    bool isIdle() const { return pending_ == 0; }

private:
    Completer<> tail_ = [] { Completer<> c; c.complete(); return c; }();
    int pending_ = 0;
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

} // namespace varnel
