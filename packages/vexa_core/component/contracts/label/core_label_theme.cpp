/*
 * Expands an empty field list through the value macro, not the style one.
 */
#include "vexa_core/component/contracts/label/core_label_theme.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreLabelTheme, VARNEL_CORE_LABEL_THEME_FIELDS)

} // namespace varnel::vexa_core
