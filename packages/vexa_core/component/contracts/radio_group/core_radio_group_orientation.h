#pragma once
// How the options of a RadioGroup are laid out.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreRadioGroupOrientation, vertical, horizontal)

} // namespace varnel::vexa_core
