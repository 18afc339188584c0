#pragma once
// The application's theme choice: `system` follows the platform's appearance, `dark` is always dark
// and `light` (like any other value) always light. The indices are stored, so the order is fixed.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreThemeMode, dark, light, system)

} // namespace varnel::vexa_core
