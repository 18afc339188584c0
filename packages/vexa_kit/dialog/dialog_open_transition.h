#pragma once
// How a dialog's panel enters and leaves with its route: it scales from `scaleFrom` to `scaleTo`
// about its centre on a decelerating curve while the route opens and on an accelerating one while it
// closes, and fades on the decelerating curve both ways (the fade drives the panel's surface fade
// host, so glass inside fades with it). A caller's `openCurve` takes the place of the decelerating
// curve while the route opens, for both the scale and the fade.

#include <QEasingCurve>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class DialogOpenTransition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The route's value, 0 to 1.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    // The route is closing: the scale takes its reverse curve.
    Q_PROPERTY(bool reverse READ reverse WRITE setReverse NOTIFY changed)
    Q_PROPERTY(double scaleFrom READ scaleFrom WRITE setScaleFrom NOTIFY changed)
    Q_PROPERTY(double scaleTo READ scaleTo WRITE setScaleTo NOTIFY changed)
    // A QEasingCurve, or undefined for the decelerating one.
    Q_PROPERTY(QVariant openCurve READ openCurve WRITE setOpenCurve NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity NOTIFY changed)

public:
    using QObject::QObject;

    double progress() const { return progress_; }
    void setProgress(double progress) { set(progress_, progress); }
    bool reverse() const { return reverse_; }
    void setReverse(bool reverse) { set(reverse_, reverse); }
    double scaleFrom() const { return scaleFrom_; }
    void setScaleFrom(double value) { set(scaleFrom_, value); }
    double scaleTo() const { return scaleTo_; }
    void setScaleTo(double value) { set(scaleTo_, value); }
    QVariant openCurve() const { return openCurve_ ? QVariant::fromValue(*openCurve_) : QVariant(); }
    void setOpenCurve(const QVariant& curve);

    double scale() const;
    double opacity() const;

    // The two cubic curves, (0, 0, 0.58, 1) and (0.42, 0, 1, 1).
    static double decelerate(double t);
    static double accelerate(double t);

signals:
    void changed();

private:
    // The entrance's curve: the caller's, else the decelerating one.
    double entering(double t) const;

    template <class T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    double progress_ = 0;
    bool reverse_ = false;
    double scaleFrom_ = 0.9;
    double scaleTo_ = 1.0;
    std::optional<QEasingCurve> openCurve_;
};

} // namespace varnel::vexa_kit
