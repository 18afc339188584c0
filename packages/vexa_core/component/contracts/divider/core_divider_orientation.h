#pragma once
// The direction a divider's line runs.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreDividerOrientation, horizontal, vertical)

} // namespace varnel::vexa_core
