/*
 * Works out the paddings, widths and text looks of the frame around a settings section. The
 * geometry depends only on the width and the overview flag. The text looks use the theme's colours
 * in the standard look and the fixed palette in the overview look. The style object holds the flag
 * and passes it, with the theme, to the free function.
 */
#include "settings_app/frame/settings_section_frame.h"

#include "settings_app/frame/settings_overview_palette.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

#include <QVariantMap>
#include <algorithm>

namespace varnel::settings_app {

namespace {

constexpr double kWideFrom = 600;
constexpr double kOverviewMaxWidth = 820;
constexpr double kStandardMaxWidth = 760;
// The overview heading: larger than the theme's small headline, and bold.
constexpr double kOverviewTitleSize = 28;
constexpr int kBold = 700;

} // namespace

SettingsSectionFrameGeometry settingsSectionFrameGeometry(double width, bool overview)
{
    // 600 itself counts as wide. The larger padding makes the content narrower at the switch: in
    // the standard look 599 leaves 567, while 600 leaves 504.
    const bool wide = width >= kWideFrom;
    SettingsSectionFrameGeometry geometry;
    geometry.sidePadding = wide ? (overview ? 44 : 48) : 16;
    geometry.verticalPadding = wide ? 32 : 20;
    // At width 1000 the overview has 1000 - 88 = 912, capped to 820, and the standard look 904,
    // capped to 760. The lower bound matters for tiny widths: 20 - 32 would be -12 and becomes 0.
    geometry.contentWidth = std::clamp(width - 2 * geometry.sidePadding, 0.0, overview ? kOverviewMaxWidth : kStandardMaxWidth);
    geometry.descriptionGap = overview ? 18 : 6;
    geometry.childGap = overview ? 18 : 24;
    return geometry;
}

SettingsSectionFrameLook resolveSettingsSectionFrame(const vexa_kit::ThemeData& theme, bool overview)
{
    if (overview) {
        const SettingsOverviewPalette& palette = settingsOverviewPalette();
        // The steps begin with a named text style, followed by maps that change single attributes
        // of it. No theme colour enters here, so these steps are equal for every theme.
        return {.titleSteps = {QStringLiteral("headlineSmall"),
                               QVariantMap{{QStringLiteral("fontSize"), kOverviewTitleSize},
                                           {QStringLiteral("fontWeight"), kBold}},
                               textColourStep(palette.text)},
                .descriptionSteps = {QStringLiteral("bodyMedium"), textColourStep(palette.secondaryText)}};
    }
    const auto& scheme = theme.colorScheme();
    // A generic lambda, because the scheme's tokens must be resolved by the scheme before they can
    // be converted to a `QColor`.
    const auto colour = [&scheme](const auto& token) { return vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(token)); };
    return {.titleSteps = {QStringLiteral("headlineSmall"), textColourStep(colour(scheme.onSurface()))},
            .descriptionSteps = {QStringLiteral("bodyMedium"), textColourStep(colour(scheme.onSurfaceVariant()))}};
}

SettingsSectionFrameStyle::SettingsSectionFrameStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void SettingsSectionFrameStyle::setOverview(bool overview)
{
    // Setting the same flag again stops here, so it causes neither an update nor a signal.
    if (overview_ == overview)
        return;
    update(overview_, overview);
    emit overviewChanged();
}

SettingsSectionFrameLook SettingsSectionFrameStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveSettingsSectionFrame(theme, overview_);
}

} // namespace varnel::settings_app
