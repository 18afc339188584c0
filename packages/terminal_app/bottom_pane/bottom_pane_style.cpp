/*
 * Turns a theme into the flat set of colours and sizes the bottom pane draws with. Colours go from
 * a token through the theme's colour scheme to a QColor, while most lengths are base values
 * multiplied by the theme's scale, so a look holds only for the theme it was resolved from. A
 * session's status text then picks among dot colours that were resolved with the rest.
 */
#include "terminal_app/bottom_pane/bottom_pane_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::terminal_app {

using vexa_core::CoreColor;
using vexa_core::CoreColorToken;
using vexa_core::CoreColorTokens;

namespace {

QColor paneColour(const vexa_kit::ThemeData& theme, const CoreColorToken& token)
{
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
}

} // namespace

// Any text not matched below, the empty string included, gets the exited colour, so a new status
// name needs its own branch here.
QColor BottomPaneLook::dot(const QString& status) const
{
    if (status == u"starting")
        return startingDot;
    if (status == u"failed")
        return failedDot;
    if (status == u"running")
        return runningDot;
    return exitedDot;
}

BottomPaneLook resolveBottomPane(const vexa_kit::ThemeData& theme)
{
    const double scale = theme.scaling();
    BottomPaneLook look;
    look.headerLineColor = paneColour(theme, CoreColorTokens::surfaceContainerHigh);
    // The width goes in unscaled because the helper receives the scale itself.
    look.lineWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), scale);
    // Plain lengths scale linearly: at a scale of 1.5 this inset is 21.
    look.headerInset = 14 * scale;
    look.closeIconSize = 14 * scale;
    look.sessionBarColor = paneColour(theme, CoreColorTokens::surfaceContainer);
    look.sessionBarLineColor = paneColour(theme, CoreColorTokens::outlineVariant);
    look.sessionBarMinHeight = 32 * scale;
    look.sessionBarGap = 4 * scale;
    look.chipMaxLabelWidth = 180 * scale;
    look.dotSize = 8 * scale;
    look.startingDot = paneColour(theme, CoreColorTokens::outlineVariant);
    look.failedDot = paneColour(theme, CoreColorTokens::error);
    look.runningDot = paneColour(theme, CoreColorTokens::success);
    look.exitedDot = paneColour(theme, CoreColorTokens::outline);
    look.emptyPadding = 8 * scale;
    look.failurePadding = 16 * scale;
    // The terminal's text keeps its own size: its grid is measured from it.
    look.terminalFontSize = 13;
    return look;
}

} // namespace varnel::terminal_app
