#pragma once
// The two scroll directions of a scrollable.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreAxis, horizontal, vertical)

} // namespace varnel::vexa_core
