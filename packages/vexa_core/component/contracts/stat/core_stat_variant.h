#pragma once
// The two looks of a stat tile: an outlined surface, or a filled one without a border.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreStatVariant, outlined, filled)

} // namespace varnel::vexa_core
