#pragma once
// The looks of a toggle; there is one.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreToggleVariant, defaultVariant)

} // namespace varnel::vexa_core
