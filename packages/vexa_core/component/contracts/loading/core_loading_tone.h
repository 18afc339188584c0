#pragma once
// The colour tones of a loading indicator; `inverse` is for indicators drawn on a primary fill.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreLoadingTone, primary, neutral, inverse)

} // namespace varnel::vexa_core
