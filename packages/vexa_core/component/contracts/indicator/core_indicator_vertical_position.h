#pragma once
// The edge of its child an indicator sits on; indicators sit at the top.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreIndicatorVerticalPosition, top)

} // namespace varnel::vexa_core
