#pragma once
// The sizes of a Select; its options use the menu-item size of the same index.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSelectSize, sm, md, lg)

} // namespace varnel::vexa_core
