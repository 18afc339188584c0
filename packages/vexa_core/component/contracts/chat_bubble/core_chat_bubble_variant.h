#pragma once
// The colour variants of a chat bubble; `plain` is bare text across the full width.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreChatBubbleVariant, neutral, primary, secondary, accent, info, success, warning, error, plain)

} // namespace varnel::vexa_core
