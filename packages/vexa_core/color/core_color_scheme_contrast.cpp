#include "vexa_core/color/core_color_scheme.h"

namespace varnel::vexa_core {

namespace {

// What the high-contrast table does to one slot: nothing where it agrees with the base mapping,
// else sets the table's colour (which may be nothing).
struct SlotDelta {
    bool agreed = true;
    std::optional<CoreColor> color;
};

} // namespace

CoreColorScheme CoreColorScheme::raiseByDelta(const CoreColorScheme& scheme, const CoreColorScheme& base,
                                              const CoreColorScheme& highContrastTable)
{
    std::array<SlotDelta, kCoreColorSlotCount> delta;
    for (int i = 0; i < kCoreColorSlotCount; ++i) {
        if (base.slots_[i] != highContrastTable.slots_[i])
            delta[i] = {false, highContrastTable.slots_[i]};
    }
    Slots raised;
    for (int i = 0; i < kCoreColorSlotCount; ++i)
        raised[i] = delta[i].agreed ? scheme.slots_[i] : delta[i].color;
    return fromSlots(raised);
}

} // namespace varnel::vexa_core
