#pragma once
// The direction a divider's line runs.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreDividerOrientation, horizontal, vertical)

} // namespace varnel::vexa_core
