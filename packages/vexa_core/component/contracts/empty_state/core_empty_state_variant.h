#pragma once
// The three scales of an empty state.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreEmptyStateVariant, normal, compact, large)

} // namespace varnel::vexa_core
