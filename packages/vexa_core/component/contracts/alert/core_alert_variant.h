#pragma once
// The colour variants of an alert; keys of the alert view's colour table.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreAlertVariant, neutral, info, success, warning, destructive)

} // namespace varnel::vexa_core
