/*
 * Checks that an empty state's look is made from two independent rows, one by variant for sizes
 * and one by tone for colours, merged into a single style.
 */
#include "vexa_core/component/contracts/empty_state/core_empty_state_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreEmptyStateStyle, VariantAndToneRowsFoldIntoOneIconStyle)
{
    const CoreEmptyStateStyle large = CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant::large)
                                              .merge(CoreEmptyStateStyle::toneDefaults(CoreEmptyStateTone::failure));
    EXPECT_EQ(large.padding, CoreEdgeInsets(32, 40, 32, 40));
    EXPECT_EQ(large.iconContainerSize, 72);
    // The size comes from the large row and the colour from the failure row; a merge that replaced
    // the icon style whole would lose the 32.
    EXPECT_EQ(large.iconStyle, (CoreIconStyle{.size = 32, .color = CoreColor::fromToken(CoreColorTokens::error)}));
    EXPECT_EQ(large.iconBackgroundColor, CoreColor::fromToken(CoreColorTokens::errorContainer));
    EXPECT_EQ(large.iconGapStyle, CoreGapStyle{.size = 20});

    const CoreEmptyStateStyle& normal = CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant::normal);
    EXPECT_EQ(normal.descriptionStyle->color, CoreColor::fromToken(CoreColorTokens::onSurfaceVariant));
    // The compact row sets its minimum height to 0 explicitly, since an unset optional would not
    // equal 0.
    EXPECT_EQ(CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant::compact).minHeight, 0);
    EXPECT_EQ(CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant::compact).actionGapStyle, CoreGapStyle{.size = 16});
}
