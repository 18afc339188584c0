#pragma once
// Publishes the window's device pixel ratio to everything below, for views that snap edges to device
// pixels. Notifies only when the ratio changes.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class PixelSnap : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY devicePixelRatioChanged)

public:
    using QQuickItem::QQuickItem;

    double devicePixelRatio() const { return ratio_; }
    void setDevicePixelRatio(double ratio);

    // The ratio of the nearest scope above `item`; absent outside any root.
    static std::optional<double> maybeOf(QQuickItem* item);

signals:
    void devicePixelRatioChanged();

private:
    double ratio_ = 1;
};

} // namespace varnel::vexa_kit
