#pragma once
// The fill colours of a progress bar.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreProgressTone, primary, success, warning, destructive)

} // namespace varnel::vexa_core
