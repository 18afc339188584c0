#pragma once
// The store-screenshots page's colours beyond the renewed window's own: the green, amber, red and
// blue of its states, and the fills of its boxes.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::store_screenshots_app {

class StoreScreenshotsLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor ok READ ok CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor failure READ failure CONSTANT)
    Q_PROPERTY(QColor active READ active CONSTANT)
    Q_PROPERTY(QColor box READ box CONSTANT)
    Q_PROPERTY(QColor warningTint READ warningTint CONSTANT)

public:
    using QObject::QObject;

    static QColor ok() { return QColor::fromRgba(0xFF4ADE80); }
    static QColor warning() { return QColor::fromRgba(0xFFFBBF24); }
    static QColor failure() { return QColor::fromRgba(0xFFF87171); }
    static QColor active() { return QColor::fromRgba(0xFF60A5FA); }
    static QColor box() { return QColor::fromRgba(0xFF14171B); }
    static QColor warningTint() { return QColor::fromRgba(0x1AFBBF24); }
    // The terminal's face at `size` pixels, D2Coding first.
    Q_INVOKABLE static QFont mono(qreal size);
};

} // namespace varnel::store_screenshots_app
