#pragma once
// The kind of text a field takes; `enumName` gives its text form ("text").

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreInputType, text)

} // namespace varnel::vexa_core
