// The popover's resolved values: the gap, margin and durations by scaling and reduced motion, the
// trigger sizing, and the panel style with the caller's popup style over padding 16 and no minimum.

#include "vexa_kit/popover/popover_style.h"
#include "vexa_kit/testing/preset_themes.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

TEST(ResolvePopover, DefaultsScaleWithTheThemeAndReducedMotionDropsTheDurations)
{
    // Without a caller style these are the defaults, with motion allowed.
    const ResolvedPopover r = resolvePopover(presetLightTheme(), false, std::nullopt);
    EXPECT_EQ(r.gap, 4);
    EXPECT_EQ(r.margin, QMarginsF(8, 8, 8, 8));
    EXPECT_EQ(r.showDuration, 150ms);
    EXPECT_EQ(r.dismissDuration, 100ms);
    EXPECT_EQ(r.triggerSizing, CorePopoverTriggerSizing::intrinsic);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(r.panelStyle.padding, (CoreEdgeInsets{16, 16, 16, 16}));
    EXPECT_EQ(r.panelStyle.minWidth, 0);
    EXPECT_EQ(r.panelStyle.borderRadius, std::nullopt) << "the rest is the popup's own";

    // Scaling 1.5 turns the gap of 4 into 6 and the margin of 8 into 12. The `true` is reduced
    // motion, which sets both durations to zero.
    const ResolvedPopover large = resolvePopover(presetLightTheme().copyWith({.scaling = 1.5}), true, std::nullopt);
    EXPECT_EQ(large.gap, 6);
    EXPECT_EQ(large.margin, QMarginsF(12, 12, 12, 12));
    EXPECT_EQ(large.showDuration, 0ms);
    EXPECT_EQ(large.dismissDuration, 0ms);
}

TEST(ResolvePopover, TheCallersStyleWinsFieldByField)
{
    // Only padding and maxWidth are set, so minWidth has to come from the defaults: the popup
    // style is merged, not swapped in whole.
    CorePopupStyle popup;
    popup.padding = CoreEdgeInsets{4, 4, 4, 4};
    popup.maxWidth = 300;
    CorePopoverStyle style;
    style.offset = 10;
    style.triggerSizing = CorePopoverTriggerSizing::expand;
    style.popupStyle = popup;
    const ResolvedPopover r = resolvePopover(presetLightTheme(), false, style);
    // The style's offset takes the place of the default gap of 4.
    EXPECT_EQ(r.gap, 10);
    EXPECT_EQ(r.triggerSizing, CorePopoverTriggerSizing::expand);
    EXPECT_EQ(r.panelStyle.padding, (CoreEdgeInsets{4, 4, 4, 4}));
    EXPECT_EQ(r.panelStyle.maxWidth, 300);
    EXPECT_EQ(r.panelStyle.minWidth, 0) << "kept where the caller says nothing";
}

} // namespace
} // namespace varnel::vexa_kit
