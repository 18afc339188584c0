#include "vexa_kit/mockup/mockup_brightness_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

MockupBrightnessScope::MockupBrightnessScope(QQuickItem* parent) : BrightnessScope(parent) {}

void MockupBrightnessScope::setBrightness(Brightness brightness)
{
    if (brightness_ == brightness)
        return;
    brightness_ = brightness;
    if (isComponentComplete())
        rebuild();
    emit brightnessChanged();
}

ThemeData MockupBrightnessScope::derive(const ThemeData& current)
{
    switch (brightness_) {
    case Ambient:
        return current;
    case Light:
        return BrightnessScope::derive(current);
    case Dark:
        break;
    }
    if (current.coreBrightness() == CoreBrightness::dark)
        return current;
    const ThemeData dark = ThemeData::fromCore(CoreThemePresets::dark());
    return current.copyWith({.colorScheme = static_cast<const CoreColorScheme&>(dark.colorScheme()),
                             .geometry = current.geometry().atBrightness(CoreBrightness::dark)});
}

void MockupBrightnessScope::published()
{
    // The ambient text colour already suits the ambient theme.
    if (brightness_ != Ambient)
        BrightnessScope::published();
}

} // namespace varnel::vexa_kit
