// The radio group's resolver: indicator rows by size in both looks, the card's border widths and
// the selected padding that keeps the content still, disabled colours, label styles, the halo's
// state colours and the reduced-motion rule.

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/radio/radio_group_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using Size = CoreComponentSize;
using Variant = CoreRadioGroupVariant;

// Wraps a token without asking a theme for its value, so comparisons built on it check which token
// the resolver chose. Fields the resolver hands out as QColor are compared through
// surfaceTokenColour instead.
CoreColor radioToken(const CoreColorToken& token)
{
    return CoreColor::fromToken(token);
}

// Sends a text role through the same kind of conversion a widget's label needs and reads back its
// size under the light theme; -1 stands for a role without one.
double radioRoleSize(const CoreTextStyleToken& role)
{
    return CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = role}, presetLightTheme()).fontSize.value_or(-1);
}

// Pins the light theme and defaults to no caller style and full motion, so a test spells out just
// the inputs it varies.
ResolvedRadioGroup radioAt(Variant variant, Size size, const std::optional<CoreRadioGroupStyle>& style = std::nullopt,
                           bool reducedMotion = false)
{
    return resolveRadioGroup(presetLightTheme(), reducedMotion, variant, size, style);
}

TEST(RadioGroupResolver, IndicatorFollowsTheSizeRowAndTheCardLookAlwaysUsesTheCardRing)
{
    // The table below holds plain pixel numbers, which are right only at a scaling of 1. Stopping
    // here gives one clear failure instead of one for each row.
    ASSERT_EQ(presetLightTheme().scaling(), 1);
    struct Case {
        Variant variant;
        Size size;
        // ring is the border of an unselected indicator and selectedRing that of a selected one.
        // Selection is shown by the thicker ring, because dotSize stays 0 unless a caller sets it.
        double diameter, ring, selectedRing, gap, labelSize;
    };
    // In the default look the diameter and the selected ring grow with the size, from 12 and 3 at
    // xs to 24 and 6 at xl2. The card rows repeat 18, 1 and 5 throughout, the same numbers as the
    // default lg row, and only their gap and label follow the size.
    const Case cases[] = {
            {Variant::defaultVariant, Size::xs, 12, 1, 3, 6, 12},
            {Variant::defaultVariant, Size::sm, 14, 1, 4, 8, 13},
            {Variant::defaultVariant, Size::md, 16, 1, 4, 8, 14},
            {Variant::defaultVariant, Size::lg, 18, 1, 5, 8, 16},
            {Variant::defaultVariant, Size::xl2, 24, 1, 6, 12, 16},
            {Variant::card, Size::sm, 18, 1, 5, 8, radioRoleSize(CoreTextStyleToken::labelLarge)},
            {Variant::card, Size::md, 18, 1, 5, 8, radioRoleSize(CoreTextStyleToken::labelLarge)},
            {Variant::card, Size::lg, 18, 1, 5, 12, radioRoleSize(CoreTextStyleToken::labelXl)},
            {Variant::card, Size::xl2, 18, 1, 5, 12, radioRoleSize(CoreTextStyleToken::titleMedium)},
    };
    for (const Case& c : cases) {
        // The expectations are shared by nine rows, so the trace puts look and size into a failure
        // message.
        SCOPED_TRACE(toString(c.variant).toStdString() + " " + toString(c.size).toStdString());
        const ResolvedRadioGroup r = radioAt(c.variant, c.size);
        EXPECT_EQ(r.indicatorSize, c.diameter);
        EXPECT_EQ(r.indicator.width, c.diameter);
        EXPECT_EQ(r.indicator.height, c.diameter);
        EXPECT_EQ(r.indicator.borderWidth, c.ring);
        EXPECT_EQ(r.selectedIndicator.borderWidth, c.selectedRing);
        // Disabling keeps the width of the matching enabled indicator, so a radio does not change
        // its geometry when it is switched off.
        EXPECT_EQ(r.disabledIndicator.borderWidth, c.ring);
        EXPECT_EQ(r.disabledSelectedIndicator.borderWidth, c.selectedRing);
        EXPECT_EQ(r.gap, c.gap);
        EXPECT_EQ(r.dotSize, 0);
        // A missing size becomes -1, which none of the literal label sizes in the table can match.
        EXPECT_EQ(r.labelStyle.style.fontSize.value_or(-1), c.labelSize);
    }
}

