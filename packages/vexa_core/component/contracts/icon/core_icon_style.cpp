/*
 * Expands the icon's size and colour into its style record's definitions.
 */
#include "vexa_core/component/contracts/icon/core_icon_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreIconStyle, VARNEL_CORE_ICON_STYLE_FIELDS)

} // namespace varnel::vexa_core
