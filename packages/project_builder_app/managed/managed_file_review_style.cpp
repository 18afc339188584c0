/*
 * Turns a theme into the complete set of text styles and colours the file review draws with. The
 * text styles share one helper and differ in size, weight, family and colour; the two monospace
 * ones then get their fallback families. The colours are taken straight from the theme's colour
 * scheme.
 */
#include "project_builder_app/managed/managed_file_review_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_core/typography/core_text_style.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/theme/theme_data.h"

namespace varnel::project_builder_app {

namespace {

constexpr double kLetterSpacing = -0.01;
constexpr double kLineHeight = 1.4;

QColor colorOf(const vexa_core::CoreColor& color)
{
    // fromRgba keeps the alpha of the 0xAARRGGBB value; the QColor constructor that takes a QRgb
    // would make it opaque.
    return QColor::fromRgba(color.value());
}

// Builds a core style with the shared spacing and line height, then lets the kit convert it
// against the theme.
vexa_kit::DisplayTextStyle textStyle(const vexa_kit::ThemeData& theme, double size, int weight, const QString& family,
                                     const vexa_core::CoreColor& color)
{
    const vexa_core::CoreTextStyle style{.fontSize = size, .lineHeight = kLineHeight, .fontWeight = weight,
                                         .letterSpacing = kLetterSpacing, .fontFamily = family, .color = color};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

ManagedFileReviewLook resolveManagedFileReview(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    const QString text = ui::VarnelFonts::interfaceFamily();
    const QString mono = ui::VarnelFonts::monoFamily();
    // unselectedFill is not set below, so it keeps the transparent default the struct gives it.
    ManagedFileReviewLook look;
    look.titleStyle = textStyle(theme, 15, 600, text, scheme.onSurface());
    look.textStyle = textStyle(theme, 13, 400, text, scheme.onSurface());
    look.mutedStyle = textStyle(theme, 12, 500, text, scheme.onSurfaceVariant());
    look.pathStyle = textStyle(theme, 13, 400, mono, scheme.onSurface());
    look.statusStyle = textStyle(theme, 12, 700, mono, scheme.warning());
    // A list of families skips the application family's substitutions: its bundled face comes next.
    for (vexa_kit::DisplayTextStyle* style : {&look.pathStyle, &look.statusStyle})
        style->style.fontFamilyFallback = {QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")};
    look.success = colorOf(scheme.success());
    look.warning = colorOf(scheme.warning());
    look.error = colorOf(scheme.error());
    look.background = colorOf(scheme.surface());
    look.listBackground = colorOf(scheme.surfaceContainerLow());
    look.selectedFill = colorOf(scheme.surfaceContainerHigh());
    look.focusBorder = colorOf(scheme.focusRing());
    look.divider = colorOf(scheme.outlineVariant());
    return look;
}

} // namespace varnel::project_builder_app
