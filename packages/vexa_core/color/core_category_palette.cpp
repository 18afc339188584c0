/*
 * Turns a category colour, slot, brightness and contrast setting into a concrete colour. A slot is
 * first mapped to a tone, which picks a row of the table while the colour picks the column; where
 * there is no tone, plain black or white stands in. Applying the palette to a scheme runs that
 * lookup for each colour and slot pair and builds a new scheme from the results.
 */
#include "vexa_core/color/core_category_palette.h"

#include "vexa_core/color/core_color_scheme.h"

namespace varnel::vexa_core {

namespace {

// One row per CoreCategoryTone, one column per CoreCategoryColor.
constexpr quint32 kTones[13][9] = {
    {0xFFE35B57, 0xFFD86810, 0xFFB07E21, 0xFF129C4A, 0xFF3488EC, 0xFF9E70E3, 0xFFD75C9D, 0xFFB5795E, 0xFF7E848A}, // lightFill
    {0xFFFEDEDA, 0xFFFEDFCE, 0xFFF5E4C7, 0xFFD3EFD9, 0xFFD7E8FE, 0xFFEAE1FE, 0xFFFDDBEA, 0xFFF4E2DA, 0xFFE4E6E7}, // lightContainer
    {0xFF822B2A, 0xFF773A08, 0xFF644708, 0xFF0B5D2E, 0xFF154D8C, 0xFF583A84, 0xFF7A2B56, 0xFF6D402C, 0xFF3C4249}, // lightOnContainer
    {0xFFBC4945, 0xFFB2540B, 0xFF93670B, 0xFF0D803B, 0xFF266FC4, 0xFF825BBD, 0xFFB34981, 0xFF96634C, 0xFF676D74}, // darkFill
    {0xFF44211E, 0xFF422410, 0xFF3B2906, 0xFF14341F, 0xFF192D47, 0xFF312644, 0xFF412030, 0xFF392820, 0xFF2C2F33}, // darkContainer
    {0xFFFDA19A, 0xFFFDA573, 0xFFF5AF20, 0xFF66DA85, 0xFF92C1FD, 0xFFC9ADFD, 0xFFFD99CA, 0xFFEFAC8D, 0xFFC4C7CB}, // darkOnContainer
    {0xFF753935, 0xFF713E1C, 0xFF644708, 0xFF225A35, 0xFF2B4E7A, 0xFF544174, 0xFF6F3854, 0xFF624539, 0xFF4B4F54}, // darkOutline
    {0xFFA12F2F, 0xFF8F4207, 0xFF765107, 0xFF08662E, 0xFF0757A9, 0xFF6B43A3, 0xFF973069, 0xFF804B33, 0xFF54595F}, // hcLightFill
    {0xFF832C2A, 0xFF793705, 0xFF634405, 0xFF065726, 0xFF124A8A, 0xFF583A84, 0xFF7A2B56, 0xFF69402E, 0xFF464A4F}, // hcLightOnContainer
    {0xFFFEB1AA, 0xFFFDB48B, 0xFFFBB841, 0xFF70DA8A, 0xFF9CC7FD, 0xFFD0B9FD, 0xFFFEACD2, 0xFFF4B79C, 0xFFBFC5CC}, // hcDarkFill
    {0xFF361715, 0xFF341A09, 0xFF2F1E01, 0xFF0D2814, 0xFF102239, 0xFF251C36, 0xFF331725, 0xFF2C1E18, 0xFF1F2226}, // hcDarkContainer
    {0xFFF1A79F, 0xFFEDAC88, 0xFFDDB67A, 0xFF97D1A1, 0xFF97C1F7, 0xFFC6B1F0, 0xFFEAA5C5, 0xFFD8B4A3, 0xFFC4C7CB}, // hcDarkOnContainer
    {0xFFD25C57, 0xFFC96621, 0xFFA87820, 0xFF23944A, 0xFF3B83D9, 0xFF946ED2, 0xFFC75C92, 0xFFAB745A, 0xFF7D8288}, // hcDarkOutline
};

} // namespace

// The enum values index the table directly and unchecked, so reordering either enum means
// reordering the rows or columns with it. Row 0 with orange, column 1, gives 0xFFD86810.
CoreColor CoreCategoryPalette::tone(CoreCategoryColor color, CoreCategoryTone tone)
{
    return CoreColor(kTones[int(tone)][int(color)]);
}

CoreColor CoreCategoryPalette::valueOf(CoreCategoryColor color, CoreCategorySlot slot, CoreBrightness brightness,
                                       bool highContrast)
{
    // An empty result is a normal answer, not a failure: the slot has no tone for this brightness
    // and contrast and takes the fallback below.
    if (const auto found = toneIn(slot, brightness, highContrast))
        return tone(color, *found);
    // Only dark with high contrast falls back to black; the other three combinations give white,
    // whatever the category colour.
    const bool black = brightness == CoreBrightness::dark && highContrast;
    return CoreColor(black ? 0xFF000000 : 0xFFFFFFFF);
}

CoreColorScheme CoreCategoryPalette::applyTo(const CoreColorScheme& scheme, CoreBrightness brightness,
                                             bool highContrast)
{
    // Works on a copy of the slots, so those outside the categories keep the colours they had in
    // the given scheme.
    CoreColorScheme::Slots values = scheme.slotColors();
    for (int c = 0; c < varnel::enumCount<CoreCategoryColor>(); ++c) {
        for (int s = 0; s < varnel::enumCount<CoreCategorySlot>(); ++s) {
            const auto color = CoreCategoryColor(c);
            const auto slot = CoreCategorySlot(s);
            // The index comes from the token, which leaves the slot layout to tokenOf alone:
            // orange is 1, so its third slot lies 5 * 1 + 2 = 7 places after the first red one.
            values[tokenOf(color, slot).slot()] = valueOf(color, slot, brightness, highContrast);
        }
    }
    return CoreColorScheme::fromSlots(values);
}

} // namespace varnel::vexa_core
