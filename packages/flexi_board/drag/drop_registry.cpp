/*
 * Keeps two parallel lists, one of pointer handlers and one of stop handlers, which are filled and
 * emptied together under the same board id and owner. Both broadcasts walk a copy of their list
 * and leave the registry itself unchanged.
 */
#include "flexi_board/drag/drop_registry.h"

namespace varnel::flexi_board {

namespace {

// Overwriting in place keeps a board's position in the call order and leaves at most one entry per
// id.
template <class Entries, class Handler>
void putEntry(Entries& entries, const QString& boardId, const void* owner, Handler handler)
{
    for (auto& entry : entries) {
        if (entry.boardId == boardId) {
            entry.owner = owner;
            entry.handler = std::move(handler);
            return;
        }
    }
    entries.append({boardId, owner, std::move(handler)});
}

// The owner pointer is only compared, never dereferenced.
template <class Entries>
void removeOwnEntry(Entries& entries, const QString& boardId, const void* owner)
{
    entries.removeIf([&](const auto& entry) { return entry.boardId == boardId && entry.owner == owner; });
}

} // namespace

void DropRegistry::registerBoard(const QString& boardId, const void* owner, PointerHandler onPointer, StopHandler onStop)
{
    putEntry(pointerHandlers_, boardId, owner, std::move(onPointer));
    putEntry(stopHandlers_, boardId, owner, std::move(onStop));
}

void DropRegistry::unregisterBoard(const QString& boardId, const void* owner)
{
    removeOwnEntry(pointerHandlers_, boardId, owner);
    removeOwnEntry(stopHandlers_, boardId, owner);
}

void DropRegistry::handlePointer(QPointF windowPosition) const
{
    // The copy shares its data until the registry changes. A handler added during the pass waits
    // for the next one; one removed still gets this call.
    const auto snapshot = pointerHandlers_;
    for (const auto& entry : snapshot) {
        // Calling an empty std::function would throw.
        if (entry.handler)
            entry.handler(windowPosition);
    }
}

void DropRegistry::stopAll() const
{
    const auto snapshot = stopHandlers_;
    for (const auto& entry : snapshot) {
        if (entry.handler)
            entry.handler();
    }
}

void DropRegistry::clear()
{
    pointerHandlers_.clear();
    stopHandlers_.clear();
}

QList<QString> DropRegistry::boardIds() const
{
    QList<QString> ids;
    for (const auto& entry : pointerHandlers_)
        ids << entry.boardId;
    return ids;
}

} // namespace varnel::flexi_board
