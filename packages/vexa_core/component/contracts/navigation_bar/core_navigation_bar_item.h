#pragma once
// One entry of a navigation bar: a selectable entry, a section heading (its label is the heading),
// a divider or a gap. `Visual` is the kit's view type.

#include "vexa_core/component/contracts/navigation_bar/core_navigation_item_kind.h"

#include <QString>
#include <optional>

namespace varnel::vexa_core {

template <class Visual>
struct CoreNavigationBarItem {
    std::optional<QString> label = std::nullopt;
    CoreNavigationItemKind kind = CoreNavigationItemKind::item;
    std::optional<Visual> icon = std::nullopt;
};

} // namespace varnel::vexa_core
