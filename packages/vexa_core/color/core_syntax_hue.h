#pragma once
// The fixed hues of highlighted code, each in a light and a dark shade.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSyntaxHue, purple, yellow, lime)

} // namespace varnel::vexa_core
