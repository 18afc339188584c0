#pragma once
// Chooses the primary-container colour of a generated scheme: it must stand apart from the surface by
// a minimum contrast (the gap: 1.4 on dark schemes, 1.2 on light ones) and still carry legible text.

#include "vexa_core/color/core_color.h"
#include "vexa_core/theme/core_brightness.h"

#include <QList>

namespace varnel::vexa_core {

class CorePrimaryContainerGap {
public:
    static double gap(CoreBrightness brightness);
    // The first candidate when it keeps the gap; otherwise the first of the next two that keeps it,
    // provided text stays legible on it, else the first. `candidates` must not be empty.
    static CoreColor pick(const QList<CoreColor>& candidates, CoreBrightness brightness, const CoreColor& textColor,
                          const CoreColor& nonTextColor, const CoreColor& surface);
    static bool keepsGap(const CoreColor& candidate, const CoreColor& surface, CoreBrightness brightness);
    static bool keepsText(const CoreColor& candidate, const CoreColor& textColor, const CoreColor& nonTextColor);
};

} // namespace varnel::vexa_core
