/*
 * Follows colours from seed to finished scheme. PrimitiveColors::generate expands a few HSL seeds
 * into chromatic ramps plus a neutral ramp, and CoreSemanticMapping then fills the slots of a
 * light or dark scheme from those steps, at normal or high contrast. Slots that follow the palette
 * are compared with the ramp step they must come from, while black, white and the fixed syntax and
 * category colours are compared with literals. CorePrimitiveSchemeSource ties one palette to one
 * set of mappings, so its equality rests on both.
 */
#include "vexa_core/color/core_semantic_mapping.h"

#include "vexa_core/color/core_color_conversion.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/core_primary_container_gap.h"
#include "vexa_core/color/core_primitive_scheme_source.h"
#include "vexa_core/color/primitive_colors.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// Each seed is hue in degrees, saturation and lightness. Only the primary saturation varies, so
// palettes built from seeds(1.0) and seeds(0.1) start from six equal seeds and differ in the
// primary one alone.
PrimitiveColors::Seeds seeds(double primarySaturation = 1.0)
{
    return {
        .error = {0, 0.7, 0.5},
        .info = {210, 0.8, 0.45},
        .primary = {0, primarySaturation, 0.5},
        .secondary = {270, 0.4, 0.45},
        .success = {140, 0.6, 0.4},
        .tertiary = {30, 0.5, 0.5},
        .warning = {40, 0.9, 0.45},
    };
}

// Reads lightness back from the stored colour, so the result carries the rounding of its colour
// channels and suits ordering checks better than exact ones.
double mappedLightnessOf(const CoreColor& color) { return CoreColorConversion::colorToHSL(color).lightness; }

// The order runs from lightest to darkest and must match the ladder that the ramp test indexes in
// parallel.
QList<CoreColor> steps(const ChromaticScale& s)
{
    return {s.lightest, s.lighter, s.light, s.base, s.dark, s.darker, s.darkest};
}

} // namespace

// Palettes.

TEST(PrimitiveColors, ChromaticRampMovesOnlyLightness)
{
    const ChromaticScale ramp = ChromaticScale::fromHSL(210, 0.6, 0.5);
    // These values fit steps of 0.55, 0.85 and 0.95 of the way from the base to a limit, 0.95
    // upwards and 0.15 downwards. For base 0.5 the lightest step is 0.5 + 0.95 * 0.45 = 0.9275 and
    // the darkest is 0.5 - 0.95 * 0.35 = 0.1675.
    const double ladder[] = {0.9275, 0.8825, 0.7475, 0.5, 0.3075, 0.2025, 0.1675};
    const QList<CoreColor> all = steps(ramp);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(all[i], CoreColorConversion::fromHSL(210, 0.6, ladder[i])) << i;
        const HSLComponents hsl = CoreColorConversion::colorToHSL(all[i]);
        // Hue and saturation need a tolerance because the colour has been rounded to whole channel
        // values. Near white the channels lie close together, so one unit of rounding turns the
        // hue by a few degrees.
        EXPECT_NEAR(hsl.hue, 210, 2.5) << i;
        EXPECT_NEAR(hsl.saturation, 0.6, 0.04) << i;
    }
}

TEST(PrimitiveColors, RampEndsAreNeitherClampedNorReordered)
{
    // A base that already sits on the upper limit leaves no distance to cover, so the three
    // lighter steps collapse onto it. The same holds at 0.15 for the darker side.
    const ChromaticScale top = ChromaticScale::fromHSL(100, 0.5, 0.95);
    EXPECT_EQ(top.lightest, top.base);
    EXPECT_EQ(top.lighter, top.base);
    EXPECT_EQ(top.light, top.base);
    const ChromaticScale bottom = ChromaticScale::fromHSL(100, 0.5, 0.15);
    EXPECT_EQ(bottom.dark, bottom.base);
    EXPECT_EQ(bottom.darkest, bottom.base);

    // Past the limit the steps turn back towards it: from 0.99 the lightest step lands at 0.99 -
    // 0.95 * 0.04 = 0.952, darker than its base. From 0.05 the darkest step rises to 0.145.
    // Clamping or sorting the ramp would break both checks.
    const ChromaticScale pale = ChromaticScale::fromHSL(100, 0.5, 0.99);
    EXPECT_LT(mappedLightnessOf(pale.lightest), mappedLightnessOf(pale.base));
    const ChromaticScale deep = ChromaticScale::fromHSL(100, 0.5, 0.05);
    EXPECT_GT(mappedLightnessOf(deep.darkest), mappedLightnessOf(deep.base));
}

