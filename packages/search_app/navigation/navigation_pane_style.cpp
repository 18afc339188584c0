/*
 * Builds the navigation pane's look from fixed measures and the theme's colours.
 * `NavigationPaneStyle` passes its theme to the free function `resolveNavigationPane`, which needs
 * no QObject and holds the whole mapping. Only the colours vary with the theme.
 */
#include "search_app/navigation/navigation_pane_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::search_app {
namespace {

// The icon has to fit the button: centred, 17 in 36 by 32 leaves 9.5 at each side and 7.5 above
// and below.
constexpr double kTabWidth = 36;
constexpr double kTabHeight = 32;
constexpr double kIconSize = 17;
constexpr double kTabSpacing = 2;
constexpr double kRowPadding = 4;
constexpr double kRadius = 6;
constexpr double kSidebarWidth = 260;

} // namespace

NavigationPaneLook resolveNavigationPane(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    using vexa_kit::CoreColorToToolkit;
    // Designated initialisers must follow the order in which the struct declares its fields; a
    // field left out here would silently keep its default.
    return NavigationPaneLook{
            .tabWidth = kTabWidth,
            .tabHeight = kTabHeight,
            .iconSize = kIconSize,
            .tabSpacing = kTabSpacing,
            .rowPadding = kRowPadding,
            .radius = kRadius,
            .currentBackground = CoreColorToToolkit::toValue(scheme.surfaceContainerHigh()),
            .currentIcon = CoreColorToToolkit::toValue(scheme.onSurface()),
            .mutedIcon = CoreColorToToolkit::toValue(scheme.onSurfaceVariant()),
            .panelBackground = CoreColorToToolkit::toValue(scheme.surfaceContainerLow()),
            .divider = CoreColorToToolkit::toValue(scheme.outlineVariant()),
            .sidebarWidth = kSidebarWidth,
    };
}

NavigationPaneStyle::NavigationPaneStyle(QObject* parent) : ResolvedStyleOf(parent) {}

NavigationPaneLook NavigationPaneStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveNavigationPane(theme);
}

} // namespace varnel::search_app