TEST(RadioGroupResolver, IndicatorColoursByStateAndAHaloOfEightPercentOnSurface)
{
    const ResolvedRadioGroup r = radioAt(Variant::defaultVariant, Size::md);
    EXPECT_EQ(r.indicator.borderColor, radioToken(T::outline));
    EXPECT_EQ(r.selectedIndicator.borderColor, radioToken(T::primary));
    // At rest the fill is present but fully transparent, while the disabled indicator below gets a
    // real container colour.
    EXPECT_EQ(r.indicator.backgroundColor->alpha(), 0);
    EXPECT_EQ(r.disabledIndicator.borderColor, radioToken(T::disabledOutline));
    EXPECT_EQ(r.disabledSelectedIndicator.borderColor, radioToken(T::disabledContent));
    EXPECT_EQ(r.disabledIndicator.backgroundColor, radioToken(T::disabledContainer));
    EXPECT_EQ(r.disabledIndicator.blurRadius, 0);
    // A radius far beyond half of the widest indicator, 12 for a 24 px one, makes it a circle at
    // any size in the table.
    EXPECT_EQ(r.indicator.borderRadius->topLeft, 9999);

    const QColor onSurface = surfaceTokenColour(presetLightTheme(), T::onSurface);
    EXPECT_EQ(r.restLayerColor.alpha(), 0);
    // The state opacity multiplies the token's own alpha instead of replacing it. The tolerance
    // leaves room for rounding: 0.08 stored in 8 bits is 20/255, about 0.078.
    EXPECT_NEAR(r.hoverLayerColor.alphaF(), onSurface.alphaF() * 0.08, 0.005);
    // Pressing doubles the hover opacity, from 0.08 to 0.16.
    EXPECT_NEAR(r.pressedLayerColor.alphaF(), onSurface.alphaF() * 0.16, 0.005);
    // rgb() leaves the alpha out, so this compares the colour channels alone; the alpha was
    // checked above.
    EXPECT_EQ(r.hoverLayerColor.rgb(), onSurface.rgb());
    // The halo stands 4 px outside a 16 px indicator: 24 across.
    EXPECT_EQ(r.indicatorSize + 2 * r.stateLayerOutset, 24);
    // The dot colours arrive already resolved to QColor, unlike the ring colours, which stay
    // tokens until they are drawn.
    EXPECT_EQ(r.dotColor, surfaceTokenColour(presetLightTheme(), T::primary));
    EXPECT_EQ(r.disabledDotColor, surfaceTokenColour(presetLightTheme(), T::disabledContent));
}

TEST(RadioGroupResolver, CardBordersFillsAndPaddingKeepTheContentStill)
{
    const ResolvedRadioGroup md = radioAt(Variant::card, Size::md);
    EXPECT_EQ(md.card.borderRadius, (CoreBorderRadius{10, 10, 10, 10}));
    // The same corner is given twice: as four corners in the card's box style and as a single
    // number.
    EXPECT_EQ(md.cardRadius, 10);
    EXPECT_EQ(md.cardPadding, QMarginsF(12, 10, 12, 10));
    EXPECT_EQ(md.card.borderWidth, 1);
    EXPECT_EQ(md.card.borderColor, radioToken(T::outlineVariant));
    EXPECT_EQ(md.card.backgroundColor, radioToken(T::surface));
    EXPECT_EQ(md.selectedCard.borderWidth, 2);
    EXPECT_EQ(md.selectedCard.borderColor, radioToken(T::primary));
    EXPECT_EQ(md.selectedCard.backgroundColor, radioToken(T::primaryContainer));
    // Each side gives up what the border gains, 2 - 1 = 1, so 12 becomes 11 and 10 becomes 9.
    // Border plus padding stays 13 across and 11 down, which holds the content in place. Change a
    // border width or a padding and this sum has to be kept.
    EXPECT_EQ(md.selectedCardPadding, QMarginsF(11, 9, 11, 9));
    EXPECT_EQ(md.card.clipBehavior, CoreClipBehavior::antiAlias);
    // The expected outline sets nothing but the corners, so this also requires its other fields to
    // stay at their defaults.
    EXPECT_EQ(md.cardFocusOutline, (CoreFocusOutlineStyle{.borderRadius = CoreBorderRadius{10, 10, 10, 10}}));
    // A disabled card keeps its fill and widths; only the border turns.
    EXPECT_EQ(md.disabledCard.backgroundColor, md.card.backgroundColor);
    EXPECT_EQ(md.disabledSelectedCard.backgroundColor, md.selectedCard.backgroundColor);
    EXPECT_EQ(md.disabledCard.borderWidth, 1);
    // The disabled selected card keeps the 2 px border, so the reduced padding still adds up for
    // it.
    EXPECT_EQ(md.disabledSelectedCard.borderWidth, 2);
    EXPECT_EQ(md.disabledCard.borderColor, radioToken(T::disabledOutline));
    // Both disabled cards share one border colour; fill and width are what still tell the selected
    // one apart.
    EXPECT_EQ(md.disabledSelectedCard.borderColor, radioToken(T::disabledOutline));

    const ResolvedRadioGroup lg = radioAt(Variant::card, Size::lg);
    EXPECT_EQ(lg.cardRadius, 12);
    EXPECT_EQ(lg.cardPadding, QMarginsF(14, 12, 14, 12));
    // The card rows apply to the default look's cards too (radius and padding are card-only values).
    EXPECT_EQ(radioAt(Variant::defaultVariant, Size::lg).cardPadding, lg.cardPadding);
}

