#pragma once
// What applying an agent's edit needs of the edit-lease registry: run an action while leases on
// some paths are held for one task and session. The workspace package implements it; the shared
// core only calls it.

#include "core/contract/file_edit_context.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace varnel::core {

class FileEditLockRegistry {
public:
    virtual ~FileEditLockRegistry() = default;

    // Waits until leases covering `paths` are held for the context's task and session, runs
    // `action`, and releases the leases afterwards, also when the action fails. Fails without
    // running the action when the context has no session or a path is unsafe, and when the
    // waiting request is revoked.
    virtual QCoro::Task<void> withLeases(QList<QString> paths, FileEditContext context,
                                         std::function<QCoro::Task<void>()> action) = 0;

    // The same for an action with a result: answers what the action answers.
    template <class Action, class T = typename std::invoke_result_t<Action&>::value_type>
        requires(!std::is_void_v<T>)
    QCoro::Task<T> withLeases(QList<QString> paths, FileEditContext context, Action action)
    {
        std::optional<T> result;
        // Named, not a temporary: GCC 12 destroys a temporary argument of an awaited call twice, and
        // with it every copy the lambda holds.
        std::function<QCoro::Task<void>()> step = [&result, action = std::move(action)]() mutable -> QCoro::Task<void> {
            T value = co_await action();
            result.emplace(std::move(value));
        };
        co_await withLeases(std::move(paths), std::move(context), std::move(step));
        co_return std::move(*result);
    }
};

} // namespace varnel::core
