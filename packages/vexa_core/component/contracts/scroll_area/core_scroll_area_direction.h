#pragma once
// The axis a scroll area scrolls along; the system builds horizontal ones only.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreScrollAreaDirection, vertical, horizontal)

} // namespace varnel::vexa_core
