/*
 * Resolves the deployment screen's colours from the theme's colour scheme, then picks the tint
 * among them by tone name.
 */
#include "projects_app/deployment/deployment_screen_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::projects_app {

DeploymentScreenLook resolveDeploymentScreen(const vexa_kit::ThemeData& theme, const QString& tone)
{
    using namespace vexa_core;
    // Captures the theme by reference, which is fine because the lambda is used only within this
    // call.
    const auto colour = [&theme](const CoreColorToken& token) {
        return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
    };
    DeploymentScreenLook look{
        .text = colour(CoreColorTokens::onSurface),
        .muted = colour(CoreColorTokens::onSurfaceVariant),
        .error = colour(CoreColorTokens::error),
        .success = colour(CoreColorTokens::success),
        .panel = colour(CoreColorTokens::surfaceContainerLow),
        .nested = colour(CoreColorTokens::surfaceContainerHigh),
        .rule = colour(CoreColorTokens::outlineVariant),
    };
    // Reads the colours filled in above, so it has to follow them. A tone other than the three
    // named ones falls back to the text colour.
    look.tint = tone == u"muted" ? look.muted : tone == u"error" ? look.error : tone == u"success" ? look.success : look.text;
    return look;
}

} // namespace varnel::projects_app
