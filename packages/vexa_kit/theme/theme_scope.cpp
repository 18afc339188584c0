#include "vexa_kit/theme/theme_scope.h"

namespace varnel::vexa_kit {

ThemeScope::ThemeScope(QQuickItem* parent) : QQuickItem(parent) {}

void ThemeScope::setTheme(ThemeObject* theme)
{
    // An equal theme keeps the object views already hold, so no binding below re-evaluates.
    ThemeObject* old = published_.value();
    if (!published_.set(theme))
        return;
    emit themeChanged();
    if (old && old->parent() == this)
        old->deleteLater();
}

void ThemeScope::publish(const ThemeData& data)
{
    if (theme() && theme()->themeData() == data)
        return;
    setTheme(new ThemeObject(data, this));
}

} // namespace varnel::vexa_kit
