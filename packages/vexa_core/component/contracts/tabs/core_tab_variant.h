#pragma once
// Pills inside a tinted track, or labels over an underline; key of the CoreTabVariantStyle table.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreTabVariant, pill, underline)

} // namespace varnel::vexa_core
