#pragma once
// What a drop zone is given to draw itself, and the per-item callbacks a drag item hands its scope.

#include "vexa_core/drag/core_drag_event.h"

#include <functional>

namespace varnel::vexa_core {

struct CoreDropZoneDetails {
    std::optional<CoreDragSession> session;
    bool isOver = false;

    // No session and not over: what every zone gets while no drag is active.
    static const CoreDropZoneDetails& inactive();
    // The details of zone `zoneId` in the runtime state `state`.
    static CoreDropZoneDetails of(const CoreDragState& state, const CoreDragId& zoneId);

    // "CoreDropZoneDetails(session: null, isOver: false)".
    QString toString() const;
    bool operator==(const CoreDropZoneDetails&) const = default;
};

struct DragItemCallbacks {
    // Receives the end event after the drop was announced; may be empty.
    std::function<void(const CoreDragEndEvent&)> onDragEnd;
};

size_t qHash(const CoreDropZoneDetails& details, size_t seed = 0);
void PrintTo(const CoreDropZoneDetails& details, std::ostream* out);

} // namespace varnel::vexa_core
