#pragma once
// A colour token of the theme's scheme as the painters take it, at an opacity.

#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/color/core_color_token.h"

#include <QColor>

namespace varnel::vexa_kit {

QColor surfaceTokenColour(const ThemeData& theme, const vexa_core::CoreColorToken& token, double opacity = 1);

} // namespace varnel::vexa_kit
