#pragma once
// The foldable mockup's look as a function of theme, reduced motion, width and an optional measured
// profile: the open body, the hinge, the slab depth, both faces' radii and screens, the shell and veil
// colours and the next fold's duration and curve. It is resolved again on every frame of a fold (the
// duration depends on how far the fold is about to travel), so it keeps no state.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/mockup/core_mockup_device_style.h"
#include "vexa_core/mockup/core_mockup_style_enums.h"
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

// Lengths in logical pixels. The pose frame is the body's own frame, turned a quarter when
// `quarterTurns` is odd so that the hinge always runs vertically in it.
struct ResolvedMockupFoldable {
    double width = 0;
    double height = 0;
    int quarterTurns = 0;
    double hingeX = 0;
    double depth = 0;
    double innerFrameWidth = 0;
    vexa_core::CoreMockupDeviceStyle innerFrameStyle;
    QMarginsF overflow;
    ToolkitBorderRadius innerBodyRadius;
    QRectF innerScreenRect;
    ToolkitBorderRadius innerScreenRadius;
    double coverWidth = 0;
    double coverFrameWidth = 0;
    vexa_core::CoreMockupDeviceStyle coverFrameStyle;
    ToolkitBorderRadius coverBodyRadius;
    std::optional<QRectF> coverBody;
    QRectF coverScreenRect;
    ToolkitBorderRadius coverScreenRadius;
    QColor shellColor;
    QColor dimColor;
    QColor shadeColor;
    double shadeStrength = 0.4;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;

    double coverHeight() const { return quarterTurns % 2 != 0 ? height / 2 : height; }
    double poseCoverWidth() const { return quarterTurns % 2 != 0 ? coverHeight() : coverWidth; }
    QRectF poseCoverBody() const;

    bool operator==(const ResolvedMockupFoldable&) const = default;
};

struct MockupFoldableOptions {
    // Signed degrees the fold about to start will travel.
    double angleTravel = 180;
    std::optional<vexa_core::MockupProfileSelection> profile;
    std::optional<vexa_core::CoreMockupFoldableStyle> mockupFoldableStyle;
};

ResolvedMockupFoldable resolveMockupFoldable(const ThemeData& theme, bool reducedMotion, double width,
                                             const MockupFoldableOptions& options = {});

// The status strip a plain (unmeasured) foldable screen shows: camera dot on the cover only, clock,
// and the two indicator glyphs already scaled to their box.
struct ResolvedMockupFoldableIsland {
    QMarginsF insets;
    std::optional<QRectF> camera;
    QColor cameraColor;
    QRectF clock;
    QString clockText;
    ToolkitTextStyle clockStyle;
    std::optional<QRectF> indicator;
    std::optional<QPainterPath> indicatorPath;
    QColor indicatorColor;
    std::optional<QPainterPath> indicatorDotsPath;
    QColor indicatorDotsColor;
};

std::optional<ResolvedMockupFoldableIsland>
resolveMockupFoldableIsland(const ThemeData& theme, const std::optional<vexa_core::CoreMockupFoldableStyle>& style,
                            vexa_core::CoreMockupFoldScreen screen, double width);

// Each corner circular with the corner's radius plus `outset`.
ToolkitBorderRadius profileRadius(const vexa_core::MockupCorners& corners, double outset = 0);

// How far a frame's buttons and cast shadows reach past its body, in whole pixels, never negative.
QMarginsF mockupOverflowOf(const QRectF& body, const QList<QRectF>& buttons, const QList<ToolkitBoxShadow>& shadows);

// The indicator glyphs in their 42 × 42 design box: the open ring with its wireless symbol (even-odd)
// and the four dots in the ring's opening.
QPainterPath mockupIndicatorRingGlyph();
QPainterPath mockupIndicatorDotsGlyph();

} // namespace varnel::vexa_kit
