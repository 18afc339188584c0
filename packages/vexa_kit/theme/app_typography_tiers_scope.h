#pragma once
// Publishes the typography of the window's theme at each breakpoint tier (QML: `AppTypographyTiers`),
// so a subtree can typeset for another tier or scale all three. Notifies only when any of the three
// differs by value.
//
// The value travels in a TypographyTiersPublication owned by the publishing item, so a view that
// re-scales the tiers (AdaptiveScaler) publishes its own copy the same way.

#include "vexa_kit/theme/ancestor_watch.h"
#include "vexa_kit/theme/app_typography_tiers.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class TypographyTiersPublication : public QObject {
    Q_OBJECT

public:
    explicit TypographyTiersPublication(QQuickItem* owner);
    ~TypographyTiersPublication() override;

    const std::optional<AppTypographyTiers>& tiers() const { return tiers_; }
    void setTiers(const std::optional<AppTypographyTiers>& tiers);

    // The publication of `item` itself, if it publishes one.
    static TypographyTiersPublication* of(QQuickItem* item);

signals:
    void tiersChanged();

private:
    const QQuickItem* owner_;
    std::optional<AppTypographyTiers> tiers_;
};

// Follows the tiers of the nearest publication above an item.
class TypographyTiersReader : public QObject {
    Q_OBJECT

public:
    explicit TypographyTiersReader(QQuickItem* item, QObject* parent = nullptr);

    std::optional<AppTypographyTiers> tiers() const;

signals:
    void tiersChanged();

private:
    void attach();

    AncestorWatch* watch_;
    QPointer<TypographyTiersPublication> publication_;
    QMetaObject::Connection connection_;
};

class AppTypographyTiersScope : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTypographyTiers)
    // An AppTypographyTiers value, or undefined for none.
    Q_PROPERTY(QVariant tiers READ tiersValue WRITE setTiersValue NOTIFY tiersChanged)

public:
    explicit AppTypographyTiersScope(QQuickItem* parent = nullptr);

    const std::optional<AppTypographyTiers>& tiers() const { return publication_->tiers(); }
    void setTiers(const std::optional<AppTypographyTiers>& tiers) { publication_->setTiers(tiers); }
    QVariant tiersValue() const;
    void setTiersValue(const QVariant& value);

    // The tiers published nearest above `item`; absent outside any root.
    static std::optional<AppTypographyTiers> maybeOf(QQuickItem* item);

signals:
    void tiersChanged();

private:
    TypographyTiersPublication* publication_;
};

} // namespace varnel::vexa_kit
