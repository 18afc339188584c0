#pragma once
// Where one line of a step list stands.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreStepStatus, done, current, todo, failed)

} // namespace varnel::vexa_core
