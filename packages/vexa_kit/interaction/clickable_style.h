#pragma once
// The clickable's look for the present theme: its focus ring's style (radius: its own, else the
// clickable's, else 4), the press shrink and shift, the disabled dimming, and its durations.

#include "vexa_core/component/contracts/clickable/core_clickable_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QEasingCurve>
#include <QPointF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedClickable {
    vexa_core::CoreFocusOutlineStyle focusOutline;
    double pressedScale = 0.97;
    QPointF pressedOffset;
    double disabledOpacity = 0.5;
    std::chrono::milliseconds motionDuration{0};
    QEasingCurve curve;
    std::chrono::milliseconds pressDuration{0};

    bool operator==(const ResolvedClickable&) const = default;
};

ResolvedClickable resolveClickable(const ThemeData& theme, bool reducedMotion,
                                   const std::optional<vexa_core::CoreClickableStyle>& style);

} // namespace varnel::vexa_kit
