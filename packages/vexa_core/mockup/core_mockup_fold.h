#pragma once
// The fold operations of a foldable mockup: every one takes the raw fold angle in degrees and clamps
// it to 0 (closed) … 180 (flat open) first, so an animation overshooting either end looks like the end.

#include "vexa_core/mockup/core_mockup_style_enums.h"
#include "vexa_core/viewport/core_fold_layout.h"

namespace varnel::vexa_core {

class CoreMockupFold {
public:
    static double clampAngle(double angle);
    static bool innerIsFlat(double angle);
    static CoreFoldState foldState(double angle);
    // At exactly the threshold the cover still shows; a missing value shows the inner screen.
    static CoreMockupFoldScreen activeScreen(double angle, double foldThreshold);
    static double coverScreenLight(double angle, double foldThreshold);
    static double innerScreenLight(double angle, double foldThreshold);
    static double motionBlurSigma(double angle);
    static double _smoothStep(double edge0, double edge1, double x);
};

} // namespace varnel::vexa_core
