#include "vexa_kit/theme/app_brightness_themes.h"

#include "vexa_kit/theme/ancestor_watch.h"

namespace varnel::vexa_kit {

void AppBrightnessThemes::replace(QPointer<ThemeObject>& slot, ThemeObject* theme)
{
    const bool same = ThemeObject::sameValue(theme, slot);
    slot = theme;
    if (!same)
        emit themesChanged();
}

void AppBrightnessThemes::setLight(ThemeObject* theme)
{
    replace(light_, theme);
}

void AppBrightnessThemes::setDark(ThemeObject* theme)
{
    replace(dark_, theme);
}

std::optional<ThemeData> AppBrightnessThemes::maybeOf(QQuickItem* item)
{
    auto* scope = qobject_cast<AppBrightnessThemes*>(AncestorWatch::nearest(
            item, [](QQuickItem* at) { return qobject_cast<AppBrightnessThemes*>(at) != nullptr; }));
    if (!scope || !scope->light())
        return std::nullopt;
    return scope->light()->themeData();
}

} // namespace varnel::vexa_kit
