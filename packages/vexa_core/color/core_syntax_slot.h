#pragma once
// The four syntax slots of a scheme. Each has its scheme token and, except function names (which
// follow the scheme's seed colour), a fixed hue.

#include "base/enum_text.h"
#include "vexa_core/color/core_color_token.h"
#include "vexa_core/color/core_syntax_hue.h"

#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSyntaxSlot, keyword, type, function, string)

const CoreColorToken& tokenOf(CoreSyntaxSlot slot);
std::optional<CoreSyntaxHue> hueOf(CoreSyntaxSlot slot);

} // namespace varnel::vexa_core
