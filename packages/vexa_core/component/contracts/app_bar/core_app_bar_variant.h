#pragma once
// The five heights and title treatments of an app bar.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreAppBarVariant, standard, compact, medium, dense, prominent)

} // namespace varnel::vexa_core
