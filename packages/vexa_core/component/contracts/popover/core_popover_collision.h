#pragma once
// What a popover may do at the viewport's edge: move to the opposite side, or slide along its own.
// A popover that names neither allows both.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CorePopoverCollision, flip, shift)

} // namespace varnel::vexa_core
