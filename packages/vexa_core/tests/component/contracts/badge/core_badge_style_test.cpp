/*
 * Checks how a badge gets its look from three sources. The tone supplies colours for a given form,
 * the size supplies padding, height, text role and dot size, and the form adds what is special to
 * it. Size and form are folded with merge in that order, and copyWith changes single fields of the
 * result.
 */
#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/badge/core_badge_tone_style.h"
#include "vexa_core/component/contracts/badge/core_badge_variant.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/style_rows.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

using varnel::vexa_core::style_rows::token;

} // namespace

TEST(CoreBadgeToneStyle, RestingStyleOfADotSetsOnlyItsFill)
{
    using T = CoreColorTokens;
    // The expected style names a fill alone, so equality also proves that a dot has no foreground
    // colour. Neutral takes its dot colour from the outline token.
    EXPECT_EQ(CoreBadgeToneStyle::of(CoreBadgeTone::neutral).restingStyleFor(CoreBadgeForm::dot),
              CoreBadgeStyle{.backgroundColor = token(T::outline)});
    EXPECT_EQ(CoreBadgeToneStyle::of(CoreBadgeTone::primary).restingStyleFor(CoreBadgeForm::dot),
              CoreBadgeStyle{.backgroundColor = token(T::primary)});
    // Label and count share the same container colours and, unlike a dot, need a foreground for
    // their text.
    for (const CoreBadgeForm form : {CoreBadgeForm::label, CoreBadgeForm::count}) {
        EXPECT_EQ(CoreBadgeToneStyle::of(CoreBadgeTone::destructive).restingStyleFor(form),
                  (CoreBadgeStyle{.backgroundColor = token(T::errorContainer), .foregroundColor = token(T::onErrorContainer)}));
    }
}

TEST(CoreBadgeToneStyle, StatusTonesCarryAnAccentAndTheOthersDoNot)
{
    using T = CoreColorTokens;
    const CoreBadgeToneStyle& warning = CoreBadgeToneStyle::of(CoreBadgeTone::warning);
    // The accent is optional: warning has one, while primary and neutral leave it at nullopt. Code
    // that reads it has to handle both cases.
    EXPECT_EQ(warning.accentColor, token(T::warning));
    EXPECT_EQ(warning.outlineTextColor, token(T::onWarningContainer));
    EXPECT_EQ(CoreBadgeToneStyle::of(CoreBadgeTone::primary).accentColor, std::nullopt);
    // Without an accent the tone still has a text colour for the outline form, here primaryText.
    EXPECT_EQ(CoreBadgeToneStyle::of(CoreBadgeTone::primary).outlineTextColor, token(T::primaryText));
    EXPECT_EQ(CoreBadgeToneStyle::of(CoreBadgeTone::neutral).accentColor, std::nullopt);
    // Two status tones must not end up sharing one row of colours.
    EXPECT_NE(CoreBadgeToneStyle::of(CoreBadgeTone::info), CoreBadgeToneStyle::of(CoreBadgeTone::success));
}

TEST(CoreBadgeStyle, SizeRowsThenFormRowsFold)
{
    const CoreBadgeStyle md = CoreBadgeStyle::sizeDefaults(CoreComponentSize::md);
    EXPECT_EQ(md.padding, CoreEdgeInsets(8, 0, 8, 0));
    EXPECT_EQ(md.height, 24);
    EXPECT_EQ(md.textStyle, CoreTextStyle{.role = CoreTextStyleToken::labelSmall});
    EXPECT_EQ(CoreBadgeStyle::sizeDefaults(CoreComponentSize::xl2).textStyle->role, CoreTextStyleToken::labelXl);
    // The dot size lives in the size row as well, next to the label metrics.
    EXPECT_EQ(CoreBadgeStyle::sizeDefaults(CoreComponentSize::xs).dotSize, 4);

    // The form is merged over the size row, so a count keeps the labelSmall role from md and gains
    // the weight of 600 and the round corners from the form.
    const CoreBadgeStyle count = md.merge(CoreBadgeStyle::formDefaults(CoreBadgeForm::count));
    EXPECT_EQ(count.borderRadius, (CoreBorderRadius{9999, 9999, 9999, 9999}));
    EXPECT_EQ(count.textStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .fontWeight = 600}));
    // The label form adds nothing, so merging it must give back the size row exactly.
    EXPECT_EQ(md.merge(CoreBadgeStyle::formDefaults(CoreBadgeForm::label)), md);
}

TEST(CoreBadgeStyle, CopyWithRecolours)
{
    const CoreBadgeStyle base = CoreBadgeStyle::sizeDefaults(CoreComponentSize::sm);
    // Only the named field is replaced; padding is compared afterwards to show that the rest is
    // carried over.
    const CoreBadgeStyle recoloured = base.copyWith({.backgroundColor = CoreColor(0xFF00FF00)});
    EXPECT_EQ(recoloured.backgroundColor, CoreColor(0xFF00FF00));
    EXPECT_EQ(recoloured.padding, base.padding);
    EXPECT_EQ(toString(CoreBadgeVariant::tonal), "CoreBadgeVariant.tonal");
    // Pins the enum order, since reordering the variants would change this number.
    EXPECT_EQ(int(CoreBadgeVariant::tonal), 1);
}
