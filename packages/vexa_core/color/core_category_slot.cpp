#include "vexa_core/color/core_category_slot.h"

namespace varnel::vexa_core {

std::optional<CoreCategoryTone> toneIn(CoreCategorySlot slot, CoreBrightness brightness, bool highContrast)
{
    using T = CoreCategoryTone;
    // Columns: light, dark, high-contrast light, high-contrast dark. A light outline wears the
    // container's colour and a high-contrast light one the fill's.
    static constexpr T kTones[][4] = {
        {T::lightFill, T::darkFill, T::hcLightFill, T::hcDarkFill},
        {},
        {T::lightContainer, T::darkContainer, T::lightContainer, T::hcDarkContainer},
        {T::lightOnContainer, T::darkOnContainer, T::hcLightOnContainer, T::hcDarkOnContainer},
        {T::lightContainer, T::darkOutline, T::hcLightFill, T::hcDarkOutline},
    };
    if (slot == CoreCategorySlot::onFill)
        return std::nullopt;
    const int column = (highContrast ? 2 : 0) + (brightness == CoreBrightness::dark ? 1 : 0);
    return kTones[int(slot)][column];
}

} // namespace varnel::vexa_core
