/*
 * Converts core colours to QColor: a resolved one directly, a token through the light preset, with
 * an error if that fails too.
 */
#include "vexa_kit/convert/core_color_to_toolkit.h"

#include "base/failures.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <algorithm>

namespace varnel::vexa_kit {

using vexa_core::CoreColor;

namespace {

QColor withAlpha(quint32 argb, double alpha)
{
    // fromRgb ignores the alpha byte and gives an opaque colour, so alpha must be set separately.
    QColor color = QColor::fromRgb(argb);
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor CoreColorToToolkit::toValue(const CoreColor& color)
{
    if (color.isResolved()) {
        // The alpha byte and the opacity multiply: 128 with opacity 0.5 gives about 0.25. The
        // clamp keeps an opacity above 1 within the range setAlphaF accepts.
        const double alpha = std::clamp((color.value() >> 24) / 255.0 * color.opacity(), 0.0, 1.0);
        return withAlpha(color.value(), alpha);
    }
    const CoreColor resolved = vexa_core::CoreThemePresets::lightColorScheme().resolve(color);
    if (!resolved.isResolved())
        throw varnel::StateError(
                QStringLiteral("CoreColor.toValue called on unresolved token \"%1\". Pass the colour through a * "
                               "component or call scheme.resolve(color) before converting.")
                        .arg(color.token()->name()));
    // The token's own opacity stands for the alpha here, whatever alpha the preset slot has.
    return withAlpha(resolved.value(), color.opacity());
}

std::optional<QColor> CoreColorToToolkit::toValue(const std::optional<CoreColor>& color)
{
    if (!color)
        return std::nullopt;
    // Dereferencing picks the overload for a plain colour, so this does not call itself.
    return toValue(*color);
}

QString CoreColorToToolkit::toHex(const QColor& color)
{
    return color.name(QColor::HexRgb).toLower();
}

} // namespace varnel::vexa_kit
