#pragma once
// A debug-service step bounded in time on the injected timer source: the step's result when it
// comes first, else VmServiceTimeout. The step itself goes on and its late result is dropped.

#include "base/async.h"
#include "base/clock.h"
#include "base/completer.h"
#include "preview_inspector/service/vm_service_errors.h"

#include <QCoroTask>
#include <chrono>

namespace varnel::preview_inspector {

namespace detail {

template <class T>
QCoro::Task<void> expire(std::chrono::milliseconds limit, TimerSource& timers, Completer<T> outcome, QString what)
{
    co_await timers.sleep(limit);
    outcome.fail(std::make_exception_ptr(VmServiceTimeout(what, limit.count())));
}

} // namespace detail

template <class T>
QCoro::Task<T> withinTime(QCoro::Task<T> work, std::chrono::milliseconds limit, TimerSource& timers, QString what)
{
    Completer<T> outcome;
    settleInto(std::move(work), outcome);
    if (!outcome.isCompleted())
        detail::expire(limit, timers, outcome, std::move(what));
    co_return co_await outcome.future();
}

} // namespace varnel::preview_inspector
