#pragma once
// How a component's cast shadow behaves while it is pressed: the default motion, no cast at all, or
// the press offset reversed against the cast. An unset style value means `defaultMotion`.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCastMotion, defaultMotion, noShadow, reverse)

} // namespace varnel::vexa_core
