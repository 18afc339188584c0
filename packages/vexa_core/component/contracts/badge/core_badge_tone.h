#pragma once
// The colour tones of a badge.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBadgeTone, neutral, primary, info, success, warning, destructive)

} // namespace varnel::vexa_core
