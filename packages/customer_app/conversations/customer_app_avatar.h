#pragma once
// The app sidebar's avatar text: the first grapheme of the app's name, so a letter with combining
// marks or an emoji sequence stays whole; "앱" for an empty name.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

QString customerAppAvatarText(const QString& appName);

class CustomerAppAvatar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QString text(const QString& appName) { return customerAppAvatarText(appName); }
};

} // namespace varnel::customer_app
