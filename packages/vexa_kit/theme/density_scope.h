#pragma once
// Carries the window's layout density down the tree. Readers take the value when they look; a
// change tells no one.

#include "vexa_core/size/core_density.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DensityScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Density density READ density WRITE setDensity)

public:
    // The densities in their design-core order.
    enum Density { Compact, Standard, Comfortable };
    Q_ENUM(Density)

    using QQuickItem::QQuickItem;

    Density density() const { return density_; }
    void setDensity(Density density) { density_ = density; }

    // The density of the nearest scope above `item`; absent outside any root.
    static std::optional<vexa_core::CoreDensity> maybeOf(QQuickItem* item);

private:
    Density density_ = Standard;
};

} // namespace varnel::vexa_kit
