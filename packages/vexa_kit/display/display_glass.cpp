/*
 * Takes a small surface's glass settings from the theme's content material and applies its opacity
 * to colours. An invisible resting fill or a missing token ends resolution early with every field
 * empty, and scaled then returns colours unchanged.
 */
#include "vexa_kit/display/display_glass.h"

#include "vexa_kit/convert/core_surface_token_opacity_in.h"

namespace varnel::vexa_kit {

QColor DisplayGlass::scaled(const QColor& colour) const
{
    if (!opacity)
        return colour;
    QColor result = colour;
    // Multiplies the existing alpha: 0.5 with an opacity of 0.8 gives 0.4.
    result.setAlphaF(colour.alphaF() * *opacity);
    return result;
}

DisplayGlass resolveDisplayGlass(const ThemeData& theme, int depth, const QColor& restingFill)
{
    DisplayGlass glass;
    if (restingFill.alpha() == 0)
        return glass;
    glass.token = theme.surfaceFor(vexa_core::CoreSurfaceRole::content, depth);
    if (!glass.token)
        return glass;
    glass.opacity = CoreSurfaceTokenOpacityIn::opacityIn(*glass.token, theme);
    glass.blurRadius = glass.token->blurRadius;
    glass.saturation = glass.token->saturation;
    glass.backdropBrightness = glass.token->backdropBrightnessIn(theme.coreBrightness());
    glass.sheen = resolveSurfaceSheen(theme);
    return glass;
}

} // namespace varnel::vexa_kit
