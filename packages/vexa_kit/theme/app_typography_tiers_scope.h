#pragma once
// Publishes the typography of the window's theme at each breakpoint tier (QML: `AppTypographyTiers`),
// so a subtree can typeset for another tier or scale all three. Notifies only when any of the three
// differs by value. A view that re-scales the tiers (AdaptiveScaler) publishes its own copy with a
// ScopePublication<TypographyTiersValue> of its own.

#include "vexa_kit/theme/app_typography_tiers.h"
#include "vexa_kit/theme/scope_link.h"

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct TypographyTiersValue {
    using Value = std::optional<AppTypographyTiers>;
};

class AppTypographyTiersScope : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTypographyTiers)
    // An AppTypographyTiers value, or undefined for none.
    Q_PROPERTY(QVariant tiers READ tiersValue WRITE setTiersValue NOTIFY tiersChanged)

public:
    explicit AppTypographyTiersScope(QQuickItem* parent = nullptr);

    const std::optional<AppTypographyTiers>& tiers() const { return published_.value(); }
    void setTiers(const std::optional<AppTypographyTiers>& tiers);
    QVariant tiersValue() const;
    void setTiersValue(const QVariant& value);

    // The tiers published nearest above `item`; absent outside any root.
    static std::optional<AppTypographyTiers> maybeOf(QQuickItem* item);

signals:
    void tiersChanged();

private:
    ScopePublication<TypographyTiersValue> published_{this};
};

} // namespace varnel::vexa_kit
