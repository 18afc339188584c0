/*
 * Maps a theme to the look of the source-control panels: colours come from its scheme, pictures
 * from how light its surface is, and sizes are fixed. resolveSourceControlPanel() does the whole
 * mapping and the style class only forwards to it, so the same look can be had without a style
 * object.
 */
#include "source_control_app/panel/source_control_panel_style.h"

#include "source_control_app/panel/source_control_rows.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

#include "vexa_core/color/core_contrast.h"

namespace varnel::source_control_app {
namespace {

constexpr double kRowHeight = 28;
constexpr double kIconSize = 14;
constexpr double kSpacing = 6;
constexpr double kPadding = 8;

QColor colourOf(const vexa_core::CoreColor& colour)
{
    return vexa_kit::CoreColorToToolkit::toValue(colour);
}

} // namespace

SourceControlPanelLook resolveSourceControlPanel(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    // Measured on the surface colour, which is also the background below, so the pictures suit
    // what they are drawn on. Both use the one value and therefore switch together: a white
    // surface has luminance 1 and gets the light variants.
    const double luminance = vexa_core::CoreContrast::relativeLuminance(scheme.surface());
    return SourceControlPanelLook{
            .refreshPicture = sourceControlRefreshPicture(luminance),
            .filePicture = sourceControlFilePicture(luminance),
            .selectedBackground = colourOf(scheme.surfaceContainerHigh()),
            .background = colourOf(scheme.surface()),
            .mutedText = colourOf(scheme.onSurfaceVariant()),
            .rowHeight = kRowHeight,
            .iconSize = kIconSize,
            .spacing = kSpacing,
            .padding = kPadding,
    };
}

SourceControlPanelStyle::SourceControlPanelStyle(QObject* parent) : ResolvedStyleOf(parent) {}

SourceControlPanelLook SourceControlPanelStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveSourceControlPanel(theme);
}

} // namespace varnel::source_control_app
