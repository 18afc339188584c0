/*
 * Tracks the controller published above an item and passes on its changes, so the owner connects
 * to the follower once and not to each controller. The constructor does not look the controller
 * up; the owner calls `lookUp` when it is ready, and changes of the link call it afterwards.
 */
#include "vexa_kit/drag/drag_scope_follower.h"

#include "vexa_kit/drag/drag_scope.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

DragScopeFollower::DragScopeFollower(QQuickItem* item)
    : QObject(item), item_(item), link_(ScopeLink<DragScopeValue>::at(item)), frames_(item)
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &DragScopeFollower::lookUp);
}

void DragScopeFollower::lookUp()
{
    DragScopeController* found = link_ ? link_->value() : nullptr;
    if (found == controller_)
        return;
    DragScopeController* previous = controller_;
    disconnect(listening_);
    // Stored before the signal, so listeners read the new controller here and get the old one as
    // the argument.
    controller_ = found;
    if (controller_)
        listening_ = connect(controller_, &DragScopeController::changed, this, &DragScopeFollower::dragChanged);
    emit controllerReplaced(previous);
}

void DragScopeFollower::afterFrame(std::function<void()> work)
{
    const bool scheduled = bool(pending_);
    // The latest work replaces what was waiting: two requests in one frame run the second, once.
    pending_ = std::move(work);
    if (scheduled)
        return;
    scheduler().addPostFrameCallback(this, [this] {
        // Emptied before the work runs, so the work can itself ask for another frame.
        if (auto work = std::exchange(pending_, {}))
            work();
    });
}

std::optional<CoreDragRect> DragScopeFollower::rectInScope() const
{
    DragScope* scope = DragScope::scopeOf(item_);
    // A null item or scope also fails here, which makes the mapping below safe to reach.
    const auto sized = [](const QQuickItem* at) { return at && at->window() && at->width() > 0 && at->height() > 0; };
    if (!sized(item_) || !sized(scope))
        return std::nullopt;
    const QPointF origin = scope->mapFromItem(item_, QPointF(0, 0));
    return CoreDragRect{origin.x(), origin.y(), item_->width(), item_->height()};
}

CoreDragPoint DragScopeFollower::scopePoint(const QPointF& scenePosition) const
{
    DragScope* scope = DragScope::scopeOf(item_);
    const QPointF at = scope ? scope->mapFromScene(scenePosition) : scenePosition;
    return {at.x(), at.y()};
}

bool DragScopeFollower::isDragging(const QString& id) const
{
    return controller_ && controller_->activeId() == std::optional(CoreDragId{id});
}

bool DragScopeFollower::concerns(const QString& id) const
{
    if (!controller_)
        return false;
    // Covers the time between the press and the start of the drag.
    const auto* pending = std::get_if<CoreDragPending>(&controller_->state());
    return isDragging(id) || (pending && pending->pendingId == CoreDragId{id});
}

} // namespace varnel::vexa_kit
