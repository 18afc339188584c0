#pragma once
// What opens a popover: a press on its trigger, or only its controller. Views branch on the index,
// so `hover` and `focus` keep positions 1 and 2 although nothing opens a popover that way.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CorePopoverTrigger, click, hover, focus, manual)

} // namespace varnel::vexa_core
