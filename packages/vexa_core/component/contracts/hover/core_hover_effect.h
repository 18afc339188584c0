#pragma once
// Visual effects of the Hover wrapper; `none` is the only one.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreHoverEffect, none)

} // namespace varnel::vexa_core
