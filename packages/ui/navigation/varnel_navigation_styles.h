#pragma once
// The style records the application's side bar hands to the kit's navigation views: the row (a
// navigation-bar item in sidebar mode), the count badge at a row's end, the group heading and the
// short rule a collapsed side bar shows instead of it. All text is the interface face.

#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/divider/core_divider_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_style.h"
#include "vexa_core/component/contracts/sidebar/core_sidebar_section_style.h"

namespace varnel::ui {

struct VarnelNavigationMeasures {
    // A collapsed row sits centred in a box this wide.
    static constexpr double collapsedRowBox = 40;
    // The collapsed heading: a rule this wide, centred in a box this high.
    static constexpr double collapsedRuleWidth = 24;
    static constexpr double collapsedSectionHeight = 17;
    // Below every heading, expanded or collapsed.
    static constexpr double sectionSpaceBelow = 2;
    // The collapse button's icon.
    static constexpr double toggleIconSize = 16;
};

// Padding, corner, heights, gap, icon and label styles and the selection fill of a row.
vexa_core::CoreNavigationBarStyle varnelNavigationItemStyle(bool collapsed);
vexa_core::CoreBadgeStyle varnelNavigationCountStyle();
vexa_core::CoreSidebarSectionStyle varnelNavigationSectionStyle();
vexa_core::CoreDividerStyle varnelNavigationRuleStyle();

} // namespace varnel::ui
