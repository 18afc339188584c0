/*
 * Resolves the guide's line colour from the theme and offers the result both as a free function
 * and as a style object.
 */
#include "ui/preview/varnel_preview_safe_area_guide.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::ui {

VarnelPreviewSafeAreaGuideLook resolveVarnelPreviewSafeAreaGuide(const vexa_kit::ThemeData& theme)
{
    VarnelPreviewSafeAreaGuideLook look;
    // Only the colour follows the theme; lineWidth keeps its default of 1.
    look.line = vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(theme.colorScheme().info()));
    return look;
}

VarnelPreviewSafeAreaGuideStyle::VarnelPreviewSafeAreaGuideStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelPreviewSafeAreaGuideLook VarnelPreviewSafeAreaGuideStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelPreviewSafeAreaGuide(theme);
}

} // namespace varnel::ui
