/*
 * Computes the colours and lengths of the editor stack from a theme. Colours are looked up as
 * tokens in the theme's colour scheme, and most lengths are base values multiplied by the theme's
 * scaling. The result is a plain value that depends on the theme alone, so it has to be computed
 * again when the theme changes.
 */
#include "editor_app/stack/editor_stack_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::editor_app {

using vexa_core::CoreColor;
using vexa_core::CoreColorToken;
using vexa_core::CoreColorTokens;

namespace {

QColor stackColour(const vexa_kit::ThemeData& theme, const CoreColorToken& token)
{
    // The token is resolved against this theme's scheme before conversion, so the same token can
    // give another colour under another theme.
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
}

QColor withAlpha(QColor colour, double alpha)
{
    // Multiplies the alpha the colour already has instead of replacing it: a colour at 0.5 with a
    // factor of 0.12 ends at 0.06.
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

} // namespace

EditorStackLook resolveEditorStack(const vexa_kit::ThemeData& theme)
{
    const double scale = theme.scaling();
    const QColor primary = stackColour(theme, CoreColorTokens::primary);
    EditorStackLook look;
    look.stripHeight = 40 * scale;
    look.stripColor = stackColour(theme, CoreColorTokens::surface);
    look.stripBottomLineColor = stackColour(theme, CoreColorTokens::surfaceContainerHigh);
    // Line widths go through the stroke helper, which also takes the theme's geometry, instead of
    // being multiplied by the scale directly.
    look.stripBottomLineWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), scale);
    look.activeLineColor = primary;
    look.activeLineWidth = vexa_kit::resolveStrokeWidth(2, theme.geometry(), scale);
    look.chipWidth = 220 * scale;
    look.toolIconSize = 14 * scale;
    look.dirtyBadgeColor = stackColour(theme, CoreColorTokens::onPrimaryContainer);
    look.externalBadgeColor = stackColour(theme, CoreColorTokens::onWarningContainer);
    look.badgeFontSize = 11 * scale;
    // Not multiplied by the scale, like feedbackOffset below: it is 32 at every scaling, while the
    // spacing next to it grows from 8 to 12 at a scaling of 1.5.
    look.bannerButtonHeight = 32;
    look.bannerSpacing = 8 * scale;
    look.insertMarkColor = primary;
    look.insertMarkWidth = 2 * scale;
    // The hover and drop colours are the primary colour at different strengths, so they follow it
    // together when the theme changes; the preview's outline is stronger than its fill.
    look.stripHoverColor = withAlpha(primary, 0.08);
    look.dropPreviewFill = withAlpha(primary, 0.12);
    look.dropPreviewOutline = withAlpha(primary, 0.5);
    look.dropPreviewOutlineWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), scale);
    look.toolbarTextColor = stackColour(theme, CoreColorTokens::onSurfaceVariant);
    look.toolbarFontSize = 12 * scale;
    look.toolbarPadding = 8 * scale;
    look.feedbackColor = stackColour(theme, CoreColorTokens::surfaceContainerHighest);
    look.feedbackTextColor = stackColour(theme, CoreColorTokens::onSurface);
    look.feedbackRadius = 6 * scale;
    // The feedback sits below and right of the pointer, so the pointer keeps its view of the targets.
    look.feedbackOffset = 10;
    return look;
}

} // namespace varnel::editor_app
