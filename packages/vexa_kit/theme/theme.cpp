#include "vexa_kit/theme/theme.h"

#include "base/failures.h"

namespace varnel::vexa_kit {

namespace {

bool isThemeScope(QQuickItem* item)
{
    return qobject_cast<ThemeScope*>(item) != nullptr;
}

} // namespace

Theme::Theme(QObject* attachee) : QObject(attachee)
{
    watch_ = new AncestorWatch(attachee, isThemeScope, this);
    connect(watch_, &AncestorWatch::foundChanged, this, &Theme::attach);
    attach();
}

void Theme::attach()
{
    auto* scope = watch_ ? qobject_cast<ThemeScope*>(watch_->found()) : nullptr;
    if (scope == scope_)
        return;
    const ThemeObject* before = data();
    disconnect(scopeConnection_);
    scope_ = scope;
    if (scope_)
        scopeConnection_ = connect(scope_, &ThemeScope::themeChanged, this, &Theme::dataChanged);
    const ThemeObject* after = data();
    if (!ThemeObject::sameValue(before, after))
        emit dataChanged();
}

ThemeObject* Theme::data() const
{
    return scope_ ? scope_->theme() : nullptr;
}

Theme* Theme::qmlAttachedProperties(QObject* object)
{
    return new Theme(object);
}

std::optional<ThemeData> Theme::maybeOf(QQuickItem* item)
{
    auto* scope = qobject_cast<ThemeScope*>(AncestorWatch::nearest(item, isThemeScope));
    if (!scope || !scope->theme())
        return std::nullopt;
    return scope->theme()->themeData();
}

const ThemeData& Theme::of(QQuickItem* item)
{
    auto* scope = qobject_cast<ThemeScope*>(AncestorWatch::nearest(item, isThemeScope));
    if (!scope || !scope->theme())
        throw varnel::StateError(QStringLiteral("Theme.of called on an item without a ThemeScope above it."));
    return scope->theme()->themeData();
}

} // namespace varnel::vexa_kit
