#pragma once
// The sizes of tabs; key of the tabs view's per-size height and label style.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreTabsSize, sm, md, lg)

} // namespace varnel::vexa_core
