#pragma once
// Whether a table row holds column headers or data.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreTableRowKind, body, header)

} // namespace varnel::vexa_core
