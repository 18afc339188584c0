#pragma once
// How an entry's label overflows. Only `ellipsis` is used; views branch on the index, so `clip`
// keeps position 0.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationOverflow, clip, ellipsis)

} // namespace varnel::vexa_core
