/*
 * Picks four colours from the theme's scheme; they are filled in by position, so their order must
 * follow SearchViewLook's members.
 */
#include "search_app/search/search_view_style.h"

#include "vexa_kit/theme/theme_data.h"

namespace varnel::search_app {

SearchViewLook resolveSearchView(const vexa_kit::ThemeData& theme)
{
    const auto& scheme = theme.colorScheme();
    return {QColor::fromRgba(scheme.surfaceContainerHigh().value()), QColor::fromRgba(scheme.error().value()),
            QColor::fromRgba(scheme.primary().value()), QColor::fromRgba(scheme.onSurfaceVariant().value())};
}

} // namespace varnel::search_app
