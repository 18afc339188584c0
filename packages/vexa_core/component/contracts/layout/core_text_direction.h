#pragma once
// The reading direction of text and of directional insets: start is left in `ltr`, right in `rtl`.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTextDirection, ltr, rtl)

} // namespace varnel::vexa_core
