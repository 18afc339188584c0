#pragma once
// The colour variants of a chat bubble; `plain` is bare text across the full width.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreChatBubbleVariant, neutral, primary, secondary, accent, info, success, warning, error, plain)

} // namespace varnel::vexa_core
