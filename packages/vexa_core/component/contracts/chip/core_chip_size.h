#pragma once
// The three sizes of a chip.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreChipSize, sm, md, lg)

} // namespace varnel::vexa_core
