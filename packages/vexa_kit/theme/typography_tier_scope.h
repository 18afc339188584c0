#pragma once
// Re-themes a subtree with the typography of another breakpoint tier (an avatar always typeset at
// desktop size, whatever the window's width). Uses the window's published tiers when the theme above
// is one of them, so the result is exactly the window's typography at that tier.

#include "vexa_kit/theme/app_typography_tiers_scope.h"
#include "vexa_kit/theme/derived_theme_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TypographyTierScope : public DerivedThemeScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tier tier READ tier WRITE setTier NOTIFY tierChanged)

public:
    // The breakpoint tiers in their design-core order.
    enum Tier { Mobile, Tablet, Desktop };
    Q_ENUM(Tier)

    explicit TypographyTierScope(QQuickItem* parent = nullptr);

    Tier tier() const { return tier_; }
    void setTier(Tier tier);

    // The theme this scope makes of `current` for `tier`, given the window's tiers (if any).
    static ThemeData retier(const ThemeData& current, const std::optional<AppTypographyTiers>& tiers,
                            vexa_core::CoreBreakpointTier tier);

signals:
    void tierChanged();

protected:
    void setUp() override;
    ThemeData derive(const ThemeData& current) override;

private:
    Tier tier_ = Desktop;
    QPointer<ScopeLink<TypographyTiersValue>> tiersAbove_;
};

} // namespace varnel::vexa_kit
