#pragma once
// The sizes of the command palette and its search trigger; keys of both views' default tables.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCommandSize, sm, md, lg)

} // namespace varnel::vexa_core
