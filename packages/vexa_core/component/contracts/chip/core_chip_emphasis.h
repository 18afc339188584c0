#pragma once
// How strongly a selected chip is filled: the soft container or the strong fill.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreChipEmphasis, low, high)

} // namespace varnel::vexa_core
