#pragma once
// The two looks of a card: an outlined surface, or a filled one without a border.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCardVariant, outlined, filled)

} // namespace varnel::vexa_core
