#pragma once
// The colour variants of a banner; with the emphasis, keys of the banner view's colour table.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreBannerVariant, neutral, info, success, warning, destructive)

} // namespace varnel::vexa_core
