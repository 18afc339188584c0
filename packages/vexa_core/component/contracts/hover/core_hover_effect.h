#pragma once
// Visual effects of the Hover wrapper while the pointer is inside it.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreHoverEffect, none, scaleUp, scaleDown, fade, brighten, shadow)

} // namespace varnel::vexa_core
