#include "vexa_kit/theme/theme_scope.h"

namespace varnel::vexa_kit {

ThemeScope::ThemeScope(QQuickItem* parent) : QQuickItem(parent) {}

void ThemeScope::setTheme(ThemeObject* theme)
{
    // An equal theme keeps the object views already hold, so no binding below re-evaluates.
    if (ThemeObject::sameValue(theme, theme_))
        return;
    ThemeObject* old = theme_;
    theme_ = theme;
    emit themeChanged();
    if (old && old->parent() == this)
        old->deleteLater();
}

void ThemeScope::publish(const ThemeData& data)
{
    if (theme_ && theme_->themeData() == data)
        return;
    setTheme(new ThemeObject(data, this));
}

} // namespace varnel::vexa_kit
