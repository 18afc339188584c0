#pragma once
// The application's theme choice: `system` follows the platform's appearance, `dark` is always dark
// and `light` (like any other value) always light. The indices are stored, so the order is fixed.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreThemeMode, dark, light, system)

} // namespace varnel::vexa_core
