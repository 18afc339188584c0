#pragma once
// Placement of children along a row or column.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreMainAxisAlignment, start, end, center)

} // namespace varnel::vexa_core
