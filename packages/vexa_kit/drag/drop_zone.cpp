/*
 * Keeps one drop zone in step with the drag scope above it: its registration, its measured
 * rectangle and the drag details its content binds to. Registration and measuring go through the
 * scope's registry, keyed by `dragId`. Both withdrawal and measuring first check that the registry
 * still names this object as the id's owner, so zones that share an id leave each other's entry
 * alone.
 */
#include "vexa_kit/drag/drop_zone.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

DropZone::DropZone(QQuickItem* parent) : DragParticipant(parent) {}

DropZone::~DropZone()
{
    // Runs here because virtual calls made from the base destructor no longer reach this class's
    // overrides.
    leaveScope();
}

void DropZone::registerWith(DragScopeController& controller)
{
    controller.registry().registerDropZone({dragId()}, node(), this);
}

bool DropZone::owns(const DragScopeController& controller, const QString& id) const
{
    return controller.registry().dropZoneOwners().value({id}) == std::optional<CoreDragRegistry::Owner>(this);
}

void DropZone::unregisterFrom(DragScopeController* controller, const QString& id)
{
    // A zone that took this id over later keeps it.
    if (controller && !id.isEmpty() && owns(*controller, id))
        controller->registry().unregisterDropZone({id});
}

void DropZone::measure(DragScopeController& controller)
{
    const auto rect = follower().rectInScope();
    if (rect && owns(controller, dragId()))
        controller.registry().measureDropZone({dragId()}, *rect);
}

void DropZone::rebuild()
{
    DragScopeController* controller = follower().controller();
    const CoreDropZoneDetails details = controller && !dragId().isEmpty()
                                            ? CoreDropZoneDetails::of(controller->state(), {dragId()})
                                            : CoreDropZoneDetails::inactive();
    // Bindings are notified only when the details differ; the measurement below is scheduled
    // either way.
    if (details != details_) {
        details_ = details;
        emit detailsChanged();
    }
    scheduleMeasure();
}

} // namespace varnel::vexa_kit
