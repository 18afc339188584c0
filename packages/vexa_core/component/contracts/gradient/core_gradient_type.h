#pragma once
// A linear gradient runs from its begin to its end alignment; a radial one is centred in the box with
// radius 0.5 of the box and ignores both.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreGradientType, linear, radial)

} // namespace varnel::vexa_core
