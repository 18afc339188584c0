#pragma once
// Which side of the text an input feature (a prefix or suffix element of a field) stands on.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreInputFeaturePosition, leading, trailing)

} // namespace varnel::vexa_core
