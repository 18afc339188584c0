/*
 * Resolves the view colours from a theme's colour scheme. The style class passes its resolve()
 * hook to the free function, so C++ callers and QML get the same values.
 */
#include "varnel/workbench/varnel_view_colors.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::app {

VarnelViewColors resolveVarnelViewColors(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    // Resolves a token against this scheme first, then converts the result to a toolkit colour. It
    // is generic, so the token type needn't be named.
    const auto colour = [&scheme](const auto& token) { return vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(token)); };
    return {.surface = colour(scheme.surface()),
            .onSurface = colour(scheme.onSurface()),
            .onSurfaceVariant = colour(scheme.onSurfaceVariant()),
            .surfaceContainerLowest = colour(scheme.surfaceContainerLowest()),
            .surfaceContainerLow = colour(scheme.surfaceContainerLow()),
            .outlineVariant = colour(scheme.outlineVariant())};
}

VarnelViewColorsStyle::VarnelViewColorsStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelViewColors VarnelViewColorsStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelViewColors(theme);
}

} // namespace varnel::app
