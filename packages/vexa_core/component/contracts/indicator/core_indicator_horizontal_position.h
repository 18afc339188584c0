#pragma once
// The side of its child an indicator sits on; the system places indicators at the `end`.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreIndicatorHorizontalPosition, start, center, end)

} // namespace varnel::vexa_core
