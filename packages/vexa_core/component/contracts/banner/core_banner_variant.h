#pragma once
// The colour variants of a banner; with the emphasis, keys of the banner view's colour table.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBannerVariant, neutral, info, success, warning, destructive)

} // namespace varnel::vexa_core
