#pragma once
// The three scales of an empty state.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreEmptyStateVariant, normal, compact, large)

} // namespace varnel::vexa_core
