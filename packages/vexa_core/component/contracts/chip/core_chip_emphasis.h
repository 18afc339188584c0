#pragma once
// How strongly a selected chip is filled: the soft container or the strong fill.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChipEmphasis, low, high)

} // namespace varnel::vexa_core
