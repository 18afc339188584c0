/*
 * Turns a theme into the one value that the hand-off views paint from. The text styles all go
 * through one helper that fixes face, letter spacing and line height, so they differ in color,
 * size and weight alone. Fills, border and icon color come straight from the theme's color scheme
 * as QColor. Nothing is cached here, so a changed theme takes effect only through a new call of
 * the resolver.
 */
#include "project_builder_app/managed/managed_handoff_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_core/typography/core_text_style.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/theme/theme_data.h"

namespace varnel::project_builder_app {

namespace {

constexpr double kHandoffLetterSpacing = -0.01;
constexpr double kHandoffLineHeight = 1.4;
constexpr double kHandoffBodySize = 14;
constexpr int kHandoffNormalWeight = 400;

// The style is put together in the core type and converted with the same theme. The defaults give
// 14 at weight 400, so a caller names only what departs from them: the muted line passes 13 and
// keeps 400.
vexa_kit::DisplayTextStyle handoffText(const vexa_kit::ThemeData& theme, const vexa_core::CoreColor& color, double size = kHandoffBodySize,
                                int weight = kHandoffNormalWeight)
{
    const vexa_core::CoreTextStyle style{.fontSize = size, .lineHeight = kHandoffLineHeight, .fontWeight = weight,
                                         .letterSpacing = kHandoffLetterSpacing, .fontFamily = ui::VarnelFonts::interfaceFamily(),
                                         .color = color};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

// fromRgba keeps the alpha held in the packed value; the plain QColor(QRgb) constructor would make
// a translucent scheme color opaque.
QColor handoffColor(const vexa_core::CoreColor& color) { return QColor::fromRgba(color.value()); }

} // namespace

ManagedHandoffLook resolveManagedHandoff(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    return ManagedHandoffLook{
        .titleStyle = handoffText(theme, scheme.onSurface(), 16, 600),
        .textStyle = handoffText(theme, scheme.onSurface()),
        .labelStyle = handoffText(theme, scheme.onSurface(), 13, 600),
        .mutedStyle = handoffText(theme, scheme.onSurfaceVariant(), 13),
        .errorStyle = handoffText(theme, scheme.error(), 13),
        .panelFill = handoffColor(scheme.surfaceContainerLow()),
        .panelBorder = handoffColor(scheme.outlineVariant()),
        .iconColor = handoffColor(scheme.onSurfaceVariant()),
    };
}

} // namespace varnel::project_builder_app
