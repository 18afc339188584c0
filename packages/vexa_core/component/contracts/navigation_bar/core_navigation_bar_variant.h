#pragma once
// The looks of a navigation bar; there is one.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreNavigationBarVariant, standard)

} // namespace varnel::vexa_core
