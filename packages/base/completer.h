#pragma once
// A one-shot result that any number of coroutines can await. A QCoro::Task can be awaited once only;
// a Completer's `future()` can be taken as often as needed, before or after completion.

#include <QCoroTask>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace varnel {

template <class T = void>
class Completer {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
        bool done() const { return value.has_value() || error != nullptr; }
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done(); }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            state->waiters.push_back(waiter);
#if defined(__SANITIZE_ADDRESS__)
            // A waiter and the state it waits on hold each other, so a result that never comes
            // (a timer still pending at exit, a peer that never answers) leaves a cycle that the
            // leak checker reports as lost memory. It is work still waiting, not memory lost:
            // the waiting frame counts as live, and through it every frame that awaits it.
            __lsan_ignore_object(waiter.address());
#endif
        }
        void await_resume() const noexcept {}
    };

public:
    Completer() : state_(std::make_shared<State>()) {}

    bool isCompleted() const { return state_->done(); }
    // Two handles are equal when they share one result.
    bool operator==(const Completer& other) const { return state_ == other.state_; }

    template <class... V>
    void complete(V&&... value)
    {
        if (state_->done())
            return;
        if constexpr (std::is_void_v<T>)
            state_->value = true;
        else
            state_->value.emplace(std::forward<V>(value)...);
        wake();
    }

    void fail(std::exception_ptr error)
    {
        if (state_->done())
            return;
        state_->error = std::move(error);
        wake();
    }

    // Completes when the result is set; rethrows a failure.
    QCoro::Task<T> future() const
    {
        auto state = state_;
        // A named awaiter: GCC 12 destroys a temporary awaiter twice when QCoro forwards it through
        // await_transform, which drops a reference of the shared state too many.
        Awaiter awaiter{state};
        co_await awaiter;
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) {
            // QCoro moves out of what co_return names: hand it a copy so every waiter gets the value.
            T copy = *state->value;
            co_return copy;
        }
    }

private:
    void wake()
    {
        auto keep = state_;
        auto waiters = std::move(keep->waiters);
        keep->waiters.clear();
        for (auto handle : waiters)
            handle.resume();
    }

    std::shared_ptr<State> state_;
};

} // namespace varnel
