#pragma once
// The looks of a Filter; there is one, a segmented row.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreFilterVariant, segmented)

} // namespace varnel::vexa_core
