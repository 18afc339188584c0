#pragma once
// The looks of a button. Views index these, so the order is fixed.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreButtonVariant, primary, secondary, tonal, outline, ghost, plain, destructive, menu, menubar, fixed)

} // namespace varnel::vexa_core
