/*
 * Turns a colour token and an opacity into a Qt colour by resolving them through the theme's
 * colour scheme.
 */
#include "vexa_kit/surface/surface_token_colour.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::vexa_kit {

QColor surfaceTokenColour(const ThemeData& theme, const vexa_core::CoreColorToken& token, double opacity)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(vexa_core::CoreColor::fromToken(token, opacity)));
}

} // namespace varnel::vexa_kit
