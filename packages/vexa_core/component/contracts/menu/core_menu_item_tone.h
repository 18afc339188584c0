#pragma once
// The colour tone of a menu entry; `critical` draws it in the error colours.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreMenuItemTone, neutral, critical)

} // namespace varnel::vexa_core
