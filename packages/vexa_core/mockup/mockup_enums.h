#pragma once
// The enumerations of the device catalogue. Their declaration order is the index order callers rely
// on (device kinds index the preview's frames); rotation arithmetic uses the clockwise order instead.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(MockupPlatform, ios, android)
VARNEL_ENUM(MockupDeviceKind, phone, tablet, foldable)
VARNEL_ENUM(MockupDisplay, main, inner, cover)
VARNEL_ENUM(MockupRotation, portrait, landscapeLeft, landscapeRight, portraitUpsideDown)
VARNEL_ENUM(MockupRegionKind, camera, cutout, foldLine, gesture, hinge, reserved)
VARNEL_ENUM(MockupSourceKind, simulator, emulator, publicReference)
VARNEL_ENUM(MockupUnit, pt, dp)
VARNEL_ENUM(MockupContentFit, fullScreen)

// Quarter turns clockwise from portrait: portrait 0, landscapeLeft 1, portraitUpsideDown 2,
// landscapeRight 3.
int mockupQuarterTurns(MockupRotation rotation);
// The rotation `turns` quarter turns clockwise from portrait, any integer taken modulo 4.
MockupRotation mockupRotationOfQuarterTurns(int turns);

} // namespace varnel::vexa_core
