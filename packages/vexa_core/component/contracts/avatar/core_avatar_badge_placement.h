#pragma once
// Where an avatar's status badge sits: inside the top-right corner, or on the circle round the tile.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreAvatarBadgePlacement, corner, outline)

} // namespace varnel::vexa_core
