#pragma once
// Everything a sidebar row draws, from the caller's style over the level's row: measures (the
// padding already placed for the text direction), the background and overlay colours, label
// styles and icon themes, with the per-state choices as plain functions of the row's states.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/sidebar/core_sidebar_item_level.h"
#include "vexa_core/component/contracts/sidebar/core_sidebar_item_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

// A row without a press handler is disabled; it is selected only while enabled.
struct SidebarItemStates {
    bool enabled = true;
    bool selected = false;
    bool hovered = false;
    bool focused = false;
    bool pressed = false;

    bool effectivelySelected() const { return enabled && selected; }
    bool operator==(const SidebarItemStates&) const = default;
};

struct SidebarIconTheme {
    double size = 0;
    QColor color;

    bool operator==(const SidebarIconTheme&) const = default;
};

struct ResolvedSidebarItem {
    double height = 0;
    QMarginsF padding;
    double contentGap = 0;
    ToolkitBorderRadius borderRadius;
    QColor backgroundColor;
    QColor selectedBackgroundColor;
    QColor hoverColor;
    QColor focusColor;
    QColor pressedColor;
    SidebarIconTheme leadingIcon;
    QColor leadingSelectedColor;
    SidebarIconTheme trailingIcon;
    QColor disabledContent;
    ToolkitTextStyle labelStyle;
    ToolkitTextStyle selectedLabelStyle;
    ToolkitTextStyle disabledLabelStyle;
    ResolvedClickable clickable;
    ResolvedFocusOutline focusOutline;
    std::chrono::milliseconds animationDuration{0};
    QEasingCurve animationCurve;

    QColor background(const SidebarItemStates& states) const;
    // Laid over the background; none while disabled or at rest.
    std::optional<QColor> overlay(const SidebarItemStates& states) const;
    const ToolkitTextStyle& label(const SidebarItemStates& states) const;
    SidebarIconTheme leading(const SidebarItemStates& states) const;
    SidebarIconTheme trailing(const SidebarItemStates& states) const;

    bool operator==(const ResolvedSidebarItem&) const = default;
};

// `rightToLeft` and `reducedMotion` are the rules where the row sits.
ResolvedSidebarItem resolveSidebarItem(const ThemeData& theme, bool rightToLeft, bool reducedMotion,
                                       const std::optional<vexa_core::CoreSidebarItemStyle>& style,
                                       vexa_core::CoreSidebarItemLevel level);

} // namespace varnel::vexa_kit
