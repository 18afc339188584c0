/*
 * Computes the blur of each band from the fold angle and the clock, and tells QML when either
 * input changes.
 */
#include "vexa_kit/mockup/mockup_fold_blur.h"

#include "vexa_core/mockup/core_mockup_fold.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

double mockupFoldBandSigma(double angle, double clock, int band)
{
    if (clock >= 1)
        return 0;
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1, 1));
    const double e = easeOut.valueForProgress(std::clamp(clock, 0.0, 1.0));
    // Falls evenly from 1 at band 0 to 0 at band 15. Band 3 gets 0.8, which the power below lowers
    // to about 0.74.
    const double weight = std::clamp(1.0 - double(band) / double(mockupFoldBlurBands - 1), 0.0, 1.0);
    return vexa_core::CoreMockupFold::motionBlurSigma(angle) * (1 - e) * std::pow(weight, 1.35);
}

void MockupFoldBlurBands::setClock(double clock)
{
    // Skipping equal values spares bindings a needless re-evaluation of all bands.
    if (clock == clock_)
        return;
    clock_ = clock;
    emit changed();
}

void MockupFoldBlurBands::setShownAngle(double angle)
{
    if (angle == angle_)
        return;
    angle_ = angle;
    emit changed();
}

QVariantList MockupFoldBlurBands::sigmas() const
{
    QVariantList sigmas;
    if (!active())
        return sigmas;
    for (int band = 0; band < mockupFoldBlurBands; ++band)
        sigmas.append(mockupFoldBandSigma(angle_, clock_, band));
    return sigmas;
}

} // namespace varnel::vexa_kit
