#pragma once
// What the deployment screens share for display besides the catalog's labels: their relative times
// and the faces of their texts (the texts and icons themselves are DeploymentText and
// DeploymentAsset in the module's QML).
#include "base/iso_time.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::projects_app {

// "방금", "N분 전", "N시간 전", "어제", then "M월 D일" of `time` in its own zone (a UTC time gives
// its UTC date). A time after `now` is "방금".
QString deploymentRelative(const QDateTime& time, const QDateTime& now);
QString deploymentRelative(Timestamp time, Timestamp now);

class DeploymentDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // Falls back to the interface face where the monospaced one lacks a glyph.
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)

public:
    using QObject::QObject;

    static QString fontFamily();
    static QString monoFamily();
    Q_INVOKABLE static QString relative(const QDateTime& time, const QDateTime& now) { return deploymentRelative(time, now); }
};

} // namespace varnel::projects_app
