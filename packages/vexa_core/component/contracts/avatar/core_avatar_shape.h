#pragma once
// The outline of an avatar tile.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreAvatarShape, circle, rounded)

} // namespace varnel::vexa_core
