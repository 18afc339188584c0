/*
 * Checks avatar styles: where a badge is anchored, how badge styles merge, and how size and shape
 * defaults combine. Size selects a row with diameter, text role, icon and badge, and the shape
 * defaults are merged over it to add corner radius and badge placement.
 */
#include "vexa_core/component/contracts/avatar/core_avatar_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreAvatarStyle, BadgeAnchorsForBothPlacements)
{
    // The anchor holds alignX, alignY, x and y. At a corner the inset moves the point inwards on
    // both axes: with diameter 40 and inset 3, x is 40 - 3 = 37 and y is 3.
    EXPECT_EQ(CoreAvatarStyle::badgeAnchorFor(CoreAvatarBadgePlacement::corner, 40, 0),
              (CoreAvatarStyle::BadgeAnchor{1, 0, 40, 0}));
    EXPECT_EQ(CoreAvatarStyle::badgeAnchorFor(CoreAvatarBadgePlacement::corner, 40, 3),
              (CoreAvatarStyle::BadgeAnchor{1, 0, 37, 3}));

    const CoreAvatarStyle::BadgeAnchor outline = CoreAvatarStyle::badgeAnchorFor(CoreAvatarBadgePlacement::outline, 40, 0);
    EXPECT_EQ(outline.alignX, 0.5);
    EXPECT_EQ(outline.alignY, 0.5);
    // The point lies on the circle at 45 degrees up and to the right: radius 20 gives 20 + 20 *
    // 0.7071 = 34.142 for x and 20 - 14.142 = 5.858 for y. The tolerance covers floating point
    // error.
    EXPECT_NEAR(outline.x, 34.142135623730951, 1e-12);
    EXPECT_NEAR(outline.y, 5.857864376269049, 1e-12);
    // The inset shortens the radius, so 20 - 20 leaves 0 and the point falls on the centre.
    const CoreAvatarStyle::BadgeAnchor inset = CoreAvatarStyle::badgeAnchorFor(CoreAvatarBadgePlacement::outline, 40, 20);
    EXPECT_EQ(inset, (CoreAvatarStyle::BadgeAnchor{0.5, 0.5, 20, 20})) << "an inset of the radius puts the badge at the centre";
}

TEST(CoreAvatarStyle, BadgeMergeAlwaysTakesTheOtherSizeAndKeepsAnUnsetWidth)
{
    const CoreAvatarBadgeStyle first{.size = 10, .borderWidth = 2};
    // The size is taken from the other style every time, but an unset border width keeps the
    // current 2.
    EXPECT_EQ(first.merge(CoreAvatarBadgeStyle{.size = 14}), (CoreAvatarBadgeStyle{.size = 14, .borderWidth = 2}));
    // A border width of 0 counts as set and removes the border, unlike an absent one.
    EXPECT_EQ(first.merge(CoreAvatarBadgeStyle{.size = 8, .borderWidth = 0}), (CoreAvatarBadgeStyle{.size = 8, .borderWidth = 0}));
    EXPECT_EQ(first.merge(std::nullopt), first);

    // Merging avatars must merge the nested badge too; plain replacement would lose the border
    // width.
    const CoreAvatarStyle merged = CoreAvatarStyle{.badgeStyle = first}.merge(CoreAvatarStyle{.badgeStyle = CoreAvatarBadgeStyle{.size = 20}});
    EXPECT_EQ(merged.badgeStyle, (CoreAvatarBadgeStyle{.size = 20, .borderWidth = 2}));
}

TEST(CoreAvatarStyle, SizeTableLookUps)
{
    EXPECT_EQ(CoreAvatarStyle::diameterFor(CoreComponentSize::xl2), 96);
    EXPECT_EQ(CoreAvatarStyle::diameterFor(CoreComponentSize::xs), 24);
    EXPECT_EQ(CoreAvatarStyle::fallbackRoleFor(CoreComponentSize::lg), CoreTextStyle{.role = CoreTextStyleToken::titleMedium});
    EXPECT_EQ(CoreAvatarStyle::childIconStyleFor(CoreComponentSize::md), CoreIconStyle{.size = 20});
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_EQ(CoreAvatarStyle::badgeStyleFor(CoreComponentSize::sm), (CoreAvatarBadgeStyle{.size = 10, .borderWidth = 1}));
    // Unlike the sm row, md leaves the border width unset.
    EXPECT_EQ(CoreAvatarStyle::badgeStyleFor(CoreComponentSize::md), CoreAvatarBadgeStyle{.size = 12});
    EXPECT_EQ(CoreAvatarStyle::defaultsBySize().size(), 6u);
    EXPECT_EQ(&CoreAvatarStyle::defaultsBySize(), &CoreAvatarStyle::defaultsBySize());
}

TEST(CoreAvatarStyle, ShapeRowsOverTheSizeRow)
{
    const CoreAvatarStyle& row = CoreAvatarStyle::defaultsBySize().at(CoreComponentSize::lg);
    // The shape goes over the size row, so its values win where both set a field.
    const CoreAvatarStyle circle = row.merge(CoreAvatarStyle::shapeDefaults(CoreAvatarShape::circle));
    EXPECT_EQ(circle.borderRadius, (CoreBorderRadius{9999, 9999, 9999, 9999}));
    EXPECT_EQ(circle.badgePlacement, CoreAvatarBadgePlacement::outline);
    const CoreAvatarStyle rounded = row.merge(CoreAvatarStyle::shapeDefaults(CoreAvatarShape::rounded));
    EXPECT_EQ(rounded.borderRadius, (CoreBorderRadius{12, 12, 12, 12}));
    EXPECT_EQ(rounded.badgePlacement, CoreAvatarBadgePlacement::corner);
}
