#pragma once
// The mark that flags the selected entry of a navigation bar. A dot only fits where the label sits
// above or below the icon.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_label_position.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationSelectionMark, none, dot)

constexpr bool marksAt(CoreNavigationSelectionMark mark, CoreNavigationLabelPosition position)
{
    return mark == CoreNavigationSelectionMark::dot
            && (position == CoreNavigationLabelPosition::top || position == CoreNavigationLabelPosition::bottom);
}

} // namespace varnel::vexa_core
