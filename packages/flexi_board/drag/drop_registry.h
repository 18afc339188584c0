#pragma once
// Lets the board view's one pointer listener reach every canvas that shows a board: pointer and
// stop handlers by board id, in insertion order, each remembering the canvas (owner) that
// registered it. Calls run over a snapshot, so a handler may register or unregister meanwhile.

#include <QList>
#include <QPointF>
#include <QString>
#include <functional>

namespace varnel::flexi_board {

class DropRegistry {
public:
    using PointerHandler = std::function<void(QPointF windowPosition)>;
    using StopHandler = std::function<void()>;

    // Stores both handlers under `boardId` for `owner`, replacing an earlier registration of that
    // id in its place.
    void registerBoard(const QString& boardId, const void* owner, PointerHandler onPointer, StopHandler onStop);
    // Removes the id's entries only while they still belong to `owner`: a canvas that registered
    // the id later keeps its own.
    void unregisterBoard(const QString& boardId, const void* owner);
    // Calls every pointer handler with the window point, in insertion order.
    void handlePointer(QPointF windowPosition) const;
    // Calls every stop handler, in insertion order.
    void stopAll() const;
    void clear();

    // Board ids with a pointer handler, in insertion order.
    QList<QString> boardIds() const;

private:
    template <class Handler>
    struct Entry {
        QString boardId;
        const void* owner = nullptr;
        Handler handler;
    };
    QList<Entry<PointerHandler>> pointerHandlers_;
    QList<Entry<StopHandler>> stopHandlers_;
};

} // namespace varnel::flexi_board
