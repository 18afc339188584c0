/*
 * Checks the chat bubble's static lookups and its style merge. An alignment either goes together
 * with a tail edge to give a corner radius, or on its own selects a default variant, and a variant
 * then selects a row of colours and sizes. The tests share no state and read those rows by const
 * reference.
 */
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_style.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_tail_edge.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreChatBubbleTailEdge, TailCornerIsAlways14)
{
    // The loops compare the four pairs of edge and alignment with one uniform radius, so squaring
    // off a corner for one side would fail here.
    const CoreBorderRadius fourteen{14, 14, 14, 14};
    for (const auto edge : {CoreChatBubbleTailEdge::top, CoreChatBubbleTailEdge::bottom}) {
        for (const auto alignment : {CoreChatAlignment::start, CoreChatAlignment::end})
            EXPECT_EQ(withTailCorner(edge, alignment), fourteen);
    }
}

TEST(CoreChatBubbleVariantStyle, PlainIsBareAndFullWidth)
{
    const CoreChatBubbleVariantStyle& plain = CoreChatBubbleVariantStyle::of(CoreChatBubbleVariant::plain);
    EXPECT_EQ(plain.backgroundColor, CoreColor());
    // An empty optional never equals a value, so plain must hold explicit empty insets here,
    // whereas accent below leaves its padding unset.
    EXPECT_EQ(plain.padding, CoreEdgeInsets());
    EXPECT_EQ(plain.maxWidthFactor, 1);
    const CoreChatBubbleVariantStyle& accent = CoreChatBubbleVariantStyle::of(CoreChatBubbleVariant::accent);
    EXPECT_EQ(accent.backgroundColor, CoreColor::fromToken(CoreColorTokens::tertiary));
    EXPECT_EQ(accent.padding, std::nullopt);
    EXPECT_EQ(accent.maxWidthFactor, std::nullopt);
}

TEST(CoreChatBubbleVariantStyle, DefaultVariantFollowsTheSide)
{
    EXPECT_EQ(CoreChatBubbleVariantStyle::defaultVariantFor(CoreChatAlignment::end), CoreChatBubbleVariant::primary);
    EXPECT_EQ(CoreChatBubbleVariantStyle::defaultVariantFor(CoreChatAlignment::start), CoreChatBubbleVariant::neutral);
    // A bubble with no known side gets the same variant as one at the start.
    EXPECT_EQ(CoreChatBubbleVariantStyle::defaultVariantFor(std::nullopt), CoreChatBubbleVariant::neutral);
    EXPECT_EQ(CoreChatBubbleVariantStyle::of(CoreChatBubbleVariant::primary).backgroundColor,
              CoreColor::fromToken(CoreColorTokens::primary));
}

TEST(CoreChatBubbleStyle, TailRadiusAndBorderRadiusMergeIndependently)
{
    const CoreChatBubbleStyle style = CoreChatBubbleStyle{.borderRadius = CoreBorderRadius{4, 4, 4, 4}}.merge(
            CoreChatBubbleStyle{.tailRadius = 14, .textStyle = CoreTextStyle{.fontWeight = 500}});
    // One side sets the border radius and the other the tail radius; both must survive, so setting
    // one never clears the other.
    EXPECT_EQ(style.borderRadius, (CoreBorderRadius{4, 4, 4, 4}));
    EXPECT_EQ(style.tailRadius, 14);
    EXPECT_EQ(toString(CoreChatBubbleVariant::error), "CoreChatBubbleVariant.error");
}
