#pragma once
// Plain radios, or options drawn as selectable cards.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreRadioGroupVariant, defaultVariant, card)

} // namespace varnel::vexa_core
