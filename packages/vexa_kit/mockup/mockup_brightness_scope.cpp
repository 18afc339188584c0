/*
 * Derives a screen's theme from the ambient one for the chosen brightness, then publishes matching
 * text and icon colours below it.
 */
#include "vexa_kit/mockup/mockup_brightness_scope.h"

#include "vexa_kit/theme/brightness_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

MockupBrightnessScope::MockupBrightnessScope(QQuickItem* parent) : DerivedThemeScope(parent) {}

void MockupBrightnessScope::setBrightness(Brightness brightness)
{
    if (brightness_ == brightness)
        return;
    brightness_ = brightness;
    // Before completion the value is only stored.
    if (isComponentComplete())
        rebuild();
    emit brightnessChanged();
}

void MockupBrightnessScope::setUp()
{
    publishedLight_ = ScopeLink<PublishedLightValue>::at(this);
    // Followed because the light theme published above is an input of `derive`.
    follow(publishedLight_);
}

ThemeData MockupBrightnessScope::derive(const ThemeData& current)
{
    switch (brightness_) {
    case Ambient:
        return current;
    case Light: {
        // Without a published light theme, `relight` is given none and has only the current theme
        // to work from.
        const ThemeObject* published = publishedLight_ ? publishedLight_->value().data() : nullptr;
        return BrightnessScope::relight(current, published ? std::optional(published->themeData()) : std::nullopt);
    }
    case Dark:
        break;
    }
    if (current.coreBrightness() == CoreBrightness::dark)
        return current;
    const ThemeData dark = ThemeData::fromCore(CoreThemePresets::dark());
    // Only colours and geometry are replaced; the rest of the ambient theme carries over.
    return current.copyWith({.colorScheme = static_cast<const CoreColorScheme&>(dark.colorScheme()),
                             .geometry = current.geometry().atBrightness(CoreBrightness::dark)});
}

void MockupBrightnessScope::published()
{
    // Clears colours left by an earlier forced brightness, which would otherwise stay in place.
    if (brightness_ == Ambient) {
        colours_.setOwn({});
        return;
    }
    const QColor onSurface = theme()->onSurface();
    // The unset fields leave font, line height and icon size alone.
    colours_.setOwn({.textFont = std::nullopt, .textColor = onSurface, .textLineHeight = std::nullopt,
                     .iconSize = std::nullopt, .iconColor = onSurface});
}

} // namespace varnel::vexa_kit
