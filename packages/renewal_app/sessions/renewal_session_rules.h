#pragma once
// The status rules for views that hold only a status text or a column number (the legend, the
// board's column headers).

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalSessionRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList legend READ legend CONSTANT)

public:
    using QObject::QObject;

    static QStringList legend();
    // The board badge's tone (the kit's badge tone order) and dot for a status text.
    Q_INVOKABLE static int badgeTone(const QString& status);
    Q_INVOKABLE static QString dotIcon(const QString& status);
    Q_INVOKABLE static QString columnTitle(int column);
    Q_INVOKABLE static QColor columnColor(int column);
    Q_INVOKABLE static QString boardAsset(const QString& name);
};

} // namespace varnel::renewal_app
