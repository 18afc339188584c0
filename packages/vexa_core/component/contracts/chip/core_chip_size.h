#pragma once
// The three sizes of a chip.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChipSize, sm, md, lg)

} // namespace varnel::vexa_core
