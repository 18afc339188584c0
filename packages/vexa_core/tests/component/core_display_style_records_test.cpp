/*
 * Runs the display style records through one shared check of value semantics. Each call names the
 * type and passes two records, where the second must differ from the first. Some pairs are written
 * out so that a single field differs, while others are rows taken from the component's default
 * tables. The second sort therefore also requires those two rows to stay distinct. A style field
 * added to one of these records needs a pair that differs in it before this file would notice it
 * missing from the comparison.
 */
#include "vexa_core/component/contracts/app_bar/core_app_bar_style.h"
#include "vexa_core/component/contracts/avatar/core_avatar_style.h"
#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/badge/core_badge_tone_style.h"
#include "vexa_core/component/contracts/basic/core_basic_style.h"
#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_core/component/contracts/card/core_card_variant_style.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_style.h"
#include "vexa_core/component/contracts/chat_bubble/core_chat_bubble_variant_style.h"
#include "vexa_core/component/contracts/chip/core_chip_color_style.h"
#include "vexa_core/component/contracts/chip/core_chip_style.h"
#include "vexa_core/component/contracts/divider/core_divider_style.h"
#include "vexa_core/component/contracts/empty_state/core_empty_state_style.h"
#include "vexa_core/component/contracts/indicator/core_indicator_style.h"
#include "vexa_core/component/contracts/loading/core_loading_style.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/page_header/core_page_header_style.h"
#include "vexa_core/component/contracts/progress/core_progress_style.h"
#include "vexa_core/component/contracts/scrollbar/core_scrollbar_style.h"
#include "vexa_core/component/contracts/selectable_text/core_selectable_text_style.h"
#include "vexa_core/component/contracts/stacks/core_stacks_style.h"
#include "vexa_core/component/contracts/stat/core_stat_style.h"
#include "vexa_core/component/contracts/step_item/core_step_item_style.h"
#include "vexa_core/component/contracts/table/core_table_style.h"
#include "vexa_core/component/contracts/tree/core_tree_style.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

namespace {

// Shared by the outlined container and card records, so that their shadow lists have equal
// contents without being the same list.
const CoreShadowLayer displayLayer{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2, .opacity = 0.1, .spreadRadius = 0};
// Opaque red, with alpha in the top byte. Serves wherever a record needs some fixed colour that is
// not a token.
const CoreColor red(0xFFFF0000);

} // namespace

