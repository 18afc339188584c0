#pragma once
// The colour models of the colour picker's channel fields. The picker's mode tabs list them in
// another order (RGB, HSL, HSV), so views must not take a tab's position for an index.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreColorPickerMode, hsl, hsv, rgb)

} // namespace varnel::vexa_core
