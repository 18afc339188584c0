/*
 * Finds the overlay around a view by taking the nearest OverlayHandlerStateValue publication and
 * unwrapping its QPointer to a plain pointer.
 */
#include "vexa_kit/popover/overlay_handler_state.h"

namespace varnel::vexa_kit {

QObject* OverlayHandlerState::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<OverlayHandlerStateValue>::nearest(item);
    return publication ? publication->value().data() : nullptr;
}

} // namespace varnel::vexa_kit
