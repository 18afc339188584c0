/*
 * Checks the default styles of alerts and the way alert and banner styles merge. A layout selects
 * a row of defaults, and the caller's style is merged over that row, with nested text, icon and
 * gap styles combined field by field instead of being replaced whole. The enum checks pin printed
 * names and one numeric value.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/alert/core_alert_style.h"
#include "vexa_core/component/contracts/alert/core_alert_variant.h"
#include "vexa_core/component/contracts/banner/core_banner_emphasis.h"
#include "vexa_core/component/contracts/banner/core_banner_style.h"
#include "vexa_core/component/contracts/banner/core_banner_variant.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

TEST(CoreAlertStyle, DefaultsByLayout)
{
    const auto& defaults = CoreAlertStyle::defaultsByLayout();
    // Stops the test early when the row count is wrong, before the at() lookups below depend on
    // both layouts being there.
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(CoreAlertStyle::defaultTitleStyle(), (CoreTextStyle{.role = CoreTextStyleToken::labelLarge, .fontWeight = 600}));

    const CoreAlertStyle& stacked = defaults.at(CoreAlertLayout::stacked);
    // Comparing with a complete style also proves that fields not named here are unset in the row.
    EXPECT_EQ(stacked, (CoreAlertStyle{.titleColor = CoreColor::fromToken(CoreColorTokens::onSurface),
                                       .padding = CoreEdgeInsets::directional(16, 12, 12, 12),
                                       .minHeight = 64,
                                       .gapStyle = CoreGapStyle{.size = 12},
                                       .titleStyle = CoreAlertStyle::defaultTitleStyle(),
                                       .iconStyle = CoreIconStyle{.size = 18}}));

    const CoreAlertStyle& compact = defaults.at(CoreAlertLayout::inline_);
    // The minimum height of 0 is a value that was set, which is different from leaving the field
    // absent.
    EXPECT_EQ(compact, (CoreAlertStyle{.titleColor = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant),
                                       .padding = CoreEdgeInsets(14, 10, 14, 10),
                                       .minHeight = 0,
                                       .gapStyle = CoreGapStyle{.size = 10},
                                       .titleStyle = CoreTextStyle{.role = CoreTextStyleToken::bodySmall},
                                       .iconStyle = CoreIconStyle{.size = 16}}));
    // The inline row uses fixed left and right insets, whereas the stacked row uses directional
    // ones that depend on the reading direction.
    EXPECT_FALSE(compact.padding->isDirectional());
    // Equal addresses mean that each call returns the same table, so references taken from it,
    // like the two above, stay usable.
    EXPECT_EQ(&defaults, &CoreAlertStyle::defaultsByLayout()) << "built once";
}

TEST(CoreAlertStyle, CallerStyleMergesOverTheLayoutDefaults)
{
    const CoreAlertStyle& stacked = CoreAlertStyle::defaultsByLayout().at(CoreAlertLayout::stacked);
    const CoreColor error = CoreColor::fromToken(CoreColorTokens::error);
    // The caller sets nothing but the colours. The title therefore keeps its role and weight of
    // 600, and the icon its size of 18.
    const CoreAlertStyle merged = stacked.merge(CoreAlertStyle{.titleStyle = CoreTextStyle{.color = error},
                                                               .iconStyle = CoreIconStyle{.color = error}});
    EXPECT_EQ(merged.titleStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelLarge, .fontWeight = 600, .color = error}));
    EXPECT_EQ(merged.iconStyle, (CoreIconStyle{.size = 18, .color = error}));
    EXPECT_EQ(merged.minHeight, 64);
    // The second style has to differ from the first, here by one added field, so that the helper
    // has an unequal pair to compare.
    expectValueSemantics("CoreAlertStyle", stacked, stacked.copyWith({.descriptionSpacing = 2}));
}

TEST(CoreBannerStyle, GapStylesMergeBothValues)
{
    const CoreBannerStyle sized{.minHeight = 48, .gapStyle = CoreGapStyle{.size = 12}};
    // Each side sets a different half of the gap, so the result holds 12 from the first and 8 from
    // the second.
    const CoreBannerStyle merged = sized.merge(CoreBannerStyle{.gapStyle = CoreGapStyle{.crossSize = 8}});
    EXPECT_EQ(merged.gapStyle, (CoreGapStyle{.size = 12, .crossSize = 8}));
    EXPECT_EQ(merged.minHeight, 48);
    expectValueSemantics("CoreBannerStyle", merged, sized);
}

TEST(CoreAlertEnums, PrintTheirTypeAndValue)
{
    // The enumerator ends in an underscore because inline is a C++ keyword; the printed name drops
    // it.
    EXPECT_EQ(toString(CoreAlertLayout::inline_), "CoreAlertLayout.inline");
    EXPECT_EQ(toString(CoreAlertVariant::destructive), "CoreAlertVariant.destructive");
    // Fixes the position in the enum, so inserting a variant ahead of warning fails here.
    EXPECT_EQ(int(CoreBannerVariant::warning), 3);
    EXPECT_EQ(toString(CoreBannerEmphasis::solid), "CoreBannerEmphasis.solid");
}
