/*
 * Pins the editor's layout and sending rules as plain functions, without any QML. The cases sit
 * right at the limits, so a shifted comparison shows up here before it shows in a scene.
 */
#include "customer_app/editor/customer_editor_rules.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

TEST(CustomerEditorBodyLayout, PlacesTheSidebarAndTheRowByTheWidth)
{
    struct Case {
        double width;
        bool collapsed;
        bool sidebar;
        bool row;
        double history;
    };
    // The sidebar needs a width of 1100 and the row needs 850 beside it. So 1099 loses the sidebar
    // and gains the row, as all 1099 remain, and collapsing at 1100 has the same effect. At 849
    // the row is gone too. The history takes the smaller of 320 and the width, down to 0.
    const Case cases[] = {
        {1100, false, true, false, 320}, // 840 remain beside the sidebar
        {1110, false, true, true, 320},
        {1099, false, false, true, 320},
        {1100, true, false, true, 320},
        {849, true, false, false, 320},
        {320, false, false, false, 320},
        {300, false, false, false, 300},
        {0, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << (c.collapsed ? " collapsed" : ""));
        const CustomerEditorBodyLayout layout = customerEditorBodyLayout(c.width, c.collapsed);
        EXPECT_EQ(layout.sidebarShown, c.sidebar);
        EXPECT_EQ(layout.row, c.row);
        EXPECT_DOUBLE_EQ(layout.historyWidth, c.history);
    }
}

// Width and text scale fold the bar independently. The limit of 21 points is reached at a scale of
// 1.5, so the base size is 14; 1.51 gives 21.14 and folds even a bar 900 wide.
TEST(CustomerEditorToolbar, FoldsBelow500OrWhenLargeTextPasses21Points)
{
    EXPECT_TRUE(customerEditorToolbarCompact(499, 1));
    EXPECT_FALSE(customerEditorToolbarCompact(500, 1));
    EXPECT_FALSE(customerEditorToolbarCompact(900, 1.5)) << "exactly 21 points";
    EXPECT_TRUE(customerEditorToolbarCompact(900, 1.51));
    EXPECT_EQ(customerEditorHistoryLabel(3), u"변경 기록 3");
}

// Spaces, line breaks and tabs count as blank, as does a null string, and a good text is still
// refused when the composer is disabled.
TEST(CustomerComposer, SendsOnlyAnEnabledTextThatIsNotBlank)
{
    EXPECT_TRUE(customerComposerCanSend(QStringLiteral("버튼 색을 바꿔 주세요"), true));
    EXPECT_FALSE(customerComposerCanSend(QStringLiteral("   \n\t"), true));
    EXPECT_FALSE(customerComposerCanSend(QString(), true));
    EXPECT_FALSE(customerComposerCanSend(QStringLiteral("바꿔 주세요"), false));
}

} // namespace
} // namespace varnel::customer_app