// Three rules meet here: the selected border is never thinner than the resting one, the padding
// derived from it stops at zero, and a selected padding given by the caller is taken as it is.
TEST(RadioGroupResolver, CallerCardWidthsAndPaddings)
{
    struct Case {
        const char* name;
        CoreRadioGroupStyle style;
        // These are the widths expected after resolving, which can differ from the ones in style.
        double border, selectedBorder;
        QMarginsF selectedPadding;
    };
    // Starting from the md padding of 12 and 10: a selected width of 2 under a resting 3 is raised
    // to 3, so nothing is taken off. A selected width of 4 over 1 takes 3 from each side, giving 9
    // and 7. With a padding of 2 and 1 the same 3 would go negative, so it stops at 0. The last
    // row's 5, 6, 7, 8 loses nothing despite the thick border.
    const Case cases[] = {
            {"selected thinner than rest", {.cardBorderWidth = 3, .selectedCardBorderWidth = 2}, 3, 3, {12, 10, 12, 10}},
            {"thicker selected border", {.selectedCardBorderWidth = 4}, 1, 4, {9, 7, 9, 7}},
            {"never below zero", {.cardPadding = CoreEdgeInsets(2, 1, 2, 1), .selectedCardBorderWidth = 4}, 1, 4, {0, 0, 0, 0}},
            {"caller's selected padding",
             {.selectedCardPadding = CoreEdgeInsets(5, 6, 7, 8), .selectedCardBorderWidth = 4},
             1,
             4,
             {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResolvedRadioGroup r = radioAt(Variant::card, Size::md, c.style);
        EXPECT_EQ(r.card.borderWidth, c.border);
        EXPECT_EQ(r.selectedCard.borderWidth, c.selectedBorder);
        // The raised width has to reach the disabled variant as well, or the card's content would
        // shift when it is disabled.
        EXPECT_EQ(r.disabledSelectedCard.borderWidth, c.selectedBorder);
        EXPECT_EQ(r.selectedCardPadding, c.selectedPadding);
    }
}

TEST(RadioGroupResolver, CallerStyleComesLastAndTheDisabledLabelIgnoresItsColour)
{
    // Alpha comes first in this call, so the result is an opaque QColor(0xCC, 0, 0), as compared
    // below.
    const CoreColor red = CoreColor::fromChannels(0xFF, 0xCC, 0, 0);
    const ResolvedRadioGroup r = radioAt(Variant::defaultVariant, Size::md,
                                         CoreRadioGroupStyle{.ringWidth = 2,
                                                             .radioSize = 20,
                                                             .dotSize = 6,
                                                             .gapStyle = CoreGapStyle{.size = 3},
                                                             .labelStyle = CoreTextStyle{.color = red},
                                                             .cardBorderRadius = CoreBorderRadius{4, 4, 4, 4},
                                                             .cardColor = red});
    // The caller's 20 replaces the md row's 16, while fields the style leaves out, such as the
    // selected ring, still come from that row.
    EXPECT_EQ(r.indicatorSize, 20);
    EXPECT_EQ(r.dotSize, 6);
    EXPECT_EQ(r.indicator.borderWidth, 2);
    EXPECT_EQ(r.selectedIndicator.borderWidth, 4) << "the row's selected ring stays";
    EXPECT_EQ(r.gap, 3);
    EXPECT_EQ(r.labelStyle.color(), QColor(0xCC, 0, 0));
    EXPECT_EQ(r.labelStyle.style.fontSize, 14) << "the row's size under the caller's colour";
    // The caller's red is dropped for the disabled label, so a recoloured label still looks
    // disabled.
    EXPECT_EQ(r.disabledLabelStyle.color(), surfaceTokenColour(presetLightTheme(), T::disabledContent));
    // The card fields resolve in the default look too, and four equal corners of 4 reduce to the
    // single radius.
    EXPECT_EQ(r.cardRadius, 4);
    EXPECT_EQ(r.card.backgroundColor, red);
    EXPECT_EQ(r.labelStyle.color(), QColor(0xCC, 0, 0));

    // The same row without a style shows the base colour, so the red above can only have come from
    // the caller.
    const ResolvedRadioGroup plain = radioAt(Variant::defaultVariant, Size::md);
    EXPECT_EQ(plain.labelStyle.color(), surfaceTokenColour(presetLightTheme(), T::onSurface));
}

TEST(RadioGroupResolver, DurationsFollowTheReducedMotionRule)
{
    using namespace std::chrono_literals;
    const ResolvedRadioGroup moving = radioAt(Variant::card, Size::md);
    EXPECT_EQ(moving.duration, 100ms);
    EXPECT_EQ(moving.dotDuration, 150ms);
    EXPECT_EQ(moving.card.animationDuration, 100ms);
    EXPECT_EQ(moving.indicator.animationDuration, 100ms);
    // Reduced motion turns the 100 ms and 150 ms durations into zero, so state changes apply at
    // once instead of over time.
    const ResolvedRadioGroup still = radioAt(Variant::card, Size::md, std::nullopt, true);
    EXPECT_EQ(still.duration, 0ms);
    EXPECT_EQ(still.dotDuration, 0ms);
    EXPECT_EQ(still.card.animationDuration, 0ms);
}

} // namespace
} // namespace varnel::vexa_kit
