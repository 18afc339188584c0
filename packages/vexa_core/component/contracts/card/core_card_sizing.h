#pragma once
// Whether a card is as wide as its content or takes the full width offered.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCardSizing, intrinsic, expand)

} // namespace varnel::vexa_core
