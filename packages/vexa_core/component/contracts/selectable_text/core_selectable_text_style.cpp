/*
 * Expands the style definition macro over the field list, whose one entry is `textStyle`.
 */
#include "vexa_core/component/contracts/selectable_text/core_selectable_text_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreSelectableTextStyle, VARNEL_CORE_SELECTABLE_TEXT_STYLE_FIELDS)

} // namespace varnel::vexa_core
