#pragma once
// The sizes of the ThemeController's swatches.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreThemeControllerSize, sm, md, lg)

} // namespace varnel::vexa_core
