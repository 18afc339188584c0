#pragma once
// The shapes of a navigation bar: a row, a rail or a sidebar, with the defaults each implies.
// `glass` says whether the glass preset applies, which it does only to `bar` and `rail` (indices 0
// and 1) on a glass surface.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_label_mode.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_selection_indicator.h"
#include "vexa_core/component/contracts/tooltip/core_tooltip_position.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationBarMode, bar, rail, sidebar)

// A glass rail hides its labels; every other bar shows them all.
constexpr CoreNavigationLabelMode defaultLabelModeFor(CoreNavigationBarMode mode, bool glass)
{
    return glass && mode == CoreNavigationBarMode::rail ? CoreNavigationLabelMode::none : CoreNavigationLabelMode::all;
}

// Only used when the caller names no indicator.
constexpr CoreNavigationSelectionIndicator defaultIndicatorFor(CoreNavigationBarMode mode, bool glass)
{
    return glass || mode == CoreNavigationBarMode::bar ? CoreNavigationSelectionIndicator::color
                                                       : CoreNavigationSelectionIndicator::fill;
}

// Tooltips open away from the screen edge the bar sits on.
constexpr CoreTooltipPosition tooltipPosition(CoreNavigationBarMode mode)
{
    return mode == CoreNavigationBarMode::bar ? CoreTooltipPosition::top : CoreTooltipPosition::right;
}

} // namespace varnel::vexa_core
