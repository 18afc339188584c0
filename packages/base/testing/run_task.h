#pragma once
// Runs a QCoro::Task to completion inside a test, pumping the event loop, and fails the test instead
// of hanging when the task does not finish in time.

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace varnel::testing {

// How long a wait for an event may take before a test counts it as hung. It only stops a hang: on a
// machine whose every core is busy, a wait that makes progress took longer than 10 s.
inline constexpr std::chrono::milliseconds kHangLimit = std::chrono::seconds(60);

// Pumps the event loop until `done()` holds; false when the time ran out.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kHangLimit);

template <class T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = kHangLimit)
{
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct Outcome {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto drive = [](QCoro::Task<T> t, std::shared_ptr<Outcome> out) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(t);
                out->value = true;
            } else {
                out->value.emplace(co_await std::move(t));
            }
        } catch (...) {
            out->error = std::current_exception();
        }
        out->done = true;
    };
    auto driver = drive(std::move(task), outcome);
    if (!pumpUntil([&] { return outcome->done; }, timeout))
        throw std::runtime_error("task did not complete in time");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

// Runs the task and returns the exception it failed with (rethrowing nothing); fails when it succeeded.
template <class E, class T>
E expectFailure(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const E& e) {
        return e;
    }
    throw std::runtime_error("task did not fail with the expected exception");
}

} // namespace varnel::testing
