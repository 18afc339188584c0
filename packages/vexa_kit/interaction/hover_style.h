#pragma once
// The hover wrapper's values for the present theme: its effects' amounts, one soft shadow of the
// content's silhouette, the effect timing, and the enter and exit delays (500 and 200 ms unless set),
// every duration through the reduced-motion rule.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/theme/theme_data.h"

#include <QEasingCurve>
#include <QList>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedHover {
    double scaleUp = 1.05;
    double scaleDown = 0.95;
    double fadeOpacity = 0.8;
    double brighten = 1.1;
    QList<ToolkitBoxShadow> shadows;
    std::chrono::milliseconds effectDuration{0};
    QEasingCurve curve;
    std::chrono::milliseconds enterDelay{0};
    std::chrono::milliseconds exitDelay{0};

    bool operator==(const ResolvedHover&) const = default;
};

ResolvedHover resolveHover(const ThemeData& theme, bool reducedMotion, std::optional<std::chrono::milliseconds> enterDelay,
                           std::optional<std::chrono::milliseconds> exitDelay);

} // namespace varnel::vexa_kit