TEST(CoreDisplayStyleRecords, EqualRecordsHashAlikeAndDifferentOnesDiffer)
{
    // Everything but the shadow matches, and both sides set it: one layer against an empty list.
    // The comparison has to look inside the list, not just at whether it is present.
    expectValueSemantics("CoreOutlinedContainerStyle",
                         CoreOutlinedContainerStyle{.backgroundColor = red, .boxShadow = CoreShadowLayers{displayLayer},
                                                    .animationDuration = 200ms, .clipBehavior = CoreClipBehavior::none},
                         CoreOutlinedContainerStyle{.backgroundColor = red, .boxShadow = CoreShadowLayers{},
                                                    .animationDuration = 200ms, .clipBehavior = CoreClipBehavior::none});
    // Two neighbouring size rows. If a design change gave md and lg identical values, this would
    // fail although equality still worked, and another pair would have to be chosen.
    expectValueSemantics("CoreBadgeStyle", CoreBadgeStyle::sizeDefaults(CoreComponentSize::md),
                         CoreBadgeStyle::sizeDefaults(CoreComponentSize::lg));
    expectValueSemantics("CoreBadgeToneStyle", CoreBadgeToneStyle::of(CoreBadgeTone::success),
                         CoreBadgeToneStyle::of(CoreBadgeTone::warning));
    // at() needs the row to exist, so this also depends on the table having entries for xs and sm.
    expectValueSemantics("CoreAvatarStyle", CoreAvatarStyle::defaultsBySize().at(CoreComponentSize::xs),
                         CoreAvatarStyle::defaultsBySize().at(CoreComponentSize::sm));
    // Chips are keyed by their own size enum and not by the CoreComponentSize used for badges and
    // avatars.
    expectValueSemantics("CoreChipStyle", CoreChipStyle::defaultsBySize().at(CoreChipSize::md),
                         CoreChipStyle::defaultsBySize().at(CoreChipSize::lg));
    expectValueSemantics("CoreChipColorStyle", CoreChipColorStyle::of(CoreChipColor::primary),
                         CoreChipColorStyle::of(CoreChipColor::neutral));
    // The shadows are equal here, which leaves the elevation, low against medium, as the sole
    // difference.
    expectValueSemantics("CoreCardStyle", CoreCardStyle{.boxShadow = CoreShadowLayers{displayLayer}, .elevation = CoreCardElevation::low},
                         CoreCardStyle{.boxShadow = CoreShadowLayers{displayLayer}, .elevation = CoreCardElevation::medium});
    expectValueSemantics("CoreCardVariantStyle", CoreCardVariantStyle::of(CoreCardVariant::outlined),
                         CoreCardVariantStyle::of(CoreCardVariant::filled));
    // Compares the defaults with an empty record, so defaults() must set at least one field.
    expectValueSemantics("CoreBasicStyle", CoreBasicStyle::defaults(), CoreBasicStyle{});
    expectValueSemantics("CoreAppBarStyle", CoreAppBarStyle::defaultsByVariant().at(CoreAppBarVariant::standard),
                         CoreAppBarStyle::defaultsByVariant().at(CoreAppBarVariant::compact));
    expectValueSemantics("CoreLoadingStyle", CoreLoadingStyle::toneDefaults(CoreLoadingTone::neutral),
                         CoreLoadingStyle::toneDefaults(CoreLoadingTone::primary));
    // The opacity of 0.3 is the same on both sides, and the height, 6 against 8, tells them apart.
    expectValueSemantics("CoreProgressStyle", CoreProgressStyle{.trackOpacity = 0.3, .height = 6},
                         CoreProgressStyle{.trackOpacity = 0.3, .height = 8});
    expectValueSemantics("CoreEmptyStateStyle", CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant::normal),
                         CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant::large));
    expectValueSemantics("CoreStatStyle", CoreStatStyle::defaultsBySize().at(CoreComponentSize::md),
                         CoreStatStyle::defaultsBySize().at(CoreComponentSize::sm));
    // The status rows for done and current must differ in some field, or a finished step and the
    // active one would share a style.
    expectValueSemantics("CoreStepItemStyle", CoreStepItemStyle::statusDefaults(CoreStepStatus::done),
                         CoreStepItemStyle::statusDefaults(CoreStepStatus::current));
    // tailRadius is 14 on one side and absent on the other, so a set field must not equal an unset
    // one.
    expectValueSemantics("CoreChatBubbleStyle", CoreChatBubbleStyle{.maxWidthFactor = 0.75, .tailRadius = 14},
                         CoreChatBubbleStyle{.maxWidthFactor = 0.75});
    expectValueSemantics("CoreChatBubbleVariantStyle", CoreChatBubbleVariantStyle::of(CoreChatBubbleVariant::plain),
                         CoreChatBubbleVariantStyle::of(CoreChatBubbleVariant::neutral));
    expectValueSemantics("CoreDividerStyle", CoreDividerStyle{.color = red, .thickness = 1}, CoreDividerStyle{.color = red});
    // Just the first component of the alignment changes, from -1 to 1, so both components cannot
    // be reduced to the shared second one.
    expectValueSemantics("CoreStacksStyle", CoreStacksStyle{.alignment = CoreAlignment{-1, -1}},
                         CoreStacksStyle{.alignment = CoreAlignment{1, -1}});
    // The scroll area defaults are set against a record holding a red thumb and nothing else.
    expectValueSemantics("CoreScrollbarStyle", CoreScrollbarStyle::scrollAreaDefaults(), CoreScrollbarStyle{.thumbColor = red});
    // Border widths 0 and 1 are both set values, and the equal paddings are built separately, so
    // they have to match by value.
    expectValueSemantics("CoreTableStyle", CoreTableStyle{.cellPadding = CoreEdgeInsets(4, 12, 4, 12), .borderWidth = 0},
                         CoreTableStyle{.cellPadding = CoreEdgeInsets(4, 12, 4, 12), .borderWidth = 1});
    // The row heights agree at 28; the second record leaves indent unset where the first has 18.
    expectValueSemantics("CoreTreeStyle", CoreTreeStyle{.rowHeight = 28, .indent = 18}, CoreTreeStyle{.rowHeight = 28});
    // The difference lies one level down, weight 400 against 500, so equality must reach into the
    // nested text style. The page header pair does the same with font size.
    expectValueSemantics("CoreSelectableTextStyle", CoreSelectableTextStyle{.textStyle = CoreTextStyle{.fontWeight = 400}},
                         CoreSelectableTextStyle{.textStyle = CoreTextStyle{.fontWeight = 500}});
    expectValueSemantics("CorePageHeaderStyle", CorePageHeaderStyle{.titleStyle = CoreTextStyle{.fontSize = 20}},
                         CorePageHeaderStyle{.titleStyle = CoreTextStyle{.fontSize = 22}});
    // Both records set offset to 0, so ringWidth, present on one side and absent on the other, has
    // to make the difference.
    expectValueSemantics("CoreIndicatorStyle", CoreIndicatorStyle{.offset = 0, .ringWidth = 2}, CoreIndicatorStyle{.offset = 0});
}

TEST(CoreDisplayStyleRecords, AvatarBadgeStyleIsAValueWithARequiredSize)
{
    // Both sides supply size 12, and the pair is told apart by the border width: 1 in the first,
    // left at its default in the second.
    expectValueSemantics("CoreAvatarBadgeStyle", CoreAvatarBadgeStyle{.size = 12, .borderWidth = 1},
                         CoreAvatarBadgeStyle{.size = 12});
}
