#pragma once
// The looks of a Select; there is one.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreSelectVariant, defaultVariant)

} // namespace varnel::vexa_core
