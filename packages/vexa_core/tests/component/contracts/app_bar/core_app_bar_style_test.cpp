/*
 * Checks the app bar defaults, a shared table with one row per variant. A row sets the fields that
 * matter to its variant and leaves others absent, and a caller's style is merged over it, down to
 * single fields of the title text style.
 */
#include "vexa_core/component/contracts/app_bar/core_app_bar_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// Shared by the expected styles below. It refers to a token and not to a fixed colour value.
const CoreColor onSurface = CoreColor::fromToken(CoreColorTokens::onSurface);

} // namespace

TEST(CoreAppBarStyle, DenseRow)
{
    const auto& rows = CoreAppBarStyle::defaultsByVariant();
    // Both calls must yield the same object, so the table is not rebuilt on each lookup.
    EXPECT_EQ(&rows, &CoreAppBarStyle::defaultsByVariant());
    EXPECT_EQ(rows.size(), 5u);
    // The whole row is compared, so an extra field set in it would fail too. The zero title
    // padding is set on purpose and is not the same as an absent one.
    EXPECT_EQ(rows.at(CoreAppBarVariant::dense),
              (CoreAppBarStyle{.backgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerLow),
                               .padding = CoreEdgeInsets(16, 0, 16, 0),
                               .spacing = 14,
                               .actionSpacing = 8,
                               .height = 48,
                               .titleTextStyle = CoreTextStyle{.role = CoreTextStyleToken::labelLarge,
                                                               .fontWeight = 600,
                                                               .color = onSurface},
                               .titlePadding = CoreEdgeInsets(0, 0, 0, 0)}));
}

TEST(CoreAppBarStyle, OtherRowsLeaveWhatTheyDoNotSetAbsent)
{
    const auto& rows = CoreAppBarStyle::defaultsByVariant();
    const CoreAppBarStyle& standard = rows.at(CoreAppBarVariant::standard);
    // Absent fields must stay nullopt and not turn into zero or a default colour, because merging
    // and callers can then tell that the row has no opinion.
    EXPECT_EQ(standard.padding, std::nullopt);
    EXPECT_EQ(standard.backgroundColor, std::nullopt);
    EXPECT_EQ(standard.height, 64);
    EXPECT_EQ(rows.at(CoreAppBarVariant::medium).titlePadding, CoreEdgeInsets(16, 0, 16, 12));
    EXPECT_EQ(rows.at(CoreAppBarVariant::prominent).padding, CoreEdgeInsets(4, 0, 4, 0));
    EXPECT_EQ(rows.at(CoreAppBarVariant::prominent).titleTextStyle->role, CoreTextStyleToken::headlineSmall);
    EXPECT_EQ(rows.at(CoreAppBarVariant::compact).height, 56);
}

TEST(CoreAppBarStyle, CallerTitleWeightMergesOverTheRow)
{
    // The caller gives a weight alone, so 700 replaces the weight while role and colour still come
    // from the medium row.
    const CoreAppBarStyle merged = CoreAppBarStyle::defaultsByVariant()
                                           .at(CoreAppBarVariant::medium)
                                           .merge(CoreAppBarStyle{.titleTextStyle = CoreTextStyle{.fontWeight = 700}});
    EXPECT_EQ(merged.titleTextStyle,
              (CoreTextStyle{.role = CoreTextStyleToken::titleLarge, .fontWeight = 700, .color = onSurface}));
    // A field outside the title style passes through the merge untouched.
    EXPECT_EQ(merged.height, 112);
}
