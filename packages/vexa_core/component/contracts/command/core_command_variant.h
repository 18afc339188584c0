#pragma once
// The looks of the command palette; there is one.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreCommandVariant, standard)

} // namespace varnel::vexa_core
