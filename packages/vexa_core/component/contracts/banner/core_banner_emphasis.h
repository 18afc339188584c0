#pragma once
// How strongly a banner is filled: a tinted container or a solid fill.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBannerEmphasis, weak, solid)

} // namespace varnel::vexa_core
