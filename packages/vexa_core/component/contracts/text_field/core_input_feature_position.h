#pragma once
// Which side of the text an input feature (a prefix or suffix element of a field) stands on.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreInputFeaturePosition, leading, trailing)

} // namespace varnel::vexa_core
