#pragma once
// The looks of a button. Views index these, so the order is fixed.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreButtonVariant, primary, secondary, tonal, outline, ghost, plain, destructive, menu, menubar, fixed)

} // namespace varnel::vexa_core
