/*
 * Checks the token catalogue against the slot list and then how a token is read from a scheme.
 * Names, slot numbers and list order must agree, because a token finds its colour by slot number.
 * Reading gives an empty result for an unset slot, with one exception: an unset surface highlight
 * is derived from the surface by raising its lightness. The last test checks that derivation with
 * numbers.
 */
#include "vexa_core/color/core_color_tokens.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_conversion.h"
#include "vexa_core/color/core_color_scheme.h"

#include "vexa_core/tests/color/color_scheme_samples.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::color_samples::requiredOnly;

namespace {

// Turns each ASCII capital into a hyphen and its lower-case letter, so surfaceContainerLowest
// gives surface-container-lowest. A capital in first place would produce a leading hyphen.
QString kebab(const char* camel)
{
    QString out;
    for (const char* c = camel; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z')
            out += QLatin1Char('-') + QChar(*c).toLower();
        else
            out += QLatin1Char(*c);
    }
    return out;
}

} // namespace

TEST(CoreColorTokens, EveryTokenIsItsSlotNameInKebabCaseAndReadsItsOwnSlot)
{
    // The slot list macro expands once per slot and turns the identifier itself into text, so a
    // new slot joins this table without an edit here. The fixed counts below do need one.
    const struct {
        const char* camel;
        CoreColorToken token;
    } catalogue[] = {
#define VARNEL_TEST_TOKEN(name, token, kind) {#name, CoreColorTokens::name},
        VARNEL_CORE_COLOR_SLOTS(VARNEL_TEST_TOKEN)
#undef VARNEL_TEST_TOKEN
    };
    ASSERT_EQ(std::size(catalogue), 129u);
    ASSERT_EQ(CoreColorTokens::all().size(), 129u);
    for (int i = 0; i < 129; ++i) {
        EXPECT_EQ(catalogue[i].token.name(), kebab(catalogue[i].camel)) << catalogue[i].camel;
        // Tokens compare equal by name alone, so the slot number needs this check of its own.
        EXPECT_EQ(catalogue[i].token.slot(), i) << catalogue[i].camel;
        EXPECT_EQ(CoreColorTokens::all()[i], catalogue[i].token);
    }
    EXPECT_EQ(CoreColorTokens::surfaceContainerLowest.name(), QStringLiteral("surface-container-lowest"));
    EXPECT_EQ(CoreColorTokens::onCategoryGrayContainer.name(), QStringLiteral("on-category-gray-container"));
    EXPECT_EQ(CoreColorTokens::scrim.name(), QStringLiteral("scrim"));
}

TEST(CoreColorTokens, RequiredSlotsAreTheSixStatusAndAccentRoles)
{
    // Collected in catalogue order, so the comparison also fixes the order of the required slots.
    QStringList required;
    for (const CoreColorToken& token : CoreColorTokens::all()) {
        if (isRequiredColorSlot(CoreColorSlot(token.slot())))
            required << token.name();
    }
    EXPECT_EQ(required, QStringList({"primary", "secondary", "error", "success", "warning", "info"}));
}

TEST(CoreColorTokens, ReadGivesTheSlotOrNothing)
{
    const CoreColorScheme scheme = requiredOnly({.outline = CoreColor(0xFF010203)});
    EXPECT_EQ(CoreColorTokens::read(CoreColorTokens::outline, scheme)->value(), 0xFF010203u);
    EXPECT_FALSE(CoreColorTokens::read(CoreColorTokens::outlineVariant, scheme));
    // The name matches a filled slot, but reading goes by the number: 999 lies outside the table
    // and gives nothing instead of failing.
    EXPECT_FALSE(CoreColorTokens::read(CoreColorToken("outline", 999), scheme));
}

TEST(CoreColorTokens, EmptyHighlightFollowsAResolvedSurfaceOnly)
{
    const CoreColor surface(0xFF336699);
    const CoreColorScheme withSurface = requiredOnly({.surface = surface});
    EXPECT_EQ(CoreColorTokens::read(CoreColorTokens::surfaceHighlight, withSurface)->value(),
              deriveSurfaceHighlight(surface).value());

    // A stored highlight wins over the derived one, even with a surface present.
    const CoreColorScheme explicitHighlight = withSurface.copyWith({.surfaceHighlight = CoreColor(0xFF010101)});
    EXPECT_EQ(CoreColorTokens::read(CoreColorTokens::surfaceHighlight, explicitHighlight)->value(), 0xFF010101u);

    const CoreColorScheme tokenSurface = requiredOnly({.surface = CoreColor::fromToken(CoreColorTokens::primary)});
    EXPECT_FALSE(CoreColorTokens::read(CoreColorTokens::surfaceHighlight, tokenSurface));
    EXPECT_FALSE(CoreColorTokens::read(CoreColorTokens::surfaceHighlight, requiredOnly()));
    // Resolving the token follows the same rule as reading it: a surface that is itself an
    // unresolved token has no lightness to raise.
    const CoreColor highlight = tokenSurface.resolve(CoreColor::fromToken(CoreColorTokens::surfaceHighlight));
    EXPECT_FALSE(highlight.isResolved());
}

TEST(CoreColorTokens, DerivedHighlightRaisesLightnessAndKeepsHueAndSaturation)
{
    // White is already at full lightness, so the added 0.12 is capped and the colour stays the
    // same.
    EXPECT_EQ(deriveSurfaceHighlight(CoreColor(0xFFFFFFFF)).value(), 0xFFFFFFFFu);
    // Mid grey 0x80 sits at lightness 128/255; 0.12 more lands on 158.6, which rounds to 0x9F.
    EXPECT_EQ(deriveSurfaceHighlight(CoreColor(0xFF808080)).value(), 0xFF9F9F9Fu);

    const CoreColor blue = CoreColorConversion::fromHSL(210, 0.5, 0.4);
    const HSLComponents derived = CoreColorConversion::colorToHSL(deriveSurfaceHighlight(blue));
    const HSLComponents source = CoreColorConversion::colorToHSL(blue);
    // The tolerances allow for channels rounded to 8 bits, which shifts hue and saturation
    // slightly on the way back to HSL. Lightness should go from about 0.40 to 0.52.
    EXPECT_NEAR(derived.hue, source.hue, 1.0);
    EXPECT_NEAR(derived.saturation, source.saturation, 0.01);
    EXPECT_NEAR(derived.lightness, source.lightness + 0.12, 0.005);

    // The surface's alpha byte does not carry over; its opacity factor (1.0 for a literal) does.
    const CoreColor result = deriveSurfaceHighlight(CoreColor(0x80336699));
    EXPECT_EQ(result.alpha(), 255);
    EXPECT_TRUE(result.isLiteral());
}
