#pragma once
// How a stack sizes its non-positioned children; one to one onto the toolkit's stack-fit modes.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreStackFit, loose, expand, passthrough)

} // namespace varnel::vexa_core
