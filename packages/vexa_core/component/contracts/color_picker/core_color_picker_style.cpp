/*
 * Generates the colour picker style's shared record code from the field list in its header.
 */
#include "vexa_core/component/contracts/color_picker/core_color_picker_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreColorPickerStyle, VARNEL_CORE_COLOR_PICKER_STYLE_FIELDS)

} // namespace varnel::vexa_core
