#pragma once
// Component density. Only `standard` is in use; it keeps its position as the second value.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreDensity, compact, standard, comfortable)

} // namespace varnel::vexa_core
