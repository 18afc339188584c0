#pragma once
// The agent surfaces' text faces: the interface family at a size, weight, letter spacing (in em)
// and line height in one colour, resolved for the theme.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/color/core_color.h"

namespace varnel::ui {

struct VarnelAgentTextFace {
    double size = 0;
    int weight = 400;
    // In em: −1 % of the size is −0.01.
    double letterSpacing = 0;
    double lineHeight = 0;
    vexa_core::CoreColor color;
};

vexa_kit::DisplayTextStyle varnelAgentText(const vexa_kit::ThemeData& theme, const VarnelAgentTextFace& face);
QColor varnelAgentColour(const vexa_kit::ThemeData& theme, const vexa_core::CoreColor& color);

} // namespace varnel::ui
