#pragma once
// Where an avatar's status badge sits: inside the top-right corner, or on the circle round the tile.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreAvatarBadgePlacement, corner, outline)

} // namespace varnel::vexa_core
