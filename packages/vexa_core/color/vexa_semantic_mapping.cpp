/*
 * Builds the design system's schemes from fixed colours instead of a palette's ramps. A scheme
 * starts as one column of the base slot table, then has its syntax slots and its category slots
 * filled in, in that order. Raising contrast builds the normal and the high-contrast table for the
 * brightness and hands both, with the scheme, to CoreColorScheme::raiseByDelta. The public
 * high-contrast schemes take that same route from the normal ones, and nothing is cached between
 * calls.
 */
#include "vexa_core/color/vexa_semantic_mapping.h"

#include "vexa_core/color/core_category_palette.h"
#include "vexa_core/color/core_syntax_palette.h"

namespace varnel::vexa_core {

namespace {

// The values are column numbers of kBaseSlots and must keep its column order. The enum is unscoped
// so that a Table works as an index without a cast: kDark is 1 and reads 0xFF161718 from the
// surface row.
enum Table { kLight, kDark, kHighContrastLight, kHighContrastDark };

// The 80 base slots (surface … disabledOutline, in slot order), one column per Table.
constexpr quint32 kBaseSlots[80][4] = {
    {0xFFFFFFFF, 0xFF161718, 0xFFFFFFFF, 0xFF161718}, // surface
    {0xFFF4F5F6, 0xFF0F1011, 0xFFF4F5F6, 0xFF0F1011}, // surfaceDim
    {0xFFFFFFFF, 0xFF2A2B2C, 0xFFFFFFFF, 0xFF2A2B2C}, // surfaceBright
    {0xFFFFFFFF, 0xFF0F1011, 0xFFFFFFFF, 0xFF0F1011}, // surfaceContainerLowest
    {0xFFF9FAFB, 0xFF1F2021, 0xFFF9FAFB, 0xFF1F2021}, // surfaceContainerLow
    {0xFFF4F5F6, 0xFF2A2B2C, 0xFFF4F5F6, 0xFF2A2B2C}, // surfaceContainer
    {0xFFEDEEF0, 0xFF343536, 0xFFEDEEF0, 0xFF343536}, // surfaceContainerHigh
    {0xFFE4E6E7, 0xFF404143, 0xFFE4E6E7, 0xFF404143}, // surfaceContainerHighest
    {0xFF1F2021, 0xFFF4F5F6, 0xFF000000, 0xFFFFFFFF}, // onSurface
    {0xFF58595A, 0xFFB4B5B6, 0xFF404143, 0xFFE4E6E7}, // onSurfaceVariant
    {0xFF737476, 0xFF939596, 0xFF58595A, 0xFFB4B5B6}, // placeholder
    {0xFF005EB2, 0xFF77B8FF, 0xFF00488D, 0xFFCDE7FF}, // link
    {0xFF737476, 0xFF939596, 0xFF58595A, 0xFFB4B5B6}, // onSurfaceSubtle
    {0xFFFFFFFF, 0xFF404143, 0xFFFFFFFF, 0xFF404143}, // surfaceRaised
    {0xFF404143, 0xFFF4F5F6, 0xFF161718, 0xFFF9FAFB}, // surfaceTint
    {0xFF2A2B2C, 0xFFF4F5F6, 0xFF161718, 0xFFF9FAFB}, // primary
    {0xFFFFFFFF, 0xFF161718, 0xFFFFFFFF, 0xFF000000}, // onPrimary
    {0xFFE4E6E7, 0xFF404143, 0xFFE4E6E7, 0xFF404143}, // primaryContainer
    {0xFF2A2B2C, 0xFFF4F5F6, 0xFF161718, 0xFFFFFFFF}, // onPrimaryContainer
    {0xFFE4E6E7, 0xFFE4E6E7, 0xFFE4E6E7, 0xFFE4E6E7}, // primaryFixed
    {0xFFD0D1D2, 0xFFD0D1D2, 0xFFD0D1D2, 0xFFD0D1D2}, // primaryFixedDim
    {0xFF161718, 0xFF161718, 0xFF161718, 0xFF161718}, // onPrimaryFixed
    {0xFF404143, 0xFF404143, 0xFF404143, 0xFF404143}, // onPrimaryFixedVariant
    {0xFF404143, 0xFFD0D1D2, 0xFF161718, 0xFFF4F5F6}, // primaryText
    {0xFF58595A, 0xFFB4B5B6, 0xFF2A2B2C, 0xFFE4E6E7}, // primaryTextLarge
    {0xFF404143, 0xFFE4E6E7, 0xFF1F2021, 0xFFF4F5F6}, // secondary
    {0xFFFFFFFF, 0xFF161718, 0xFFFFFFFF, 0xFF000000}, // onSecondary
    {0xFFF4F5F6, 0xFF404143, 0xFFEDEEF0, 0xFF404143}, // secondaryContainer
    {0xFF1F2021, 0xFFF4F5F6, 0xFF000000, 0xFFFFFFFF}, // onSecondaryContainer
    {0xFFF4F5F6, 0xFFF4F5F6, 0xFFF4F5F6, 0xFFF4F5F6}, // secondaryFixed
    {0xFFEDEEF0, 0xFFEDEEF0, 0xFFEDEEF0, 0xFFEDEEF0}, // secondaryFixedDim
    {0xFF1F2021, 0xFF1F2021, 0xFF1F2021, 0xFF1F2021}, // onSecondaryFixed
    {0xFF58595A, 0xFF58595A, 0xFF58595A, 0xFF58595A}, // onSecondaryFixedVariant
    {0xFF2A2B2C, 0xFFF4F5F6, 0xFF161718, 0xFFF9FAFB}, // tertiary
    {0xFFFFFFFF, 0xFF161718, 0xFFFFFFFF, 0xFF000000}, // onTertiary
    {0xFFE4E6E7, 0xFF404143, 0xFFE4E6E7, 0xFF404143}, // tertiaryContainer
    {0xFF2A2B2C, 0xFFF4F5F6, 0xFF161718, 0xFFFFFFFF}, // onTertiaryContainer
    {0xFFE4E6E7, 0xFFE4E6E7, 0xFFE4E6E7, 0xFFE4E6E7}, // tertiaryFixed
    {0xFFD0D1D2, 0xFFD0D1D2, 0xFFD0D1D2, 0xFFD0D1D2}, // tertiaryFixedDim
    {0xFF161718, 0xFF161718, 0xFF161718, 0xFF161718}, // onTertiaryFixed
    {0xFF404143, 0xFF404143, 0xFF404143, 0xFF404143}, // onTertiaryFixedVariant
    {0xFFD71E22, 0xFFFF978C, 0xFF921416, 0xFFFFDCD6}, // error
    {0xFFFFFFFF, 0xFF470707, 0xFFFFFFFF, 0xFF000000}, // onError
    {0xFFFFF1EE, 0xFF41231F, 0xFFFFF1EE, 0xFF6B0E0F}, // errorContainer
    {0xFFB81C1E, 0xFFFF978C, 0xFF470707, 0xFFFFFFFF}, // onErrorContainer
    {0xFFB81C1E, 0xFFFFDCD6, 0xFF6B0E0F, 0xFFFFF1EE}, // errorStrong
    {0xFF404143, 0xFFF4F5F6, 0xFF161718, 0xFFF9FAFB}, // focusRing
    {0xFF404143, 0xFFE4E6E7, 0xFF2A2B2C, 0xFFF4F5F6}, // primaryHover
    {0xFF58595A, 0xFFD0D1D2, 0xFF404143, 0xFFE4E6E7}, // primaryPressed
    {0xFF2A2B2C, 0xFFD0D1D2, 0xFF2A2B2C, 0xFFEDEEF0}, // secondaryHover
    {0xFF1F2021, 0xFFB4B5B6, 0xFF343536, 0xFFE4E6E7}, // secondaryPressed
    {0xFF921416, 0xFFFFBFB6, 0xFFB81C1E, 0xFFFFBFB6}, // errorPressed
    {0xFF007F33, 0xFF78C489, 0xFF005521, 0xFFCDEAD2}, // success
    {0xFFFFFFFF, 0xFF00270C, 0xFFFFFFFF, 0xFF000000}, // onSuccess
    {0xFFE9F8EB, 0xFF1D2F21, 0xFFE9F8EB, 0xFF003D17}, // successContainer
    {0xFF006E2D, 0xFF78C489, 0xFF00270C, 0xFFFFFFFF}, // onSuccessContainer
    {0xFF9B6200, 0xFFE9A91C, 0xFF6F3C00, 0xFFFFE18D}, // warning
    {0xFFFFFFFF, 0xFF3A1700, 0xFFFFFFFF, 0xFF000000}, // onWarning
    {0xFFF7F4E5, 0xFF38281A, 0xFFF7F4E5, 0xFF552900}, // warningContainer
    {0xFF895100, 0xFFE9A91C, 0xFF3A1700, 0xFFFFFFFF}, // onWarningContainer
    {0xFF006ED1, 0xFF77B8FF, 0xFF00488D, 0xFFCDE7FF}, // info
    {0xFFFFFFFF, 0xFF012144, 0xFFFFFFFF, 0xFF000000}, // onInfo
    {0xFFE9F6FF, 0xFF1D2B3D, 0xFFE9F6FF, 0xFF033567}, // infoContainer
    {0xFF005EB2, 0xFF3F94F5, 0xFF012144, 0xFFFFFFFF}, // onInfoContainer
    {0xFFFF594F, 0xFFFF594F, 0xFFB81C1E, 0xFFFFBFB6}, // errorIcon
    {0xFF3DA65C, 0xFF3DA65C, 0xFF006E2D, 0xFFA8DAB1}, // successIcon
    {0xFFC78500, 0xFFE9A91C, 0xFF895100, 0xFFFDC64D}, // warningIcon
    {0xFF3F94F5, 0xFF3F94F5, 0xFF005EB2, 0xFFA7D1FF}, // infoIcon
    {0xFF737476, 0xFF939596, 0xFF404143, 0xFFD0D1D2}, // outline
    {0xFFD0D1D2, 0xFF404143, 0xFF939596, 0xFF939596}, // outlineVariant
    {0xFFEDEEF0, 0xFF404143, 0xFF737476, 0xFFB4B5B6}, // outlineSubtle
    {0xFF2A2B2C, 0xFFF4F5F6, 0xFF000000, 0xFFFFFFFF}, // inverseSurface
    {0xFFFFFFFF, 0xFF1F2021, 0xFFFFFFFF, 0xFF000000}, // inverseOnSurface
    {0xFFE4E6E7, 0xFF2A2B2C, 0xFFF4F5F6, 0xFF161718}, // inversePrimary
    {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}, // shadow
    {0xFFFFFFFF, 0xFFB4B5B6, 0xFFFFFFFF, 0xFFB4B5B6}, // surfaceHighlight
    {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}, // scrim
    {0xFFB4B5B6, 0xFF737476, 0xFF58595A, 0xFFD0D1D2}, // disabledContent
    {0xFFF4F5F6, 0xFF2A2B2C, 0xFFF4F5F6, 0xFF2A2B2C}, // disabledContainer
    {0xFFE4E6E7, 0xFF404143, 0xFF939596, 0xFF939596}, // disabledOutline
};

// Row i of the table fills slot i, so the last row has to be slot 79. Adding or removing a slot
// ahead of disabledOutline stops the build here, a reminder to change the table, its size and the
// loop bound in fromTable together. Slots that trade places before it still compile, so their rows
// must be moved by hand.
static_assert(int(CoreColorSlot::disabledOutline) == 79);

// Turns one column into a whole scheme. The column settles brightness and contrast separately:
// kHighContrastLight takes the light syntax seed, while the category palette is told to use high
// contrast.
CoreColorScheme fromTable(Table table)
{
    const bool dark = table == kDark || table == kHighContrastDark;
    const bool highContrast = table == kHighContrastLight || table == kHighContrastDark;
    const CoreBrightness brightness = dark ? CoreBrightness::dark : CoreBrightness::light;
    CoreColorScheme::Slots values;
    // Fills only the base slots, 0 to 79; the syntax and category palettes below complete the
    // scheme.
    for (int i = 0; i < 80; ++i)
        values[i] = CoreColor(kBaseSlots[i][table]);
    // These repeat the link colours of the kDark and kLight columns, so a change to those must be
    // made here too. The seed follows brightness alone: a high-contrast table uses its normal
    // table's seed, not its own link colour, and its four syntax slots come out the same as the
    // normal ones.
    const CoreColor syntaxSeed(dark ? 0xFF77B8FF : 0xFF005EB2);
    const CoreColorScheme withSyntax = CoreSyntaxPalette::applyTo(CoreColorScheme::fromSlots(values), brightness, syntaxSeed);
    return CoreCategoryPalette::applyTo(withSyntax, brightness, highContrast);
}

} // namespace

// These four differ only in the column they read. The last two give the tables that raiseContrast
// aims at, not the public high-contrast schemes.
CoreColorScheme VexaSemanticMapping::light() { return fromTable(kLight); }
CoreColorScheme VexaSemanticMapping::dark() { return fromTable(kDark); }
CoreColorScheme VexaSemanticMapping::highContrastLightTable() { return fromTable(kHighContrastLight); }
CoreColorScheme VexaSemanticMapping::highContrastDarkTable() { return fromTable(kHighContrastDark); }

// Both tables passed on must be of the same brightness, since the rule works on the difference
// between them. In the light pair onSurface goes from 0xFF1F2021 to 0xFF000000, while surface is
// 0xFFFFFFFF in both and shows no difference.
CoreColorScheme VexaSemanticMapping::raiseContrast(const CoreColorScheme& scheme, CoreBrightness brightness)
{
    if (brightness == CoreBrightness::dark)
        return CoreColorScheme::raiseByDelta(scheme, dark(), highContrastDarkTable());
    return CoreColorScheme::raiseByDelta(scheme, light(), highContrastLightTable());
}

// Raising the normal scheme, instead of returning the table, keeps these two on the same path as
// any other scheme. The normal table is built twice on the way, once as the argument and once
// inside raiseContrast as the base.
CoreColorScheme VexaSemanticMapping::highContrastLight() { return raiseContrast(light(), CoreBrightness::light); }
CoreColorScheme VexaSemanticMapping::highContrastDark() { return raiseContrast(dark(), CoreBrightness::dark); }

} // namespace varnel::vexa_core
