#pragma once
// Whether a popover's trigger takes its own width (the default) or the width available to it.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CorePopoverTriggerSizing, intrinsic, expand)

} // namespace varnel::vexa_core
