#pragma once
// The colour a selected chip takes; `accent` has no colours of its own and takes `neutral`'s.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreChipColor, accent, neutral, primary)

} // namespace varnel::vexa_core
