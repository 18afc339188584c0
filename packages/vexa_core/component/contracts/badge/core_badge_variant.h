#pragma once
// How a badge is filled; the system draws every badge `tonal`.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBadgeVariant, solid, tonal)

} // namespace varnel::vexa_core
