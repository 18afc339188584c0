#pragma once
// The nine fixed hues for colouring things by category. Each owns five scheme slots, one per
// CoreCategorySlot, and the tokens of those slots.

#include "base/enum_text.h"
#include "vexa_core/color/core_category_slot.h"
#include "vexa_core/color/core_color_token.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCategoryColor, red, orange, yellow, green, blue, purple, pink, brown, gray)

// The token of `color` in `slot`: red and container give "category-red-container".
const CoreColorToken& tokenOf(CoreCategoryColor color, CoreCategorySlot slot);

} // namespace varnel::vexa_core
