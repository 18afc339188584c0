#pragma once
// How an outlined container strokes its border.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreOutlinedContainerBorderStyle, solid, dashed, dotted, none)

} // namespace varnel::vexa_core
