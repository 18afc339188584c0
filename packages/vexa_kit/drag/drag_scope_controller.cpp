/*
 * Joins the core's drag runtime to the views: the handlers given to the runtime turn its events
 * into announcements, an item's drop callback and the `changed` signal. Owners, callbacks and
 * registry entries are kept under the same id, and the stored owner decides whether a request to
 * unregister counts. Disposal cancels first and silences the controller last.
 */
#include "vexa_kit/drag/drag_scope_controller.h"

#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

DragScopeController::DragScopeController(QObject* parent) : QObject(parent)
{
    CoreDragHandlers handlers;
    handlers.onStateChanged = [this] { notifyListeners(); };
    handlers.onDragStart = [this](const CoreDragStartEvent&) { announce(CoreDragAnnouncement::pickedUp); };
    handlers.onDragOver = [this](const CoreDragOverEvent& event) {
        // Compared with the zone of the previous event, so the old value must be read before it is
        // overwritten.
        const auto said = CoreDragAnnouncements::overChanged(lastOver_, event.overId);
        lastOver_ = event.overId;
        if (said)
            announce(*said);
    };
    handlers.onDragMove = [](const CoreDragMoveEvent&) {};
    handlers.onDragEnd = [this](const CoreDragEndEvent& event) {
        // Cleared so that the next drag does not compare its first zone with this drag's last one.
        lastOver_.reset();
        announce(CoreDragAnnouncement::dropped);
        const auto callbacks = callbacks_.value(event.session.activeId);
        if (callbacks && callbacks->onDragEnd)
            callbacks->onDragEnd(event);
    };
    handlers.onDragCancel = [this](const CoreDragCancelEvent&) {
        lastOver_.reset();
        announce(CoreDragAnnouncement::cancelled);
    };
    runtime_ = std::make_unique<CoreDragRuntime>(registry_, std::move(handlers));
}

DragScopeController::~DragScopeController()
{
    dispose();
}

std::optional<CoreDragSession> DragScopeController::session() const
{
    const auto* dragging = std::get_if<CoreDragging>(&state());
    return dragging ? std::optional(dragging->session) : std::nullopt;
}

std::optional<CoreDragId> DragScopeController::overId() const
{
    const auto* dragging = std::get_if<CoreDragging>(&state());
    return dragging ? dragging->overId : std::nullopt;
}

void DragScopeController::registerItem(const CoreDragId& id, const DragItemCallbacks& callbacks, const QVariant& node,
                                       CoreDragRegistry::Owner owner)
{
    owners_ = owners_.withEntry(id, owner);
    callbacks_ = callbacks_.withEntry(id, callbacks);
    registry_.registerItem(id, node, owner);
}

void DragScopeController::unregisterItem(const CoreDragId& id, CoreDragRegistry::Owner owner)
{
    // When a new view has taken over an id before the old one goes, the old view's late request
    // carries a different owner and is ignored, leaving the new registration intact.
    if (owners_.value(id) != std::optional(owner))
        return;
    owners_ = owners_.without(id);
    // The runtime hears of the removal while the registry and the callbacks still hold the id.
    runtime_->handleItemRemoved(id);
    registry_.unregisterItem(id);
    callbacks_ = callbacks_.without(id);
}

CoreDropZoneDetails DragScopeController::detailsForZone(const CoreDragId& id) const
{
    const auto current = session();
    if (!current)
        return CoreDropZoneDetails::inactive();
    // Outside every zone `overId()` is empty and equals no id, so the zone gets the session but
    // does not count as hovered.
    return {current, overId() == std::optional(id)};
}

void DragScopeController::dispose()
{
    // The destructor calls this too, so a second run must do nothing.
    if (disposed_)
        return;
    runtime_->cancel();
    registry_.clear();
    callbacks_ = {};
    owners_ = {};
    // Set last, so the cancel above can still be announced and reported; a report put off until
    // after the frame is dropped by the check in its callback.
    disposed_ = true;
}

void DragScopeController::announce(CoreDragAnnouncement announcement)
{
    if (announce_)
        announce_(announcement);
}

FrameScheduler* DragScopeController::scheduler() const
{
    return scheduler_ ? scheduler_ : VexaKitServices::of(this).frameScheduler();
}

void DragScopeController::notifyListeners()
{
    if (disposed_)
        return;
    // Without a scheduler there is no frame to wait for, and listeners are told at once.
    FrameScheduler* frames = scheduler();
    // Listeners rebuild views; that never happens in the middle of a frame.
    if (!frames || frames->phase() != FrameSchedulerPhase::inFrame) {
        emit changed();
        return;
    }
    frames->addPostFrameCallback(this, [this] {
        if (!disposed_ && isSignalConnected(QMetaMethod::fromSignal(&DragScopeController::changed)))
            emit changed();
    });
}

} // namespace varnel::vexa_kit
