#pragma once
// The four forms of a loading indicator.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreLoadingVariant, spinner, dots, bar, pulse)

} // namespace varnel::vexa_core
