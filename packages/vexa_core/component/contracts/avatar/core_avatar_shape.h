#pragma once
// The outline of an avatar tile.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreAvatarShape, circle, rounded)

} // namespace varnel::vexa_core
