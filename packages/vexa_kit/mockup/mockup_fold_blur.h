#pragma once
// The motion blur over a foldable's active screen while the fold moves: sixteen bands across the half
// of the screen at one edge, strongest at the edge and none at the far end, all fading out as the
// blur clock runs from 0 (full) to 1 (at rest). The strength follows the angle shown: a half-open
// device blurs more than a nearly flat or shut one.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

constexpr int mockupFoldBlurBands = 16;

// The blur sigma of band `band` (0 at the edge) at blur clock `clock` and shown angle `angle`; 0 is no
// blur.
double mockupFoldBandSigma(double angle, double clock, int band);

// The sixteen band sigmas for QML, band 0 first; empty while the clock is at rest (1 or more).
class MockupFoldBlurBands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double clock READ clock WRITE setClock NOTIFY changed)
    Q_PROPERTY(double shownAngle READ shownAngle WRITE setShownAngle NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QVariantList sigmas READ sigmas NOTIFY changed)

public:
    explicit MockupFoldBlurBands(QObject* parent = nullptr) : QObject(parent) {}
    double clock() const { return clock_; }
    void setClock(double clock);
    double shownAngle() const { return angle_; }
    void setShownAngle(double angle);
    bool active() const { return clock_ < 1; }
    QVariantList sigmas() const;

signals:
    void changed();

private:
    double clock_ = 1;
    double angle_ = 180;
};

} // namespace varnel::vexa_kit
