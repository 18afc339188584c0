#pragma once
// Placement of children along a row or column.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreMainAxisAlignment, start, end, center)

} // namespace varnel::vexa_core
