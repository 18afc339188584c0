#pragma once
// The complete geometry of a phone or tablet frame around a live screen: body, rim, bezel, screen,
// rim strokes, camera housing with ring, lens and glint, status bar, gesture area, home indicator,
// side and volume buttons and the antenna bands cut through the rim. Lengths are logical pixels at
// size scale 1; the kit multiplies them by the theme's size scale before drawing. The camera housing,
// status bar, gesture area and home indicator are in the coordinates of the screen rect (the housing
// in the bezel rect's when it sits in the bezel); everything else in the body's.

#include "vexa_core/component/contracts/gradient/core_gradient.h"
#include "vexa_core/mockup/core_mockup_status_bar_layout.h"
#include "vexa_core/mockup/core_mockup_style_enums.h"
#include "vexa_core/mockup/mockup_records.h"
#include "vexa_core/shape/core_border_radius.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

// The metrics the layout reads. Names follow the device style's fields; `landscape…` values are used
// in landscape and the plain ones in portrait. Reference widths, status-bar metrics, home indicator
// widths and gesture heights are device points; positions are fractions of an edge.
struct CoreMockupDeviceLayoutInput {
    CoreMockupDevice device = CoreMockupDevice::phone;
    CoreMockupOrientation orientation = CoreMockupOrientation::portrait;
    double bodyWidth = 0;
    CoreBorderRadius borderRadius;
    double frameWidth = 0;
    double bezelWidth = 0;
    // The two sides of the screen's aspect ratio, in either order.
    double aspectA = 0;
    double aspectB = 0;
    CoreMockupCameraPlacement cameraPlacement = CoreMockupCameraPlacement::screen;
    double cameraWidth = 0;
    double cameraHeight = 0;
    double cameraOffset = 0;
    // 0: no lens ring.
    double cameraRingSize = 0;
    double cameraRingInset = 0;
    double lensSize = 0;
    double sideButtonLength = 0;
    double sideButtonPosition = 0;
    double landscapeSideButtonLength = 0;
    double landscapeSideButtonPosition = 0;
    double volumeButtonLength = 0;
    double volumeButtonPosition = 0;
    double landscapeVolumeButtonLength = 0;
    double landscapeVolumeButtonPosition = 0;
    // 0: a single volume button.
    double volumeButtonGap = 0;
    // 0: no antenna bands.
    double antennaBandWidth = 0;
    double referenceWidth = 0;
    double landscapeReferenceWidth = 0;
    double pointScale = 0;
    double landscapePointScale = 0;
    // 0: no status bar.
    double statusBarHeight = 0;
    double landscapeStatusBarHeight = 0;
    double statusBarCenterY = 0;
    double statusBarSideInset = 0;
    double statusBarTrailingInset = 0;
    double statusBarItemGap = 0;
    double statusBarEarWidth = 0;
    double homeIndicatorWidth = 0;
    double landscapeHomeIndicatorWidth = 0;
    double gestureAreaHeight = 0;
    double landscapeGestureAreaHeight = 0;
};

struct CoreMockupAntennaBand {
    CoreMockupDeviceEdge edge = CoreMockupDeviceEdge::top;
    MockupRect rect;
    QString toString() const;
    bool operator==(const CoreMockupAntennaBand&) const = default;
};

// The screen insets the app content must keep clear of.
struct MockupSafeInsets {
    double bottom = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    QString toString() const;
    bool operator==(const MockupSafeInsets&) const = default;
};

struct CoreMockupDeviceLayout {
    double width = 0;
    double height = 0;
    MockupRect bezelRect;
    MockupRect screenRect;
    double screenWidth = 0;
    double screenHeight = 0;
    CoreBorderRadius bezelRadius;
    CoreBorderRadius screenRadius;
    MockupRect rimStrokeRect;
    MockupRect sheenStrokeRect;
    CoreMockupCameraPlacement cameraPlacement = CoreMockupCameraPlacement::screen;
    CoreMockupDeviceEdge cameraEdge = CoreMockupDeviceEdge::top;
    MockupRect cameraRect;
    std::optional<MockupRect> cameraRingRect;
    MockupRect lensRect;
    MockupRect lensGlintRect;
    std::optional<CoreMockupStatusBarLayout> statusBar;
    MockupRect gestureAreaRect;
    MockupRect homeIndicatorRect;
    double homeIndicatorRadius = 0;
    MockupRect sideButtonRect;
    CoreMockupDeviceEdge sideButtonEdge = CoreMockupDeviceEdge::right;
    MockupRect volumeButtonRect;
    std::optional<MockupRect> secondVolumeButtonRect;
    CoreMockupDeviceEdge volumeButtonEdge = CoreMockupDeviceEdge::left;
    QList<CoreMockupAntennaBand> antennaBands;

    QString toString() const;
    bool operator==(const CoreMockupDeviceLayout&) const = default;

    static CoreMockupDeviceLayout compute(const CoreMockupDeviceLayoutInput& input);

    MockupSafeInsets safeAreaInsets(bool showCamera, bool showGestureBar, bool showStatusBar) const;

    // Each corner less `amount`, never below 0.
    static CoreBorderRadius deflateBorderRadius(const CoreBorderRadius& radius, double amount);
    // The shadow across a side button, dark at the body and clear outwards.
    static CoreGradient buttonDepthGradient(CoreMockupDeviceEdge edge);
    // The highlights and shadows along a side button, bright and dark near both ends.
    static CoreGradient buttonLengthGradient(CoreMockupDeviceEdge edge);
};

size_t qHash(const CoreMockupAntennaBand& band, size_t seed = 0);
size_t qHash(const MockupSafeInsets& insets, size_t seed = 0);
size_t qHash(const CoreMockupDeviceLayout& layout, size_t seed = 0);
void PrintTo(const CoreMockupAntennaBand& band, std::ostream* out);
void PrintTo(const MockupSafeInsets& insets, std::ostream* out);
void PrintTo(const CoreMockupDeviceLayout& layout, std::ostream* out);

} // namespace varnel::vexa_core
