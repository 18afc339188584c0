#pragma once
// The fill colours of a progress bar.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreProgressTone, primary, success, warning, destructive)

} // namespace varnel::vexa_core
