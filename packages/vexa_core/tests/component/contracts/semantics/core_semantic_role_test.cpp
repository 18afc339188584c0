/*
 * Pins the numbering of semantic roles and the support level assigned to them, then checks status
 * and indicator positions and a few header styles. Roles are grouped into consecutive blocks by
 * support level, so a role's place in the enumeration and its level have to change together. The
 * style checks cover records that compare equal when empty and records that merge field by field.
 */
#include "vexa_core/component/contracts/indicator/core_indicator_horizontal_position.h"
#include "vexa_core/component/contracts/indicator/core_indicator_style.h"
#include "vexa_core/component/contracts/indicator/core_indicator_vertical_position.h"
#include "vexa_core/component/contracts/page_header/core_page_header_style.h"
#include "vexa_core/component/contracts/page_transition/core_page_transition_style.h"
#include "vexa_core/component/contracts/panel_header/core_panel_header_style.h"
#include "vexa_core/component/contracts/semantics/core_semantic_role.h"
#include "vexa_core/component/contracts/status/core_status_color.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::enumCount;
using varnel::parseEnum;

TEST(CoreSemanticRole, FortySixRolesInBlocksOfSupport)
{
    // Fatal, because the loop below casts each index up to 45 back to a role.
    ASSERT_EQ(enumCount<CoreSemanticRole>(), 46);
    // These are the first and last roles of each block, where a misplaced role would shift an
    // index or get the wrong level.
    const struct {
        CoreSemanticRole role;
        int index;
        CoreSemanticRoleSupport support;
    } cases[] = {
            {CoreSemanticRole::tabList, 0, CoreSemanticRoleSupport::mapped},
            {CoreSemanticRole::contentInfo, 22, CoreSemanticRoleSupport::mapped},
            {CoreSemanticRole::button, 23, CoreSemanticRoleSupport::flagged},
            {CoreSemanticRole::presentation, 35, CoreSemanticRoleSupport::flagged},
            {CoreSemanticRole::application, 36, CoreSemanticRoleSupport::absent},
            {CoreSemanticRole::toolbar, 41, CoreSemanticRoleSupport::absent},
            {CoreSemanticRole::tooltip, 42, CoreSemanticRoleSupport::deferred},
            {CoreSemanticRole::alert, 45, CoreSemanticRoleSupport::deferred},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(int(c.role), c.index) << toString(c.role).toStdString();
        EXPECT_EQ(supportOf(c.role), c.support) << toString(c.role).toStdString();
    }

    // Indexed by the numeric value of the support level, so the four levels must keep their order
    // from 0 to 3.
    int counts[4] = {};
    for (int index = 0; index < 46; ++index)
        ++counts[int(supportOf(CoreSemanticRole(index)))];
    // The totals follow from the block edges: 0 to 22 is 23 roles, 23 to 35 is 13, 36 to 41 is 6
    // and 42 to 45 is 4, which adds up to 46.
    EXPECT_EQ(counts[0], 23);
    EXPECT_EQ(counts[1], 13);
    EXPECT_EQ(counts[2], 6);
    EXPECT_EQ(counts[3], 4);
    EXPECT_EQ(toString(CoreSemanticRole::menuItemCheckbox), "CoreSemanticRole.menuItemCheckbox");
    // Parsing takes the bare enumerator name, whereas toString puts the type name in front.
    EXPECT_EQ(parseEnum<CoreSemanticRole>(u"comboBox"), CoreSemanticRole::comboBox);
}

TEST(CoreStatusColor, UsedValuesKeepTheirPositions)
{
    // Only some positions are checked, but inserting a value before any of them would still be
    // noticed.
    EXPECT_EQ(int(CoreStatusColor::neutral), 0);
    EXPECT_EQ(int(CoreStatusColor::success), 5);
    EXPECT_EQ(int(CoreStatusColor::error), 7);
    EXPECT_EQ(int(CoreIndicatorHorizontalPosition::end), 2);
    EXPECT_EQ(int(CoreIndicatorVerticalPosition::top), 0);
}

TEST(CoreHeaderStyles, FieldlessRecordsAreEqualAndTheOthersMerge)
{
    EXPECT_EQ(CorePanelHeaderStyle{}.merge(CorePanelHeaderStyle{}), CorePanelHeaderStyle{});
    EXPECT_EQ(CorePageTransitionStyle{}.merge(CorePageTransitionStyle{}), CorePageTransitionStyle{});
    // A ring width of 0 counts as set and replaces 2, while the unset offset leaves 4 in place.
    EXPECT_EQ((CoreIndicatorStyle{.offset = 4, .ringWidth = 2}.merge(CoreIndicatorStyle{.ringWidth = 0})),
              (CoreIndicatorStyle{.offset = 4, .ringWidth = 0}));
    // The nested text style is merged, not replaced: the role comes from the receiver and the
    // weight of 700 from the argument.
    EXPECT_EQ(CorePageHeaderStyle{.titleStyle = CoreTextStyle{.role = CoreTextStyleToken::headlineMedium}}
                      .merge(CorePageHeaderStyle{.titleStyle = CoreTextStyle{.fontWeight = 700}})
                      .titleStyle,
              (CoreTextStyle{.role = CoreTextStyleToken::headlineMedium, .fontWeight = 700}));
}
