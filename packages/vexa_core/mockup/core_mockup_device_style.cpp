/*
 * Defines the mockup style records and supplies the built-in device styles. Two records hold the
 * measurements of a phone and a tablet, and two more hold the realistic and flat finishes;
 * defaultsFor and presetFor pick one from an enum. Each record is a function-local static, built
 * on first use and shared from then on, so callers get a const reference that stays valid and
 * should copy it before changing anything. Fields that a record does not name keep the default
 * from their declaration.
 */
#include "vexa_core/mockup/core_mockup_device_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

// Each record's fields come from its list macro, so a field is added in that list and not on these
// lines.
VARNEL_STYLE_DEFINE(CoreMockupDeviceStyle, VARNEL_CORE_MOCKUP_DEVICE_STYLE_FIELDS)
VARNEL_STYLE_DEFINE(CoreMockupFoldableStyle, VARNEL_CORE_MOCKUP_FOLDABLE_STYLE_FIELDS)
VARNEL_STYLE_DEFINE(CoreMockupBrowserStyle, VARNEL_CORE_MOCKUP_BROWSER_STYLE_FIELDS)

namespace {

CoreBorderRadius mockupStyleRadius(double radius)
{
    return CoreBorderRadius{radius, radius, radius, radius};
}

} // namespace

const CoreMockupDeviceStyle& CoreMockupDeviceStyle::phoneDefaults()
{
    // Designated initialisers must follow the declaration order of the fields, so moving a line
    // can stop this compiling. The scales fit the aspect ratio: 402 points become 144 pixels and
    // 874 become 312, and 312 / 144 equals 19.5 / 9. The ring inset of 3.25 is also the space
    // above and below a 6.5 ring in a housing 13 high. A landscape status bar height of 0 means no
    // bar in that orientation.
    static const CoreMockupDeviceStyle record{
            .statusBarTextStyle = CoreTextStyle{.role = CoreTextStyleToken::titleSmall,
                                                .color = CoreColor::fromToken(CoreColorTokens::onSurface)},
            .borderRadius = mockupStyleRadius(24),
            .bezelWidth = 5,
            .cameraPlacement = CoreMockupCameraPlacement::screen,
            .cameraWidth = 45,
            .cameraHeight = 13,
            .cameraOffset = 4,
            .cameraRingSize = 6.5,
            .cameraRingInset = 3.25,
            .lensSize = 3.9,
            .sideButtonLength = 40,
            .sideButtonPosition = 0.3,
            .volumeButtonLength = 26,
            .volumeButtonPosition = 0.2,
            .volumeButtonGap = 8,
            .landscapeSideButtonLength = 40,
            .landscapeSideButtonPosition = 0.3,
            .landscapeVolumeButtonLength = 26,
            .landscapeVolumeButtonPosition = 0.2,
            .antennaBandWidth = 1.9,
            .referenceWidth = 402,
            .pointScale = 144.0 / 402.0,
            .landscapeReferenceWidth = 874,
            .landscapePointScale = 312.0 / 874.0,
            .statusBarHeight = 59,
            .landscapeStatusBarHeight = 0,
            .statusBarSideInset = 24,
            .statusBarCenterY = 32.5,
            .statusBarEarWidth = 101,
            .statusBarTrailingInset = 2,
            .statusBarItemGap = 6,
            .homeIndicatorWidth = 144,
            .landscapeHomeIndicatorWidth = 209,
            .gestureAreaHeight = 34,
            .landscapeGestureAreaHeight = 21,
            .aspectA = 9,
            .aspectB = 19.5,
    };
    return record;
}

