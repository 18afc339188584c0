#pragma once
// The two kinds of approval an agent may ask a person for: finishing its work, or changing
// existing test files.

#include "base/enum_text.h"

namespace varnel::core {

VARNEL_ENUM(PendingApprovalKind, completion, testChange)

} // namespace varnel::core
