#pragma once
// Which entries of a navigation bar show their labels; `selected` shows only the selected one's.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreNavigationLabelMode, all, selected, none)

} // namespace varnel::vexa_core
