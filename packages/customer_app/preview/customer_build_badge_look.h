#pragma once
// The status badge's three looks: the full pill in green or, while something needs a look, amber,
// and the compact applied chip of a finished request, whose colours still follow the warning.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

struct CustomerBuildBadgeLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor label MEMBER label)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double paddingX MEMBER paddingX)
    Q_PROPERTY(double paddingY MEMBER paddingY)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double gap MEMBER gap)

public:
    QColor background;
    QColor label;
    double radius = 0;
    double paddingX = 0;
    double paddingY = 0;
    QString icon;
    double iconSize = 0;
    double gap = 0;
    bool operator==(const CustomerBuildBadgeLook&) const = default;
};

CustomerBuildBadgeLook customerBuildBadgeLook(bool warning, bool applied);

class CustomerBuildBadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool warning READ warning WRITE setWarning NOTIFY changed)
    Q_PROPERTY(bool applied READ applied WRITE setApplied NOTIFY changed)
    Q_PROPERTY(varnel::customer_app::CustomerBuildBadgeLook value READ value NOTIFY changed)

public:
    using QObject::QObject;
    bool warning() const { return warning_; }
    void setWarning(bool warning);
    bool applied() const { return applied_; }
    void setApplied(bool applied);
    CustomerBuildBadgeLook value() const { return customerBuildBadgeLook(warning_, applied_); }

signals:
    void changed();

private:
    bool warning_ = false;
    bool applied_ = false;
};

} // namespace varnel::customer_app
