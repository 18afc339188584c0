/*
 * Builds the overview look's fixed colours on first use and returns the same object from then on.
 * The background and text colours are tones of one neutral scale, while the border and highlight
 * are white at low alpha, so they lighten whatever they are painted over.
 */
#include "settings_app/frame/settings_overview_palette.h"

#include "vexa_core/color/neutral_scale.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::settings_app {

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    // Works on the by-value copy, so one white can serve several alphas; 0.08 comes to about 20 of
    // 255.
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

const SettingsOverviewPalette& settingsOverviewPalette()
{
    static const SettingsOverviewPalette palette = [] {
        // The neutral ramp every preset shares (hue 255).
        const vexa_core::NeutralScale neutral = vexa_core::NeutralScale::fromHue(255);
        const auto colour = [](const vexa_core::CoreColor& token) { return vexa_kit::CoreColorToToolkit::toValue(token); };
        const QColor white = colour(neutral.white);
        return SettingsOverviewPalette{.background = colour(neutral.tone10),
                                       .text = colour(neutral.tone95),
                                       .secondaryText = colour(neutral.tone69),
                                       .border = withAlpha(white, 0.08),
                                       .selectedFill = withAlpha(white, 0.07)};
    }();
    return palette;
}

QVariantMap textColourStep(const QColor& colour)
{
    return {{QStringLiteral("color"), colour}};
}

} // namespace varnel::settings_app
