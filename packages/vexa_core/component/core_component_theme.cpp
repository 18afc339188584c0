/*
 * Generates the record's equality, hash and dump from its field table, and adds a copy that can
 * replace the button but never clear it.
 */
#include "vexa_core/component/core_component_theme.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreComponentTheme, VARNEL_CORE_COMPONENT_THEME_FIELDS)

CoreComponentTheme CoreComponentTheme::copyWith(const std::optional<CoreButtonTheme>& button) const
{
    CoreComponentTheme theme = *this;
    if (button)
        theme.button = button;
    return theme;
}

} // namespace varnel::vexa_core
