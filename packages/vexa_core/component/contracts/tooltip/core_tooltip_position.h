#pragma once
// The side of its target a tooltip bubble sits on. A bubble inverted to fit swaps top with bottom
// and left with right.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTooltipPosition, top, bottom, left, right)

} // namespace varnel::vexa_core
