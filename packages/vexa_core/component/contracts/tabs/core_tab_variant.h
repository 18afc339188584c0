#pragma once
// Pills inside a tinted track, or labels over an underline; key of the CoreTabVariantStyle table.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreTabVariant, pill, underline)

} // namespace varnel::vexa_core
