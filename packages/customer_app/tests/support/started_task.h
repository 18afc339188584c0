#pragma once
// Starts a task without waiting for it, so a test can run several at once and look at each outcome.

#include <QCoroTask>
#include <exception>
#include <memory>
#include <optional>

namespace varnel::customer_app::testing {

template <class T>
struct StartedTask {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T>
std::shared_ptr<StartedTask<T>> startTask(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<StartedTask<T>>();
    auto drive = [](QCoro::Task<T> t, std::shared_ptr<StartedTask<T>> out) -> QCoro::Task<void> {
        try {
            // Named first: GCC 12 mishandles a co_await result passed straight into a call.
            T value = co_await std::move(t);
            out->value.emplace(std::move(value));
        } catch (...) {
            out->error = std::current_exception();
        }
        out->done = true;
    };
    drive(std::move(task), outcome);
    return outcome;
}

// A task without a value, started the same way; its outcome holds true once it ended without failing.
inline std::shared_ptr<StartedTask<bool>> startVoidTask(QCoro::Task<void> task)
{
    auto ended = [](QCoro::Task<void> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    };
    return startTask(ended(std::move(task)));
}

} // namespace varnel::customer_app::testing
