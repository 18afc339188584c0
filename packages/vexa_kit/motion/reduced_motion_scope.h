#pragma once
// Publishes the platform's reduce-motion flag to everything below; notifies only when the flag
// changes. C++ views pass every duration through MotionRules::resolveMotionDuration(item, …), QML
// views through the attached `Motion.duration(ms)` (motion.h).

#include "vexa_kit/theme/scope_link.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct ReducedMotionValue {
    using Value = bool;
};

class ReducedMotionScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool reduced READ reduced WRITE setReduced NOTIFY reducedChanged)

public:
    using QQuickItem::QQuickItem;

    bool reduced() const { return published_.value(); }
    void setReduced(bool reduced);

    // The flag of the nearest scope above `item`; false without one.
    static bool resolveReducedMotion(QQuickItem* item);

signals:
    void reducedChanged();

private:
    ScopePublication<ReducedMotionValue> published_{this};
};

} // namespace varnel::vexa_kit
