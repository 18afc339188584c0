#pragma once
// The colour tones of a badge.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreBadgeTone, neutral, primary, info, success, warning, destructive)

} // namespace varnel::vexa_core
