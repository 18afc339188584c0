#include "vexa_core/color/core_category_color.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_core {

const CoreColorToken& tokenOf(CoreCategoryColor color, CoreCategorySlot slot)
{
    // The scheme lays the category slots out in blocks of five, one block per colour, in enum order.
    static_assert(int(CoreColorSlot::categoryOrange) - int(CoreColorSlot::categoryRed) == 5);
    static_assert(int(CoreColorSlot::categoryGrayOutline) - int(CoreColorSlot::categoryRed) == 44);
    return CoreColorTokens::of(CoreColorSlot(int(CoreColorSlot::categoryRed) + 5 * int(color) + int(slot)));
}

} // namespace varnel::vexa_core
