#pragma once
// The sizes of tabs; key of the tabs view's per-size height and label style.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTabsSize, sm, md, lg)

} // namespace varnel::vexa_core
