#pragma once
// Where one line of a step list stands.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreStepStatus, done, current, todo, failed)

} // namespace varnel::vexa_core
