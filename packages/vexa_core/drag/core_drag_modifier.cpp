/*
 * Passes the drag offset through a list of modifiers.
 */
#include "vexa_core/drag/core_drag_modifier.h"

namespace varnel::vexa_core {

CoreDragOffset CoreDragModifiers::apply(const QList<CoreDragModifier>& modifiers, const CoreDragModifierInput& input)
{
    CoreDragModifierInput current = input;
    // Order matters: from dx 10, adding 5 and then halving gives 7.5, while halving first gives
    // 10.
    for (const CoreDragModifier& modifier : modifiers)
        current.transform = modifier(current);
    return current.transform;
}

} // namespace varnel::vexa_core
