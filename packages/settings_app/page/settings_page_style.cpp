/*
 * Works out the settings page's colours and text steps, either from a fixed palette for the
 * overview look or from the theme's colour scheme. `SettingsPageStyle` passes its overview flag
 * into that choice whenever its `resolve` runs. The measurements keep the defaults of
 * `SettingsPageLook` in both looks.
 */
#include "settings_app/page/settings_page_style.h"

#include "settings_app/frame/settings_overview_palette.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

#include <QVariantMap>

namespace varnel::settings_app {

namespace {

// The limit itself is not compact: 719.5 gives the strip, 720 the column.
constexpr double kCompactBelow = 720;

} // namespace

bool settingsNavCompact(double width)
{
    return width < kCompactBelow;
}

SettingsPageLook resolveSettingsPage(const vexa_kit::ThemeData& theme, bool overview)
{
    SettingsPageLook look;
    // Returns before the theme is read, so a theme change leaves this look as it is.
    if (overview) {
        const SettingsOverviewPalette& palette = settingsOverviewPalette();
        look.background = palette.background;
        look.border = palette.border;
        look.selectedFill = palette.selectedFill;
        look.headingSteps = {QStringLiteral("titleMedium"), QStringLiteral("bold"), textColourStep(palette.text)};
        look.headerTitleSteps = {QStringLiteral("labelSmall"), textColourStep(palette.secondaryText)};
        return look;
    }
    const auto& scheme = theme.colorScheme();
    // Generic because it takes whatever token type the scheme returns. It holds the scheme by
    // reference and is used only within this call.
    const auto colour = [&scheme](const auto& token) { return vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(token)); };
    look.background = colour(scheme.surface());
    look.border = colour(scheme.outlineVariant());
    look.selectedFill = colour(scheme.surfaceContainerHigh());
    look.headingSteps = {QStringLiteral("titleSmall"), textColourStep(colour(scheme.onSurface()))};
    look.headerTitleSteps = {QStringLiteral("labelSmall"), textColourStep(colour(scheme.onSurfaceVariant()))};
    return look;
}

SettingsPageStyle::SettingsPageStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void SettingsPageStyle::setOverview(bool overview)
{
    if (overview_ == overview)
        return;
    // `resolve` reads `overview_`, so the flag goes through the base's `update` rather than a
    // plain assignment.
    update(overview_, overview);
    emit overviewChanged();
}

SettingsPageLook SettingsPageStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveSettingsPage(theme, overview_);
}

} // namespace varnel::settings_app
