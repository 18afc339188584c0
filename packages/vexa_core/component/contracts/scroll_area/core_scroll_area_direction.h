#pragma once
// The axis a scroll area scrolls along; the system builds horizontal ones only.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreScrollAreaDirection, vertical, horizontal)

} // namespace varnel::vexa_core
