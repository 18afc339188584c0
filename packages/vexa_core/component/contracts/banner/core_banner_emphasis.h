#pragma once
// How strongly a banner is filled: a tinted container or a solid fill.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreBannerEmphasis, weak, solid)

} // namespace varnel::vexa_core
