#pragma once
// Which shade of a syntax hue a scheme uses: light schemes take the light one.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreSyntaxShade, light, dark)

} // namespace varnel::vexa_core
