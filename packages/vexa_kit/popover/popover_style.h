#pragma once
// What a popover view hands the engine: the gap off its trigger, the margin the panel keeps to the
// window's edges, its show and dismiss durations (already through the reduced-motion rule), how its
// trigger sizes itself, and the style of the popup panel that holds the content.

#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/popover/core_popover_style.h"

#include <QMarginsF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedPopover {
    double gap = 0;
    QMarginsF margin;
    std::chrono::milliseconds showDuration{0};
    std::chrono::milliseconds dismissDuration{0};
    vexa_core::CorePopoverTriggerSizing triggerSizing = vexa_core::CorePopoverTriggerSizing::intrinsic;
    // Padding 16 and no minimum width, under the caller's popup style.
    vexa_core::CorePopupStyle panelStyle;

    bool operator==(const ResolvedPopover&) const = default;
};

ResolvedPopover resolvePopover(const ThemeData& theme, bool reducedMotion,
                               const std::optional<vexa_core::CorePopoverStyle>& style);

} // namespace varnel::vexa_kit
