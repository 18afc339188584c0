#pragma once
// The four forms of a loading indicator.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreLoadingVariant, spinner, dots, bar, pulse)

} // namespace varnel::vexa_core
