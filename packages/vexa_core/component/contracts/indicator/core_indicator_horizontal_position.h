#pragma once
// The side of its child an indicator sits on; the system places indicators at the `end`.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreIndicatorHorizontalPosition, start, center, end)

} // namespace varnel::vexa_core
