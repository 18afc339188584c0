/*
 * Picks the colour of each syntax slot and writes it into a copy of a scheme, relying on the hue
 * and token lookups of the slot enum.
 */
#include "vexa_core/color/core_syntax_palette.h"

#include "vexa_core/color/core_color_scheme.h"

namespace varnel::vexa_core {

CoreColor CoreSyntaxPalette::tone(CoreSyntaxHue hue, CoreSyntaxShade shade)
{
    // One row per CoreSyntaxHue: light shade, dark shade.
    static constexpr quint32 kTones[3][2] = {
        {0xFF8956A9, 0xFFC792EA}, // purple
        {0xFF8C650A, 0xFFFFCB6B}, // yellow
        {0xFF567516, 0xFFC3E88D}, // lime
    };
    // Both enums serve as indexes, so the table must keep their declaration order: lime in the
    // dark shade reads kTones[2][1], 0xFFC3E88D.
    return CoreColor(kTones[int(hue)][int(shade)]);
}

CoreColor CoreSyntaxPalette::valueOf(CoreSyntaxSlot slot, CoreBrightness brightness, const CoreColor& seed)
{
    const auto hue = hueOf(slot);
    if (!hue)
        return seed;
    return tone(*hue, brightness == CoreBrightness::dark ? CoreSyntaxShade::dark : CoreSyntaxShade::light);
}

CoreColorScheme CoreSyntaxPalette::applyTo(const CoreColorScheme& scheme, CoreBrightness brightness,
                                           const CoreColor& seed)
{
    CoreColorScheme::Slots values = scheme.slotColors();
    for (int s = 0; s < varnel::enumCount<CoreSyntaxSlot>(); ++s) {
        const auto slot = CoreSyntaxSlot(s);
        // Replaces whatever the scheme held here, so a colour set earlier in a syntax slot is
        // lost.
        values[tokenOf(slot).slot()] = valueOf(slot, brightness, seed);
    }
    return CoreColorScheme::fromSlots(values);
}

} // namespace varnel::vexa_core
