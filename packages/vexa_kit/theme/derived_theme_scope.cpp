#include "vexa_kit/theme/derived_theme_scope.h"

#include "vexa_kit/theme/theme.h"

namespace varnel::vexa_kit {

DerivedThemeScope::DerivedThemeScope(QQuickItem* parent) : ThemeScope(parent) {}

DerivedThemeScope::~DerivedThemeScope()
{
    // The item's own teardown re-parents it; the reader must not call back into a half-destroyed scope.
    delete reader_;
}

void DerivedThemeScope::componentComplete()
{
    ThemeScope::componentComplete();
    reader_ = new Theme(this);
    connect(reader_, &Theme::dataChanged, this, &DerivedThemeScope::rebuild);
    follow();
    rebuild();
}

void DerivedThemeScope::rebuild()
{
    if (!reader_)
        return;
    const auto current = Theme::maybeOf(this);
    if (!current)
        return;
    publish(derive(*current));
    published();
}

} // namespace varnel::vexa_kit
