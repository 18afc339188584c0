#pragma once
// The side of the anchor a popover opens on, and its alignment along that side. The popover's
// offset pushes it away from the anchor: up for the top group, down for bottom, and so on.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CorePopoverPlacement, top, topStart, topEnd, bottom, bottomStart, bottomEnd, left, leftStart, leftEnd,
            right, rightStart, rightEnd)

} // namespace varnel::vexa_core
