/*
 * Turns a text face or colour given in core terms into the toolkit's types for one theme. The
 * interface font family is filled in here, so callers do not choose it.
 */
#include "ui/agent/varnel_agent_text.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

namespace varnel::ui {

vexa_kit::DisplayTextStyle varnelAgentText(const vexa_kit::ThemeData& theme, const VarnelAgentTextFace& face)
{
    const vexa_core::CoreTextStyle text{.fontSize = face.size, .lineHeight = face.lineHeight, .fontWeight = face.weight,
                                        .letterSpacing = face.letterSpacing, .fontFamily = VarnelFonts::interfaceFamily(),
                                        .color = face.color};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(text, theme)};
}

QColor varnelAgentColour(const vexa_kit::ThemeData& theme, const vexa_core::CoreColor& color)
{
    // The scheme resolves the colour first, since it may be a token without a fixed value.
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(color));
}

} // namespace varnel::ui
