#pragma once
// What the drag item, drop zone and drag overlay share: the DragScopeController in force where their
// item sits (followed through the scope's publication, so a re-parent or a controller swap is seen),
// a signal on each drag-state change of that controller, work held until after the frame, and the
// item's place in the scope's coordinates, which are the only coordinates the runtime knows.

#include "vexa_kit/drag/drag_scope.h"

#include <QPointer>
#include <QQuickItem>
#include <optional>

namespace varnel::vexa_kit {

class DragScopeFollower : public QObject {
    Q_OBJECT

public:
    // Follows the scope above `item`, which owns the follower.
    explicit DragScopeFollower(QQuickItem* item);

    // Null outside any scope.
    DragScopeController* controller() const { return controller_; }
    // Looks the controller up again; emits `controllerReplaced` when it differs.
    void lookUp();

    // Runs `work` once after the next frame; further requests before then are folded into it.
    void afterFrame(std::function<void()> work);
    FrameScheduler& scheduler() { return frames_.scheduler(); }
    const varnel::Clock& clock() { return frames_.clock(); }
    // Not owned; must outlive the item. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }
    void setClock(const varnel::Clock* clock) { frames_.setClock(clock); }

    // The item's box in the scope's coordinates; none when the item or the scope is not in a window
    // or has no size.
    std::optional<vexa_core::CoreDragRect> rectInScope() const;
    // A scene position in the scope's coordinates; unchanged when there is no scope.
    vexa_core::CoreDragPoint scopePoint(const QPointF& scenePosition) const;
    // Whether the runtime is dragging the item registered as `id`.
    bool isDragging(const QString& id) const;
    // Whether the runtime's press or drag is that of `id`.
    bool concerns(const QString& id) const;

signals:
    // The controller in force changed from `previous` (either may be null).
    void controllerReplaced(varnel::vexa_kit::DragScopeController* previous);
    // The controller's drag state changed.
    void dragChanged();

private:
    QQuickItem* item_;
    QPointer<ScopeLink<DragScopeValue>> link_;
    QPointer<DragScopeController> controller_;
    QMetaObject::Connection listening_;
    KitFrameLink frames_;
    std::function<void()> pending_;
};

} // namespace varnel::vexa_kit
