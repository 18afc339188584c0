#pragma once
// How text that does not fit ends. Only `ellipsis` is in use; it keeps its position as the third
// value.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTextOverflow, clip, fade, ellipsis)

} // namespace varnel::vexa_core
