/*
 * Maps a primitive palette onto scheme slots through a table with one row per base slot and one
 * column per variant. The light and dark columns fill all 80 base slots, after which the syntax
 * and category palettes add their colours. High contrast is a second pass: it starts from a
 * finished scheme, overwrites only the slots its raise column names and reapplies the category
 * palette. The enums, the pointer arrays and the table rows are tied together by position, so an
 * order changed in one place must be changed in the others.
 */
#include "vexa_core/color/core_semantic_mapping.h"

#include "vexa_core/color/core_category_palette.h"
#include "vexa_core/color/core_primary_container_gap.h"
#include "vexa_core/color/core_syntax_palette.h"
#include "vexa_core/color/primitive_colors.h"

namespace varnel::vexa_core {

namespace {

// The values index kChromaticRamps. neutral has to stay at 0, since it has its own scale type and
// is handled apart.
enum class Ramp { neutral, primary, secondary, tertiary, success, info, warning, error };
// Steps of both ramp kinds; the chromatic ones first, then the neutral ones.
enum class Step {
    // Positions 0 to 6, used directly as indices into kChromaticSteps.
    lightest, lighter, light, base, dark, darker, darkest,
    // Positions 7 to 20; stepOf subtracts white's position to get an index into kNeutralSteps.
    white, tone99, tone95, tone90, tone84, tone77, tone69, tone50, tone40, tone31, tone23, tone16, tone10, black,
};

// Pointers to members let a table cell name a step without having a palette, so the table can be a
// compile-time constant. The order must match the chromatic part of Step.
constexpr CoreColor ChromaticScale::* kChromaticSteps[] = {
    &ChromaticScale::lightest, &ChromaticScale::lighter, &ChromaticScale::light,   &ChromaticScale::base,
    &ChromaticScale::dark,     &ChromaticScale::darker,  &ChromaticScale::darkest,
};
// Must follow Step from white to black, as the index is the distance from white.
constexpr CoreColor NeutralScale::* kNeutralSteps[] = {
    &NeutralScale::white,  &NeutralScale::tone99, &NeutralScale::tone95, &NeutralScale::tone90, &NeutralScale::tone84,
    &NeutralScale::tone77, &NeutralScale::tone69, &NeutralScale::tone50, &NeutralScale::tone40, &NeutralScale::tone31,
    &NeutralScale::tone23, &NeutralScale::tone16, &NeutralScale::tone10, &NeutralScale::black,
};
// The null entry fills neutral's place so the other ramps can be indexed by their Ramp value
// without an offset. stepOf branches off for neutral before it reads this array, so the null is
// never dereferenced.
constexpr const ChromaticScale PrimitiveColors::* kChromaticRamps[] = {
    nullptr,
    &PrimitiveColors::primary, &PrimitiveColors::secondary, &PrimitiveColors::tertiary, &PrimitiveColors::success,
    &PrimitiveColors::info,    &PrimitiveColors::warning,   &PrimitiveColors::error,
};

// One table entry: what to write into a slot for one variant. `kind` decides which other fields
// count: ramp and step for rampStep, argb for literal, none for the other two.
struct Cell {
    enum Kind { kept, rampStep, literal, pickedContainer };
    // With kept as the default, an empty initializer means "leave the slot alone".
    Kind kind = kept;
    Ramp ramp = Ramp::neutral;
    Step step = Step::base;
    quint32 argb = 0;
};

constexpr Cell rampStep(Ramp ramp, Step step) { return {Cell::rampStep, ramp, step, 0}; }
// A fixed ARGB colour that does not depend on the palette, such as 0xFF000000 for opaque black.
constexpr Cell L(quint32 argb) { return {Cell::literal, Ramp::neutral, Step::base, argb}; }
// Used in the raise columns only; the light and dark columns give each slot a colour.
constexpr Cell K{};
// The container is chosen by contrast when the column is applied, because the result depends on
// the palette's real colours.
constexpr Cell P{Cell::pickedContainer};

// The values are the column positions in kBaseSlots, so their order must match the order of cells
// in each row.
enum Column { kLight, kDark, kRaiseLight, kRaiseDark };

// In the table below the row number is the slot index, so row 15 must be primary. Neutral cells
// may name only white, black or a tone, and chromatic cells only lightest to darkest, because
// stepOf does not check the pairing. In the light column primary, hover and pressed go base, dark,
// darker. The raise column already puts primary at darkest, the end of the ramp, so hover and
// pressed step back to darker and dark to remain distinct.
#define S(ramp, step) rampStep(Ramp::ramp, Step::step)
// The 80 base slots (surface … disabledOutline) in slot order, one column per Column. The raise
// columns only name the slots they override.
constexpr Cell kBaseSlots[80][4] = {
    {S(neutral, tone99), S(neutral, tone10), K, K}, // surface
    {S(neutral, tone95), L(0xFF000000), K, K}, // surfaceDim
    {S(neutral, tone99), S(neutral, tone23), K, K}, // surfaceBright
    {S(neutral, tone99), L(0xFF000000), K, K}, // surfaceContainerLowest
    {S(neutral, tone95), S(neutral, tone10), K, K}, // surfaceContainerLow
    {S(neutral, tone90), S(neutral, tone16), K, K}, // surfaceContainer
    {S(neutral, tone84), S(neutral, tone23), K, K}, // surfaceContainerHigh
    {S(neutral, tone77), S(neutral, tone31), K, K}, // surfaceContainerHighest
    {S(neutral, tone10), S(neutral, tone99), L(0xFF000000), L(0xFFFFFFFF)}, // onSurface
    {S(neutral, tone31), S(neutral, tone77), S(neutral, tone16), S(neutral, tone95)}, // onSurfaceVariant
    {S(neutral, tone40), S(neutral, tone69), S(neutral, tone23), S(neutral, tone90)}, // placeholder
    {S(info, darker), S(info, lighter), S(info, darkest), S(info, lightest)}, // link
    {S(neutral, tone40), S(neutral, tone69), S(neutral, tone23), S(neutral, tone90)}, // onSurfaceSubtle
    {S(neutral, tone99), S(neutral, tone31), K, K}, // surfaceRaised
    {S(primary, base), S(primary, light), K, K}, // surfaceTint
    {S(primary, base), S(primary, light), S(primary, darkest), S(primary, lightest)}, // primary
    {S(neutral, tone99), S(primary, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onPrimary
    {P, P, K, K}, // primaryContainer
    {S(primary, darkest), S(primary, lightest), K, K}, // onPrimaryContainer
    {S(primary, lightest), S(primary, lightest), K, K}, // primaryFixed
    {S(primary, lighter), S(primary, lighter), K, K}, // primaryFixedDim
    {S(primary, darkest), S(primary, darkest), K, K}, // onPrimaryFixed
    {S(primary, dark), S(primary, dark), K, K}, // onPrimaryFixedVariant
    {S(primary, darker), S(primary, lighter), S(primary, darkest), S(primary, lightest)}, // primaryText
    {S(primary, darker), S(primary, light), S(primary, darkest), S(primary, lightest)}, // primaryTextLarge
    {S(secondary, base), S(secondary, light), S(secondary, darkest), S(secondary, lightest)}, // secondary
    {S(neutral, tone99), S(secondary, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onSecondary
    {S(secondary, lightest), S(secondary, darker), K, K}, // secondaryContainer
    {S(secondary, darkest), S(secondary, lightest), K, K}, // onSecondaryContainer
    {S(secondary, lightest), S(secondary, lightest), K, K}, // secondaryFixed
    {S(secondary, lighter), S(secondary, lighter), K, K}, // secondaryFixedDim
    {S(secondary, darkest), S(secondary, darkest), K, K}, // onSecondaryFixed
    {S(secondary, dark), S(secondary, dark), K, K}, // onSecondaryFixedVariant
    {S(tertiary, base), S(tertiary, light), S(tertiary, darkest), S(tertiary, lightest)}, // tertiary
    {S(neutral, tone99), S(tertiary, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onTertiary
    {S(tertiary, lightest), S(tertiary, darker), K, K}, // tertiaryContainer
    {S(tertiary, darkest), S(tertiary, lightest), K, K}, // onTertiaryContainer
    {S(tertiary, lightest), S(tertiary, lightest), K, K}, // tertiaryFixed
    {S(tertiary, lighter), S(tertiary, lighter), K, K}, // tertiaryFixedDim
    {S(tertiary, darkest), S(tertiary, darkest), K, K}, // onTertiaryFixed
    {S(tertiary, dark), S(tertiary, dark), K, K}, // onTertiaryFixedVariant
    {S(error, base), S(error, light), S(error, darkest), S(error, lightest)}, // error
    {S(neutral, tone99), S(error, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onError
    {S(error, lightest), S(error, darker), K, K}, // errorContainer
    {S(error, darkest), S(error, lightest), K, K}, // onErrorContainer
    {S(error, darker), S(error, lightest), S(error, darkest), S(error, light)}, // errorStrong
    {S(primary, base), S(primary, light), S(primary, darkest), S(primary, lightest)}, // focusRing
    {S(primary, dark), S(primary, lighter), S(primary, darker), S(primary, lighter)}, // primaryHover
    {S(primary, darker), S(primary, lightest), S(primary, dark), S(primary, light)}, // primaryPressed
    {S(secondary, dark), S(secondary, lighter), S(secondary, darker), S(secondary, lighter)}, // secondaryHover
    {S(secondary, darker), S(secondary, lightest), S(secondary, dark), S(secondary, light)}, // secondaryPressed
    {S(error, dark), S(error, lighter), S(error, dark), S(error, light)}, // errorPressed
    {S(success, base), S(success, light), S(success, darkest), S(success, lightest)}, // success
    {S(neutral, tone99), S(success, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onSuccess
    {S(success, lightest), S(success, darker), K, K}, // successContainer
    {S(success, darkest), S(success, lightest), K, K}, // onSuccessContainer
    {S(warning, base), S(warning, light), S(warning, darkest), S(warning, lightest)}, // warning
    {S(neutral, tone10), S(warning, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onWarning
    {S(warning, lightest), S(warning, darker), K, K}, // warningContainer
    {S(warning, darkest), S(warning, lightest), K, K}, // onWarningContainer
    {S(info, base), S(info, light), S(info, darkest), S(info, lightest)}, // info
    {S(neutral, tone99), S(info, darkest), L(0xFFFFFFFF), L(0xFF000000)}, // onInfo
    {S(info, lightest), S(info, darker), K, K}, // infoContainer
    {S(info, darkest), S(info, lightest), K, K}, // onInfoContainer
    {S(error, base), S(error, light), S(error, darkest), S(error, lightest)}, // errorIcon
    {S(success, base), S(success, light), S(success, darkest), S(success, lightest)}, // successIcon
    {S(warning, dark), S(warning, light), S(warning, darkest), S(warning, lightest)}, // warningIcon
    {S(info, base), S(info, light), S(info, darkest), S(info, lightest)}, // infoIcon
    {S(neutral, tone40), S(neutral, tone69), S(neutral, tone31), S(neutral, tone84)}, // outline
    {S(neutral, tone77), S(neutral, tone40), S(neutral, tone50), S(neutral, tone69)}, // outlineVariant
    {S(neutral, tone77), S(neutral, tone40), S(neutral, tone50), S(neutral, tone69)}, // outlineSubtle
    {S(neutral, tone10), S(neutral, tone99), K, K}, // inverseSurface
    {S(neutral, tone99), S(neutral, tone10), K, K}, // inverseOnSurface
    {S(primary, light), S(primary, dark), K, K}, // inversePrimary
    {L(0xFF000000), L(0xFF000000), K, K}, // shadow
    {L(0xFFFFFFFF), S(neutral, tone69), K, K}, // surfaceHighlight
    {L(0xFF000000), L(0xFF000000), K, K}, // scrim
    {S(neutral, tone50), S(neutral, tone50), S(neutral, tone31), S(neutral, tone84)}, // disabledContent
    {S(neutral, tone90), S(neutral, tone16), K, K}, // disabledContainer
    {S(neutral, tone77), S(neutral, tone31), S(neutral, tone50), S(neutral, tone69)}, // disabledOutline
};
#undef S

// Finds the palette colour for a ramp and step by chaining member pointers: tertiary with darker
// selects kChromaticRamps[3] and kChromaticSteps[5], which is palette.tertiary.darker.
CoreColor stepOf(const PrimitiveColors& palette, Ramp ramp, Step step)
{
    // tone10 sits at position 19 in Step and white at 7, so the index is 12, where kNeutralSteps
    // holds tone10.
    if (ramp == Ramp::neutral)
        return palette.neutral.*kNeutralSteps[int(step) - int(Step::white)];
    return (palette.*kChromaticRamps[int(ramp)]).*kChromaticSteps[int(step)];
}

// Lists the candidates from the preferred one towards the middle of the ramp, which is the
// direction that moves away from the surface. The text, non-text and surface arguments must stay
// in step with the table.
CoreColor primaryContainer(const PrimitiveColors& palette, CoreBrightness brightness)
{
    const ChromaticScale& primary = palette.primary;
    // lightest is the onPrimaryContainer colour of the dark column and tone10 its surface, so the
    // test runs against the colours the scheme will show.
    if (brightness == CoreBrightness::dark)
        return CorePrimaryContainerGap::pick({primary.darker, primary.dark, primary.base}, brightness,
                                             primary.lightest, primary.lighter, palette.neutral.tone10);
    // The light counterpart: darkest is onPrimaryContainer and tone99 the surface in the light
    // column.
    return CorePrimaryContainerGap::pick({primary.lightest, primary.lighter, primary.light}, brightness,
                                         primary.darkest, primary.darker, palette.neutral.tone99);
}

// Writes the cells of one column that are not "kept" over `values`.
void applyColumn(CoreColorScheme::Slots& values, const PrimitiveColors& palette, Column column,
                 CoreBrightness brightness)
{
    // Covers slots 0 to 79 only, so syntax and category colours already in `values` pass through
    // untouched. The bound must equal the number of rows in kBaseSlots.
    for (int i = 0; i < 80; ++i) {
        const Cell& cell = kBaseSlots[i][column];
        switch (cell.kind) {
        case Cell::kept:
            // Leaves the colour that was there before, which is how a raise column overrides some
            // slots and keeps the rest.
            break;
        case Cell::rampStep:
            values[i] = stepOf(palette, cell.ramp, cell.step);
            break;
        case Cell::literal:
            values[i] = CoreColor(cell.argb);
            break;
        case Cell::pickedContainer:
            values[i] = primaryContainer(palette, brightness);
            break;
        }
    }
}

// Builds a normal-contrast scheme in three stages: base slots from the table, then syntax colours,
// then category colours.
CoreColorScheme fromPalette(const PrimitiveColors& palette, CoreBrightness brightness)
{
    const bool dark = brightness == CoreBrightness::dark;
    CoreColorScheme::Slots values;
    // Has to run before fromSlots: the six slots a scheme must fill all lie below 80, and this
    // call gives each of them its colour.
    applyColumn(values, palette, dark ? kDark : kLight, brightness);
    // The seed is the same info step that the table gives to link, lighter on dark schemes and
    // darker on light ones.
    const CoreColor syntaxSeed = dark ? palette.info.lighter : palette.info.darker;
    const CoreColorScheme withSyntax = CoreSyntaxPalette::applyTo(CoreColorScheme::fromSlots(values), brightness, syntaxSeed);
    // The last argument separates the two passes: false here, true in raise.
    return CoreCategoryPalette::applyTo(withSyntax, brightness, false);
}

// Works on a copy of the scheme's slots, so the input stays as it was. The syntax palette is not
// run again, so syntax colours come from the scheme passed in, and so does primaryContainer, whose
// raise cells are kept.
CoreColorScheme raise(const CoreColorScheme& scheme, const PrimitiveColors& palette, CoreBrightness brightness)
{
    CoreColorScheme::Slots values = scheme.slotColors();
    // On a light scheme, for example, outline goes from tone40 to tone31 and primary from base to
    // darkest, while surface stays at tone99.
    applyColumn(values, palette, brightness == CoreBrightness::dark ? kRaiseDark : kRaiseLight, brightness);
    // Category slots lie outside the table, so they need this separate call to get their raised
    // colours.
    return CoreCategoryPalette::applyTo(CoreColorScheme::fromSlots(values), brightness, true);
}

} // namespace

CoreColorScheme CoreSemanticMapping::light(const PrimitiveColors& palette)
{
    return fromPalette(palette, CoreBrightness::light);
}

CoreColorScheme CoreSemanticMapping::dark(const PrimitiveColors& palette)
{
    return fromPalette(palette, CoreBrightness::dark);
}

// Accepts any scheme, not just one made by light or dark. Slots named in the raise column lose
// their custom colours to the palette's; the other base slots keep theirs.
CoreColorScheme CoreSemanticMapping::raiseContrast(const CoreColorScheme& scheme, const PrimitiveColors& palette,
                                                   CoreBrightness brightness)
{
    // Reduces brightness to two cases before it is passed on, with whatever is not dark treated as
    // light.
    return raise(scheme, palette, brightness == CoreBrightness::dark ? CoreBrightness::dark : CoreBrightness::light);
}

CoreColorScheme CoreSemanticMapping::highContrastLight(const PrimitiveColors& palette)
{
    // Must start from the light scheme, because the raise column leaves slots such as the surfaces
    // as it finds them.
    return raiseContrast(light(palette), palette, CoreBrightness::light);
}

CoreColorScheme CoreSemanticMapping::highContrastDark(const PrimitiveColors& palette)
{
    // The raise column for dark moves primary from light to lightest and onSurface from tone99 to
    // pure white.
    return raiseContrast(dark(palette), palette, CoreBrightness::dark);
}

CoreSemanticMappingSet CoreSemanticMapping::standardSet()
{
    // Filled by position. The first four functions have the same signature, so swapping two of
    // them would still compile and hand out the wrong scheme.
    return {&light, &dark, &highContrastLight, &highContrastDark, &raiseContrast};
}

} // namespace varnel::vexa_core
