#pragma once
// The fixed hues of highlighted code, each in a light and a dark shade.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreSyntaxHue, purple, yellow, lime)

} // namespace varnel::vexa_core