TEST(PrimitiveColors, NeutralRampIgnoresTheSeeds)
{
    const auto a = PrimitiveColors::generate(seeds(1.0));
    const auto b = PrimitiveColors::generate(seeds(0.1));
    EXPECT_EQ(a->neutral, b->neutral);
    // The neutral ramp has a fixed hue of 255, which is why no seed can shift it.
    EXPECT_EQ(a->neutral, NeutralScale::fromHue(255));
    EXPECT_EQ(a->neutral.white.value(), 0xFFFFFFFFu);
    EXPECT_EQ(a->neutral.black.value(), 0xFF000000u);
    // Saturation is not constant along the neutral ramp: 0.02 at tone 50 but 0.06 at tone 99.
    EXPECT_EQ(a->neutral.tone50, CoreColorConversion::fromHSL(255, 0.02, 0.5));
    EXPECT_EQ(a->neutral.tone99, CoreColorConversion::fromHSL(255, 0.06, 0.99));
    EXPECT_EQ(a->info, ChromaticScale::fromHSL(210, 0.8, 0.45));
    // Shows that the two palettes really differ, without which the equal neutrals would prove
    // nothing.
    EXPECT_NE(a->primary, b->primary);
}

TEST(CorePrimitiveSchemeSource, EqualOnlyOverTheSamePalette)
{
    const auto palette = PrimitiveColors::generate(seeds());
    const CorePrimitiveSchemeSource one(palette, CoreSemanticMapping::standardSet());
    const CorePrimitiveSchemeSource two(palette, CoreSemanticMapping::standardSet());
    // Generated from the same seeds but by a separate call. It still compares unequal, so equality
    // follows the palette instance and not the colours in it.
    const CorePrimitiveSchemeSource other(PrimitiveColors::generate(seeds()), CoreSemanticMapping::standardSet());
    EXPECT_TRUE(one == two);
    EXPECT_EQ(qHash(one), qHash(two));
    EXPECT_FALSE(one == other);

    CoreSemanticMappingSet swapped = CoreSemanticMapping::standardSet();
    // With the palette kept, exchanging two mappings is enough to make the sources differ.
    std::swap(swapped.light, swapped.dark);
    EXPECT_FALSE(one == CorePrimitiveSchemeSource(palette, swapped));

    EXPECT_EQ(one.light(), one.light());
    EXPECT_EQ(one.highContrastDark(), CoreSemanticMapping::highContrastDark(*palette));
    // Reading through the base class checks the interface that callers hold, not just the concrete
    // type.
    const CoreSchemeSource& source = one;
    EXPECT_EQ(source.dark(), CoreSemanticMapping::dark(*palette));
}

// Schemes from a palette.

TEST(CoreSemanticMapping, LightSchemeTakesItsRampSteps)
{
    const auto p = PrimitiveColors::generate(seeds());
    const CoreColorScheme s = CoreSemanticMapping::light(*p);
    EXPECT_EQ(s.surface()->value(), p->neutral.tone99.value());
    EXPECT_EQ(s.onSurface()->value(), p->neutral.tone10.value());
    EXPECT_EQ(s.link()->value(), p->info.darker.value());
    // Text on the warning fill is the near-black neutral even in the light scheme.
    EXPECT_EQ(s.onWarning()->value(), p->neutral.tone10.value());
    EXPECT_EQ(s.warningIcon()->value(), p->warning.dark.value());
    EXPECT_EQ(s.outlineSubtle()->value(), p->neutral.tone77.value());
    EXPECT_EQ(s.surfaceHighlight()->value(), 0xFFFFFFFFu);
    EXPECT_EQ(s.syntaxFunction()->value(), p->info.darker.value());
    // Keyword and category colours are literals because they do not come from a ramp of this
    // palette, unlike syntaxFunction above, which follows info.
    EXPECT_EQ(s.syntaxKeyword()->value(), 0xFF8956A9u);
    EXPECT_EQ(s.categoryRedOutline()->value(), 0xFFFEDEDAu);
    // A colour read from a scheme also carries the token of its slot; value() compares the ARGB
    // number alone.
    EXPECT_EQ(s.surface()->token(), CoreColorTokens::surface);
}

TEST(CoreSemanticMapping, DarkSchemeHasPureBlackDepths)
{
    const auto p = PrimitiveColors::generate(seeds());
    const CoreColorScheme s = CoreSemanticMapping::dark(*p);
    // The two deepest surfaces go below tone10, which the dark scheme uses for its ordinary
    // surface.
    EXPECT_EQ(s.surfaceDim()->value(), 0xFF000000u);
    EXPECT_EQ(s.surfaceContainerLowest()->value(), 0xFF000000u);
    EXPECT_EQ(s.surface()->value(), p->neutral.tone10.value());
    EXPECT_EQ(s.surfaceHighlight()->value(), p->neutral.tone69.value());
    EXPECT_EQ(s.onPrimary()->value(), p->primary.darkest.value());
    EXPECT_EQ(s.syntaxFunction()->value(), p->info.lighter.value());
    EXPECT_EQ(s.categoryRedOutline()->value(), 0xFF753935u);
}

