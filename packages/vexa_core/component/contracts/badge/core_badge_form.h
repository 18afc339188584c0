#pragma once
// The three shapes of a badge: a label, a count, or only a dot.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBadgeForm, label, count, dot)

} // namespace varnel::vexa_core
