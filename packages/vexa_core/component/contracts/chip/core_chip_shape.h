#pragma once
// The corner shape of a chip: the size's radius, or fully round.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChipShape, rounded, pill)

} // namespace varnel::vexa_core
