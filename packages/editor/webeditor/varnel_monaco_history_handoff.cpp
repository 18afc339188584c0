/*
 * Keeps a registry of surfaces by scope and path, asks them for a history and files the answer in
 * the mailbox. Both captures go through exportBounded, which turns a vanished surface or a thrown
 * std::exception into no history, so neither handles errors itself. A capture has to run while the
 * surface is still registered and alive.
 */
#include "editor/webeditor/varnel_monaco_history_handoff.h"

#include "base/async.h"

#include <vector>

namespace varnel::editor {

VarnelMonacoHistoryHandoff::VarnelMonacoHistoryHandoff(const varnel::Clock& clock, varnel::TimerSource& timers)
    : mailbox_(clock), timers_(&timers)
{
}

QCoro::Task<std::optional<VarnelMonacoHistory>> VarnelMonacoHistoryHandoff::exportBounded(QPointer<VarnelMonacoHistorySource> surface, QString path)
{
    // A QPointer becomes null when its object is destroyed, so a registry entry may outlive its
    // surface.
    if (!surface)
        co_return std::nullopt;
    try {
        QCoro::Task<std::optional<VarnelMonacoHistory>> exporting = surface->exportHistory(path);
        QCoro::Task<std::optional<VarnelMonacoHistory>> bounded = withTimeLimit(std::move(exporting), kExportLimit, *timers_);
        std::optional<VarnelMonacoHistory> history = co_await std::move(bounded);
        co_return history;
    } catch (const std::exception&) {
        // An export reports its own failures; a capture only goes without a history.
        co_return std::nullopt;
    }
}

QCoro::Task<void> VarnelMonacoHistoryHandoff::capture(QString path, qint64 scope)
{
    const auto found = registry_.find({scope, path});
    if (found == registry_.end())
        co_return;
    // The surface pointer is copied into the call and `found` is not used after the await, since
    // the entry may be erased in the meantime.
    const std::optional<VarnelMonacoHistory> history = co_await exportBounded(found->second, path);
    if (history && !history->isEmpty())
        mailbox_.putForAnySurface(path, *history);
    else
        mailbox_.dropForAnySurface(path);
}

QCoro::Task<void> VarnelMonacoHistoryHandoff::captureRename(QString oldPath, QString newPath)
{
    std::vector<QCoro::Task<void>> exports;
    for (const auto& [key, surface] : registry_) {
        if (key.second != oldPath)
            continue;
        // The coroutine gets all it needs as parameters, which are copied into its frame. Captures
        // would live in the temporary lambda, which is gone once the loop step ends. QCoro tasks
        // start at once, so the exports overlap and the wait below is not the sum of them.
        exports.push_back([](VarnelMonacoHistoryHandoff* self, std::optional<qint64> scope, QPointer<VarnelMonacoHistorySource> surface,
                             QString oldPath, QString newPath) -> QCoro::Task<void> {
            const std::optional<VarnelMonacoHistory> history = co_await self->exportBounded(surface, oldPath);
            if (history && !history->isEmpty())
                self->mailbox_.putForSurface(scope, newPath, *history);
        }(this, key.first, surface, oldPath, newPath));
    }
    co_await waitForAll(std::move(exports));
}

void VarnelMonacoHistoryHandoff::registerSurface(std::optional<qint64> scope, const QString& path, VarnelMonacoHistorySource* surface)
{
    registry_.insert_or_assign({scope, path}, QPointer<VarnelMonacoHistorySource>(surface));
}

void VarnelMonacoHistoryHandoff::unregisterSurface(std::optional<qint64> scope, const QString& path, const VarnelMonacoHistorySource* surface)
{
    const auto found = registry_.find({scope, path});
    // Another surface may have registered the same key since; comparing the pointers keeps that
    // newer entry.
    if (found != registry_.end() && found->second == surface)
        registry_.erase(found);
}

bool VarnelMonacoHistoryHandoff::holds(std::optional<qint64> scope, const QString& path) const
{
    const auto found = registry_.find({scope, path});
    // An entry whose surface was destroyed without unregistering counts as not held.
    return found != registry_.end() && found->second;
}

} // namespace varnel::editor
