#pragma once
// The three layout tiers a viewport width falls into; the typography resizes its headings by tier.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBreakpointTier, mobile, tablet, desktop)

} // namespace varnel::vexa_core
