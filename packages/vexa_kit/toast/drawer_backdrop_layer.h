#pragma once
// The root layer through which a drawer could scale and round the application behind it. No drawer
// registers in this system, so it draws its content unchanged: clipped hard to its bounds, at scale 1
// about the centre, with no corner radius and no rounded clip. It sits inside the toast layer, so
// toasts are never transformed with the application.
//
//   DrawerBackdropLayer { Item { scale: parent.contentScale; … the content … } }

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DrawerBackdropLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal contentScale READ contentScale CONSTANT)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(bool roundedClip READ roundedClip CONSTANT)
    // Drawers registered with the layer; none in this system.
    Q_PROPERTY(int registrations READ registrations CONSTANT)

public:
    explicit DrawerBackdropLayer(QQuickItem* parent = nullptr);

    qreal contentScale() const { return 1; }
    qreal cornerRadius() const { return 0; }
    bool roundedClip() const { return false; }
    int registrations() const { return 0; }

    // The nearest layer above `item`; null without one.
    static DrawerBackdropLayer* maybeOf(QQuickItem* item);
};

} // namespace varnel::vexa_kit
