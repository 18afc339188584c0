/*
 * Expands the theme's field list into the out-of-line definitions behind CoreButtonTheme.
 */
#include "vexa_core/component/contracts/button/core_button_theme.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreButtonTheme, VARNEL_CORE_BUTTON_THEME_FIELDS)

} // namespace varnel::vexa_core
