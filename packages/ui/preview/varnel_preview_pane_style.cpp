/*
 * Derives the pane's outline from the theme: the colour from the scheme's outline-variant token,
 * the width from a nominal stroke of 1 fitted to the theme's geometry and scaling.
 */
#include "ui/preview/varnel_preview_pane_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::ui {

VarnelPreviewPaneLook resolveVarnelPreviewPane(const vexa_kit::ThemeData& theme)
{
    using vexa_core::CoreColor;
    VarnelPreviewPaneLook look;
    look.outline = vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(vexa_core::CoreColorTokens::outlineVariant)));
    look.outlineWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    return look;
}

VarnelPreviewPaneStyle::VarnelPreviewPaneStyle(QObject* parent) : ResolvedStyleOf(parent) {}

// Delegates to the free function, so the look can also be resolved without a style object.
VarnelPreviewPaneLook VarnelPreviewPaneStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelPreviewPane(theme);
}

} // namespace varnel::ui
