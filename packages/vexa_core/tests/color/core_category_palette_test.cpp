/*
 * Pins the category and syntax palettes: which ARGB value a colour and slot give per brightness
 * and contrast, how tones and tokens are named, and which scheme slots applyTo writes. The applyTo
 * tests both start from the same sample scheme and compare the result with it, to find slots that
 * should have stayed as they were.
 */
#include "vexa_core/color/core_category_palette.h"

#include "vexa_core/color/core_color_scheme.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/core_syntax_palette.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

const CoreColor kSeed(0xFF000009);

// One syntax slot and one category slot are already set, so each applyTo test meets a value of the
// other palette that it has to leave alone. Their literals differ from the palette values expected
// below.
CoreColorScheme sample()
{
    return CoreColorScheme({.surface = CoreColor(0xFFABCDEF),
                            .primary = kSeed,
                            .secondary = kSeed,
                            .error = kSeed,
                            .success = kSeed,
                            .warning = kSeed,
                            .info = kSeed,
                            .syntaxKeyword = CoreColor(0xFF010101),
                            .categoryRed = CoreColor(0xFF020202)});
}

} // namespace

TEST(CoreCategoryPalette, ValueFollowsTheToneOfTheSlotForTheScheme)
{
    using C = CoreCategoryColor;
    using S = CoreCategorySlot;
    const auto L = CoreBrightness::light;
    const auto D = CoreBrightness::dark;
    // Rows come in contrast pairs where that is the point: the red outline changes with high
    // contrast, the blue container in light does not. On-fill for green is white in three of the
    // four modes and black in dark high contrast.
    const struct {
        C color;
        S slot;
        CoreBrightness brightness;
        bool highContrast;
        quint32 argb;
    } cases[] = {
        {C::red, S::outline, L, false, 0xFFFEDEDA},      {C::red, S::outline, L, true, 0xFFA12F2F},
        {C::red, S::outline, D, false, 0xFF753935},      {C::red, S::outline, D, true, 0xFFD25C57},
        {C::blue, S::container, L, false, 0xFFD7E8FE},   {C::blue, S::container, L, true, 0xFFD7E8FE},
        {C::gray, S::onContainer, D, false, 0xFFC4C7CB}, {C::gray, S::onContainer, D, true, 0xFFC4C7CB},
        {C::yellow, S::onContainer, L, false, 0xFF644708}, {C::yellow, S::outline, D, false, 0xFF644708},
        {C::brown, S::fill, D, true, 0xFFF4B79C},        {C::pink, S::container, D, true, 0xFF331725},
        {C::green, S::onFill, L, false, 0xFFFFFFFF},     {C::green, S::onFill, D, false, 0xFFFFFFFF},
        {C::green, S::onFill, L, true, 0xFFFFFFFF},      {C::green, S::onFill, D, true, 0xFF000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoreCategoryPalette::valueOf(c.color, c.slot, c.brightness, c.highContrast).value(), c.argb)
                << toString(c.color).toStdString() << " " << toString(c.slot).toStdString() << " " << c.highContrast;
}

TEST(CoreCategoryPalette, TonesAndTokensAreNamedAsTheSchemeNamesThem)
{
    EXPECT_EQ(kebabName(CoreCategoryTone::hcDarkOnContainer), QStringLiteral("hc-dark-on-container"));
    EXPECT_EQ(toString(CoreCategoryTone::darkOutline), QStringLiteral("CoreCategoryTone.darkOutline"));
    QStringList red;
    // The cast relies on the slots being declared in the order fill, on-fill, container,
    // on-container, outline. Reordering the enum would break the expected list.
    for (int s = 0; s < 5; ++s)
        red << tokenOf(CoreCategoryColor::red, CoreCategorySlot(s)).name();
    EXPECT_EQ(red, QStringList({"category-red", "on-category-red", "category-red-container",
                                "on-category-red-container", "category-red-outline"}));
    EXPECT_EQ(tokenOf(CoreCategoryColor::gray, CoreCategorySlot::outline), CoreColorTokens::categoryGrayOutline);
    // There is no palette tone for on-fill in dark high contrast, the mode in which the first test
    // expects black.
    EXPECT_FALSE(toneIn(CoreCategorySlot::onFill, CoreBrightness::dark, true));
}

TEST(CoreCategoryPalette, ApplyToSetsAllCategorySlotsAndNothingElse)
{
    const CoreColorScheme before = sample();
    const CoreColorScheme after = CoreCategoryPalette::applyTo(before, CoreBrightness::light, false);
    for (int i = 0; i < kCoreColorSlotCount; ++i) {
        // Every slot from categoryRed onwards is taken to be a category slot, so a slot of another
        // kind has to be declared before it.
        if (i >= int(CoreColorSlot::categoryRed))
            EXPECT_TRUE(after.slot(CoreColorSlot(i))) << i;
        else
            EXPECT_EQ(after.slot(CoreColorSlot(i)), before.slot(CoreColorSlot(i))) << i;
    }
    // A written slot carries both its literal value and the token that names it.
    EXPECT_EQ(after.categoryPurpleContainer()->value(), 0xFFEAE1FEu);
    EXPECT_EQ(after.categoryPurpleContainer()->token(), CoreColorTokens::categoryPurpleContainer);
}

TEST(CoreSyntaxPalette, ApplyToUsesTheFixedHuesAndTheSeedForFunctions)
{
    const struct {
        CoreBrightness brightness;
        quint32 seed, keyword, type, string;
    } cases[] = {
        {CoreBrightness::dark, 0xFF77B8FF, 0xFFC792EA, 0xFFFFCB6B, 0xFFC3E88D},
        {CoreBrightness::light, 0xFF005EB2, 0xFF8956A9, 0xFF8C650A, 0xFF567516},
    };
    for (const auto& c : cases) {
        const CoreColorScheme before = sample();
        const CoreColorScheme after = CoreSyntaxPalette::applyTo(before, c.brightness, CoreColor(c.seed));
        EXPECT_EQ(after.syntaxKeyword()->value(), c.keyword);
        EXPECT_EQ(after.syntaxType()->value(), c.type);
        // The seed passed in differs from the sample's primary, 0xFF000009, so a match shows that
        // the function colour comes from the argument. That is also why hueOf has no fixed hue for
        // this slot.
        EXPECT_EQ(after.syntaxFunction()->value(), c.seed);
        EXPECT_EQ(after.syntaxString()->value(), c.string);
        EXPECT_EQ(after.categoryRed(), before.categoryRed());
        EXPECT_EQ(after.surface(), before.surface());
    }
    EXPECT_EQ(hueOf(CoreSyntaxSlot::function), std::nullopt);
    EXPECT_EQ(tokenOf(CoreSyntaxSlot::type), CoreColorTokens::syntaxType);
}
