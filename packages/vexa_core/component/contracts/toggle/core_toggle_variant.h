#pragma once
// The looks of a toggle; there is one.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreToggleVariant, defaultVariant)

} // namespace varnel::vexa_core
