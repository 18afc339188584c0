#pragma once
// Plain radios, or options drawn as selectable cards.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreRadioGroupVariant, defaultVariant, card)

} // namespace varnel::vexa_core
