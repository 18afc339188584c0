#pragma once
// What a context menu opens with (the default popup's show and dismiss durations, the menu's style)
// and what a lifted target looks like at lift t: its scale, the dimmed backdrop, its shadow and its
// corner radius.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/menu/core_menu_style.h"
#include "vexa_core/component/core_shadow_layer.h"

#include <QColor>
#include <chrono>

namespace varnel::vexa_kit {

struct ResolvedContextMenu {
    ResolvedPopup popup;
    vexa_core::CoreMenuStyle menuStyle;
    std::chrono::milliseconds liftDuration{0};
    double liftScale = 1.04;
    double liftDim = 0.2;
    vexa_core::CoreShadowLayer liftShadow;
    ToolkitBorderRadius liftCornerRadius;

    bool operator==(const ResolvedContextMenu&) const = default;
};

struct ResolvedContextMenuLift {
    double scale = 1;
    QColor dimColor;
    QList<ToolkitBoxShadow> shadows;
    ToolkitBorderRadius cornerRadius;

    bool operator==(const ResolvedContextMenuLift&) const = default;
};

ResolvedContextMenu resolveContextMenu(const ThemeData& theme, bool reducedMotion);
// `lift` from 0 (resting) to 1 (fully lifted).
ResolvedContextMenuLift resolveContextMenuLift(const ThemeData& theme, const ResolvedContextMenu& resolved, double lift);

} // namespace varnel::vexa_kit
