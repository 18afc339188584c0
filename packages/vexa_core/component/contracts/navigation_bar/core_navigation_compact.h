#pragma once
// When a navigation bar is compacted; `onScroll` follows CoreNavigationScrollCompaction.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreNavigationCompact, never, onScroll, always)

} // namespace varnel::vexa_core
