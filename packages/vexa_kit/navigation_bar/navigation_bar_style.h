#pragma once
// Everything a navigation bar, its items and its glass track draw with, from the caller's style over
// the mode, variant and indicator tables (and, on a glass surface in mode bar or rail, over the glass
// preset). Lengths are already multiplied by the theme scaling; the corner radii are not.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/clickable/core_clickable_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_selection_indicator.h"
#include "vexa_core/quality/core_surface_refraction.h"

#include <QColor>
#include <QMarginsF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

// One painted edge of the bar, drawn inside it.
struct NavigationBarEdge {
    QColor color;
    double width = 0;

    bool operator==(const NavigationBarEdge&) const = default;
};

struct ResolvedNavigationBar {
    QColor backgroundColor;
    std::optional<vexa_core::CoreSurfaceRefraction> surfaceRefraction;
    // Only while the track can animate (never under reduced motion).
    std::optional<vexa_core::CoreSurfaceRefraction> lensRefraction;
    bool glassSurface = false;
    bool glassTrack = false;
    QColor glassSelectedIconColor;
    QMarginsF padding;
    ToolkitBorderRadius borderRadius;
    QMarginsF margin;
    // On the end edge (the right one, the left one right to left); none for a floating bar or a bar.
    std::optional<NavigationBarEdge> sideBorder;
    std::optional<NavigationBarEdge> topBorder;
    std::optional<double> blurRadius;
    std::optional<double> saturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;
    double itemSpacing = 0;
    QMarginsF itemPadding;
    ToolkitBorderRadius itemBorderRadius;
    double itemHeight = 0;
    // May be infinite.
    double itemMaxWidth = 0;
    double iconOnlyItemHeight = 0;
    double iconOnlyItemWidth = 0;
    double touchTargetSize = 0;
    double iconLabelGap = 0;
    double iconSize = 0;
    double scaledIconSize = 0;
    QColor iconColor;
    QColor disabledIconColor;
    QColor selectedIconColor;
    QColor indicatorColor;
    QColor hoverColor;
    QColor focusColor;
    QColor pressedColor;
    QColor selectedHoverColor;
    QColor selectedFocusColor;
    QColor selectedPressedColor;
    QColor restingColor;
    std::optional<QColor> hoverContentColor;
    ToolkitTextStyle selectedLabelStyle;
    ToolkitTextStyle labelStyle;
    ToolkitTextStyle hoverLabelStyle;
    ToolkitTextStyle disabledLabelStyle;
    ToolkitTextStyle disabledSelectedLabelStyle;
    QColor disabledSelectedColor;
    ToolkitTextStyle sectionLabelStyle;
    QMarginsF sectionLabelPadding;
    QColor dividerColor;
    double dividerThickness = 0;
    std::chrono::microseconds stateDuration{0};
    vexa_core::CoreClickableStyle clickableStyle;
    ResolvedClickable clickable;
    ResolvedFocusOutline focusOutline;
    vexa_core::CoreBadgeStyle markBadgeStyle;
    vexa_core::CoreBadgeStyle disabledMarkBadgeStyle;
    QColor markColor;
    QColor disabledMarkColor;
    double markSize = 0;
    QMarginsF iconPadding;
    double compactScale = 1;
    bool compacts = false;
    std::chrono::milliseconds compactDuration{0};

    bool operator==(const ResolvedNavigationBar&) const = default;
};

// What the bar reads where it sits: the glass depth (SurfaceDepth::of), the reduced-motion rule, the
// text direction, and the window's bottom padding (0 when the window reports none).
struct NavigationBarPlace {
    int depth = 0;
    bool reducedMotion = false;
    bool rightToLeft = false;
    double windowBottomPadding = 0;
};

// `indicator` none takes the mode's default (color on a glass track or in mode bar, else fill).
ResolvedNavigationBar resolveNavigationBar(const ThemeData& theme, const NavigationBarPlace& place,
                                           std::optional<vexa_core::CoreNavigationSelectionIndicator> indicator,
                                           vexa_core::CoreNavigationBarMode mode,
                                           const std::optional<vexa_core::CoreNavigationBarStyle>& style);

} // namespace varnel::vexa_kit
