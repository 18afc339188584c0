#pragma once
// The colour a selected chip takes; `accent` has no colours of its own and takes `neutral`'s.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChipColor, accent, neutral, primary)

} // namespace varnel::vexa_core
