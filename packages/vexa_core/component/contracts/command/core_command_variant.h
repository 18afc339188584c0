#pragma once
// The looks of the command palette; there is one.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCommandVariant, standard)

} // namespace varnel::vexa_core
