#pragma once
// Visual effects of the Hover wrapper; `none` is the only one.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreHoverEffect, none)

} // namespace varnel::vexa_core
