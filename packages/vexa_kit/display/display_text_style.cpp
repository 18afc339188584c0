/*
 * Leaves the conversion from style to font to DefaultTextStyle.
 */
#include "vexa_kit/display/display_text_style.h"

#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

QFont DisplayTextStyle::font() const
{
    return DefaultTextStyle::fontOf(style);
}

} // namespace varnel::vexa_kit
