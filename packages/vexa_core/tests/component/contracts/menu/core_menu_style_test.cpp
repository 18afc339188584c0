/*
 * Covers how menu styles nest and what a menu entry holds by default. A menu style contains a
 * popup style and an entry style, the entry style contains icon styles, and merging must reach
 * down through these levels. The entries are aggregates that can hold child entries of their own
 * type, so a submenu is just an entry with children. The enum checks pin the numbers and texts.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/context_menu/core_context_menu_style.h"
#include "vexa_core/component/contracts/dropdown_menu/core_dropdown_menu_style.h"
#include "vexa_core/component/contracts/menu/core_menu_item.h"
#include "vexa_core/component/contracts/menu/core_menu_item_size.h"
#include "vexa_core/component/contracts/menu/core_menu_style.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

TEST(CoreMenuStyle, PopupStyleOfOnlyOneSideIsTakenUnchanged)
{
    const CorePopupStyle panel{.padding = CoreEdgeInsets(4, 4, 4, 4), .minWidth = 180};
    // When one side has no popup style the other's is taken as it is, in either order of merging.
    EXPECT_EQ(CoreMenuStyle{}.merge(CoreMenuStyle{.popupStyle = panel}).popupStyle, panel);
    EXPECT_EQ(CoreMenuStyle{.popupStyle = panel}.merge(CoreMenuStyle{}).popupStyle, panel);

    const CoreMenuStyle both = CoreMenuStyle{.popupStyle = panel}.merge(
            CoreMenuStyle{.popupStyle = CorePopupStyle{.minWidth = 220}});
    // With both set, the later minimum width of 220 wins and the earlier padding stays.
    EXPECT_EQ(both.popupStyle, (CorePopupStyle{.padding = CoreEdgeInsets(4, 4, 4, 4), .minWidth = 220}));
}

TEST(CoreMenuStyle, EntryStylesMergeFieldByField)
{
    const CoreColor onSurface = CoreColor::fromToken(CoreColorTokens::onSurface);
    const CoreMenuItemStyle rows{.height = 28, .markIconStyle = CoreIconStyle{.size = 14}};
    const CoreMenuStyle merged = CoreMenuStyle{.itemStyle = rows}.merge(
            CoreMenuStyle{.itemStyle = CoreMenuItemStyle{.markIconStyle = CoreIconStyle{.color = onSurface}}});
    // The merge goes two levels deep: the mark icon keeps size 14 and gains the colour, and the
    // height of 28 beside it is untouched.
    EXPECT_EQ(merged.itemStyle,
              (CoreMenuItemStyle{.height = 28, .markIconStyle = CoreIconStyle{.size = 14, .color = onSurface}}));
    expectValueSemantics("CoreMenuItemStyle", rows, rows.copyWith({.pressedBackgroundColor = onSurface}));
    expectValueSemantics("CoreMenuStyle", merged, CoreMenuStyle{.itemStyle = rows});
}

TEST(CoreMenuStyle, FieldlessMenuStylesAreAllEqual)
{
    EXPECT_EQ(CoreContextMenuStyle{}.merge(CoreContextMenuStyle{}), CoreContextMenuStyle{});
    EXPECT_EQ(CoreDropdownMenuStyle{}.merge(CoreDropdownMenuStyle{}), CoreDropdownMenuStyle{});
}

TEST(CoreMenuItem, ConstantEntriesDefaultToANeutralCheckMark)
{
    const CoreMenuItem<QString> heading{.label = "최근 항목", .kind = CoreMenuItemKind::label};
    // Fields left out of the initializer take the defaults in the type, so a heading needs just
    // its label and kind.
    EXPECT_EQ(heading.tone, CoreMenuItemTone::neutral);
    EXPECT_EQ(heading.radioMark, CoreMenuRadioMark::check);
    EXPECT_FALSE(heading.selected || heading.checked || heading.radioSelected || heading.disabled);
    EXPECT_TRUE(heading.children.isEmpty());

    const CoreMenuItem<QString> parent{.label = "열기", .children = {CoreMenuItem<QString>{.label = "파일"}}};
    EXPECT_EQ(parent.children.front().label, "파일");
}

TEST(CoreMenuEnums, RadioMarkKeepsItsIndexAndCarriesItsIcon)
{
    // Check has index 1, yet it is the default mark, so the entry's default has to be written out;
    // a zeroed field would hold another mark.
    EXPECT_EQ(int(CoreMenuRadioMark::check), 1);
    EXPECT_EQ(radioMarkIcon(CoreMenuRadioMark::check).id(), "lucide:check");
    EXPECT_EQ(toString(CoreMenuRadioMark::check), "CoreMenuRadioMark.check");
    // Reordering the kinds or inserting one before spacer would shift this number.
    EXPECT_EQ(int(CoreMenuItemKind::spacer), 5);
    EXPECT_EQ(toString(CoreMenuItemSize::sm), "CoreMenuItemSize.sm");
    EXPECT_EQ(toString(CoreMenuItemTone::critical), "CoreMenuItemTone.critical");
}
