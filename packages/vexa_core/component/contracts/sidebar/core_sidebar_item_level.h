#pragma once
// Top-level or nested sidebar items; key of the item view's per-level height and label style.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSidebarItemLevel, top, nested)

} // namespace varnel::vexa_core
