#pragma once
// The quality tier that glass surfaces below may use. The window's host publishes `full`; readers
// take the value when they look and are never told of a change.
//
// AdaptiveQualityHost is the window's publisher: with its adaptive flag off (the only way the layer
// makes it) it publishes `full` and samples nothing.

#include "vexa_core/quality/core_quality_ladder.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AdaptiveQualityScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tier tier READ tier WRITE setTier)

public:
    // The quality tiers in their design-core order.
    enum Tier { Full, NoRefraction, Solid };
    Q_ENUM(Tier)

    using QQuickItem::QQuickItem;

    Tier tier() const { return tier_; }
    void setTier(Tier tier) { tier_ = tier; }

    // The tier of the nearest scope above `item`; `full` when there is none.
    static vexa_core::CoreQualityTier of(QQuickItem* item);

private:
    Tier tier_ = Full;
};

class AdaptiveQualityHost : public AdaptiveQualityScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool adaptive READ adaptive WRITE setAdaptive NOTIFY adaptiveChanged)

public:
    using AdaptiveQualityScope::AdaptiveQualityScope;

    bool adaptive() const { return adaptive_; }
    // Off: back to `full`, with nothing sampled. No sampler exists yet, so on keeps the tier it has.
    void setAdaptive(bool adaptive);

signals:
    void adaptiveChanged();

private:
    bool adaptive_ = false;
};

} // namespace varnel::vexa_kit
