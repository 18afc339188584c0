#pragma once
// The sizes of the ThemeController's swatches.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreThemeControllerSize, sm, md, lg)

} // namespace varnel::vexa_core
