#pragma once
// The looks of a navigation bar; there is one.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationBarVariant, standard)

} // namespace varnel::vexa_core
