#pragma once
// The looks of a Filter; there is one, a segmented row.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreFilterVariant, segmented)

} // namespace varnel::vexa_core
