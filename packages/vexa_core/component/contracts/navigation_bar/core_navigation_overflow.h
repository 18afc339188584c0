#pragma once
// How an entry's label overflows. Only `ellipsis` is used; views branch on the index, so `clip`
// keeps position 0.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreNavigationOverflow, clip, ellipsis)

} // namespace varnel::vexa_core
