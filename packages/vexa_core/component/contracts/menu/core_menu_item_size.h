#pragma once
// Keys of the menu-item view's per-size defaults; menus use `sm`.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreMenuItemSize, sm, md, lg)

} // namespace varnel::vexa_core
