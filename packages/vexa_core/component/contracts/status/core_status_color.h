#pragma once
// The colour a status description carries; the system uses `neutral`, `success`, `warning` and `error`.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreStatusColor, neutral, primary, secondary, info, accent, success, warning, error)

} // namespace varnel::vexa_core
