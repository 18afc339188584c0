#pragma once
// Top-level or nested sidebar items; key of the item view's per-level height and label style.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreSidebarItemLevel, top, nested)

} // namespace varnel::vexa_core
