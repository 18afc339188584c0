#pragma once
// Work shared by every caller that asks for the same key while it runs: the first caller starts it,
// later callers wait for the same end and get the same result or failure.

#include "base/async.h"
#include "base/completer.h"
#include "base/lifetime.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace varnel::terminal_app {

// One shared piece of work: its end, and its result or failure. The result is kept beside a void
// completer rather than in a Completer<T>, whose value GCC 12 loses for shared pointers.
template <class T>
struct PendingWork {
    varnel::Completer<> done;
    std::conditional_t<std::is_void_v<T>, bool, T> value{};
    std::exception_ptr error;
};

template <class T>
using Pending = QHash<QString, std::shared_ptr<PendingWork<T>>>;

// Joins the work running under `key`, or starts it with `start`; the entry leaves `pending` when it ends.
// `pending` belongs to the object `alive` guards: once that object is gone the table is left alone.
template <class T>
QCoro::Task<T> shared(Pending<T>& pending, const QString& key, const std::function<QCoro::Task<T>()>& start,
                      const varnel::LifetimeGuard& alive)
{
    std::shared_ptr<PendingWork<T>> work = pending.value(key);
    if (!work) {
        work = std::make_shared<PendingWork<T>>();
        pending.insert(key, work);
        // Filled by assignment after the co_await: GCC 12 destroys an awaited result twice when it
        // initialises a variable or an argument directly.
        varnel::detach([](QCoro::Task<T> task, std::shared_ptr<PendingWork<T>> work, Pending<T>* pending,
                          QString key, varnel::LifetimeGuard alive) -> QCoro::Task<void> {
            try {
                if constexpr (std::is_void_v<T>)
                    co_await std::move(task);
                else
                    work->value = co_await std::move(task);
            } catch (...) {
                work->error = std::current_exception();
            }
            if (alive.alive() && pending->value(key) == work)
                pending->remove(key);
            work->done.complete();
        }(start(), work, &pending, key, alive), QStringLiteral("pending terminal work"));
    }
    co_await work->done.future();
    if (work->error)
        std::rethrow_exception(work->error);
    if constexpr (!std::is_void_v<T>) {
        // Every caller gets its own copy: GCC 12 moves from a non-local `co_return` operand.
        T copy = work->value;
        co_return copy;
    }
}

} // namespace varnel::terminal_app
