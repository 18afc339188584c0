#pragma once
// The corner shape of a chip: the size's radius, or fully round.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreChipShape, rounded, pill)

} // namespace varnel::vexa_core
