#pragma once
// Named WCAG contrast targets. Positions are fixed: `aaNormalText` first and `nonText` fifth; the three
// between follow the usual WCAG levels.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreContrastLevel, aaNormalText, aaLargeText, aaaNormalText, aaaLargeText, nonText)

// The least contrast ratio that satisfies the level.
constexpr double minRatio(CoreContrastLevel level)
{
    switch (level) {
    case CoreContrastLevel::aaNormalText: return 4.5;
    case CoreContrastLevel::aaLargeText: return 3.0;
    case CoreContrastLevel::aaaNormalText: return 7.0;
    case CoreContrastLevel::aaaLargeText: return 4.5;
    case CoreContrastLevel::nonText: return 3.0;
    }
    return 0;
}

} // namespace varnel::vexa_core
