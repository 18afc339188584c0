#pragma once
// The two layouts of an alert: stacked (roomy, title over description) and inline (compact).

#include "vexa_core/component/contracts/keyword_enum.h"

namespace varnel::vexa_core {

VARNEL_KEYWORD_ENUM(CoreAlertLayout, "stacked, inline", stacked, inline_)

} // namespace varnel::vexa_core
