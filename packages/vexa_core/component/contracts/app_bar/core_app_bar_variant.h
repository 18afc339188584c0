#pragma once
// The five heights and title treatments of an app bar.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreAppBarVariant, standard, compact, medium, dense, prominent)

} // namespace varnel::vexa_core
