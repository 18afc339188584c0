#pragma once
// Whether a card is as wide as its content or takes the full width offered.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreCardSizing, intrinsic, expand)

} // namespace varnel::vexa_core
