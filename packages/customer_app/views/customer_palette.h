#pragma once
// The customer mode's own colours, which its views take from here rather than writing them out:
// the window's background under the customer workspace.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor windowBackground READ windowBackground CONSTANT)

public:
    using QObject::QObject;

    static QColor windowBackground() { return QColor::fromRgba(0xFF0D1013); }
};

} // namespace varnel::customer_app
