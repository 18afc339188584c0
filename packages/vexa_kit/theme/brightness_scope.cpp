/*
 * Builds a light theme from the theme above and publishes it with matching text and icon colours.
 * The base class calls setUp() once, then derive() and published() on each rebuild. A change of
 * the theme above or of the published light theme therefore runs through relight() again.
 */
#include "vexa_kit/theme/brightness_scope.h"

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/app_brightness_themes.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

BrightnessScope::BrightnessScope(QQuickItem* parent) : DerivedThemeScope(parent) {}

void BrightnessScope::setUp()
{
    publishedLight_ = ScopeLink<PublishedLightValue>::at(this);
    follow(publishedLight_);
}

ThemeData BrightnessScope::derive(const ThemeData& current)
{
    const ThemeObject* published = publishedLight_ ? publishedLight_->value().data() : nullptr;
    return relight(current, published ? std::optional(published->themeData()) : std::nullopt);
}

void BrightnessScope::published()
{
    const QColor onSurface = theme()->onSurface();
    // Only the two colours are set; the fields left empty keep coming from the style above.
    colours_.setOwn({.textFont = std::nullopt, .textColor = onSurface, .textLineHeight = std::nullopt, .iconSize = std::nullopt, .iconColor = onSurface});
}

ThemeData BrightnessScope::relight(const ThemeData& current, const std::optional<ThemeData>& published)
{
    // Held by value because the preset's ThemeData is a temporary that ends with this statement.
    // With nothing published, a dark current theme takes the preset's scheme and any other keeps
    // its own.
    const CoreColorScheme scheme = published ? static_cast<const CoreColorScheme&>(published->colorScheme())
                                   : current.coreBrightness() == CoreBrightness::dark
                                           ? static_cast<const CoreColorScheme&>(
                                                     ThemeData::fromCore(CoreThemePresets::light()).colorScheme())
                                           : static_cast<const CoreColorScheme&>(current.colorScheme());
    ThemeData::Changes changes{.colorScheme = scheme, .geometry = current.geometry().atBrightness(CoreBrightness::light)};
    if (published) {
        if (published->surfaceOpacity())
            changes.surfaceOpacity = published->surfaceOpacity();
        changes.surfaceBackdropBrightness = published->surfaceBackdropBrightness();
    }
    return current.copyWith(changes);
}

} // namespace varnel::vexa_kit
