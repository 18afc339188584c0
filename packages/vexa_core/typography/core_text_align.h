#pragma once
// Horizontal text alignment; the kit maps each value to the toolkit's alignment of the same name.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTextAlign, start, end, center, justify, left, right)

} // namespace varnel::vexa_core
