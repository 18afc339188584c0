#pragma once
// Re-scales the theme of a subtree (the application's framed surfaces): publishes the theme above
// scaled by `scaling` and, when the window publishes typography tiers, the three tiers with their
// text scaled the same way, so a TypographyTierScope below stays in scale.

#include "vexa_kit/theme/adaptive_scaling.h"
#include "vexa_kit/theme/app_typography_tiers_scope.h"
#include "vexa_kit/theme/derived_theme_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AdaptiveScaler : public DerivedThemeScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::AdaptiveScaling scaling READ scaling WRITE setScaling NOTIFY scalingChanged)

public:
    explicit AdaptiveScaler(QQuickItem* parent = nullptr);

    const AdaptiveScaling& scaling() const { return scaling_; }
    void setScaling(const AdaptiveScaling& scaling);

signals:
    void scalingChanged();

protected:
    void setUp() override;
    ThemeData derive(const ThemeData& current) override;
    void published() override;

private:
    AdaptiveScaling scaling_;
    ScopePublication<TypographyTiersValue> scaledTiers_{this};
    QPointer<ScopeLink<TypographyTiersValue>> tiersAbove_;
};

} // namespace varnel::vexa_kit
