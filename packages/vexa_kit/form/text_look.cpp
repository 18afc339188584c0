/*
 * Flattens a style with optional parts into plain values for QML: a missing colour becomes an
 * invalid QColor, a missing height an undefined lineHeight.
 */
#include "vexa_kit/form/text_look.h"

#include "vexa_kit/theme/default_text_style.h"

namespace varnel::vexa_kit {

TextLook TextLook::of(const ToolkitTextStyle& style)
{
    TextLook look;
    look.font = DefaultTextStyle::fontOf(style);
    look.color = style.color.value_or(QColor());
    if (style.height)
        look.lineHeight = *style.height;
    return look;
}

} // namespace varnel::vexa_kit
