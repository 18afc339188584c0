/*
 * Resolves the popup from the theme and motion setting; gap and menu style keep their defaults.
 */
#include "vexa_kit/menu/dropdown_menu_style.h"

namespace varnel::vexa_kit {

ResolvedDropdownMenu resolveDropdownMenu(const ThemeData& theme, bool reducedMotion)
{
    return ResolvedDropdownMenu{.popup = resolvePopup(theme, 0, reducedMotion, false, std::nullopt)};
}

} // namespace varnel::vexa_kit
