/*
 * Checks how select, filter and colour picker styles produce the values a view uses. The select
 * style lays the caller's trigger style over a fixed look, with separate results for enabled and
 * disabled triggers. The filter style looks up defaults by size and supplies a toggle group style
 * even when none was set. Records elsewhere in the file are checked for merging, equality and the
 * defaults of their items.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/color_picker/core_color_picker_style.h"
#include "vexa_core/component/contracts/filter/core_filter_item.h"
#include "vexa_core/component/contracts/filter/core_filter_style.h"
#include "vexa_core/component/contracts/filter/core_filter_variant.h"
#include "vexa_core/component/contracts/select/core_select_item.h"
#include "vexa_core/component/contracts/select/core_select_size.h"
#include "vexa_core/component/contracts/select/core_select_style.h"
#include "vexa_core/component/contracts/select/core_select_variant.h"
#include "vexa_core/component/style_rows.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;
using Size = CoreComponentSize;

namespace {

// The trigger's fixed state layer: hover and focus are explicitly 0, so only a press shows.
const CoreStateLayer pressOnly{.hover = 0, .focus = 0, .pressed = 0.12};

using varnel::vexa_core::style_rows::token;

} // namespace

TEST(CoreSelectStyle, TriggerKeepsTheFixedLooksUnderTheCallersStyle)
{
    // An empty select style exposes the fixed look by itself, before any caller values are laid
    // over it.
    const CoreTextFieldStyle plain = CoreSelectStyle{}.effectiveTriggerStyle();
    EXPECT_EQ(plain.stateLayer, pressOnly);
    EXPECT_EQ(plain.valueStyle, (CoreTextStyle{.color = token(CoreColorTokens::onSurface)}));
    EXPECT_EQ(plain.placeholderStyle, (CoreTextStyle{.color = token(CoreColorTokens::placeholder)}));

    // All three values differ from the fixed layer, so the check below can tell whose layer was
    // used.
    const CoreStateLayer own{.hover = 0.04, .focus = 0.08, .pressed = 0.1};
    const CoreSelectStyle style{.triggerStyle = CoreTextFieldStyle{
                                        .stateLayer = own,
                                        .height = 32,
                                        .valueStyle = CoreTextStyle{.fontWeight = 500},
                                }};
    const CoreTextFieldStyle trigger = style.effectiveTriggerStyle();
    EXPECT_EQ(trigger.stateLayer, own);
    EXPECT_EQ(trigger.height, 32);
    // The caller gives only the weight, 500, so the colour still comes from the fixed look.
    EXPECT_EQ(trigger.valueStyle, (CoreTextStyle{.fontWeight = 500, .color = token(CoreColorTokens::onSurface)}))
            << "text styles merge rather than replace";
}

TEST(CoreSelectStyle, DisabledTriggerLeavesTheTextColoursToTheDisabledLook)
{
    // Value and placeholder styles stay unset here, in contrast to the enabled trigger; a colour
    // set at this point could override the disabled one.
    EXPECT_EQ(CoreSelectStyle{}.effectiveDisabledTriggerStyle(), (CoreTextFieldStyle{.stateLayer = pressOnly}));
    const CoreSelectStyle style{.triggerStyle = CoreTextFieldStyle{.borderWidth = 1}};
    // The caller's border width is still merged in, so disabling does not discard the trigger
    // style.
    EXPECT_EQ(style.effectiveDisabledTriggerStyle(), (CoreTextFieldStyle{.stateLayer = pressOnly, .borderWidth = 1}));
}

TEST(CoreSelectStyle, OptionsAreRoundedRowsWithAnOnSurfaceMark)
{
    EXPECT_EQ(CoreSelectStyle{}.effectiveOptionStyle(),
              (CoreMenuItemStyle{.borderRadius = CoreBorderRadius{6, 6, 6, 6},
                                 .markIconStyle = CoreIconStyle{.color = token(CoreColorTokens::onSurface)}}));
    // The two records differ only inside the nested icon style, so equality has to look into it.
    expectValueSemantics("CoreSelectStyle", CoreSelectStyle{.iconStyle = CoreIconStyle{.size = 16}},
                         CoreSelectStyle{.iconStyle = CoreIconStyle{.size = 14}});
}

TEST(CoreFilterStyle, OnlySmallHasARow)
{
    const CoreFilterStyle& sm = CoreFilterStyle::sizeDefaults(Size::sm);
    EXPECT_EQ(sm.buttonStyle, (CoreButtonStyle{.borderRadius = CoreBorderRadius{6, 6, 6, 6},
                                               .height = 26,
                                               .width = 26,
                                               .leadingIconStyle = CoreIconStyle{.size = 14}}));
    EXPECT_EQ(sm.iconSize, 14);
    // Sizes without a row return an empty record rather than failing, which leaves every field
    // open to other styles.
    for (Size size : {Size::xs, Size::md, Size::lg, Size::xl2})
        EXPECT_EQ(CoreFilterStyle::sizeDefaults(size), CoreFilterStyle{}) << enumName(size).toStdString();
}

TEST(CoreFilterStyle, ToggleGroupStyleIsNeverAbsent)
{
    // With no group style set, the getter returns a default record, so callers need not handle a
    // missing one.
    EXPECT_EQ(CoreFilterStyle{}.toggleGroupStyleFor(), CoreToggleGroupStyle{});
    const CoreToggleGroupStyle group{.itemHeight = 28, .itemSpacing = 2};
    // copyWith adds the group while the icon size of 12 stays.
    const CoreFilterStyle style = CoreFilterStyle{.iconSize = 12}.copyWith({.toggleGroupStyle = group});
    EXPECT_EQ(style.toggleGroupStyleFor(), group);
    EXPECT_EQ(style.iconSize, 12);
    expectValueSemantics("CoreFilterStyle", style, style.copyWith({.iconSize = 14}));
}

TEST(CoreFilterItem, EqualityCoversAllFourFields)
{
    using Item = CoreFilterItem<QString, QString>;
    const Item both{.value = "open", .label = "열림", .icon = QStringLiteral("circle")};
    // Each row departs from the reference in one field: value, label, a missing icon, then
    // showLabel. A field left out of the comparison would make its row equal and fail.
    const Item rows[] = {
            {.value = "closed", .label = "열림", .icon = QStringLiteral("circle")},
            {.value = "open", .label = "닫힘", .icon = QStringLiteral("circle")},
            {.value = "open", .label = "열림"},
            {.value = "open", .label = "열림", .icon = QStringLiteral("circle"), .showLabel = false},
    };
    for (const Item& other : rows)
        EXPECT_NE(both, other) << other.value.toStdString() << " " << other.label.toStdString();
    EXPECT_EQ(both, Item(both));
    // Built afresh rather than copied, to show that the hash depends on the contents.
    EXPECT_EQ(qHash(both), qHash(Item{.value = "open", .label = "열림", .icon = QStringLiteral("circle")}));
}

TEST(CoreColorPickerStyle, LeavesItsWidthsToTheView)
{
    const CoreColorPickerStyle view{.hexFieldWidth = 84, .triggerMinWidth = 120};
    // The argument of merge wins: 84 replaces 96, and the trigger width of 120 fills a field the
    // receiver left unset.
    EXPECT_EQ(CoreColorPickerStyle{.hexFieldWidth = 96}.merge(view), view) << "the view's style comes last";
    EXPECT_EQ(CoreColorPickerStyle{}.merge(CoreColorPickerStyle{.triggerMinWidth = 184}),
              (CoreColorPickerStyle{.triggerMinWidth = 184}));
    expectValueSemantics("CoreColorPickerStyle", view, view.copyWith({.triggerMinWidth = 121}));
}

TEST(CoreSelectEnums, PrintTheirTypeAndValue)
{
    const CoreSelectItem<int> disabled{.value = 2, .label = "둘", .enabled = false};
    EXPECT_FALSE(disabled.enabled);
    // An item is enabled unless told otherwise, so leaving the field out must not disable it.
    EXPECT_TRUE((CoreSelectItem<int>{.value = 1, .label = "하나"}.enabled));
    EXPECT_EQ(toString(CoreSelectSize::lg), "CoreSelectSize.lg");
    EXPECT_EQ(toString(CoreSelectVariant::defaultVariant), "CoreSelectVariant.defaultVariant");
    EXPECT_EQ(toString(CoreFilterVariant::segmented), "CoreFilterVariant.segmented");
}
