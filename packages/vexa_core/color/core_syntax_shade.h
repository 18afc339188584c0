#pragma once
// Which shade of a syntax hue a scheme uses: light schemes take the light one.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSyntaxShade, light, dark)

} // namespace varnel::vexa_core
