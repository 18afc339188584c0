#pragma once
// Deciding which drop zone lies under the dragged pointer. A strategy answers one zone id or none.

#include "vexa_core/drag/core_drag_geometry.h"
#include "vexa_core/drag/core_drag_id_map.h"

#include <functional>

namespace varnel::vexa_core {

using CoreDragRectMap = CoreDragIdMap<CoreDragRect>;

struct CoreDragCollisionInput {
    CoreDragId activeId;
    CoreDragPoint pointer;
    // In the registry's order: the order in which the zones were first measured.
    CoreDragRectMap dropZoneRects;
};

using CoreDragCollisionStrategy = std::function<std::optional<CoreDragId>(const CoreDragCollisionInput&)>;

class CoreDragCollisions {
public:
    // The zone that holds the pointer (edges included) with its centre nearest the pointer; on a tie
    // the zone first in map order. A zone with the dragged item's own id is never a target.
    static std::optional<CoreDragId> pointerWithin(const CoreDragCollisionInput& input);
};

} // namespace varnel::vexa_core
