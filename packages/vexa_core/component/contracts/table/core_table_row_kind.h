#pragma once
// Whether a table row holds column headers or data.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTableRowKind, body, header)

} // namespace varnel::vexa_core