const CoreMockupDeviceStyle& CoreMockupDeviceStyle::tabletDefaults()
{
    // One point scale serves both orientations and equals the phone's portrait scale, so a point
    // is the same size on both. The reference widths follow from it: 834.708 * 144 / 402 = 299 and
    // 1208.79 * 144 / 402 = 433, the two aspect sides. The camera is 4 high at offset 2, which
    // centres it in the bezel of 8. Zeros for the ring, volume gap and antenna band switch those
    // parts off in the layout.
    static const CoreMockupDeviceStyle record{
            .statusBarTextStyle = CoreTextStyle{.role = CoreTextStyleToken::labelLarge,
                                                .color = CoreColor::fromToken(CoreColorTokens::onSurface)},
            .borderRadius = mockupStyleRadius(16),
            .bezelWidth = 8,
            .cameraPlacement = CoreMockupCameraPlacement::bezel,
            .cameraWidth = 4,
            .cameraHeight = 4,
            .cameraOffset = 2,
            .cameraRingSize = 0,
            .cameraRingInset = 0,
            .lensSize = 2.4,
            .sideButtonLength = 45.433,
            .sideButtonPosition = 0.11673208722741432,
            .volumeButtonLength = 33.317,
            .volumeButtonPosition = 0.18382857142857142,
            .volumeButtonGap = 0,
            .landscapeSideButtonLength = 49.522,
            .landscapeSideButtonPosition = 0.15497819314641745,
            .landscapeVolumeButtonLength = 36.316,
            .landscapeVolumeButtonPosition = 0.620534065934066,
            .antennaBandWidth = 0,
            .referenceWidth = 834.7083333333334,
            .pointScale = 144.0 / 402.0,
            .landscapeReferenceWidth = 1208.7916666666667,
            .landscapePointScale = 144.0 / 402.0,
            .statusBarHeight = 32,
            .landscapeStatusBarHeight = 32,
            .statusBarSideInset = 16,
            .statusBarCenterY = 16,
            .statusBarEarWidth = 0,
            .statusBarTrailingInset = 0,
            .statusBarItemGap = 4,
            .homeIndicatorWidth = 314,
            .landscapeHomeIndicatorWidth = 314,
            .gestureAreaHeight = 20,
            .landscapeGestureAreaHeight = 20,
            .aspectA = 299,
            .aspectB = 433,
    };
    return record;
}

const CoreMockupDeviceStyle& CoreMockupDeviceStyle::defaultsFor(CoreMockupDevice device)
{
    // Anything that is not a phone gets the tablet's measurements, which a new device kind would
    // also receive until it is given a case here.
    return device == CoreMockupDevice::phone ? phoneDefaults() : tabletDefaults();
}

const CoreMockupDeviceStyle& CoreMockupDeviceStyle::realistic()
{
    // Names no field at all, so the declared defaults make up this finish.
    static const CoreMockupDeviceStyle record;
    return record;
}

const CoreMockupDeviceStyle& CoreMockupDeviceStyle::flat()
{
    // The zeros are written out because the layout reads them as absent parts: no ring, no second
    // volume button, no bands, and side buttons without length. With no frame the border is the
    // bezel alone, so a body 160 wide holds a screen of 144 by 288 at the 1 to 2 aspect. Rim and
    // body share one colour token, which keeps the rim from standing out.
    static const CoreMockupDeviceStyle record{
            .bodyColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerHighest),
            .bodyBorderColor = CoreColor(0x00000000),
            .bodyBorderWidth = 0,
            .rimStrokeWidth = 0,
            .sheenStrokeWidth = 0,
            .rimColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerHighest),
            .bezelStrokeWidth = 0,
            .innerShadowBlur = 0,
            .innerShadowSpread = 0,
            .borderRadius = mockupStyleRadius(32),
            .frameWidth = 0,
            .bezelWidth = 8,
            .cameraRingSize = 0,
            .cameraRingInset = 0,
            .sideButtonLength = 0,
            .volumeButtonLength = 0,
            .volumeButtonGap = 0,
            .landscapeSideButtonLength = 0,
            .landscapeVolumeButtonLength = 0,
            .antennaBandWidth = 0,
            .aspectA = 1,
            .aspectB = 2,
            // An empty shadow list draws no shadow; the gradient of the body is left alone.
            .bodyStyle = CoreOutlinedContainerStyle{.boxShadow = CoreShadowLayers{}},
    };
    return record;
}

const CoreMockupDeviceStyle& CoreMockupDeviceStyle::presetFor(CoreMockupDeviceFinish finish)
{
    // Every finish other than flat falls back to the realistic record.
    return finish == CoreMockupDeviceFinish::flat ? flat() : realistic();
}

} // namespace varnel::vexa_core
