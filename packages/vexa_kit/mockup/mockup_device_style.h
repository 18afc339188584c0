#pragma once
// Everything a phone or tablet mockup draws, in logical pixels: rects, radii, colours, gradients,
// strokes and status-bar items, from a device kind, orientation, model width and finish under a
// theme. The geometry comes from the core's frame layout; this adds the default look, the theme's
// scaling and the colours. Preview layouts search for a fitting width by resolving the same device
// many times, so resolution keeps no state and does no I/O.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/convert/toolkit_gradient.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/layout/core_main_axis_alignment.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/mockup/core_mockup_device_style.h"
#include "vexa_core/shape/core_border_radius.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <variant>

namespace varnel::vexa_kit {

// A rounded-rect outline; painted centred on the rect's edge grown or shrunk by half the width.
struct ResolvedMockupStroke {
    QRectF rect;
    vexa_core::CoreBorderRadius radius;
    double width = 0;
    std::optional<QColor> color;
    std::optional<ToolkitGradient> gradient;
    bool operator==(const ResolvedMockupStroke&) const = default;
};
size_t qHash(const ResolvedMockupStroke& stroke, size_t seed = 0);

struct ResolvedMockupButton {
    QRectF rect;
    ToolkitGradient lengthGradient;
    ToolkitGradient depthGradient;
    bool operator==(const ResolvedMockupButton&) const = default;
};

struct ResolvedMockupStatusBarText {
    QString text;
    ToolkitTextStyle textStyle;
    double spacing = 0;
    bool operator==(const ResolvedMockupStatusBarText&) const = default;
};

struct ResolvedMockupStatusBarGlyph {
    QSizeF size;
    QPainterPath path;
    QColor color;
    double spacing = 0;
    bool operator==(const ResolvedMockupStatusBarGlyph&) const = default;
};

// Rects are relative to the battery's own box of `size`.
struct ResolvedMockupStatusBarBattery {
    QSizeF size;
    ResolvedMockupStroke outline;
    QRectF levelRect;
    vexa_core::CoreBorderRadius levelRadius;
    QColor levelColor;
    QRectF capRect;
    QPainterPath capPath;
    QColor capColor;
    double spacing = 0;
    bool operator==(const ResolvedMockupStatusBarBattery&) const = default;
};

using ResolvedMockupStatusBarItem =
        std::variant<ResolvedMockupStatusBarText, ResolvedMockupStatusBarGlyph, ResolvedMockupStatusBarBattery>;
double spacingOf(const ResolvedMockupStatusBarItem& item);

struct ResolvedMockupStatusBarGroup {
    QRectF rect;
    vexa_core::CoreMainAxisAlignment alignment = vexa_core::CoreMainAxisAlignment::start;
    // Left-centre for a start row, right-centre for an end row, centre otherwise.
    Qt::Alignment boxAlignment = Qt::AlignCenter;
    QList<ResolvedMockupStatusBarItem> items;
    bool operator==(const ResolvedMockupStatusBarGroup&) const = default;
};

struct ResolvedMockupStatusBar {
    QRectF rect;
    ResolvedMockupStatusBarGroup leading;
    ResolvedMockupStatusBarGroup trailing;
    bool operator==(const ResolvedMockupStatusBar&) const = default;
};

// `bezelRect`, bands, buttons and rim strokes are in body coordinates; `screenRect` and the bezel
// edge relative to the bezel; status bar and gesture bar relative to the screen; the camera parts
// relative to the screen or, for a bezel placement, to the bezel.
struct ResolvedMockupDevice {
    vexa_core::CoreOutlinedContainerStyle bodyStyle;
    double width = 0;
    double height = 0;
    std::optional<ResolvedMockupButton> sideButton;
    std::optional<ResolvedMockupButton> upperVolumeButton;
    std::optional<ResolvedMockupButton> lowerVolumeButton;
    QColor buttonColor;
    vexa_core::CoreBorderRadius buttonRadius;
    std::optional<ResolvedMockupStroke> rimHighlight;
    std::optional<ResolvedMockupStroke> rimSheen;
    double rimSheenOpacity = 0.5;
    double rimSheenBlur = 0;
    QList<QRectF> antennaBands;
    ToolkitGradient antennaBandGradient;
    double antennaBandOpacity = 0.7;
    QRectF bezelRect;
    QColor bezelColor;
    vexa_core::CoreBorderRadius bezelRadius;
    std::optional<ResolvedMockupStroke> bezelEdge;
    std::optional<ToolkitBoxShadow> bezelGlow;
    QRectF screenRect;
    double logicalWidth = 0;
    vexa_core::CoreBorderRadius screenRadius;
    QColor screenColor;
    vexa_core::CoreColor screenColorToken;
    QMarginsF safeArea;
    vexa_core::CoreMockupCameraPlacement cameraPlacement = vexa_core::CoreMockupCameraPlacement::screen;
    QColor islandColor;
    QRectF islandRect;
    vexa_core::CoreBorderRadius islandRadius;
    QColor lensHousingColor;
    std::optional<QRectF> lensHousingRect;
    vexa_core::CoreBorderRadius lensHousingRadius;
    QColor lensColor;
    ToolkitGradient lensGradient;
    QRectF lensRect;
    vexa_core::CoreBorderRadius lensRadius;
    QColor lensGlintColor;
    QRectF lensGlintRect;
    vexa_core::CoreBorderRadius lensGlintRadius;
    std::optional<ResolvedMockupStatusBar> statusBar;
    QColor gestureBarColor;
    QRectF gestureBarRect;
    vexa_core::CoreBorderRadius gestureBarRadius;
    bool showCamera = true;
    bool showStatusBar = true;
    bool showGestureBar = true;
    bool operator==(const ResolvedMockupDevice&) const = default;
};

struct MockupDeviceOptions {
    vexa_core::CoreMockupDeviceFinish finish = vexa_core::CoreMockupDeviceFinish::realistic;
    // Unset: on for the realistic finish, off for the flat one.
    std::optional<bool> showCamera;
    std::optional<bool> showStatusBar;
    std::optional<bool> showGestureBar;
    std::optional<vexa_core::CoreMockupDeviceStyle> mockupDeviceStyle;
    // A solid body fill; with no frame ring (flat) the bezel takes it too.
    std::optional<vexa_core::CoreColor> frameColor;
};

ResolvedMockupDevice resolveMockupDevice(const ThemeData& theme, vexa_core::CoreMockupDevice device,
                                         vexa_core::CoreMockupOrientation orientation, double width,
                                         const MockupDeviceOptions& options = {});

} // namespace varnel::vexa_kit
