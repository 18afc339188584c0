#pragma once
// The three shapes of a badge: a label, a count, or only a dot.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreBadgeForm, label, count, dot)

} // namespace varnel::vexa_core
