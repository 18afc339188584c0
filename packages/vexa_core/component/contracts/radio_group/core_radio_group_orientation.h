#pragma once
// How the options of a RadioGroup are laid out.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreRadioGroupOrientation, vertical, horizontal)

} // namespace varnel::vexa_core
