#pragma once
// Square and circle buttons are icon-only: no padding and at least as wide as they are high; the
// circle is fully rounded.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreButtonShape, rectangle, square, circle)

} // namespace varnel::vexa_core