TEST(CoreSemanticMapping, PrimaryContainerIsTheFirstCandidateThatStandsApart)
{
    const auto vivid = PrimitiveColors::generate(seeds(1.0));
    const ChromaticScale& red = vivid->primary;
    // Guards the premise: if the vivid lightest step did not keep its gap from the surface, the
    // next check would be testing the fallback path instead.
    ASSERT_TRUE(CorePrimaryContainerGap::keepsGap(red.lightest, vivid->neutral.tone99, CoreBrightness::light));
    EXPECT_EQ(CoreSemanticMapping::light(*vivid).primaryContainer()->value(), red.lightest.value());

    // A greyish lightest step melts into the surface, so a darker candidate is taken.
    const auto greyish = PrimitiveColors::generate(seeds(0.1));
    const ChromaticScale& grey = greyish->primary;
    ASSERT_FALSE(CorePrimaryContainerGap::keepsGap(grey.lightest, greyish->neutral.tone99, CoreBrightness::light));
    const CoreColor picked = *CoreSemanticMapping::light(*greyish).primaryContainer();
    EXPECT_NE(picked.value(), grey.lightest.value());
    // Candidates are tried in the order given, from lightest towards the base, so reordering the
    // list changes the result.
    EXPECT_EQ(picked.value(), CorePrimaryContainerGap::pick({grey.lightest, grey.lighter, grey.light},
                                                            CoreBrightness::light, grey.darkest, grey.darker,
                                                            greyish->neutral.tone99)
                                      .value());

    // In the dark scheme the candidates run the other way, from darker up to base, and are
    // measured against tone10, the dark surface.
    for (const auto& p : {vivid, greyish}) {
        const ChromaticScale& primary = p->primary;
        EXPECT_EQ(CoreSemanticMapping::dark(*p).primaryContainer()->value(),
                  CorePrimaryContainerGap::pick({primary.darker, primary.dark, primary.base}, CoreBrightness::dark,
                                                primary.lightest, primary.lighter, p->neutral.tone10)
                          .value());
    }
}

TEST(CoreSemanticMapping, RaisingOverridesItsSlotsWhateverTheSchemeHeld)
{
    const auto p = PrimitiveColors::generate(seeds());
    // The sentinel must differ from every colour that raising writes, or an overridden slot would
    // be counted as untouched.
    const CoreColor sentinel(0xFF123456);
    CoreColorScheme::Slots values;
    values.fill(sentinel);
    const CoreColorScheme custom = CoreColorScheme::fromSlots(values);

    for (CoreBrightness brightness : {CoreBrightness::light, CoreBrightness::dark}) {
        const CoreColorScheme raised = CoreSemanticMapping::raiseContrast(custom, *p, brightness);
        int overridden = 0;
        for (int i = 0; i < 80; ++i)
            overridden += raised.slot(CoreColorSlot(i))->value() != sentinel.value() ? 1 : 0;
        // Of the 80 slots 37 are rewritten and 43 keep the sentinel, in both brightnesses. Adding
        // a slot to the raise means updating this number.
        EXPECT_EQ(overridden, 37);
        EXPECT_EQ(raised.syntaxKeyword()->value(), sentinel.value());
        EXPECT_EQ(raised.primaryContainer()->value(), sentinel.value());
        EXPECT_EQ(raised.surface()->value(), sentinel.value());
    }
}

TEST(CoreSemanticMapping, HighContrastSchemesTakeTheExtremeSteps)
{
    const auto p = PrimitiveColors::generate(seeds());
    const CoreColorScheme light = CoreSemanticMapping::light(*p);
    const CoreColorScheme hcLight = CoreSemanticMapping::highContrastLight(*p);
    EXPECT_EQ(hcLight.onSurface()->value(), 0xFF000000u);
    EXPECT_EQ(hcLight.link()->value(), p->info.darkest.value());
    EXPECT_EQ(hcLight.errorStrong()->value(), p->error.darkest.value());
    EXPECT_EQ(hcLight.outline()->value(), p->neutral.tone31.value());
    // Slots outside the raise must come through unchanged from the normal scheme.
    EXPECT_EQ(hcLight.primaryContainer(), light.primaryContainer());
    EXPECT_EQ(hcLight.surface(), light.surface());
    EXPECT_EQ(hcLight.syntaxFunction(), light.syntaxFunction());
    EXPECT_EQ(hcLight.categoryRedOutline()->value(), 0xFFA12F2Fu);

    const CoreColorScheme hcDark = CoreSemanticMapping::highContrastDark(*p);
    EXPECT_EQ(hcDark.onPrimary()->value(), 0xFF000000u);
    // Raising moves away from the background, so in the dark scheme strong colours go to lighter
    // steps where the light scheme goes to darker ones.
    EXPECT_EQ(hcDark.errorStrong()->value(), p->error.light.value());
    EXPECT_EQ(hcDark.primaryPressed()->value(), p->primary.light.value());
    EXPECT_EQ(hcDark.onCategoryBlue()->value(), 0xFF000000u);
    EXPECT_EQ(hcDark.surfaceDim()->value(), 0xFF000000u);
}
