#pragma once
// The two scroll directions of a scrollable.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreAxis, horizontal, vertical)

} // namespace varnel::vexa_core
