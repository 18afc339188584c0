#pragma once
// The offset pipeline of a drag: each modifier may bend the pointer's offset from the origin, for
// example to keep the dragged item inside its container.

#include "vexa_core/drag/core_drag_geometry.h"

#include <QList>
#include <functional>
#include <optional>

namespace varnel::vexa_core {

struct CoreDragModifierInput {
    CoreDragOffset transform;
    // Absent while the dragged item or the scope has not been measured.
    std::optional<CoreDragRect> activeRect;
    std::optional<CoreDragRect> containerRect;
};

using CoreDragModifier = std::function<CoreDragOffset(const CoreDragModifierInput&)>;

class CoreDragModifiers {
public:
    // Runs the modifiers in order, each one's result becoming the next one's transform; the rects
    // stay. An empty list answers the input's own transform.
    static CoreDragOffset apply(const QList<CoreDragModifier>& modifiers, const CoreDragModifierInput& input);
};

} // namespace varnel::vexa_core
