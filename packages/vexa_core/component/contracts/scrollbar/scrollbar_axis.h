#pragma once
// Which scrollbars a scroll area shows. `vertical` is never used but keeps its index between the
// other two, because views branch on the index.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreScrollbarAxis, both, vertical, horizontal)

} // namespace varnel::vexa_core
