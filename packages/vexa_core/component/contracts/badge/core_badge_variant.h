#pragma once
// How a badge is filled; the system draws every badge `tonal`.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreBadgeVariant, solid, tonal)

} // namespace varnel::vexa_core
