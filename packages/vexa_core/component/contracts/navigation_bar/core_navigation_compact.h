#pragma once
// When a navigation bar is compacted; `onScroll` follows CoreNavigationScrollCompaction.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationCompact, never, onScroll, always)

} // namespace varnel::vexa_core
