#pragma once
// The colour tones of an empty state's icon and its tinted circle.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreEmptyStateTone, neutral, failure, success)

} // namespace varnel::vexa_core
