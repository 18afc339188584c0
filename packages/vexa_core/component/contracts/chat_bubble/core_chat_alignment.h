#pragma once
// The side of the conversation a bubble stands on.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChatAlignment, start, end)

} // namespace varnel::vexa_core
