#pragma once
// What a dropdown menu opens with: the default popup's show and dismiss durations, the gap between
// trigger and panel, and the menu's style. The theme's dropdown style has no say.

#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/menu/core_menu_style.h"

namespace varnel::vexa_kit {

struct ResolvedDropdownMenu {
    ResolvedPopup popup;
    double gap = 4;
    vexa_core::CoreMenuStyle menuStyle;

    bool operator==(const ResolvedDropdownMenu&) const = default;
};

ResolvedDropdownMenu resolveDropdownMenu(const ThemeData& theme, bool reducedMotion);

} // namespace varnel::vexa_kit
