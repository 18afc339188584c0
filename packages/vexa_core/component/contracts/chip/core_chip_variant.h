#pragma once
// Whether an unselected chip is drawn as an outline or on a filled surface.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChipVariant, outlined, filled)

} // namespace varnel::vexa_core
