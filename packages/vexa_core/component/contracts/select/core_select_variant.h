#pragma once
// The looks of a Select; there is one.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSelectVariant, defaultVariant)

} // namespace varnel::vexa_core
