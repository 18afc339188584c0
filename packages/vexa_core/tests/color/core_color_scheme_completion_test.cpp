/*
 * Checks how a partly filled colour scheme is completed and changed. resolved fills unset slots
 * from the defaults of a brightness, resolveTokensAgainst looks up token references in another
 * scheme, and raiseByDelta carries the difference between two tables over to a scheme.
 * requiredOnly supplies small schemes whose many unset slots make visible what each operation adds
 * or leaves empty.
 */
#include "vexa_core/color/core_color_scheme.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_conversion.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/color/vexa_semantic_mapping.h"

#include "vexa_core/tests/color/color_scheme_samples.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::color_samples::requiredOnly;
using varnel::StateError;

namespace {

} // namespace

// Completion.

TEST(CoreColorSchemeCompletion, FillsFromTheDarkDefaultButDerivesTheHighlightFromItsSurface)
{
    const CoreColorScheme scheme = requiredOnly();
    const ResolvedColorScheme resolved = scheme.resolved(CoreBrightness::dark);
    const CoreColorScheme dark = VexaSemanticMapping::dark();
    for (int i = 0; i < kCoreColorSlotCount; ++i) {
        const auto slot = CoreColorSlot(i);
        if (slot == CoreColorSlot::surfaceHighlight)
            continue;
        EXPECT_EQ(resolved.slot(slot), scheme.slot(slot) ? *scheme.slot(slot) : *dark.slot(slot)) << i;
    }
    EXPECT_EQ(dark.surface()->value(), 0xFF161718u);
    EXPECT_EQ(dark.surfaceHighlight()->value(), 0xFFB4B5B6u);
    // The dark table's own highlight, 0xFFB4B5B6, is not used. Surface 0xFF161718 has the HSL
    // lightness (24 + 22) / 2 / 255 = 23 / 255, and the derivation adds 0.12, about 0.21 in total.
    // The tolerance is half a channel step, the most that rounding to 8 bits can shift the
    // lightness.
    const CoreColor highlight = resolved.surfaceHighlight();
    EXPECT_EQ(highlight.value(), deriveSurfaceHighlight(CoreColor(0xFF161718)).value());
    EXPECT_NEAR(CoreColorConversion::colorToHSL(highlight).lightness, 23.0 / 255 + 0.12, 0.5 / 255);
    EXPECT_EQ(highlight.token(), CoreColorTokens::surfaceHighlight);
}

TEST(CoreColorSchemeCompletion, DerivesTheHighlightFromTheSchemesOwnSurface)
{
    const CoreColorScheme scheme = requiredOnly({.surface = CoreColor(0xFF203040)});
    EXPECT_EQ(scheme.resolved(CoreBrightness::light).surfaceHighlight().value(),
              deriveSurfaceHighlight(CoreColor(0xFF203040)).value());
    // A highlight the scheme sets itself wins over the derived one.
    const CoreColorScheme explicitHighlight = scheme.copyWith({.surfaceHighlight = CoreColor(0xFF0000FF)});
    EXPECT_EQ(explicitHighlight.resolved(CoreBrightness::light).surfaceHighlight().value(), 0xFF0000FFu);
}

TEST(CoreColorSchemeCompletion, KeepsUnresolvedSlotsAndFailsToDeriveFromThem)
{
    // With the highlight given, nothing has to be derived, and the token in outline passes through
    // without its channels being read.
    const CoreColor token = CoreColor::fromToken(CoreColorTokens::primary);
    const ResolvedColorScheme resolved =
            requiredOnly({.outline = token, .surfaceHighlight = CoreColor(0xFF111111)}).resolved(CoreBrightness::light);
    EXPECT_FALSE(resolved.outline().isResolved());

    try {
        // Here no highlight is set, so it has to be derived from the surface, and reading the red
        // channel of an unresolved token raises StateError.
        requiredOnly({.surface = token}).resolved(CoreBrightness::light);
        FAIL() << "no failure";
    } catch (const StateError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("CoreColor.red called on unresolved token \"primary\"")));
    }
}

TEST(CoreColorSchemeCompletion, ResolvingAResolvedSchemeGivesAnEqualOne)
{
    const ResolvedColorScheme once = VexaSemanticMapping::highContrastDark().resolved(CoreBrightness::dark);
    EXPECT_EQ(once.resolved(CoreBrightness::dark), once);
    // Every slot is already filled, so the brightness given the second time has nothing left to
    // decide.
    EXPECT_EQ(once.resolved(CoreBrightness::light), once);
}

