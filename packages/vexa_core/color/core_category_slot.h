#pragma once
// The five roles each category colour plays in a scheme, in the scheme's block order.

#include "base/enum_text.h"
#include "vexa_core/color/core_category_tone.h"
#include "vexa_core/theme/core_brightness.h"

#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCategorySlot, fill, onFill, container, onContainer, outline)

// The tone that fills `slot` in a scheme of this brightness and contrast; nothing for onFill, which is
// plain white or black.
std::optional<CoreCategoryTone> toneIn(CoreCategorySlot slot, CoreBrightness brightness, bool highContrast);

} // namespace varnel::vexa_core
