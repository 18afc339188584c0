#pragma once
// The style records of the device mockups. Every field is optional; records merge along the chain
// device defaults, finish preset, caller (later set fields win), and the kit's resolvers fill what is
// still unset. Lengths are logical pixels at size scale 1, positions fractions of an edge, and the
// reference widths, status-bar metrics, home indicator widths and gesture heights device points.
//
// The resolvers' descriptions name the same slots otherwise; position by position:
//   rimStrokeWidth ↔ rimHighlightWidth, sheenStrokeWidth ↔ rimSheenWidth, rimColor ↔ bezelColor,
//   bezelStrokeWidth ↔ bezelEdgeWidth, innerShadowBlur ↔ bezelGlowBlur, innerShadowSpread ↔
//   bezelGlowSpread, homeIndicatorColor ↔ gestureBarColor, statusBarBatteryOutlineColor ↔
//   batteryOutlineColor, statusBarBatteryTipColor ↔ batteryCapColor, borderRadius ↔ cornerRadius,
//   cameraWidth ↔ islandLength, cameraHeight ↔ islandThickness, cameraOffset ↔ islandOffset,
//   cameraRingSize ↔ lensHousingSize, cameraRingInset ↔ lensHousingInset, landscapeSideButtonLength ↔
//   sideButtonLengthLandscape, landscapeSideButtonPosition ↔ sideButtonPositionLandscape,
//   landscapeVolumeButtonLength ↔ volumeButtonLengthLandscape, landscapeVolumeButtonPosition ↔
//   volumeButtonPositionLandscape, referenceWidth ↔ logicalWidth, landscapeReferenceWidth ↔
//   logicalWidthLandscape, landscapePointScale ↔ pointScaleLandscape, landscapeStatusBarHeight ↔
//   statusBarHeightLandscape, statusBarSideInset ↔ statusBarPadding, statusBarEarWidth ↔
//   statusBarSlotWidth, statusBarItemGap ↔ statusBarSpacing, homeIndicatorWidth ↔ gestureBarWidth,
//   landscapeHomeIndicatorWidth ↔ gestureBarWidthLandscape, gestureAreaHeight ↔ gestureBarInset,
//   landscapeGestureAreaHeight ↔ gestureBarInsetLandscape, aspectA ↔ aspectShort, aspectB ↔
//   aspectLong, bodyStyle ↔ surfaceStyle. `rimColor` and `bezelColor` are one slot, drawn as the bezel
//   fill.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/mockup/core_mockup_style_enums.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/typography/core_text_style.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_MOCKUP_DEVICE_STYLE_FIELDS(X)                                                        \
    X(screenColor, CoreColor, replace)                                                                   \
    X(bodyColor, CoreColor, replace)                                                                     \
    X(bodyBorderColor, CoreColor, replace)                                                               \
    X(bodyBorderWidth, double, replace)                                                                  \
    X(rimStrokeWidth, double, replace)                                                                   \
    X(sheenStrokeWidth, double, replace)                                                                 \
    X(rimColor, CoreColor, replace)                                                                      \
    X(bezelStrokeWidth, double, replace)                                                                 \
    X(innerShadowBlur, double, replace)                                                                  \
    X(innerShadowSpread, double, replace)                                                                \
    X(buttonColor, CoreColor, replace)                                                                   \
    X(homeIndicatorColor, CoreColor, replace)                                                            \
    X(statusBarColor, CoreColor, replace)                                                                \
    X(statusBarBatteryOutlineColor, CoreColor, replace)                                                  \
    X(statusBarBatteryTipColor, CoreColor, replace)                                                      \
    X(statusBarTextStyle, CoreTextStyle, nested)                                                         \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(frameWidth, double, replace)                                                                       \
    X(bezelWidth, double, replace)                                                                       \
    X(cameraPlacement, CoreMockupCameraPlacement, replace)                                               \
    X(cameraWidth, double, replace)                                                                      \
    X(cameraHeight, double, replace)                                                                     \
    X(cameraOffset, double, replace)                                                                     \
    X(cameraRingSize, double, replace)                                                                   \
    X(cameraRingInset, double, replace)                                                                  \
    X(lensSize, double, replace)                                                                         \
    X(sideButtonLength, double, replace)                                                                 \
    X(sideButtonPosition, double, replace)                                                               \
    X(volumeButtonLength, double, replace)                                                               \
    X(volumeButtonPosition, double, replace)                                                             \
    X(volumeButtonGap, double, replace)                                                                  \
    X(landscapeSideButtonLength, double, replace)                                                        \
    X(landscapeSideButtonPosition, double, replace)                                                      \
    X(landscapeVolumeButtonLength, double, replace)                                                      \
    X(landscapeVolumeButtonPosition, double, replace)                                                    \
    X(antennaBandWidth, double, replace)                                                                 \
    X(referenceWidth, double, replace)                                                                   \
    X(pointScale, double, replace)                                                                       \
    X(landscapeReferenceWidth, double, replace)                                                          \
    X(landscapePointScale, double, replace)                                                              \
    X(statusBarHeight, double, replace)                                                                  \
    X(landscapeStatusBarHeight, double, replace)                                                         \
    X(statusBarSideInset, double, replace)                                                               \
    X(statusBarCenterY, double, replace)                                                                 \
    X(statusBarEarWidth, double, replace)                                                                \
    X(statusBarTrailingInset, double, replace)                                                           \
    X(statusBarItemGap, double, replace)                                                                 \
    X(homeIndicatorWidth, double, replace)                                                               \
    X(landscapeHomeIndicatorWidth, double, replace)                                                      \
    X(gestureAreaHeight, double, replace)                                                                \
    X(landscapeGestureAreaHeight, double, replace)                                                       \
    X(aspectA, double, replace)                                                                          \
    X(aspectB, double, replace)                                                                          \
    X(bodyStyle, CoreOutlinedContainerStyle, nested)

struct CoreMockupDeviceStyle {
    VARNEL_STYLE_RECORD(CoreMockupDeviceStyle, VARNEL_CORE_MOCKUP_DEVICE_STYLE_FIELDS)

    // The per-device rows the chain starts from; shared constants.
    static const CoreMockupDeviceStyle& phoneDefaults();
    static const CoreMockupDeviceStyle& tabletDefaults();
    static const CoreMockupDeviceStyle& defaultsFor(CoreMockupDevice device);

    // The finish presets: `realistic` is empty, `flat` turns off every stroke, shadow, button and band.
    static const CoreMockupDeviceStyle& realistic();
    static const CoreMockupDeviceStyle& flat();
    static const CoreMockupDeviceStyle& presetFor(CoreMockupDeviceFinish finish);
};

// The foldable mockup's record: only the fold animation's duration, which the resolver uses when set
// (zero switches the animation off).
#define VARNEL_CORE_MOCKUP_FOLDABLE_STYLE_FIELDS(X) X(foldDuration, std::chrono::microseconds, replace)

struct CoreMockupFoldableStyle {
    VARNEL_STYLE_RECORD(CoreMockupFoldableStyle, VARNEL_CORE_MOCKUP_FOLDABLE_STYLE_FIELDS)
};

// The browser mockup's record. It has no fields: the browser frame draws with fixed values, and every
// two records are equal.
#define VARNEL_CORE_MOCKUP_BROWSER_STYLE_FIELDS(X)

struct CoreMockupBrowserStyle {
    VARNEL_STYLE_RECORD(CoreMockupBrowserStyle, VARNEL_CORE_MOCKUP_BROWSER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
