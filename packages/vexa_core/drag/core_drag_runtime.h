#pragma once
// The view-free engine of drag and drop: press, pending, dragging, drop and cancel as a small state
// machine over one registry. The owner feeds it pointer or keyboard input in the scope's coordinates
// and gets every step back through callbacks, called synchronously after the new state is stored and
// `onStateChanged` has run, so a callback that re-enters the runtime sees that state. Input that does
// not fit the current state is ignored.

#include "vexa_core/drag/core_drag_activation.h"
#include "vexa_core/drag/core_drag_event.h"
#include "vexa_core/drag/core_drag_modifier.h"
#include "vexa_core/drag/core_drag_registry.h"

namespace varnel::vexa_core {

// All six are required; the runtime holds them for its whole life.
struct CoreDragHandlers {
    std::function<void(const CoreDragStartEvent&)> onDragStart;
    // Every move of an active drag, and once at activation.
    std::function<void(const CoreDragMoveEvent&)> onDragMove;
    // The zone under the pointer changed, leaving every zone included.
    std::function<void(const CoreDragOverEvent&)> onDragOver;
    std::function<void(const CoreDragEndEvent&)> onDragEnd;
    std::function<void(const CoreDragCancelEvent&)> onDragCancel;
    // A different state was stored.
    std::function<void()> onStateChanged;
};

class CoreDragRuntime {
public:
    // The registry is the owner's and must outlive the runtime. Throws InvalidArgumentError when a
    // handler is missing.
    CoreDragRuntime(CoreDragRegistry& registry, CoreDragHandlers handlers,
                    CoreDragCollisionStrategy collisionDetection = &CoreDragCollisions::pointerWithin,
                    QList<CoreDragModifier> modifiers = {});

    // Starts a pending press on a registered item while idle.
    void pointerDown(const CoreDragId& id, const CoreDragPoint& point,
                     CoreDragInputKind inputKind = CoreDragInputKind::pointer);
    // `elapsed` is the time since the press; it only decides activation.
    void pointerMove(const CoreDragPoint& point, varnel::Micros elapsed = varnel::Micros{0});
    void pointerUp();
    void cancel(CoreDragCancelReason reason = CoreDragCancelReason::pointerCancelled);
    // Cancels with `itemRemoved` when `id` is the pressed or dragged item.
    void handleItemRemoved(const CoreDragId& id);

    const CoreDragState& state() const { return state_; }
    // Present only while dragging, not while a press is pending.
    std::optional<CoreDragId> activeId() const;
    const CoreDragActivationConstraint& activation() const { return activation_; }
    const CoreDragRegistry& registry() const { return registry_; }

private:
    void activate(const CoreDragPending& pending, const CoreDragPoint& point);
    void move(const CoreDragging& dragging, const CoreDragPoint& point);
    CoreDragPoint constrain(const CoreDragId& id, const CoreDragPoint& origin, const CoreDragPoint& point) const;
    std::optional<CoreDragId> resolveOver(const CoreDragSession& session) const;
    void emitMove(const CoreDragSession& session);
    void setState(const CoreDragState& next);

    CoreDragRegistry& registry_;
    const CoreDragHandlers handlers_;
    const CoreDragCollisionStrategy collisionDetection_;
    const QList<CoreDragModifier> modifiers_;
    CoreDragState state_ = CoreDragIdle{};
    CoreDragActivationConstraint activation_;
};

} // namespace varnel::vexa_core
