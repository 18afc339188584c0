#pragma once
// Whether a scheme or theme is light or dark. Two-way choices test for `dark` and treat anything else
// as light.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBrightness, light, dark)

} // namespace varnel::vexa_core