TEST(CoreColorSchemeCompletion, ResolvesTokenSlotsAgainstAnotherScheme)
{
    const ResolvedColorScheme against = VexaSemanticMapping::light().resolved(CoreBrightness::light);
    const CoreColor literal(0xFF0F0F0F);
    const CoreColor token = CoreColor::fromToken(CoreColorTokens::link, 0.5);
    const CoreColorScheme scheme = requiredOnly({.onSurface = literal, .outline = token});

    const CoreColorScheme result = scheme.resolveTokensAgainst(against);
    static_assert(std::is_same_v<decltype(result), const CoreColorScheme>);
    // Unset slots stay unset, whereas resolved would have filled them with defaults.
    EXPECT_FALSE(result.surface());
    EXPECT_FALSE(result.tertiary());
    EXPECT_EQ(result.onSurface()->value(), literal.value());
    EXPECT_EQ(result.onSurface()->token(), CoreColorTokens::onSurface);
    // The light scheme's link value is put in, while the token and the opacity of 0.5 are kept
    // from the reference. The opacity is not folded into the alpha byte, which stays 0xFF.
    EXPECT_EQ(result.outline()->value(), 0xFF005EB2u);
    EXPECT_EQ(result.outline()->token(), CoreColorTokens::link);
    EXPECT_EQ(result.outline()->opacity(), 0.5);
    EXPECT_EQ(result.primary(), scheme.primary());
}

// Raising contrast by the difference of two tables.

TEST(CoreColorSchemeRaise, AppliesExactlyWhatTheTableChanges)
{
    const CoreColor one(0xFF111111), two(0xFF222222), own(0xFF999999);
    // A slot takes the table's value only where base and table differ, and otherwise the scheme
    // keeps its own. For onSurface the tables go from one to two, so own gives way to two; for
    // surface both hold one, so own stays.
    const CoreColorScheme base = requiredOnly({
        .surface = one,            // agreed: the scheme keeps its own
        .onSurface = one,          // changed: the table wins
        .onSurfaceVariant = one,   // the table empties it
        .link = CoreColor::fromToken(CoreColorTokens::link, 1.0).resolvedTo(0xFF111111),
    });
    const CoreColorScheme table = requiredOnly({
        .surface = one,
        .onSurface = two,
        .link = CoreColor::fromToken(CoreColorTokens::link, 0.5).resolvedTo(0xFF111111),
    });
    const CoreColorScheme scheme = requiredOnly({
        .surface = own,
        .onSurface = own,
        .onSurfaceVariant = own,
        .link = own,
        .outline = own,            // both tables leave it unset
    });

    const CoreColorScheme raised = CoreColorScheme::raiseByDelta(scheme, base, table);
    EXPECT_EQ(raised.surface()->value(), own.value());
    EXPECT_EQ(raised.onSurface()->value(), two.value());
    // Being emptied is a difference too: base sets this slot and the table does not, so the scheme
    // loses its own value.
    EXPECT_FALSE(raised.onSurfaceVariant());
    EXPECT_EQ(raised.link()->opacity(), 0.5) << "same ARGB at another opacity still differs";
    EXPECT_EQ(raised.outline()->value(), own.value());
    EXPECT_FALSE(raised.placeholder()) << "an agreed unset slot stays the scheme's own, unset";
    EXPECT_EQ(raised.primary(), scheme.primary());
}

TEST(CoreColorSchemeRaise, RaisingIsIdempotentAndGivesAPlainScheme)
{
    const CoreColorScheme custom = VexaSemanticMapping::light().copyWith({.surface = CoreColor(0xFFFAF0E6)});
    const CoreColorScheme once = VexaSemanticMapping::raiseContrast(custom.resolved(CoreBrightness::light),
                                                                   CoreBrightness::light);
    static_assert(std::is_same_v<decltype(once), const CoreColorScheme>);
    // A second raise has to write the same table values to the same slots, so nothing may change,
    // even for a scheme with a surface of its own.
    EXPECT_EQ(VexaSemanticMapping::raiseContrast(once, CoreBrightness::light), once);
}
