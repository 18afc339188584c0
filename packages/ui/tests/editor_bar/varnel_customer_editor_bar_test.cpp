// The customer editor bar's rules: folding by width and text scale, the mode segments and the texts.

#include "ui/editor_bar/varnel_customer_editor_bar.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The cases sit on both sides of each limit: 1100 stays wide and 1099 folds, 360 keeps its labels
// and 359 does not. With 13 scaled to 16.5 the fold limit moves up, so 1200 is compact and 1300 is
// not, while a scaled size of 16 still counts as normal text.
TEST(VarnelCustomerEditorBarLayout, FoldsBelow1100Or1300WithLargeTextAndShowsIconSegmentsBelow360)
{
    const struct {
        double width, scaledThirteen;
        bool large, compact, iconSegments;
    } cases[] = {{1100, 13, false, false, false}, {1099, 13, false, true, false}, {1200, 13, false, false, false},
                 {1200, 16, false, false, false}, {1200, 16.5, true, true, true},  {1300, 16.5, true, false, true},
                 {360, 13, false, true, false},   {359, 13, false, true, true}};
    for (const auto& c : cases) {
        const VarnelCustomerEditorBarLayout bar = VarnelCustomerEditorBar::layout(c.width, c.scaledThirteen);
        EXPECT_EQ(bar.large, c.large) << c.width << " at " << c.scaledThirteen;
        EXPECT_EQ(bar.compact, c.compact) << c.width << " at " << c.scaledThirteen;
        EXPECT_EQ(bar.iconSegments, c.iconSegments) << c.width << " at " << c.scaledThirteen;
        EXPECT_EQ(bar.padding, c.compact ? 8 : 16) << c.width;
        // The limit follows the compact flag and not the width alone: 1200 at 16.5 expects 46,
        // while 1200 at 13 expects 1200 / 4 = 300.
        EXPECT_EQ(bar.switcherMaxWidth, c.compact ? 46 : c.width / 4) << c.width;
    }
}

TEST(VarnelCustomerEditorBarSegments, LeaveOutCodeUnlessAvailableAndThenSelectNoneForCode)
{
    const QList<VarnelCustomerEditorSegment> all = VarnelCustomerEditorBar::segments(true);
    ASSERT_EQ(all.size(), 3);
    // The outer parentheses keep the commas inside the braces from being split into further macro
    // arguments.
    EXPECT_EQ(all[1], (VarnelCustomerEditorSegment{VarnelCustomerEditorMode::code, QStringLiteral("코드"), QStringLiteral("code-xml")}));
    EXPECT_EQ(VarnelCustomerEditorBar::selectedSegment(all, VarnelCustomerEditorMode::preview), 2);

    const QList<VarnelCustomerEditorSegment> two = VarnelCustomerEditorBar::segments(false);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].mode, VarnelCustomerEditorMode::chat);
    EXPECT_EQ(two[1].mode, VarnelCustomerEditorMode::preview);
    // Without a code segment there is no index for the code mode, so the result is empty instead
    // of pointing at a neighbour.
    EXPECT_EQ(VarnelCustomerEditorBar::selectedSegment(two, VarnelCustomerEditorMode::code), std::nullopt);
    EXPECT_EQ(toString(VarnelCustomerEditorMode::preview), QStringLiteral("VarnelCustomerEditorMode.preview"));
}

TEST(VarnelCustomerEditorBarTexts, NameTheAppAndCountHistoryWithoutGrouping)
{
    EXPECT_EQ(VarnelCustomerEditorBar::appInitial(QString()), QStringLiteral("앱"));
    EXPECT_EQ(VarnelCustomerEditorBar::appInitial(QStringLiteral("동네 책방")), QStringLiteral("동"));
    // A flag is one character made of two code points.
    EXPECT_EQ(VarnelCustomerEditorBar::appInitial(QStringLiteral("🇰🇷 shop")), QStringLiteral("🇰🇷"));
    // An empty name gets a fallback initial but no fallback in the tooltip, which ends right after
    // the separator.
    EXPECT_EQ(VarnelCustomerEditorBar::appTooltip(QString()), QStringLiteral("앱 전환 · "));
    EXPECT_EQ(VarnelCustomerEditorBar::appTooltip(QStringLiteral("동네 책방")), QStringLiteral("앱 전환 · 동네 책방"));
    EXPECT_EQ(VarnelCustomerEditorBar::historyLabel(1234), QStringLiteral("변경 기록 1234"));
    // Both conditions must hold: a true flag with a count of 0 is not enough, and neither is a
    // count of 3 with a false flag.
    EXPECT_FALSE(VarnelCustomerEditorBar::switcherEnabled(true, 0));
    EXPECT_FALSE(VarnelCustomerEditorBar::switcherEnabled(false, 3));
    EXPECT_TRUE(VarnelCustomerEditorBar::switcherEnabled(true, 1));
}

} // namespace
} // namespace varnel::ui
