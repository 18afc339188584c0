#pragma once
// How an outlined container strokes its border.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreOutlinedContainerBorderStyle, solid, dashed, dotted, none)

} // namespace varnel::vexa_core
