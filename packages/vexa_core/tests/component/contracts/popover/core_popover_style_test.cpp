/*
 * Covers the value behaviour of popup, popover and tooltip styles and the fixed numbering of their
 * enumerations. A popover style holds a popup style for its panel, so merging popovers also merges
 * the nested panels field by field. Shadow lists are the exception to that depth: they compare
 * layer by layer but are replaced whole.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/popover/core_popover_collision.h"
#include "vexa_core/component/contracts/popover/core_popover_constraint.h"
#include "vexa_core/component/contracts/popover/core_popover_placement.h"
#include "vexa_core/component/contracts/popover/core_popover_style.h"
#include "vexa_core/component/contracts/popover/core_popover_trigger.h"
#include "vexa_core/component/contracts/tooltip/core_tooltip_position.h"
#include "vexa_core/component/contracts/tooltip/core_tooltip_style.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

namespace {

// Builds layers that differ in opacity alone, so a failed comparison can only come from that
// value.
CoreShadowLayer shadow(double opacity)
{
    return CoreShadowLayer{.blurRadius = 16, .inset = false, .offsetX = 0, .offsetY = 4, .opacity = opacity, .spreadRadius = 0};
}

} // namespace

TEST(CorePopupStyle, ShadowListsCompareLayerByLayer)
{
    // The infinite maxWidth is a set value and compares equal to itself, unlike NaN, so it does
    // not upset the equality checks.
    const CorePopupStyle panel{.borderRadius = CoreBorderRadius{8, 8, 8, 8},
                               .boxShadow = CoreShadowLayers{shadow(0.12), shadow(0.08)},
                               .maxWidth = std::numeric_limits<double>::infinity()};
    // The second value differs only in its last layer, 0.09 against 0.08, which a comparison of
    // list lengths or first layers would miss.
    expectValueSemantics("CorePopupStyle", panel,
                         panel.copyWith({.boxShadow = CoreShadowLayers{shadow(0.12), shadow(0.09)}}));
    EXPECT_EQ(CorePopupStyle{.spacing = 4}, CorePopupStyle{.spacing = 4});
    EXPECT_EQ(qHash(CorePopupStyle{.spacing = 4}), qHash(CorePopupStyle{.spacing = 4}));
    EXPECT_NE(CorePopupStyle{.boxShadow = CoreShadowLayers{}}, CorePopupStyle{})
            << "an empty list is set, and replaces another list whole";
    EXPECT_EQ(panel.merge(CorePopupStyle{.boxShadow = CoreShadowLayers{}}).boxShadow, CoreShadowLayers{});
}

TEST(CorePopoverStyle, OffsetOverAPopupStyleKeepsThePanel)
{
    const CorePopupStyle panel{.padding = CoreEdgeInsets(4, 4, 4, 4), .borderWidth = 1};
    const CorePopoverStyle base{.popupStyle = panel, .offset = 4};
    // The incoming record has no popup style, so the receiver's panel passes through untouched.
    const CorePopoverStyle merged = base.merge(CorePopoverStyle{.offset = 8});
    EXPECT_EQ(merged.popupStyle, panel);
    EXPECT_EQ(merged.offset, 8);

    // Border width 0 is a set value and overrides 1; the padding survives because the incoming
    // panel leaves it unset.
    const CorePopoverStyle nested = base.merge(CorePopoverStyle{.popupStyle = CorePopupStyle{.borderWidth = 0}});
    EXPECT_EQ(nested.popupStyle, (CorePopupStyle{.padding = CoreEdgeInsets(4, 4, 4, 4), .borderWidth = 0}))
            << "panel styles merge field by field";
    // copyWith changes the offset from 4 to 12 and keeps the panel.
    EXPECT_EQ(base.copyWith({.offset = 12}), (CorePopoverStyle{.popupStyle = panel, .offset = 12}));
    expectValueSemantics("CorePopoverStyle", base.copyWith({.triggerSizing = CorePopoverTriggerSizing::expand}), base);
}

TEST(CoreTooltipStyle, EveryTwoRecordsAreEqual)
{
    EXPECT_EQ(CoreTooltipStyle{}.merge(CoreTooltipStyle{}), CoreTooltipStyle{});
    // Merging with nullopt must work as well and leave the hash of a default record.
    EXPECT_EQ(qHash(CoreTooltipStyle{}.merge(std::nullopt)), qHash(CoreTooltipStyle{}));
}

TEST(CorePopoverEnums, KeepTheirIndexPositions)
{
    // Checking chosen positions catches an enumerator inserted or moved before them; the printed
    // names below would not reveal that.
    EXPECT_EQ(int(CorePopoverTrigger::click), 0);
    EXPECT_EQ(int(CorePopoverTrigger::manual), 3);
    EXPECT_EQ(int(CorePopoverConstraint::anchorFixedSize), 0);
    EXPECT_EQ(int(CorePopoverConstraint::flexible), 3);
    EXPECT_EQ(int(CorePopoverPlacement::bottomStart), 4);
    EXPECT_EQ(int(CorePopoverPlacement::rightEnd), 11);
    EXPECT_EQ(int(CorePopoverCollision::shift), 1);
    EXPECT_EQ(int(CoreTooltipPosition::right), 3);
    EXPECT_EQ(toString(CorePopoverTrigger::manual), "CorePopoverTrigger.manual");
    EXPECT_EQ(toString(CorePopoverConstraint::flexible), "CorePopoverConstraint.flexible");
    EXPECT_EQ(toString(CorePopoverTriggerSizing::expand), "CorePopoverTriggerSizing.expand");
}
