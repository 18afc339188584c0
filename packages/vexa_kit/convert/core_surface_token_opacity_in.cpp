/*
 * Reduces the theme to its core brightness and asks the token for the opacity.
 */
#include "vexa_kit/convert/core_surface_token_opacity_in.h"

namespace varnel::vexa_kit {

double CoreSurfaceTokenOpacityIn::opacityIn(const vexa_core::CoreSurfaceToken& token, const ThemeData& theme)
{
    return token.opacityIn(theme.coreBrightness());
}

} // namespace varnel::vexa_kit
