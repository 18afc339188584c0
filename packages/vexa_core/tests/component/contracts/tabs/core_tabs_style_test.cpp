/*
 * Checks how the tab and sidebar style records compare, copy and merge. copyWith replaces a field
 * outright, while merge lays one record over another and combines nested text styles field by
 * field. Records built that way are then passed to a shared helper together with a second record
 * that differs from them. The last test covers the printed names of the enums and a tab item's
 * label.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/sidebar/core_sidebar_item_level.h"
#include "vexa_core/component/contracts/sidebar/core_sidebar_item_style.h"
#include "vexa_core/component/contracts/sidebar/core_sidebar_section_style.h"
#include "vexa_core/component/contracts/tabs/core_tab_item.h"
#include "vexa_core/component/contracts/tabs/core_tab_variant.h"
#include "vexa_core/component/contracts/tabs/core_tab_variant_style.h"
#include "vexa_core/component/contracts/tabs/core_tabs_size.h"
#include "vexa_core/component/contracts/tabs/core_tabs_style.h"
#include "vexa_core/component/style_rows.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

namespace {

using varnel::vexa_core::style_rows::token;

// Builds a fresh, fully populated record on each call, so a test can change one field of its copy
// and compare it with an untouched one.
CoreTabVariantStyle pill()
{
    return CoreTabVariantStyle{.trackColor = token(CoreColorTokens::surfaceContainerHigh),
                               .indicatorColor = token(CoreColorTokens::surface),
                               .disabledIndicatorColor = token(CoreColorTokens::disabledContainer),
                               .labelColor = token(CoreColorTokens::onSurfaceSubtle),
                               .padding = CoreEdgeInsets(3, 3, 3, 3),
                               .tabPadding = CoreEdgeInsets(12, 0, 12, 0),
                               .selectedFontWeight = 600,
                               .fontWeight = 500,
                               .tabSpacing = 2,
                               .insetTabs = true};
}

} // namespace

TEST(CoreTabVariantStyle, ComparesInsetsByValueAndEveryField)
{
    CoreTabVariantStyle rebuilt = pill();
    // Writes the same insets again through a separate object, so equality and hash have to come
    // from the four numbers.
    rebuilt.padding = CoreEdgeInsets(3.0, 3.0, 3.0, 3.0);
    EXPECT_EQ(rebuilt, pill());
    EXPECT_EQ(qHash(rebuilt), qHash(pill()));
    CoreTabVariantStyle flat = pill();
    // One boolean is the whole difference from pill(), so a comparison that skipped insetTabs
    // would fail here.
    flat.insetTabs = false;
    expectValueSemantics("CoreTabVariantStyle", pill(), flat);
    CoreTabVariantStyle directional = pill();
    // The four numbers match those in pill(), but directional insets follow the reading direction
    // and absolute ones do not, so the two kinds must stay unequal.
    directional.tabPadding = CoreEdgeInsets::directional(12, 0, 12, 0);
    EXPECT_NE(directional, pill());
}

TEST(CoreTabsStyle, AllSixFieldsAtOnce)
{
    const CoreTabsStyle tabs{.labelStyle = CoreTextStyle{.role = CoreTextStyleToken::labelMedium}};
    // Sets all six fields in one call. The new labelStyle carries a weight and no role.
    const CoreTabsStyle changed = tabs.copyWith({.dividerWidth = 1,
                                                 .padding = CoreEdgeInsets(2, 2, 2, 2),
                                                 .tabPadding = CoreEdgeInsets(8, 0, 8, 0),
                                                 .tabSpacing = 4,
                                                 .height = 32,
                                                 .labelStyle = CoreTextStyle{.fontWeight = 600}});
    // The labelMedium role of the original is gone: copyWith swaps the nested style as a whole and
    // does not blend it.
    EXPECT_EQ(changed.labelStyle, (CoreTextStyle{.fontWeight = 600}));
    // The same two label styles under merge give role labelMedium from the receiver and weight 600
    // from the argument.
    EXPECT_EQ(tabs.merge(changed).labelStyle,
              (CoreTextStyle{.role = CoreTextStyleToken::labelMedium, .fontWeight = 600}));
    expectValueSemantics("CoreTabsStyle", changed, changed.copyWith({.height = 36}));
}

TEST(CoreSidebarItemStyle, SelectedLabelStyleMergesOnItsOwn)
{
    const CoreTextStyle label{.role = CoreTextStyleToken::labelMedium};
    const CoreTextStyle selected{.fontWeight = 600, .color = token(CoreColorTokens::primary)};
    // The argument sets nothing but selectedLabelStyle, so height 32 and labelStyle must come
    // through from the receiver.
    const CoreSidebarItemStyle merged = CoreSidebarItemStyle{.height = 32, .labelStyle = label}.merge(
            CoreSidebarItemStyle{.selectedLabelStyle = selected});
    // The weight of 600 must not leak from the selected style into the normal one; the two are
    // separate fields.
    EXPECT_EQ(merged.labelStyle, label);
    EXPECT_EQ(merged.selectedLabelStyle, selected);
    EXPECT_EQ(merged.height, 32);
    const CoreSidebarItemStyle tinted = merged.copyWith({.backgroundColor = token(CoreColorTokens::surfaceContainer)});
    expectValueSemantics("CoreSidebarItemStyle", tinted, merged);
}

TEST(CoreSidebarSectionStyle, LabelStylesMergeFieldByField)
{
    // Both sides set labelStyle, with no field in common, so the result should hold the union:
    // role and weight from the left, colour from the right.
    const CoreSidebarSectionStyle merged = CoreSidebarSectionStyle{
            .labelStyle = CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .fontWeight = 600}}
                                                   .merge(CoreSidebarSectionStyle{
                                                           .labelStyle = CoreTextStyle{.color = token(CoreColorTokens::onSurfaceSubtle)}});
    EXPECT_EQ(merged.labelStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelSmall,
                                                .fontWeight = 600,
                                                .color = token(CoreColorTokens::onSurfaceSubtle)}));
    expectValueSemantics("CoreSidebarSectionStyle", merged, CoreSidebarSectionStyle{});
}

TEST(CoreTabsEnums, PrintTheirTypeAndValue)
{
    EXPECT_EQ(toString(CoreTabsSize::lg), "CoreTabsSize.lg");
    EXPECT_EQ(toString(CoreTabVariant::underline), "CoreTabVariant.underline");
    EXPECT_EQ(toString(CoreSidebarItemLevel::nested), "CoreSidebarItemLevel.nested");
    // A non-ASCII label shows that the text survives the trip from a UTF-8 literal into the
    // QString.
    EXPECT_EQ((CoreTabItem<QString>{.label = "개요"}.label), "개요");
}
