/*
 * Holds a light and a dark theme, and publishes the light one for subtrees to look up.
 */
#include "vexa_kit/theme/app_brightness_themes.h"

namespace varnel::vexa_kit {

void AppBrightnessThemes::replace(QPointer<ThemeObject>& slot, ThemeObject* theme)
{
    // Compared before the slot is overwritten. The slot takes the new object even when the values
    // match; only the signal is held back.
    const bool same = ThemeObject::sameValue(theme, slot);
    slot = theme;
    if (!same)
        emit themesChanged();
}

void AppBrightnessThemes::setLight(ThemeObject* theme)
{
    replace(light_, theme);
    publishedLight_.set(theme);
}

void AppBrightnessThemes::setDark(ThemeObject* theme)
{
    replace(dark_, theme);
}

std::optional<ThemeData> AppBrightnessThemes::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<PublishedLightValue>::nearest(item);
    if (!publication || !publication->value())
        return std::nullopt;
    return publication->value()->themeData();
}

} // namespace varnel::vexa_kit
