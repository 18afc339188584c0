#pragma once
// The enumerations of the device, foldable and browser mockup styles and of the frame layout. Their
// declaration order is the order the style tables and callers index by.

#include "base/enum_text.h"

namespace varnel::vexa_core {

// Every value but `phone` draws the tablet status bar.
VARNEL_ENUM(CoreMockupDevice, phone, tablet)
VARNEL_ENUM(CoreMockupOrientation, portrait, landscape)
// The kit shows camera, status bar and gesture bar by default only for `realistic`.
VARNEL_ENUM(CoreMockupDeviceFinish, realistic, flat)
// The camera housing sits inside the screen or in the bezel around it.
VARNEL_ENUM(CoreMockupCameraPlacement, screen, bezel)
// The body edge that carries a button, an antenna band or the camera.
VARNEL_ENUM(CoreMockupDeviceEdge, left, right, top, bottom)
// The active screen of a foldable.
VARNEL_ENUM(CoreMockupFoldScreen, inner, cover)

} // namespace varnel::vexa_core
