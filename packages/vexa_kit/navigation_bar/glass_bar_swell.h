#pragma once
// How far the glass navigation bar swells toward the lens, and about which point: owned by the bar,
// written by its track, read by the transform round the bar's surface. Later updates after the bar
// has let go of it are ignored.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class GlassBarSwell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    // The fraction of the bar's length about which it scales.
    Q_PROPERTY(double origin READ origin NOTIFY changed)

public:
    using QObject::QObject;

    double scale() const { return scale_; }
    double origin() const { return origin_; }
    // Notifies only when either value changed.
    Q_INVOKABLE void update(double scale, double origin);
    void dispose() { disposed_ = true; }

signals:
    void changed();

private:
    double scale_ = 1;
    double origin_ = 0.5;
    bool disposed_ = false;
};

} // namespace varnel::vexa_kit
