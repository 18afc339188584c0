/*
 * Keeps a derived theme current: completion links to the theme above and builds once, and later
 * changes of followed links rebuild it.
 */
#include "vexa_kit/theme/derived_theme_scope.h"

namespace varnel::vexa_kit {

DerivedThemeScope::DerivedThemeScope(QQuickItem* parent) : ThemeScope(parent) {}

DerivedThemeScope::~DerivedThemeScope()
{
    // The item's own teardown re-parents it; nothing may call back into a half-destroyed scope.
    for (const auto& connection : std::as_const(follows_))
        disconnect(connection);
}

void DerivedThemeScope::componentComplete()
{
    ThemeScope::componentComplete();
    above_ = ScopeLink<ThemeValue>::at(this);
    follow(above_);
    // Runs before the first rebuild() so that derive() can already use the links made here.
    setUp();
    rebuild();
}

void DerivedThemeScope::follow(ScopeLinkBase* link)
{
    follows_ << connect(link, &ScopeLinkBase::changed, this, &DerivedThemeScope::rebuild);
}

void DerivedThemeScope::rebuild()
{
    // Without a theme above, neither derive() nor published() is called.
    if (!above_ || !above_->value())
        return;
    publish(derive(above_->value()->themeData()));
    published();
}

} // namespace varnel::vexa_kit
