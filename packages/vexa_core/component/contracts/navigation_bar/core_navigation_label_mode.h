#pragma once
// Which entries of a navigation bar show their labels; `selected` shows only the selected one's.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationLabelMode, all, selected, none)

} // namespace varnel::vexa_core
