/*
 * Runs customerBuildBadgeLook over the four combinations of its two flags and compares the whole
 * look. The warning flag alone decides the two colours, and the applied flag alone decides the
 * radius, paddings, icon size and gap. The icon depends on both: an applied chip gets the dot
 * whether or not it warns.
 */
#include "customer_app/preview/customer_build_badge_look.h"
#include "customer_app/views/customer_palette.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

TEST(CustomerBuildBadgeLook, TheAppliedChipStillFollowsTheWarning)
{
    struct Case {
        bool warning, applied;
        QColor background, label;
        double radius, paddingX, paddingY, iconSize, gap;
        QString icon;
    };
    const Case cases[] = {
        {false, false, QColor(23, 51, 39), QColor(0x14, 0xC3, 0x7E), 999, 10, 5, 12, 6, QStringLiteral("editor-zap")},
        {true, false, QColor(58, 42, 20), QColor(0xE7, 0xA7, 0x19), 999, 10, 5, 12, 6, QStringLiteral("editor-warning-zap")},
        {false, true, QColor(23, 51, 39), QColor(0x14, 0xC3, 0x7E), 6, 8, 3, 6, 5, QStringLiteral("editor-applied-dot")},
        {true, true, QColor(58, 42, 20), QColor(0xE7, 0xA7, 0x19), 6, 8, 3, 6, 5, QStringLiteral("editor-applied-dot")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "warning " << c.warning << ", applied " << c.applied);
        const CustomerBuildBadgeLook look = customerBuildBadgeLook(c.warning, c.applied);
        EXPECT_EQ(look.background, c.background);
        EXPECT_EQ(look.label, c.label);
        // The sizes are small whole numbers, which a double holds exactly, so plain equality is
        // enough and no tolerance is needed.
        EXPECT_EQ(look.radius, c.radius);
        EXPECT_EQ(look.paddingX, c.paddingX);
        EXPECT_EQ(look.paddingY, c.paddingY);
        EXPECT_EQ(look.iconSize, c.iconSize);
        EXPECT_EQ(look.gap, c.gap);
        EXPECT_EQ(look.icon, c.icon);
    }
}

} // namespace
} // namespace varnel::customer_app
