/*
 * Picks the drop zone under the pointer in one pass over the measured rectangles, remembering the
 * nearest centre so far.
 */
#include "vexa_core/drag/core_drag_collision.h"

#include <limits>

namespace varnel::vexa_core {

std::optional<CoreDragId> CoreDragCollisions::pointerWithin(const CoreDragCollisionInput& input)
{
    std::optional<CoreDragId> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [zoneId, rect] : input.dropZoneRects) {
        if (zoneId.value == input.activeId.value || !rect.containsInclusive(input.pointer))
            continue;
        const double distance = distanceBetween(input.pointer, rect.center());
        // Strict, so an equally near later zone cannot displace an earlier one; with <= the last
        // would win.
        if (distance < bestDistance) {
            best = zoneId;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace varnel::vexa_core
