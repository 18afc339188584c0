#pragma once
// A theme scope whose theme is made from the theme above it: re-made whenever that theme changes
// by value, the scope moves, or anything else the subclass follows changes. The base of the views
// that re-theme a subtree (BrightnessScope, AdaptiveScaler, TypographyTierScope).

#include "vexa_kit/theme/theme_scope.h"

namespace varnel::vexa_kit {

class DerivedThemeScope : public ThemeScope {
    Q_OBJECT

public:
    explicit DerivedThemeScope(QQuickItem* parent = nullptr);
    ~DerivedThemeScope() override;

protected:
    void componentComplete() override;
    // Called once when the scope is complete: set up whatever else calls rebuild() (with follow()).
    virtual void setUp() {}
    virtual ThemeData derive(const ThemeData& current) = 0;
    // Called after each rebuild that found a theme above, with the theme now published.
    virtual void published() {}
    void rebuild();
    // Calls rebuild() whenever `link` changes, until the scope's destruction starts.
    void follow(ScopeLinkBase* link);

private:
    QPointer<ScopeLink<ThemeValue>> above_;
    QList<QMetaObject::Connection> follows_;
};

} // namespace varnel::vexa_kit
