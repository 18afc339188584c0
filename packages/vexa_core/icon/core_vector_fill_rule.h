#pragma once
// Which points a vector glyph's path fills where the path crosses itself.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreVectorFillRule, evenOdd, nonZero)

} // namespace varnel::vexa_core
