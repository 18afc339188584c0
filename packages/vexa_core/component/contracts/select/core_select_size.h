#pragma once
// The sizes of a Select; its options use the menu-item size of the same index.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreSelectSize, sm, md, lg)

} // namespace varnel::vexa_core
