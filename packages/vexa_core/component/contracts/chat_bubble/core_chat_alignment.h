#pragma once
// The side of the conversation a bubble stands on.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreChatAlignment, start, end)

} // namespace varnel::vexa_core
